/*
 * Checks the command table and the captions computed from it, mostly on plain values without a
 * window. The fixture loads the English message file and turns it into MenuMessages once per test;
 * ComputeMenuCaptions then combines those lines with a key table, a row count and a platform name.
 * Other tests build MenuMessages or a small sealed catalogue by hand, so that one rule shows at a
 * time. Commands count from 1, while message lines, keys and buttons are indexed from 0.
 */
#include "shell/menu_captions.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/command_table.h"
#include "shell/shell_test_fixture.h"
#include "store/messages/message_catalog.h"

namespace versara::shell {
namespace {

// Strictly rising numbers already rule out duplicates; the set then fixes the total at 97, which
// is the 100 commands less 84, 85 and 86.
TEST(CommandTable, HoldsEveryAssignedNumberOnceInOrder) {
  const auto& table = CommandTable();
  std::set<int> numbers;
  int previous = 0;
  for (const CommandInfo& c : table) {
    EXPECT_GT(c.number, previous);
    previous = c.number;
    numbers.insert(c.number);
    EXPECT_TRUE(IsAssignedCommand(c.number)) << c.number;
    // Parent 0 marks an entry without a parent. For the others the parent must be a submenu with a
    // lower number, so a walk in table order meets a parent before its children.
    if (c.parent != 0) {
      const CommandInfo* parent = FindCommand(c.parent);
      ASSERT_NE(parent, nullptr) << c.number;
      EXPECT_TRUE(parent->submenu) << c.number;
      EXPECT_LT(parent->number, c.number);
    }
  }
  EXPECT_EQ(numbers.size(), 97u);
  // 0 and 101 lie just outside the range 1 to 100, and the other three are the holes inside it.
  for (int n : {84, 85, 86, 0, 101}) EXPECT_EQ(FindCommand(n), nullptr) << n;
  // Spot checks of names, captions and help contexts.
  EXPECT_EQ(FindCommand(20)->item, "FileExit");
  EXPECT_EQ(FindCommand(20)->help, 1000);
  EXPECT_EQ(FindCommand(32)->item, "ViewPassage");
  EXPECT_EQ(FindCommand(37)->design_caption, "Maps && Charts");
  EXPECT_EQ(FindCommand(60)->design_caption, "&Tile  Horizontal*");
  EXPECT_EQ(FindCommand(100)->help, 1018);
  EXPECT_TRUE(FindCommand(45)->submenu);
  EXPECT_EQ(FindCommand(46)->parent, 45);
}

TEST(CommandTable, FirstUndefinedCommandNamesTheHole) {
  // The array is indexed by command number, so slot 0 stays false and must not be reported as a
  // hole.
  std::array<bool, kCommandCount + 1> filled{};
  for (int n = 1; n <= kCommandCount; ++n) filled[size_t(n)] = IsAssignedCommand(n);
  EXPECT_EQ(FirstUndefinedCommand(filled), std::nullopt);  // 84 to 86 may stay empty
  // The higher number is cleared first, so the answer 12 shows that the lowest hole is reported,
  // not the one made first.
  filled[57] = false;
  filled[12] = false;
  EXPECT_EQ(FirstUndefinedCommand(filled), 12);
}

TEST(CommandTable, HelpTestWalksNinetyFourContexts) {
  const auto& contexts = HelpTestContexts();
  EXPECT_EQ(contexts.size(), 94u);
  EXPECT_EQ(contexts.front(), 4);  // ImportNotes, the first item with a context
  for (int c : contexts) EXPECT_NE(c, 0);
}

class MenuCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works on lines from a
    // catalogue that did not load.
    ASSERT_EQ(catalog.LoadMessagesFromBytes(testing::SourceFile("data/MESSAGES.ENG")), 0);
    messages = ReadMenuMessages(catalog);
  }
  MessageCatalog catalog;
  MenuMessages messages;
};

TEST_F(MenuCaptionsTest, CaptionsTitleAndDefaultKeysFromTheEnglishCatalogue) {
  ASSERT_EQ(messages.lines.size(), 100u);
  const MenuCaptions c = ComputeMenuCaptions(messages, DefaultFunctionKeys(), 2, true, "WIN32");
  // The gap before 7.03 comes from the leading space of kProgramRevision; the platform is passed
  // in, so the result is the same on any machine.
  EXPECT_EQ(c.title, "Versara 7.03/WIN32");
  EXPECT_EQ(c.captions[1], "&File");
  EXPECT_EQ(c.captions[20], "E&xit");
  EXPECT_EQ(c.captions[32], "&Passage...");
  EXPECT_EQ(c.captions[37], "&Maps && Charts");
  // An unassigned command still gets the caption of its line, which is why the loop below can
  // expect text for all 100.
  EXPECT_EQ(c.captions[84], "(not used)");
  EXPECT_EQ(c.captions[95], "&Astro Calendar");
  EXPECT_EQ(c.captions[100], "&About Versara...");
  for (int n = 1; n <= kCommandCount; ++n) EXPECT_FALSE(c.captions[size_t(n)].empty()) << n;

  // F2 is bound to View Passage (short name "Passage"); two rows: label and name.
  EXPECT_EQ(c.buttons[1], (ButtonText{"F2 Passage", "F2", true}));
  // Two counts meet here: buttons[1] is the second button, and shortcut_key holds the key's own
  // number, 2 for F2.
  EXPECT_EQ(c.shortcut_key[32], 2);
  EXPECT_EQ(c.buttons[0].caption, "F1 Tutorial");
  EXPECT_EQ(c.shortcut_key[97], 1);
  // F6, F11 and F12 are unbound: lower-case label and the hint of message 582.
  EXPECT_EQ(c.buttons[5], (ButtonText{"f6", messages.hint, true}));
  EXPECT_EQ(messages.hint, "Right-click or press Shift+F10 for more choices");
  EXPECT_EQ(c.buttons[11].caption, "f12");
  int shortcuts = 0;
  // The sum counts commands with a key: twelve keys less the three unbound ones give 9.
  for (int k : c.shortcut_key) shortcuts += k != 0;
  EXPECT_EQ(shortcuts, 9);
}

