/*
 * Checks the desktop file format from both ends: the text written from a DesktopData, and the data
 * read back from whole, damaged and cut text. Names() supplies the short names that stand for
 * module and command numbers, Window() and FullDesktop() build the data, and Lines() builds raw
 * input. The format tests work in memory through WriteDesktop and ReadDesktop; the last two tests
 * go through SaveDesktopFile and LoadDesktopFile in a temporary directory. Expected strings depend
 * on positions in Names() and values in FullDesktop(), so a change to either moves expectations in
 * several tests.
 */
#include "windows/model/desktop_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/file_lock.h"
#include "store/core/verse_limits.h"
#include "testing/temp_dir.h"
#include "windows/model/desktop_references.h"
#include "windows/model/desktop_writer.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The position of a name in its list is the module number the tests use: version 2 is RV1909, note
// module 1 is "notes". Reordering a list changes the expected text of every reference to it.
DesktopNames Names() {
  DesktopNames names;
  names.modules.of(ContentType::kGreek).names = {"Strongs", "Thayer"};
  names.modules.of(ContentType::kHebrew).names = {"BDB"};
  names.modules.of(ContentType::kTopic).names = {"Naves", "Torrey"};
  names.modules.of(ContentType::kImage).names = {"Maps"};
  names.modules.of(ContentType::kNote).names = {"MHCC", "notes"};
  names.modules.of(ContentType::kVersion).names = {"KJV", "WEB", "RV1909"};
  // The index is the command number a function key is bound to. Command 33 must stay without a
  // name, since ModuleAndCommandReferences expects it to be written as 0.
  names.commands[32] = "Passage";
  names.commands[21] = "Search";
  names.commands[68] = "DtLoad";
  return names;
}

// Top depends on the kind, so windows of different kinds can be told apart by place: kind 5 gives
// Top=50, the value the line-by-line test expects. Every topic slot gets the same filler entry,
// which tests then overwrite where they need a real one.
DesktopWindow Window(int kind) {
  DesktopWindow w;
  w.state.FormId = kind;
  w.state.HelpId = HelpIdOf(WindowKindOf(kind));
  w.state.SearchPtr = 0;
  for (TopicEntry& t : w.state.topic_stack) t = TopicEntry{"", 2, 0, 0, 0};
  w.Top = 10 * kind;
  w.Left = 5;
  w.Height = 300;
  w.Width = 400;
  return w;
}

