/*
 * Holds the main menu as one constant table and answers questions about it: which command has a
 * number, which help contexts the help test visits, and whether a menu under construction lacks an
 * item. Rows name their parent submenu by command, so the menu tree is a flat list, and the row
 * order also fixes the order of the test's contexts. The table never changes at run time; the
 * context list is built from it at the first request. The check for missing items goes by
 * IsAssignedCommand instead of the table, so rows and that range must change together.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <vector>

namespace versara::shell {

namespace {

// number, item, design caption, help, parent submenu, is a submenu
constexpr std::array<CommandInfo, 97> kCommands = {{
    {Command::kFileMenu, "mnuFile", "&File*", 0, Command::kNone, true},
    {Command::kFileImport, "FileImport", "&Import*", 0, Command::kFileMenu, true},
    {Command::kImportNotes, "ImportNotes", "&Notes*", 4, Command::kFileImport, false},
    {Command::kImportTopics, "ImportTopics", "&Topics*", 5, Command::kFileImport, false},
    {Command::kImportDefinitions, "ImportDefinitions", "&Definitions*", 6, Command::kFileImport,
     false},
    {Command::kImportVerseList, "ImportVerseList", "&Verse List*", 7, Command::kFileImport, false},
    {Command::kFileExport, "FileExport", "&Export*", 0, Command::kFileMenu, true},
    {Command::kExportNotes, "ExportNotes", "&Notes*", 8, Command::kFileExport, false},
    {Command::kExportTopics, "ExportTopics", "&Topics*", 9, Command::kFileExport, false},
    {Command::kExportDefinitions, "ExportDefinitions", "&Definitions*", 10, Command::kFileExport,
     false},
    {Command::kExportVerseList, "ExportVerseList", "&Verse List*", 11, Command::kFileExport, false},
    {Command::kExportVerses, "ExportVerses", "Verses to Clipboard*", 246, Command::kFileExport,
     false},
    {Command::kFilePrint, "FilePrint", "&Print*", 0, Command::kFileMenu, true},
    {Command::kPrintPassage, "PrintPassage", "&Passage*", 12, Command::kFilePrint, false},
    {Command::kPrintVerseList, "PrintVerseList", "&Verse List*", 13, Command::kFilePrint, false},
    {Command::kPrintNotes, "PrintNotes", "&Notes*", 14, Command::kFilePrint, false},
    {Command::kPrintDefinitions, "PrintDefinitions", "&Definitions*", 15, Command::kFilePrint,
     false},
    {Command::kPrintTopics, "PrintTopics", "&Topics*", 16, Command::kFilePrint, false},
    {Command::kPrintSetPrinterOptions, "PrintSetPrinterOptions", "&Set Printer Options*", 30,
     Command::kFilePrint, false},
    {Command::kFileExit, "FileExit", "E&xit*", 1000, Command::kFileMenu, false},
    {Command::kEditMenu, "mnuEdit", "&Edit*", 0, Command::kNone, true},
    {Command::kEditNote, "EditNote", "&Note*", 17, Command::kEditMenu, false},
    {Command::kEditTopic, "EditTopic", "&Topic*", 18, Command::kEditMenu, false},
    {Command::kEditDefinition, "EditDefinition", "&Definition*", 19, Command::kEditMenu, false},
    {Command::kEditTextFile, "EditTextFile", "Text &File*", 20, Command::kEditMenu, false},
    {Command::kEditVerseList, "EditVerseList", "&Verse List*", 96, Command::kEditMenu, false},
    {Command::kSearchMenu, "mnuSearch", "&Search*", 0, Command::kNone, true},
    {Command::kSearchPhrase, "SearchPhrase", "&Phrase*", 22, Command::kSearchMenu, false},
    {Command::kSearchWord, "SearchWord", "&Word*", 23, Command::kSearchMenu, false},
    {Command::kSearchSetRange, "SearchSetRange", "&Set Range*", 24, Command::kSearchMenu, false},
    {Command::kViewMenu, "mnuView", "&View*", 0, Command::kNone, true},
    {Command::kViewPassage, "ViewPassage", "&Passage*", 25, Command::kViewMenu, false},
    {Command::kViewVerseList, "ViewVerseList", "&Verse List*", 1001, Command::kViewMenu, false},
    {Command::kViewNote, "ViewNote", "&Note*", 27, Command::kViewMenu, false},
    {Command::kViewDefinition, "ViewDefinition", "&Definition*", 28, Command::kViewMenu, false},
    {Command::kViewTopic, "ViewTopic", "&Topic*", 29, Command::kViewMenu, false},
    {Command::kViewMaps, "ViewMaps", "Maps && Charts", 1002, Command::kViewMenu, false},
    {Command::kViewNext, "ViewNext", "Next Note*", 50, Command::kViewMenu, false},
    {Command::kViewPrevious, "ViewPrevious", "Previous Note*", 51, Command::kViewMenu, false},
    {Command::kSelectVersions, "SelectVersions", "Select Versions*", 38, Command::kViewMenu, false},
    {Command::kSelectNotes, "SelectNotes", "Select Notes*", 37, Command::kViewMenu, false},
    {Command::kViewBibleStories, "ViewBibleStories", "Bible Stories*", 55, Command::kViewMenu,
     false},
    {Command::kOptionsMenu, "mnuOptions", "&Options*", 0, Command::kNone, true},
    {Command::kOptionsSetPrinterOptions, "OptionsSetPrinterOptions", "Set &Printer Options*", 30,
     Command::kOptionsMenu, false},
    {Command::kOptionsFonts, "OptionsFonts", "&Fonts*", 1003, Command::kOptionsMenu, true},
    {Command::kOptionsDisplayFont, "OptionsDisplayFont", "Display Font*", 256,
     Command::kOptionsFonts, false},
    {Command::kOptionsFixedDisplayFont, "OptionsFixedDisplayFont", "Fixed Display Font*", 257,
     Command::kOptionsFonts, false},
    {Command::kOptionsPrinterFont, "OptionsPrinterFont", "Printer Font*", 258,
     Command::kOptionsFonts, false},
    {Command::kOptionsFixedPrinterFont, "OptionsFixedPrinterFont", "Fixed Printer Font*", 259,
     Command::kOptionsFonts, false},
    {Command::kOptionsEditorFont, "OptionsEditorFont", "Editor Font*", 263, Command::kOptionsFonts,
     false},
    {Command::kOptionsSelectColours, "OptionsSelectColours", "&Select Colours*", 44,
     Command::kOptionsMenu, false},
    {Command::kOptionsPreferences, "OptionsPreferences", "Preferences*", 243, Command::kOptionsMenu,
     false},
    {Command::kOptionsSetSpeedKeys, "OptionsSetSpeedKeys", "Set Speed Keys*", 254,
     Command::kOptionsMenu, false},
    {Command::kOptionsStrongs, "OptionsStrongs", "Strong*", 52, Command::kOptionsMenu, false},
    {Command::kOptionsFootNotes, "OptionsFootNotes", "Footnotes*", 53, Command::kOptionsMenu,
     false},
    {Command::kOptionsVariants, "OptionsVariants", "Variants*", 54, Command::kOptionsMenu, false},
    {Command::kOptionsConfigureVERSAWIN, "OptionsConfigureVERSAWIN", "&Configure BIBLE.WIN*", 1004,
     Command::kOptionsMenu, false},
    {Command::kWindowMenu, "mnuWindow", "&Window*", 0, Command::kNone, true},
    {Command::kWindowCascade, "WindowCascade", "Cascade*", 1005, Command::kWindowMenu, false},
    {Command::kWindowTileHorizontal, "WindowTileHorizontal", "&Tile  Horizontal*", 1006,
     Command::kWindowMenu, false},
    {Command::kWindowTileVertical, "WindowTileVertical", "Tile &Vertical*", 1007,
     Command::kWindowMenu, false},
    {Command::kWindowTileVerticalHorizontal, "WindowTileVerticalHorizontal",
     "Tile Vertical && &Horizontal*", 1008, Command::kWindowMenu, false},
    {Command::kWindowTileVsrStyle, "WindowTileVsrStyle", "Tile &Versara Style*", 1009,
     Command::kWindowMenu, false},
    {Command::kWindowSynchroniseScrolling, "WindowSynchroniseScrolling", "&Synchronise Scrolling*",
     1010, Command::kWindowMenu, false},
    {Command::kWindowCloseAllWindows, "WindowCloseAllWindows", "Close All &Windows*", 1011,
     Command::kWindowMenu, false},
    {Command::kWindowArrangeIcons, "WindowArrangeIcons", "&Arrange Icons*", 1012,
     Command::kWindowMenu, false},
    {Command::kDeskTopMenu, "mnuDeskTop", "Desktop*", 0, Command::kNone, true},
    {Command::kDeskTopLoad, "DeskTopLoad", "Load*", 238, Command::kDeskTopMenu, false},
    {Command::kDeskTopMerge, "DeskTopMerge", "Merge*", 242, Command::kDeskTopMenu, false},
    {Command::kDeskTopSave, "DeskTopSave", "Save*", 248, Command::kDeskTopMenu, false},
    {Command::kDeskTopCreate, "DeskTopCreate", "Create*", 241, Command::kDeskTopMenu, false},
    {Command::kDeskTopDelete, "DeskTopDelete", "Delete*", 240, Command::kDeskTopMenu, false},
    {Command::kUtilitiesMenu, "mnuUtilities", "&Utilities*", 0, Command::kNone, true},
    {Command::kUtilitiesMakeNewNoteSet, "UtilitiesMakeNewNoteSet", "&Make New Note Set*", 47,
     Command::kUtilitiesMenu, false},
    {Command::kUtilitiesCopyCDFilestoDisk, "UtilitiesCopyCDFilestoDisk", "&Copy CD Files to Disk*",
     48, Command::kUtilitiesMenu, false},
    {Command::kUtilitiesBackup, "UtilitiesBackup", "&Backup*", 0, Command::kUtilitiesMenu, true},
    {Command::kUtilitiesBackupNotes, "UtilitiesBackupNotes", "Notes*", 230,
     Command::kUtilitiesBackup, false},
    {Command::kUtilitiesBackupTopics, "UtilitiesBackupTopics", "Topics*", 231,
     Command::kUtilitiesBackup, false},
    {Command::kUtilitiesBackupLexicons, "UtilitiesBackupLexicons", "Lexicons*", 232,
     Command::kUtilitiesBackup, false},
    {Command::kUtilitiesBackupImages, "UtilitiesBackupImages", "Images*", 234,
     Command::kUtilitiesBackup, false},
    {Command::kUtilitiesBackupBibleVersions, "UtilitiesBackupBibleVersions", "Bible Versions*", 233,
     Command::kUtilitiesBackup, false},
    {Command::kUtilitiesBackupInstallDisk, "UtilitiesBackupInstallDisk", "Install Disk*", 97,
     Command::kUtilitiesBackup, false},
    {Command::kUtilitiesRestore, "UtilitiesRestore", "&Restore*", 1013, Command::kUtilitiesMenu,
     false},
    {Command::kUtilitiesReconfigureSystem, "UtilitiesReconfigureSystem", "Reconfigure &System*", 49,
     Command::kUtilitiesMenu, false},
    {Command::kUtilitiesDiagnostics, "UtilitiesDiagnostics", "&Diagnostics*", 0,
     Command::kUtilitiesMenu, true},
    {Command::kUtilitiesDiagnosticsTestPrinter, "UtilitiesDiagnosticsTestPrinter", "Test Printer*",
     237, Command::kUtilitiesDiagnostics, false},
    {Command::kUtilitiesDiagnosticsTestMouse, "UtilitiesDiagnosticsTestMouse",
     "Test Mouse Buttons*", 235, Command::kUtilitiesDiagnostics, false},
    {Command::kUtilitiesDiagnosticsTestVGA, "UtilitiesDiagnosticsTestVGA", "Test Video Adapter",
     239, Command::kUtilitiesDiagnostics, false},
    {Command::kUtilitiesDiagnosticsTestCDRom, "UtilitiesDiagnosticsTestCDRom", "Test CD-ROM*", 244,
     Command::kUtilitiesDiagnostics, false},
    {Command::kUtilitiesDiagnosticsWindowsResources, "UtilitiesDiagnosticsWindowsResources",
     "Windows Resources*", 1015, Command::kUtilitiesDiagnostics, false},
    {Command::kUtilitiesCalendar, "UtilitiesCalendar", "Calendar", 253, Command::kUtilitiesMenu,
     false},
    {Command::kUtilitiesAstroCalendar, "UtilitiesAstroCalendar", "Astro Calendar", 262,
     Command::kUtilitiesMenu, false},
    {Command::kHelpMenu, "mnuHelp", "&Help*", 0, Command::kNone, true},
    {Command::kHelpGettingStartedTutorial, "HelpGettingStartedTutorial",
     "&Getting Started Tutorial*", 1016, Command::kHelpMenu, false},
    {Command::kHelpManual, "HelpManual", "&Manual*", 1017, Command::kHelpMenu, false},
    {Command::kHelpOrdering, "HelpOrdering", "&Ordering Information*", 1, Command::kHelpMenu,
     false},
    {Command::kHelpAbout, "HelpAbout", "&About*", 1018, Command::kHelpMenu, false},
}};

// Help contexts that belong to no menu item: the study window kinds, Home in a study
// window, the dialogs of the input box and the button configuration.
constexpr int kWindowAndDialogContexts[] = {99, 93, 92, 91, 90, 39, 1019, 245, 251, 252};

}  // namespace

// Hands out the table itself, not a copy. It is a constant array that lives as long as the
// program, so callers may keep the reference or pointers to its rows. The 97 is part of the type
// here, in the header and at kCommands, so adding or dropping a row means changing them all. A row
// count that does not match fails to compile, since CommandInfo has no default constructor to fill
// a gap.
const std::array<CommandInfo, 97>& CommandTable() {
  return kCommands;
}

// Scans the rows and compares their numbers, because position and number part ways at the gap:
// number n sits at index n - 1 up to 83, but 87 sits at index 83. Indexing with the number would
// return the wrong row from 87 on.
const CommandInfo* FindCommand(int number) {
  // The loop variable has to be a reference, since its address is returned; a copy would be gone
  // when the function ends.
  for (const CommandInfo& c : kCommands)
    if (c.number == number) return &c;
  // A row on the menu bar has parent 0, so looking up its parent also ends here. Code that climbs
  // from an item to its menus can take null as the top.
  return nullptr;
}

// Walks the numbers upward and stops at the first empty slot, so when several items are missing
// only the lowest is reported. For example, with slots 84 and 90 empty, 84 is passed over because
// no command has that number, and 90 is returned.
std::optional<int> FirstUndefinedCommand(const std::array<bool, kCommandCount + 1>& filled) {
  // Slot 0 belongs to no command and is not read; the array has one slot more than there are
  // numbers so that a number is its own index. IsAssignedCommand is asked first, so the slots of
  // unused numbers may hold either value.
  for (int n = 1; n <= kCommandCount; ++n)
    if (IsAssignedCommand(n) && !filled[size_t(n)]) return n;
  return std::nullopt;
}

// Builds the list once and returns the same array from then on. With the rows as they stand, the
// menu gives 82 distinct contexts and the windows and dialogs 10 more, 92 in all, so the last two
// places are padding.
const std::array<int, 94>& HelpTestContexts() {
  // The lambda is called on the spot, which lets the finished array be const while the vector used
  // to gather it is freed on return. Should several threads make the first call together, C++ lets
  // one of them run it and the others wait.
  static const std::array<int, 94> contexts = [] {
    // Every distinct context of the menu items in menu order, then those of the windows and
    // dialogs; the list is cut or padded (with the main window's context) to 94.
    std::vector<int> list;
    // Appends in call order, so the first occurrence of a context decides its place in the test.
    auto add = [&](int context) {
      // 0 stands for menus and submenus without a help context of their own. The search drops
      // repeats: context 30 is used by both printer options items, takes index 14 from the one
      // under Print and is skipped at the one under Options.
      if (context != 0 && std::find(list.begin(), list.end(), context) == list.end())
        list.push_back(context);
    };
    for (const CommandInfo& c : kCommands) add(c.help);
    // Comes after the menu rows, so if the list ever outgrows the array, these contexts are the
    // first to be cut.
    for (int context : kWindowAndDialogContexts) add(context);
    std::array<int, 94> out{};
    // The size test has to come before list[i] is read. Indexes 92 and 93 receive kMainWindowHelp,
    // 1016, which the tutorial's row has already put at index 78, so the result does hold that one
    // context three times. Two new menu contexts would use up the padding; a third would push 252,
    // the last entry, off the end without any error.
    for (size_t i = 0; i < out.size(); ++i) out[i] = i < list.size() ? list[i] : kMainWindowHelp;
    return out;
  }();
  return contexts;
}

}  // namespace versara::shell