TEST_F(MenuCaptionsTest, OneRowHintsAndKeysWithoutShortNames) {
  FunctionKeyTable keys{};
  keys[2] = 95;  // F3: Astro Calendar, whose line has no "$"
  keys[4] = 28;  // F5 and F7 both on Search Phrase: the lowest key takes the label
  keys[6] = 28;
  const MenuCaptions one_row = ComputeMenuCaptions(messages, keys, 1, false, "Linux");
  // Without a short name the key looks unbound, and its command gets no shortcut either.
  EXPECT_EQ(one_row.buttons[2].caption, "f3");
  EXPECT_EQ(one_row.shortcut_key[95], 0);
  // One row has room for the label alone, so the name moves to the hint, which is then shown even
  // though show_hints is false.
  EXPECT_EQ(one_row.buttons[4], (ButtonText{"F5", "F5 Phrase", true}));  // hints forced on
  // The second key on the same command is treated as unbound, so the command's shortcut stays 5.
  EXPECT_EQ(one_row.buttons[6].caption, "f7");
  EXPECT_EQ(one_row.shortcut_key[28], 5);

  const MenuCaptions two_rows = ComputeMenuCaptions(messages, keys, 2, false, "Linux");
  // With two rows the caption carries the name, and the caller's false for hints is kept.
  EXPECT_EQ(two_rows.buttons[4], (ButtonText{"F5 Phrase", "F5", false}));
}

TEST(MenuCaptions, PercentSignReadsAsDollarAndEmptyLinesGiveEmptyCaptions) {
  MenuMessages m;
  m.title = "Title";
  m.hint = "hint";
  m.lines.assign(100, "");
  // Index 31 is command 32. The extra spaces around both parts must vanish from the caption and
  // from the short name.
  m.lines[31] = "  View &Passage   $  Go  ";
  FunctionKeyTable keys{};
  keys[1] = 32;
  MessageCatalog catalog;
  // The catalogue reads "%" as "$": the same line written with a percent sign.
  ASSERT_EQ(catalog.LoadMessagesFromBytes(MessageCatalog::Seal(
                "$$010 menu Title\r\n" + std::string(31, '\n') + "View &Passage %Go\r\n")),
            0);
  // The 31 line feeds after the title line stand for commands 1 to 31, which puts the text on
  // command 32.
  const MenuMessages read = ReadMenuMessages(catalog);
  const MenuCaptions from_file = ComputeMenuCaptions(read, keys, 2, true, "WIN32");
  EXPECT_EQ(from_file.captions[32], "View &Passage");
  EXPECT_EQ(from_file.buttons[1].caption, "F2 Go");
  const MenuCaptions c = ComputeMenuCaptions(m, keys, 2, true, "Linux");
  EXPECT_EQ(c.captions[32], "View &Passage");
  EXPECT_EQ(c.buttons[1].caption, "F2 Go");  // the short name is trimmed
  EXPECT_EQ(c.captions[33], "");
  EXPECT_EQ(c.title, "Title 7.03/Linux");
}

TEST(MenuCaptions, PlatformNamesFromTheKernelType) {
  const std::pair<const char*, const char*> cases[] = {
      {"linux", "Linux"},     {"winnt", "WIN32"}, {"darwin", "macOS"},
      {"freebsd", "FreeBSD"}, {"hurd", "Hurd"},   {"", "Unknown"},
  };
  // A kernel name outside the known ones only gets a capital first letter, as "hurd" does; an
  // empty name gives "Unknown".
  for (const auto& [kernel, name] : cases) EXPECT_EQ(PlatformName(kernel), name) << kernel;
#ifdef __linux__
  EXPECT_EQ(RunningPlatform(), "Linux");
#endif
}

TEST(MenuCaptions, ShortNamesListTheCommandsWithADollarSign) {
  MenuMessages m;
  // Lines without "$" are left out of the list, and the command is the line's index plus one, so
  // index 19 gives 20.
  m.lines.assign(100, "x");
  m.lines[0] = "&File";
  m.lines[19] = "E&xit $ Exit ";
  m.lines[31] = "&Passage $Passage";
  const std::vector<ShortNameEntry> names = ShortNames(m);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].name, "Exit");
  EXPECT_EQ(names[0].command, 20);
  EXPECT_EQ(names[1].command, 32);
}

}  // namespace
}  // namespace versara::shell