// A desktop with a window of every saved kind, every flag away from its default and every
// font set (consistently with what the file can hold).
DesktopData FullDesktop() {
  // The starting number matters to two tests: the round trip expects 41 back, and the save test
  // expects 42 after a successful save and 41 after a failed one.
  DesktopData d;
  d.RunNumber = 41;
  d.DeskTop = "Study of John";
  d.MdiSyncFlg = true;
  d.TileMode = 4;
  d.MdiTop = 3, d.MdiLeft = 4, d.MdiWidth = 1000, d.MdiHeight = 700;
  d.EditorTop = 20, d.EditorLeft = 30, d.EditorWidth = 500, d.EditorHeight = 400;
  d.VsrStyleHeight = 350, d.VsrStyleWidth = 480;
  d.ScreenHeight = 768, d.ScreenWidth = 1024;
  d.WordWrap = d.ShowHints = d.ShowToolBar = false;
  d.NewWindowFlg = d.IconToolBar = true;
  d.user_verses = {26137, 26138, 30000};
  // One command number per key, 0 for an unbound key. The written lines follow this order, so 32,
  // 21, 0 gives Passage, Search, 0.
  d.function_keys = {32, 21, 0, 68, 0, 0, 0, 0, 0, 0, 0, 32};
  d.history.set_entry(0, 0, "love");
  d.history.set_entry(0, 1, "faith hope");
  d.history.set_entry(3, 7, "Joh 3:16");
  d.history.set_entry(4, 2, "never addressed");
  d.DefaultVersion = 1;
  d.DefaultStrongs = d.DefaultFootNotes = d.DefaultVariants = true;
  d.SourcePath = "/media/cd";
  d.DestinationPath = "/home/u/versara";
  d.WorkingPath = "/tmp/work";
  d.DefaultRange = "Mt-Joh";
  d.TextColour = 15, d.BackgroundColour = 36, d.HighlightColour = 9;
  d.Printer = "LPT2";
  d.PrinterPageSize = 60, d.PrinterLineSize = 70, d.PrinterTopMargin = 4, d.PrinterLeftMargin = 3;
  // The file does not hold a free style for each font, so the fixed fonts copy the style of their
  // partner and the printer style is built from the display style. Independent styles here would
  // fail the DesktopFontsConsistent check in the round trip.
  d.fonts.display = {"Gentium", 12, desktop_style::kBold | desktop_style::kStrikeOut};
  d.fonts.fixed_display = {"Courier", 11, d.fonts.display.style};
  d.fonts.printer = {"Times", 9, d.fonts.display.style | desktop_style::kItalic};
  d.fonts.fixed_printer = {"Courier New", 9, d.fonts.printer.style};
  d.fonts.editor = {"Arial", 14, desktop_style::kUnderline | desktop_style::kItalic};
  d.Versions.entries = {};
  // -1 marks an unused entry and produces no line. With 2 and 0 in front, only "Versions=RV1909"
  // and "Versions=KJV" are written, in array order rather than module order.
  d.Versions.entries.fill(-1);
  d.Versions.entries[0] = 2, d.Versions.entries[1] = 0;
  // The index is the content type and the value the module number within it, so 1, 0, 1, 0, 1 is
  // written as Thayer, BDB, Torrey, Maps, notes.
  d.DefaultNotes = {1, 0, 1, 0, 1};
  d.Notes.entries.fill(-1);
  d.Notes.entries[0] = 1, d.Notes.entries[1] = 0;

  DesktopWindow passage = Window(5);
  passage.state.VersionId = 2;
  passage.state.NoteLine = 26136;
  passage.state.StrongsFlg = passage.state.FootNotesFlg = passage.state.VariantsFlg = 1;
  passage.state.ChildWordWrap = 0;
  passage.state.DebugFlg = 1;

  DesktopWindow topic = Window(4);
  topic.state.NoteLang = "eng";
  topic.state.NoteType = 2;
  // The number only has meaning together with NoteType: module 1 of type 2 is Torrey, while module
  // 1 of type 4 in the note window below is "notes".
  topic.state.NotePtr = 1;
  topic.state.NoteNmbr = 345;
  topic.state.NoteStack = 3;
  topic.state.VertPosn = 120;
  // The stack is written from slot 11 downwards, so this entry comes first in the file and slot 10
  // second. The round trip checks that order in the text.
  topic.state.topic_stack[11] = {"eng", 2, 1, 77, 12};    // the newest
  topic.state.topic_stack[10] = {"eng", 0, 1, 3, 0};      // a lexicon entry: Thayer
  // The values sit at the edges of their fields, which shows that -1, 255 and 65535 come back
  // unchanged instead of being clamped or turned into a module name's number.
  topic.state.topic_stack[0] = {"", -1, 255, -1, 65535};  // an emptied slot

  DesktopWindow note = Window(4);
  note.state.NoteType = 4;
  note.state.NotePtr = 1;
  note.state.NoteNmbr = 26137;
  note.state.FileName = "notes.rtf";

  DesktopWindow xref = Window(6);
  xref.state.XrefVerseNo = 26137;
  xref.state.SearchPtr = 2;
  // A verse list starts with the count of the entries after it: 4, then four entries. A version
  // switch is an entry like the others and is included in the count; here it is 31103 + 1 = 31104.
  xref.state.verse_list = {4, 100, int16_t(kVersionSwitchBase + 1), 200, 201};

  DesktopWindow search = Window(7);
  search.state.SearchText = "\"in the beginning\"";
  search.state.SearchPtr = 1;
  // A window of kind 7 holds two counted segments one after the other: 2 with the entries 1 and
  // 26137, then 3 with 31105, 5 and 6. The second count can only be found by stepping over the
  // first segment.
  search.state.verse_list = {2, 1, 26137, 3, int16_t(kVersionSwitchBase + 2), 5, 6};

  DesktopWindow picture = Window(3);
  picture.state.NoteType = 3;
  picture.state.FileName = "jerusalem.vsr";
  d.windows = {passage, topic, note, xref, search, picture};
  return d;
}

