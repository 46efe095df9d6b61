#include "shell/command_table.h"

#include <algorithm>
#include <vector>

namespace versara::shell {

namespace {

// number, item, design caption, help, parent submenu, is a submenu
constexpr std::array<CommandInfo, 97> kCommands = {{
    {1, "mnuFile", "&File*", 0, 0, true},
    {2, "FileImport", "&Import*", 0, 1, true},
    {3, "ImportNotes", "&Notes*", 4, 2, false},
    {4, "ImportTopics", "&Topics*", 5, 2, false},
    {5, "ImportDefinitions", "&Definitions*", 6, 2, false},
    {6, "ImportVerseList", "&Verse List*", 7, 2, false},
    {7, "FileExport", "&Export*", 0, 1, true},
    {8, "ExportNotes", "&Notes*", 8, 7, false},
    {9, "ExportTopics", "&Topics*", 9, 7, false},
    {10, "ExportDefinitions", "&Definitions*", 10, 7, false},
    {11, "ExportVerseList", "&Verse List*", 11, 7, false},
    {12, "ExportVerses", "Verses to Clipboard*", 246, 7, false},
    {13, "FilePrint", "&Print*", 0, 1, true},
    {14, "PrintPassage", "&Passage*", 12, 13, false},
    {15, "PrintVerseList", "&Verse List*", 13, 13, false},
    {16, "PrintNotes", "&Notes*", 14, 13, false},
    {17, "PrintDefinitions", "&Definitions*", 15, 13, false},
    {18, "PrintTopics", "&Topics*", 16, 13, false},
    {19, "PrintSetPrinterOptions", "&Set Printer Options*", 30, 13, false},
    {20, "FileExit", "E&xit*", 1000, 1, false},
    {21, "mnuEdit", "&Edit*", 0, 0, true},
    {22, "EditNote", "&Note*", 17, 21, false},
    {23, "EditTopic", "&Topic*", 18, 21, false},
    {24, "EditDefinition", "&Definition*", 19, 21, false},
    {25, "EditTextFile", "Text &File*", 20, 21, false},
    {26, "EditVerseList", "&Verse List*", 96, 21, false},
    {27, "mnuSearch", "&Search*", 0, 0, true},
    {28, "SearchPhrase", "&Phrase*", 22, 27, false},
    {29, "SearchWord", "&Word*", 23, 27, false},
    {30, "SearchSetRange", "&Set Range*", 24, 27, false},
    {31, "mnuView", "&View*", 0, 0, true},
    {32, "ViewPassage", "&Passage*", 25, 31, false},
    {33, "ViewVerseList", "&Verse List*", 1001, 31, false},
    {34, "ViewNote", "&Note*", 27, 31, false},
    {35, "ViewDefinition", "&Definition*", 28, 31, false},
    {36, "ViewTopic", "&Topic*", 29, 31, false},
    {37, "ViewMaps", "Maps && Charts", 1002, 31, false},
    {38, "ViewNext", "Next Note*", 50, 31, false},
    {39, "ViewPrevious", "Previous Note*", 51, 31, false},
    {40, "SelectVersions", "Select Versions*", 38, 31, false},
    {41, "SelectNotes", "Select Notes*", 37, 31, false},
    {42, "ViewBibleStories", "Bible Stories*", 55, 31, false},
    {43, "mnuOptions", "&Options*", 0, 0, true},
    {44, "OptionsSetPrinterOptions", "Set &Printer Options*", 30, 43, false},
    {45, "OptionsFonts", "&Fonts*", 1003, 43, true},
    {46, "OptionsDisplayFont", "Display Font*", 256, 45, false},
    {47, "OptionsFixedDisplayFont", "Fixed Display Font*", 257, 45, false},
    {48, "OptionsPrinterFont", "Printer Font*", 258, 45, false},
    {49, "OptionsFixedPrinterFont", "Fixed Printer Font*", 259, 45, false},
    {50, "OptionsEditorFont", "Editor Font*", 263, 45, false},
    {51, "OptionsSelectColours", "&Select Colours*", 44, 43, false},
    {52, "OptionsPreferences", "Preferences*", 243, 43, false},
    {53, "OptionsSetSpeedKeys", "Set Speed Keys*", 254, 43, false},
    {54, "OptionsStrongs", "Strong*", 52, 43, false},
    {55, "OptionsFootNotes", "Footnotes*", 53, 43, false},
    {56, "OptionsVariants", "Variants*", 54, 43, false},
    {57, "OptionsConfigureVERSAWIN", "&Configure BIBLE.WIN*", 1004, 43, false},
    {58, "mnuWindow", "&Window*", 0, 0, true},
    {59, "WindowCascade", "Cascade*", 1005, 58, false},
    {60, "WindowTileHorizontal", "&Tile  Horizontal*", 1006, 58, false},
    {61, "WindowTileVertical", "Tile &Vertical*", 1007, 58, false},
    {62, "WindowTileVerticalHorizontal", "Tile Vertical && &Horizontal*", 1008, 58, false},
    {63, "WindowTileVsrStyle", "Tile &Versara Style*", 1009, 58, false},
    {64, "WindowSynchroniseScrolling", "&Synchronise Scrolling*", 1010, 58, false},
    {65, "WindowCloseAllWindows", "Close All &Windows*", 1011, 58, false},
    {66, "WindowArrangeIcons", "&Arrange Icons*", 1012, 58, false},
    {67, "mnuDeskTop", "Desktop*", 0, 0, true},
    {68, "DeskTopLoad", "Load*", 238, 67, false},
    {69, "DeskTopMerge", "Merge*", 242, 67, false},
    {70, "DeskTopSave", "Save*", 248, 67, false},
    {71, "DeskTopCreate", "Create*", 241, 67, false},
    {72, "DeskTopDelete", "Delete*", 240, 67, false},
    {73, "mnuUtilities", "&Utilities*", 0, 0, true},
    {74, "UtilitiesMakeNewNoteSet", "&Make New Note Set*", 47, 73, false},
    {75, "UtilitiesCopyCDFilestoDisk", "&Copy CD Files to Disk*", 48, 73, false},
    {76, "UtilitiesBackup", "&Backup*", 0, 73, true},
    {77, "UtilitiesBackupNotes", "Notes*", 230, 76, false},
    {78, "UtilitiesBackupTopics", "Topics*", 231, 76, false},
    {79, "UtilitiesBackupLexicons", "Lexicons*", 232, 76, false},
    {80, "UtilitiesBackupImages", "Images*", 234, 76, false},
    {81, "UtilitiesBackupBibleVersions", "Bible Versions*", 233, 76, false},
    {82, "UtilitiesBackupInstallDisk", "Install Disk*", 97, 76, false},
    {83, "UtilitiesRestore", "&Restore*", 1013, 73, false},
    {87, "UtilitiesReconfigureSystem", "Reconfigure &System*", 49, 73, false},
    {88, "UtilitiesDiagnostics", "&Diagnostics*", 0, 73, true},
    {89, "UtilitiesDiagnosticsTestPrinter", "Test Printer*", 237, 88, false},
    {90, "UtilitiesDiagnosticsTestMouse", "Test Mouse Buttons*", 235, 88, false},
    {91, "UtilitiesDiagnosticsTestVGA", "Test Video Adapter", 239, 88, false},
    {92, "UtilitiesDiagnosticsTestCDRom", "Test CD-ROM*", 244, 88, false},
    {93, "UtilitiesDiagnosticsWindowsResources", "Windows Resources*", 1015, 88, false},
    {94, "UtilitiesCalendar", "Calendar", 253, 73, false},
    {95, "UtilitiesAstroCalendar", "Astro Calendar", 262, 73, false},
    {96, "mnuHelp", "&Help*", 0, 0, true},
    {97, "HelpGettingStartedTutorial", "&Getting Started Tutorial*", 1016, 96, false},
    {98, "HelpManual", "&Manual*", 1017, 96, false},
    {99, "HelpOrdering", "&Ordering Information*", 1, 96, false},
    {100, "HelpAbout", "&About*", 1018, 96, false},
}};

// Help contexts that belong to no menu item: the study window kinds, Home in a study
// window, the dialogs of the input box and the button configuration.
constexpr int kWindowAndDialogContexts[] = {99, 93, 92, 91, 90, 39, 1019, 245, 251, 252};

}  // namespace

const std::array<CommandInfo, 97>& CommandTable() {
  return kCommands;
}

const CommandInfo* FindCommand(int number) {
  for (const CommandInfo& c : kCommands)
    if (c.number == number) return &c;
  return nullptr;
}

std::optional<int> FirstUndefinedCommand(const std::array<bool, kCommandCount + 1>& filled) {
  for (int n = 1; n <= kCommandCount; ++n)
    if (IsAssignedCommand(n) && !filled[size_t(n)]) return n;
  return std::nullopt;
}

const std::array<int, 94>& HelpTestContexts() {
  static const std::array<int, 94> contexts = [] {
    // Every distinct context of the menu items in menu order, then those of the windows and
    // dialogs; the list is cut or padded (with the main window's context) to 94.
    std::vector<int> list;
    auto add = [&](int context) {
      if (context != 0 && std::find(list.begin(), list.end(), context) == list.end())
        list.push_back(context);
    };
    for (const CommandInfo& c : kCommands) add(c.help);
    for (int context : kWindowAndDialogContexts) add(context);
    std::array<int, 94> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = i < list.size() ? list[i] : kMainWindowHelp;
    return out;
  }();
  return contexts;
}

}  // namespace versara::shell
