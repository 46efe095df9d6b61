// The English message catalogue data/MESSAGES.ENG: it loads cleanly and holds every
// message the program reads, with the lines its dialogs and menus expect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/messages/message_catalog.h"
#include "store/messages/message_lists.h"

namespace versara {
namespace {

// Binary mode keeps the CR LF pairs as they are on disk, which the line-end checks depend on. A
// file that cannot be opened gives an empty string, and SetUp reports that.
std::string CatalogueBytes() {
  auto path = std::filesystem::path(VERSARA_SOURCE_DIR) / "data/MESSAGES.ENG";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test starts from its own freshly loaded catalogue: `bytes` is the raw file for checks on
// characters and markers, `m` the parsed messages for checks on content.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes = CatalogueBytes();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a catalogue that
    // did not load.
    ASSERT_FALSE(bytes.empty()) << "data/MESSAGES.ENG not found";
    ASSERT_EQ(m.LoadMessagesFromBytes(bytes), message_status::kLoaded) << m.problem();
  }
  std::string bytes;
  MessageCatalog m;
};

TEST_F(CatalogueTest, LoadsWithoutWarningsAndFitsTheLimits) {
  for (const std::string& w : m.warnings()) ADD_FAILURE() << w;
  EXPECT_LE(bytes.size(), kMaxMessageFileSize);
  EXPECT_LE(m.message_count(), kMaxIndexedMessages);
  // Plain ASCII, so the DOS and Windows readings agree; CR LF line ends throughout.
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast, a byte of 0x80 or more would be negative where char is signed and would
    // pass this comparison.
    ASSERT_LT(uint8_t(bytes[i]), 0x80) << "byte " << i;
    // This check and the one for CR work as a pair: a lone LF fails here, a lone CR fails below.
    // The bounds come first in both, so a line end at either edge of the file is not compared with
    // a byte outside it.
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "byte " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "byte " << i;
    }
  }
  EXPECT_EQ(bytes.find('%'), std::string::npos);
}

TEST_F(CatalogueTest, EveryMessageTheProgramReadsIsPresent) {
  const std::vector<int> required = {
      1,   10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120, 130, 140, 170, 180, 190, 200,
      210, 230, 232, 240, 250, 260, 270, 280, 290, 292, 310, 311, 312, 314, 316, 320, 400, 410, 411,
      412, 420, 442, 450, 460, 461, 470, 480, 490, 500, 510, 511, 513, 514, 520, 530, 540, 550, 560,
      561, 572, 577, 578, 579, 580, 581, 582, 583, 584, 586, 587, 588, 801, 915, 916, 917, 918, 919,
      920, 922, 925, 928, 931, 932, 935, 938, 940, 947, 948, 949, 950, 953, 954, 955, 956, 957, 958,
      959, 960, 961, 962, 963, 964, 965, 966, 967, 968, 970, 972, 973, 974, 975, 976, 977, 978, 979,
      980, 981, 982, 983, 984, 985, 989, 990, 992, 994, 995, 996, 997, 998};
  // GetMessage gives the first line of a message, so a number whose first line has no text fails
  // just like one that is absent.
  for (int n : required) {
    EXPECT_FALSE(m.GetMessage(n).empty()) << "message " << n;
  }
}

// Each first line is a five-character tag and the text; nothing more is taken off it.
TEST_F(CatalogueTest, FirstLinesKeepTheirText) {
  const std::set<std::string> tags = {"form ", "menu ", "box  ", "list ", "text "};
  std::istringstream lines(bytes);
  std::string line;
  int markers = 0;
  while (std::getline(lines, line)) {
    // getline splits at LF only; a CR left at the end would become part of the expected text
    // below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only marker lines are looked at. A "$$999" line is passed over too and does not count as a
    // message.
    if (!text::StartsWith(line, "$$") || text::StartsWith(line, "$$999")) continue;
    ++markers;
    // Twelve characters are the least a marker can have: "$$100 form X" holds the number at 2 to
    // 4, a blank at 5, the tag at 6 to 10 and one character of text at 11. The assertion stops the
    // test before the fixed positions below are read from a shorter line.
    ASSERT_GE(line.size(), 12u) << line;
    EXPECT_EQ(line[5], ' ') << line;
    EXPECT_TRUE(tags.count(line.substr(6, 5))) << line;
    EXPECT_EQ(m.GetMessage(std::stoi(line.substr(2, 3))), line.substr(11)) << line;
  }
  // Markers counted in the raw file must match what the loader indexed, so a marker it passed over
  // or merged with another shows up here.
  EXPECT_EQ(markers, m.message_count());
}