// Each item gets its own CR LF, the last one too, so an empty item becomes a blank line.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) out.append(line).append("\r\n");
  return out;
}

// Comparing the bytes of a second write covers every field that is written; the field checks after
// it catch a value that the reader and the writer would both get wrong in the same way.
TEST(DesktopFileTest, RoundTripGivesTheSameDataAndTheSameBytes) {
  const DesktopNames names = Names();
  const DesktopData written = FullDesktop();
  const std::string bytes = WriteDesktop(written, names);
  const DesktopReadResult read = ReadDesktop(bytes, names, DesktopData(), false);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.data.RunNumber, 0) << "loading never changes the run number";
  EXPECT_EQ(read.run_number, 41);
  DesktopData d = read.data;
  // The reader returns the file's run number beside the data, not in it. It has to be put back
  // before writing again, or the first line would say 0 instead of 41 and the bytes would differ.
  d.RunNumber = read.run_number;
  EXPECT_EQ(WriteDesktop(d, names), bytes);

  EXPECT_EQ(d.DeskTop, "Study of John");
  EXPECT_EQ(d.TileMode, 4);
  EXPECT_TRUE(d.MdiSyncFlg && !d.WordWrap && !d.ShowHints && !d.ShowToolBar);
  EXPECT_TRUE(d.NewWindowFlg && d.IconToolBar && d.DefaultVariants);
  EXPECT_EQ(d.function_keys, written.function_keys);
  EXPECT_EQ(d.history.entry(3, 7), "Joh 3:16");
  EXPECT_EQ(d.history.entry(4, 2), "never addressed");
  EXPECT_THAT(d.user_verses, ElementsAre(26137, 26138, 30000));
  EXPECT_EQ(d.Versions.entries, written.Versions.entries);
  EXPECT_EQ(d.Notes.entries, written.Notes.entries);
  EXPECT_EQ(d.DefaultNotes, written.DefaultNotes);
  // This checks the fixture, not the reader: the style comparisons below can only hold for a
  // combination the file is able to express.
  ASSERT_TRUE(DesktopFontsConsistent(written.fonts));
  for (auto font : {&DesktopFonts::display, &DesktopFonts::fixed_display, &DesktopFonts::printer,
                    &DesktopFonts::fixed_printer, &DesktopFonts::editor}) {
    EXPECT_EQ((d.fonts.*font).name, (written.fonts.*font).name);
    EXPECT_EQ((d.fonts.*font).size, (written.fonts.*font).size);
    EXPECT_EQ((d.fonts.*font).style, (written.fonts.*font).style);
  }
  ASSERT_EQ(d.windows.size(), 6u);
  EXPECT_EQ(d.windows[0].state.DebugFlg, 1);
  EXPECT_EQ(d.windows[0].state.ChildWordWrap, 0);
  EXPECT_EQ(d.windows[0].state.VersionId, 2);
  const WindowState& topic = d.windows[1].state;
  EXPECT_EQ(topic.VertPosn, 120);
  EXPECT_EQ(topic.topic_stack[11].TopicNmbr, 77);
  EXPECT_EQ(topic.topic_stack[10].TopicType, 0);
  EXPECT_EQ(topic.topic_stack[10].TopicPtr, 1);
  EXPECT_EQ(topic.topic_stack[0].TopicType, -1);
  EXPECT_EQ(topic.topic_stack[0].TopicPtr, 255);
  EXPECT_EQ(topic.topic_stack[0].TopicLine, 65535);
  EXPECT_EQ(d.windows[2].state.FileName, "notes.rtf");
  EXPECT_EQ(d.windows[3].state.verse_list, written.windows[3].state.verse_list);
  EXPECT_EQ(d.windows[3].state.XrefVerseNo, 26137);
  EXPECT_EQ(d.windows[4].state.verse_list, written.windows[4].state.verse_list);
  EXPECT_EQ(d.windows[4].state.SearchText, "\"in the beginning\"");
  EXPECT_EQ(d.windows[5].state.FileName, "jerusalem.vsr");

  // Stored switches are 31103 + k, module references short names, flags only when set.
  EXPECT_THAT(bytes, HasSubstr("VL=4\r\nVL=100\r\nVL=31104\r\nVL=200\r\n"));
  EXPECT_THAT(bytes, HasSubstr("VL=3\r\nVL=31105\r\nVL=5\r\n"));
  // TileMode 4 is written as a word on a line directly before MdiTop. The default desktop in the
  // next test has no such line.
  EXPECT_THAT(bytes, HasSubstr("Window=VerticalHorizontal\r\nMdiTop=3\r\n"));
  EXPECT_THAT(bytes, HasSubstr("FunctionKey=Passage\r\nFunctionKey=Search\r\nFunctionKey=0\r\n"));
  EXPECT_THAT(bytes, HasSubstr("[Mdi Topic Stack]\r\nTopicLang=eng\r\nTopicType=2\r\n"
                               "TopicPtr=Torrey\r\nTopicNmbr=77\r\nTopicLine=12\r\n"
                               "TopicLang=eng\r\nTopicType=0\r\nTopicPtr=Thayer\r\n"));
  // The style flags are written once, between the fixed font's size and its name, and serve both
  // display fonts.
  EXPECT_THAT(bytes, HasSubstr("FontName=Gentium\r\nFontSize=12\r\nFixedFontSize=11\r\n"
                               "FontBold=T\r\nFontStrikeOut=T\r\nFixedFontName=Courier\r\n"));
  EXPECT_THAT(bytes, HasSubstr("Versions=RV1909\r\nVersions=KJV\r\nDefaultNotes=Thayer\r\n"
                               "DefaultNotes=BDB\r\nDefaultNotes=Torrey\r\nDefaultNotes=Maps\r\n"
                               "DefaultNotes=notes\r\nNotes=notes\r\nNotes=MHCC\r\n[MdiChild"));
}

// Pins the exact order of the lines and shows which ones are left out: flags at their defaults,
// unused Versions and Notes entries, and the topic stack and verse list for this passage window.
TEST(DesktopFileTest, WritesTheDefaultDesktopLineByLine) {
  DesktopData d;
  d.DeskTop = "Versara DeskTop";
  d.windows = {Window(5)};
  std::vector<std::string> lines = {"RunNumber=0",     "DeskTop=Versara DeskTop",
                                    "VsrVersion=703",  "MdiTop=0",
                                    "MdiLeft=0",       "MdiWidth=0",
                                    "MdiHeight=0",     "EditorTop=1",
                                    "EditorLeft=1",    "EditorWidth=0",
                                    "EditorHeight=0",  "VsrStyleHeight=0",
                                    "VsrStyleWidth=0", "ScreenHeight=0",
                                    "ScreenWidth=0"};
  // Unbound keys are still written, one line each. A line names no key, so its position among the
  // FunctionKey lines is what assigns it.
  lines.insert(lines.end(), kFunctionKeys, "FunctionKey=0");
  lines.insert(lines.end(), {"", "[KeyBoard Stack]", ""});
  // Empty entries are written for the same reason: a KeyEntry line carries neither its history nor
  // its depth, and leaving one out would shift those after it.
  lines.insert(lines.end(), kHistories * kHistoryDepth, "KeyEntry=");
  lines.insert(lines.end(), {"",
                             "DefaultVersion=KJV",
                             "DefaultRange=",
                             "TextColour=0",
                             "BackgroundColour=21",
                             "HighlightColour=2",
                             "Printer=PRN",
                             "PrinterPageSize=59",
                             "PrinterLineSize=65",
                             "PrinterTopMargin=6",
                             "PrinterLeftMargin=6",
                             "FontName=",
                             "FontSize=10",
                             "FixedFontSize=10",
                             "FixedFontName=",
                             "PrinterFontName=",
                             "PrinterFontSize=10",
                             "PrinterFixedFontName=",
                             "EditorFontName=",
                             "EditorFontSize=10",
                             "DefaultNotes=Strongs",
                             "DefaultNotes=BDB",
                             "DefaultNotes=Naves",
                             "DefaultNotes=Maps",
                             "DefaultNotes=MHCC",
                             "[MdiChild Form]",
                             "",
                             "FormId=5",
                             "HelpId=92",
                             "NoteLang=",
                             "NoteType=0",
                             "NotePtr=Strongs",
                             "NoteNmbr=0",
                             "NoteLine=0",
                             "NoteChar=0",
                             "NoteStack=0",
                             "VersionId=KJV",
                             "FileName=",
                             "Top=50",
                             "Left=5",
                             "Height=300",
                             "Width=400",
                             "",
                             "[MdiChild End]"});
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(WriteDesktop(d, Names()), expected);
}