TEST_F(CatalogueTest, DialogsAndMenusHaveTheirLines) {
  // Message number -> lines after the first, none of them empty.
  const std::map<int, size_t> counts = {
      {10, 100}, {20, 9},   {30, 9},   {40, 9},   {50, 7},   {60, 9},   {70, 9},  {80, 9},
      {90, 7},   {100, 11}, {110, 11}, {120, 11}, {130, 11}, {140, 11}, {170, 4}, {180, 4},
      {190, 4},  {200, 4},  {210, 7},  {230, 5},  {240, 5},  {250, 5},  {260, 5}, {270, 5},
      {280, 4},  {290, 10}, {310, 36}, {312, 5},  {314, 5},  {320, 4},  {400, 7}, {410, 8},
      {420, 6},  {450, 10}, {460, 13}, {470, 3},  {480, 14}, {490, 9},  {500, 9}, {510, 9},
      {520, 5},  {530, 9},  {540, 4},  {550, 9},  {572, 3},  {577, 3},  {578, 4}, {579, 3},
      {580, 7},  {581, 10}, {583, 4},  {584, 5},  {586, 3},  {587, 43}, {588, 5}, {801, 21}};
  for (auto [n, count] : counts) {
    std::vector<std::string> lines = m.MessageLines(n);
    EXPECT_EQ(lines.size(), count) << "message " << n;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_FALSE(text::Trim(lines[i]).empty()) << "message " << n << " line " << i + 2;
    }
  }
  // Lists read up to their first empty line hold the whole message.
  for (int n : {292, 310, 320, 411, 412, 801}) {
    // An empty line inside one of these messages would end the left side early and make the two
    // differ. For 292, 411 and 412, which have no entry in `counts`, this is the check on their
    // lines.
    EXPECT_EQ(LinesUpToEmpty(m, n), m.MessageLines(n)) << n;
  }
  // Boxes and single texts have a title and a body.
  for (int n : m.numbers()) {
    if (n < 900) continue;
    NumberedMessage box = m.ComposeNumberedMessage(n, "");
    EXPECT_FALSE(box.title.empty()) << n;
    EXPECT_FALSE(box.body.empty()) << n;
  }
}

TEST_F(CatalogueTest, MenuLinesAndShortNames) {
  std::vector<std::string> lines = MenuCommandLines(m);
  // The loop below indexes up to lines[99], so a wrong count has to end the test here.
  ASSERT_EQ(lines.size(), 100u);
  // Command numbers start at 1, so command n is lines[n - 1]. Numbers in this set or the next must
  // have no short name, and the remaining ones must have one; a command that changes its role has
  // to move in or out of these sets.
  const std::set<int> submenus = {1, 2, 7, 13, 21, 27, 31, 43, 45, 58, 67, 73, 76, 88, 96};
  const std::set<int> unassigned = {84, 85, 86, 95};  // 95 does nothing
  std::set<std::string> short_names;
  for (int n = 1; n <= 100; ++n) {
    MenuLine line = SplitMenuLine(lines[n - 1]);
    EXPECT_FALSE(line.caption.empty()) << n;
    bool bindable = !submenus.count(n) && !unassigned.count(n);
    EXPECT_EQ(line.has_short_name, bindable) << n << ": " << lines[n - 1];
    if (!line.has_short_name) continue;
    EXPECT_FALSE(line.short_name.empty()) << n;
    EXPECT_LE(line.short_name.size(), 8u) << n;
    EXPECT_EQ(line.short_name.find_first_of(" =$"), std::string::npos) << n;
    // insert reports false for a name already in the set. The comparison is by exact case, so
    // names that differ only in case count as different.
    EXPECT_TRUE(short_names.insert(line.short_name).second) << "repeated " << line.short_name;
  }
  // The commands of the default function keys.
  const std::map<int, std::string> defaults = {{97, "Tutorial"}, {32, "Passage"},  {34, "Note"},
                                               {36, "Topic"},    {12, "Copy"},     {28, "Phrase"},
                                               {40, "Versions"}, {41, "NoteSets"}, {26, "VList"}};
  for (auto [n, name] : defaults) EXPECT_EQ(SplitMenuLine(lines[n - 1]).short_name, name) << n;
  // Index 36 is command 37. In a Windows menu "&M" underlines the letter and "&&" shows a single
  // ampersand.
  EXPECT_EQ(SplitMenuLine(lines[36]).caption, "&Maps && Charts");
  EXPECT_EQ(m.GetMessage(message_number::kMainMenu), "Versara");
}