// The second argument is the content type. Types 0 to 4 follow the order of the DefaultNotes lines
// and 5 is the versions; 7 and 8 name no module list, so a number is written as digits and a name
// reads as -1.
TEST(DesktopFileTest, ModuleAndCommandReferences) {
  const DesktopNames names = Names();
  EXPECT_EQ(WriteModuleReference(names, 5, 1), "WEB");
  EXPECT_EQ(WriteModuleReference(names, 5, 9), "KJV") << "past the last: the first";
  EXPECT_EQ(WriteModuleReference(names, 5, -1), "-1");
  EXPECT_EQ(WriteModuleReference(names, 7, 3), "3");
  EXPECT_EQ(ReadModuleReference(names, 5, "RV1909"), 2);
  EXPECT_EQ(ReadModuleReference(names, 5, "web"), -1) << "case matters";
  // Digits are taken as the module number itself when no short name matches, so both spellings of
  // a reference can be read.
  EXPECT_EQ(ReadModuleReference(names, 5, "1"), 1);
  EXPECT_EQ(ReadModuleReference(names, 5, ""), -1);
  EXPECT_EQ(ReadModuleReference(names, 8, "KJV"), -1);
  EXPECT_EQ(WriteFunctionKey(names, 33), "0") << "no short name";
  EXPECT_EQ(ReadFunctionKey(names, "DtLoad"), 68);
  // A number is accepted even when that command has no short name, as here with 45, but 101 below
  // is refused. An empty optional tells the caller to leave the binding alone, which 0 could not,
  // being a valid unbound key.
  EXPECT_EQ(ReadFunctionKey(names, "45"), 45);
  EXPECT_EQ(ReadFunctionKey(names, "Nothing"), std::nullopt);
  EXPECT_EQ(ReadFunctionKey(names, "101"), std::nullopt);
  // A CR or LF in a value cannot start a line of its own.
  DesktopData d;
  // Each of the two characters becomes one space, hence the two spaces in the expected title.
  // Without this the text after the break would be read back as a FormId line.
  d.DeskTop = "two\r\nFormId=5";
  EXPECT_THAT(WriteDesktop(d, names), HasSubstr("DeskTop=two  FormId=5\r\n"));
}

// One damaged input with the problem it must end in. The check is optional: a null function means
// that the problem code alone is tested.
struct DamagedCase {
  const char* name;
  std::string bytes;
  DesktopProblem problem;
  std::function<void(const DesktopReadResult&)> check;
};