TEST_F(CatalogueTest, WordListsAndFixedLines) {
  // Reading the first line sets the position from which NextMessageLine goes on, so this call must
  // come before the two below, and no other message may be read in between.
  m.GetMessage(message_number::kRevision);
  EXPECT_NE(m.NextMessageLine().find("(Rev 00030)"), std::string::npos);
  // The picture of the maps and charts index: the library's first chart.
  EXPECT_EQ(m.NextMessageLine().substr(0, 5), "00001");

  EXPECT_EQ(RangeWords(m), (std::vector<std::string>{"all", "ot", "nt"}));

  // Link words: the first field a kind in range, the keyword unique.
  for (auto [n, highest] :
       {std::pair{message_number::kLinkKinds, 5}, std::pair{message_number::kLinkWords, 2}}) {
    // The set is made anew for each message, so a keyword may occur in both lists but only once in
    // each.
    std::set<std::string> words;
    for (const std::string& line : m.MessageLines(n)) {
      // Starting at -1 keeps a value that was not set outside the accepted range, which begins at
      // 0.
      long value = -1;
      ASSERT_TRUE(text::ParseInt(Startup::NthWord(line, 1), value)) << line;
      EXPECT_GE(value, 0) << line;
      EXPECT_LE(value, highest) << line;
      std::string word = Startup::NthWord(line, 2);
      EXPECT_EQ(word, text::Lower(word)) << line;
      EXPECT_TRUE(words.insert(word).second) << line;
      // The lookup goes from the second field back to the first: a line starting "1 hebrew" makes
      // "hebrew" give 1.
      EXPECT_EQ(m.LookupInMessage(word, n), value) << line;
    }
  }
  // The keywords are stored in lower case, so finding "See" shows that the lookup ignores case. As
  // 0 is a valid kind, a word that is not found gives -1 instead, as "genesis" does below.
  EXPECT_EQ(m.LookupInMessage("See", message_number::kLinkWords), 0);
  EXPECT_EQ(m.LookupInMessage("hebrew", message_number::kLinkKinds), 1);
  EXPECT_EQ(m.LookupInMessage("topic", message_number::kLinkKinds), 2);
  EXPECT_EQ(m.LookupInMessage("genesis", message_number::kLinkWords), -1);

  for (const std::string& line : m.MessageLines(message_number::kConfigurationHeader)) {
    // Indexing an empty string at 0 yields a null character, so an empty header line fails here
    // without reading out of bounds.
    EXPECT_EQ(line[0], ';') << line;
  }
  for (int n : {message_number::kVersionNames, message_number::kNoteSetNames}) {
    for (const std::string& line : m.MessageLines(n)) {
      std::string name = Startup::NthWord(line, 1);
      EXPECT_EQ(name, text::Upper(name)) << line;
      EXPECT_LE(name.size(), 8u) << line;
    }
  }
  // Print dialogs: the disabled boxes of each kind.
  EXPECT_EQ(m.MessageLines(110)[5][0], '~');  // a verse list has no range
  // The same line of message 100 must stay unmarked, so the tilde belongs to the verse-list dialog
  // alone of these two.
  EXPECT_NE(m.MessageLines(100)[5][0], '~');
  EXPECT_EQ(m.MessageLines(130)[2][0], '~');  // no exegesis for definitions
}

}  // namespace
}  // namespace versara