TEST(DesktopFileTest, DamagedDesktopsEndInTheirDocumentedHandling) {
  const std::string window = Lines({"[MdiChild Form]", "FormId=5", "Top=1", "[MdiChild End]"});
  const std::string long_title = "DeskTop=" + std::string(300, 't');
  const std::vector<DamagedCase> cases = {
      {"unknown key", Lines({"VsrVersion=703", "Colour=3"}), DesktopProblem::kInvalidKeyword,
       [](auto& r) {
         // The message quotes the text up to the equals sign and then the whole line. The line
         // number counts from 1.
         EXPECT_EQ(r.message, "Invalid KeyWord=\"Colour=\"**\"Colour=3\"");
         EXPECT_EQ(r.line, 2);
       }},
      {"boolean at its default", Lines({"DefaultStrongs=F"}), DesktopProblem::kInvalidKeyword,
       [](auto& r) { EXPECT_THAT(r.message, HasSubstr("\"DefaultStrongs=\"")); }},
      {"line without a key", window + Lines({"garbage"}), DesktopProblem::kInvalidKeyword,
       [](auto& r) { EXPECT_EQ(r.data.windows.size(), 1u) << "windows before it are kept"; }},
      {"not a number", Lines({"MdiTop=12a"}), DesktopProblem::kNotANumber, nullptr},
      {"empty number", Lines({"[MdiChild Form]", "NoteType="}), DesktopProblem::kNotANumber,
       nullptr},
      {"number beyond 32 bits", Lines({"NoteLine=99999999999"}), DesktopProblem::kNotANumber,
       nullptr},
      {"newer format", Lines({"VsrVersion=704"}) + window, DesktopProblem::kNewerFormat,
       [](auto& r) { EXPECT_TRUE(r.data.windows.empty()); }},
      {"cut in a block", window + Lines({"[MdiChild Form]", "FormId=4", "NoteType=2"}),
       DesktopProblem::kCut, [](auto& r) { EXPECT_EQ(r.data.windows.size(), 1u); }},
      {"missing end line: the next block takes over",
       Lines({"[MdiChild Form]", "FormId=6"}) + window, DesktopProblem::kNone,
       [](auto& r) {
         // The unfinished block of kind 6 is dropped without an error when a new block starts, so
         // only the complete window remains.
         ASSERT_EQ(r.data.windows.size(), 1u);
         EXPECT_EQ(r.data.windows[0].state.FormId, 5);
       }},
      {"values out of range",
       Lines({"MdiTop=-5", "EditorLeft=0", "TextColour=16", "BackgroundColour=36",
              "VsrStyleHeight=70000", "DefaultVersion=7", "FunctionKey=Nothing", "FunctionKey=68"}),
       DesktopProblem::kNone,
       [](auto& r) {
         // Out-of-range values are handled field by field. Positions are raised to their lowest
         // value, 0 for the frame and 1 for the editor; a text colour of 16 or a pane height above
         // 65535 is ignored and the start value stays; a version number past the three known ones
         // falls back to 0.
         EXPECT_EQ(r.data.MdiTop, 0);
         EXPECT_EQ(r.data.EditorLeft, 1);
         EXPECT_EQ(r.data.TextColour, 4) << "kept";
         EXPECT_EQ(r.data.BackgroundColour, 36);
         EXPECT_EQ(r.data.VsrStyleHeight, 9u) << "kept";
         EXPECT_EQ(r.data.DefaultVersion, 0);
         // The unmatched line still uses up its key: slot 0 keeps 5, and the 68 on the next line
         // goes to slot 1, not slot 0.
         EXPECT_EQ(r.data.function_keys[0], 5) << "no match keeps the binding";
         EXPECT_EQ(r.data.function_keys[1], 68);
       }},
      {"300-character unknown line", Lines({std::string(300, 'x')}),
       DesktopProblem::kInvalidKeyword,
       [](auto& r) {
         // The quoted line is cut to 255 characters. Checking that 255 are present and 256 are not
         // fixes the length exactly.
         EXPECT_THAT(r.message, HasSubstr(std::string(255, 'x') + "\""));
         EXPECT_THAT(r.message, Not(HasSubstr(std::string(256, 'x'))));
       }},
      {"300-character lines cut to their capacities",
       Lines({long_title, "[KeyBoard Stack]", "", "KeyEntry=" + std::string(300, 'k'),
              "[MdiChild Form]", "FormId=7", "SearchText=" + std::string(300, 's'),
              "[MdiChild End]"}),
       DesktopProblem::kNone,
       [](auto& r) {
         EXPECT_EQ(r.data.history.entry(0, 0), std::string(80, 'k'));
         ASSERT_EQ(r.data.windows.size(), 1u);
         EXPECT_EQ(r.data.windows[0].state.SearchText, std::string(80, 's'));
         // Kind 7 is only kept as 7 when the file names its format version, as the next case does
         // with 703.
         EXPECT_EQ(r.data.windows[0].state.FormId, 6) << "no VsrVersion line: kind 7 is 6";
       }},
      {"verse list counts past the lines",
       Lines({"VsrVersion=703", "[MdiChild Form]", "FormId=7", "VL=5", "VL=10", "VL=31103",
              "[MdiChild End]", "[MdiChild Form]", "FormId=6", "VL=-3", "VL=8", "[MdiChild End]"}),
       DesktopProblem::kNone,
       [](auto& r) {
         ASSERT_EQ(r.data.windows.size(), 2u);
         // A count is brought down to the entries really present: 5 is claimed, two follow, so 2
         // is stored. In the second window the count of -3 becomes 0 and the 8 after it is
         // dropped, which keeps the list walkable by its counts.
         EXPECT_THAT(r.data.windows[0].state.verse_list, ElementsAre(2, 10, kVersionSwitchBase));
         EXPECT_THAT(r.data.windows[1].state.verse_list, ElementsAre(0));
       }},
      {"bare LF lines, unknown sections, end without a block",
       "[Debug]\n[Whatever]\nMdiWidth=640\n\n[MdiChild End]\n", DesktopProblem::kNone,
       [](auto& r) {
         EXPECT_EQ(r.data.MdiWidth, 640);
         EXPECT_EQ(r.data.windows.size(), 1u);
       }},
      {"empty file", "", DesktopProblem::kNone,
       [](auto& r) { EXPECT_TRUE(r.data.windows.empty()); }},
  };
  // The values differ from those of a fresh DesktopData, so a setting that was kept can be told
  // from one that was reset. The window is there to show that reading without merge discards the
  // old windows: the empty file ends with none.
  DesktopData start;
  start.TextColour = 4;
  start.VsrStyleHeight = 9;
  start.function_keys[0] = 5;
  start.windows = {Window(5)};
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DesktopReadResult r = ReadDesktop(c.bytes, Names(), start, false);
    EXPECT_EQ(r.problem, c.problem) << r.message;
    if (c.check) c.check(r);
  }
}

// A file cut at any byte is read without a crash, and every verse list held agrees with
// its counts.
TEST(DesktopFileTest, EveryCutOfADesktopReadsToConsistentWindows) {
  const DesktopNames names = Names();
  const std::string bytes = WriteDesktop(FullDesktop(), names);
  // The bound is inclusive, so both the empty text and the complete one are tried as well as every
  // cut between them.
  for (size_t size = 0; size <= bytes.size(); ++size) {
    const DesktopReadResult r = ReadDesktop(bytes.substr(0, size), names, DesktopData(), false);
    ASSERT_LE(r.data.windows.size(), 6u) << size;
    for (const DesktopWindow& w : r.data.windows) {
      const std::vector<int16_t>& list = w.state.verse_list;
      size_t at = 0;
      // Steps from count to count: the list 2, 1, 26137, 3, 31105, 5, 6 moves from 0 to 3 to 7,
      // its size. The size test comes before list[at] is read, so an empty list or a missing
      // second segment ends the walk without reading past the end.
      for (int segment = 0; segment < (w.state.FormId == 7 ? 2 : 1) && at < list.size(); ++segment)
        at += 1 + size_t(list[at]);
      ASSERT_EQ(at, list.size()) << "cut at " << size;
    }
  }
}

TEST(DesktopFileTest, MergeKeepsTitleFoldersAndWindows) {
  const DesktopNames names = Names();
  const std::string other = WriteDesktop(FullDesktop(), names);
  DesktopData current;
  current.DeskTop = "Mine";
  current.SourcePath = "/mine";
  current.windows = {Window(5)};
  const DesktopReadResult merged = ReadDesktop(other, names, current, true);
  ASSERT_TRUE(merged.ok());
  EXPECT_EQ(merged.data.DeskTop, "Mine");
  EXPECT_EQ(merged.data.SourcePath, "/mine");
  // The current desktop has no working folder and the file says /tmp/work. An empty result shows
  // that the folder is not taken over even when there is nothing to keep.
  EXPECT_TRUE(merged.data.WorkingPath.empty());
  EXPECT_EQ(merged.data.TextColour, 15) << "settings are replaced";
  // The six windows of the file are added to the one already open; the same read without merge
  // gives six.
  EXPECT_EQ(merged.data.windows.size(), 7u);
  EXPECT_EQ(ReadDesktop(other, names, current, false).data.windows.size(), 6u);
}

TEST(DesktopFileTest, SaveOrderHoldsTheActiveWindowBackAndImagesLast) {
  // Within a group the second value decides, lowest first: index 4 with 3, then index 3 with 5.
  // The active window at index 1 follows, then the two of kind 3, index 5 with 0 before index 0
  // with 1. Index 2, of kind 9, gets no place at all.
  const std::vector<SavedWindowKey> windows = {{3, 1, false}, {5, 7, true},  {9, 2, false},
                                               {4, 5, false}, {7, 3, false}, {3, 0, false}};
  EXPECT_THAT(DesktopSaveOrder(windows), ElementsAre(4, 3, 1, 5, 0));
}

TEST(DesktopFileTest, SaveReplacesTheFileAndAFailedSaveKeepsTheOldOne) {
  testing::TempDir dir;
  const DesktopNames names = Names();
  DesktopData data = FullDesktop();
  const fs::path path = dir.path() / "Desktop.001";
  ASSERT_TRUE(SaveDesktopFile(path, data, names).ok());
  // Saving raises the number in the caller's own data as well as in the file, so data cannot be
  // const here.
  EXPECT_EQ(data.RunNumber, 42);
  const std::string good = dir.Read("Desktop.001");
  // rfind with position 0 can only match at the very start, which makes this a test for a prefix.
  EXPECT_EQ(good.rfind("RunNumber=42\r\nDeskTop=Study of John\r\n", 0), 0u);
  const DesktopReadResult loaded = LoadDesktopFile(path, names, DesktopData(), false);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.data.windows.size(), 6u);

  // A file-size limit makes the write fail part-way, as a full disk does.
  pid_t child = ::fork();
  // The limit is set in a child process because it holds for the whole process and would otherwise
  // restrict the tests that run after this one.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of this signal ends the process. Ignored, it lets the write return an
    // error, which SaveDesktopFile then has to report.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    DesktopData changed = FullDesktop();
    changed.DeskTop = "changed";
    // The child reports through its exit code: 0 only if the save failed and the run number is
    // still 41. It leaves by _exit so that it neither runs the rest of the test nor the destructor
    // of the parent's temporary directory.
    const FileStatus status = SaveDesktopFile(path, changed, names);
    ::_exit(!status.ok() && changed.RunNumber == 41 ? 0 : 1);
  }
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  // Both parts are needed: a child ended by a signal has no exit code to compare.
  EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
  EXPECT_EQ(dir.Read("Desktop.001"), good);
  // Nothing is left beside it but the lock file of its writers.
  std::vector<fs::path> left;
  // Any partly written helper file left by the failed save would show up in this list and fail the
  // comparison.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
    if (entry.path() != FileLock::LockPath(path)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"Desktop.001"});
}

TEST(DesktopFileTest, AnUnreadableDesktopIsReportedAndKept) {
  testing::TempDir dir;
  const DesktopNames names = Names();
  EXPECT_EQ(LoadDesktopFile(dir.path() / "DeskTop.000", names, DesktopData(), false).problem,
            DesktopProblem::kCannotOpen);
  const fs::path damaged = dir.Write("Desktop.002", "RunNumber=3\r\nBogus=1\r\n");
  const DesktopReadResult r = LoadDesktopFile(damaged, names, DesktopData(), false);
  EXPECT_EQ(r.problem, DesktopProblem::kInvalidKeyword);
  // A failed load must leave the file byte for byte as it was, so that its contents can still be
  // recovered.
  EXPECT_EQ(dir.Read("Desktop.002"), "RunNumber=3\r\nBogus=1\r\n");
}

}  // namespace
}  // namespace versara
