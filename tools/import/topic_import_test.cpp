// Topics imported from the fixture (and from the installed Nave's when there is one), found
// by word through the letter index, their "#" lines read as verse lists and their links to
// other topics followed.
#include "import/topic_import.h"

#include <gtest/gtest.h>

#include "import/commentary_canon.h"
#include "import/lexicon_command.h"
#include "import/lexicon_test_home.h"
#include "store/messages/message_catalog.h"
#include "store/resources/link_parser.h"

namespace versara::import {
namespace {

using Lines = std::vector<std::string>;
using testing::Fixture;
using testing::LinksOf;

constexpr int kTopicKind = resource_kind::kTopics;

// Imports into a temporary directory and reads the result back through the store and the link
// parser, so the tests check the stored entries as a reader of them would find them.
class TopicImportTest : public testing::ImportTest {
 protected:
  // A failed ASSERT leaves only this helper, and the calling test goes on with whatever was
  // stored.
  void Import(const std::string& source) {
    TopicImportOptions options;
    options.source = source;
    options.out = (dir.path() / "bible" / "topics").string();
    std::string error;
    ASSERT_EQ(ImportTopics(options, report, dos, error), 0) << error;
  }
  // Gives no lines when the entry cannot be opened, so a test that indexes into the result should
  // check its size first.
  Lines Entry(int number) {
    Lines lines;
    if (store.OpenEntry(kTopicKind, 0, number)) lines = EntryText(true);
    store.CloseEntry();
    return lines;
  }
  // 0 stands for a word not found; it cannot be mistaken for a topic, as those are numbered from
  // 1.
  int ByWord(const std::string& word) {
    LinkParser parser(store, refs, config, messages);
    RangeList list;
    if (!parser.TopicByWord(word, list)) return 0;
    EXPECT_EQ(list.kind, kTopicKind);
    return list.number;
  }
  RangeList Follow(const std::string& text, int number) {
    LinkParser parser(store, refs, config, messages);
    RangeList list;
    EXPECT_EQ(parser.ParseLink(text, list, kTopicKind, number, 0), 0) << text;
    return list;
  }
  // The verses of canon references, as a range list holds them.
  static std::vector<int16_t> Verses(std::initializer_list<std::array<int, 4>> refs) {
    // Each item is book (from 0), chapter, verse and last verse, with 0 as last for a single
    // verse. A range becomes its first verse, a 0 and its last: {61, 5, 1, 3} gives 1 John 5:1, 0,
    // 5:3.
    std::vector<int16_t> entries;
    for (const auto& [book, chapter, verse, last] : refs) {
      entries.push_back(int16_t(CanonVerse(book, chapter, verse)));
      if (last > verse) {
        entries.push_back(0);
        entries.push_back(int16_t(CanonVerse(book, chapter, last)));
      }
    }
    return entries;
  }

  ImportReport report;
  DosText dos;
  MessageCatalog messages;
};

TEST_F(TopicImportTest, TopicsAreFoundByWord) {
  Import(Fixture("topics/nave.imp"));
  EXPECT_EQ(report.entries, 5 + 1 + 4 + 1);  // topics, topic 0, 4 letters, the letter index
  EXPECT_EQ(ByWord("love"), 4);
  // The search word may differ in letter case and in a plural "s" from the stored LOVE.
  EXPECT_EQ(ByWord("Loves"), 4);
  EXPECT_EQ(ByWord("lovefeasts"), 5);
  EXPECT_EQ(ByWord("abstinence"), 1);  // ABSTINENCE, TOTAL
  EXPECT_EQ(ByWord("children"), 2);
  EXPECT_EQ(ByWord("god"), 3);
  // GOD is in the index, but a longer word that merely begins with it must not lead there.
  EXPECT_EQ(ByWord("goodness"), 0);
  EXPECT_EQ(ByWord("zeal"), 0);
  EXPECT_EQ(Entry(kLetterIndexTopic)[1], " A \\\\22974\\\\");
  // L is 11 letters after A, so this reads topic 22985. Both names are single words and are not
  // repeated after their links.
  EXPECT_EQ(Entry(kFirstLetterTopic + ('l' - 'a')),
            (Lines{" Topics beginning with L", " LOVE \\\\4\\\\", " LOVEFEASTS \\\\5\\\\"}));
  EXPECT_EQ(Entry(kFirstLetterTopic)[1], " ABSTINENCE \\\\1\\\\ ABSTINENCE, TOTAL");
  EXPECT_FALSE(Entry(0).empty());
}

TEST_F(TopicImportTest, ReferenceLinesOpenAsVerseLists) {
  Import(Fixture("topics/nave.imp"));
  const Lines love = Entry(4);
  // Stops here when lines are missing, since the checks below index up to love[5].
  ASSERT_GE(love.size(), 6u);
  EXPECT_EQ(love[0], " LOVE");
  EXPECT_EQ(love[1], "   OF CHILDREN FOR PARENTS");
  EXPECT_EQ(love[2], "     See \\\\CHILDREN 2\\\\");
  EXPECT_EQ(love[3], "   OF \\\\GOD 3\\\\, LOVE OF");
  EXPECT_EQ(love[4], "   OF MAN FOR GOD");
  // "2Jo 1" and "Jude 1" followed by ":6" and ":21" as text are those verses.
  EXPECT_EQ(love[5], "     #Ex 20:6; De 5:10; 6:5; Mt 22:37, 38; 1Jo 5:1-3; 2Jo 1:6; Jude 1:21");
  for (const std::string& line : love) {
    // A heading never holds "#", so a list that runs over several lines stops at it.
    if (line.find("OF") != std::string::npos) {
      EXPECT_EQ(line.find('#'), std::string::npos) << line;
    }
  }
  const RangeList list = Follow(love[5], 4);
  EXPECT_EQ(list.kind, link_kind::kVerseList);
  // "22:37, 38" gives two separate verses, while "5:1-3" stays one range. Later items take over
  // the book and chapter before them, as "6:5" does from "De 5:10".
  EXPECT_EQ(list.entries, Verses({{1, 20, 6, 0},
                                  {4, 5, 10, 0},
                                  {4, 6, 5, 0},
                                  {39, 22, 37, 0},
                                  {39, 22, 38, 0},
                                  {61, 5, 1, 3},
                                  {62, 1, 6, 0},
                                  {64, 1, 21, 0}}));
  // References written as text after a reference belong to its list.
  EXPECT_EQ(Entry(1)[5], "       #Jud 16:17; 13:3-5, 13, 14; Nu 6:3");
}

TEST_F(TopicImportTest, LinksToOtherTopicsLeadThere) {
  Import(Fixture("topics/nave.imp"));
  const Lines love = Entry(4);
  // The link text ends in the number of the topic, and following it must give that same number.
  EXPECT_EQ(LinksOf(love[2]), Lines{"CHILDREN 2"});
  RangeList list = Follow(LinksOf(love[2])[0], 4);
  EXPECT_EQ(list.kind, kTopicKind);
  EXPECT_EQ(list.number, 2);
  list = Follow(love[3], 4);  // the stored line, cleaned as a link text
  EXPECT_EQ(list.number, 3);
  // A topic that does not exist stays text; a book outside the canon is left out.
  EXPECT_NE(std::find(love.begin(), love.end(), "     See RICHES"), love.end());
  // One is the link to RICHES, the other the reference to a book outside the canon.
  EXPECT_EQ(report.left_out(), 2);
  // "Wisdom of" has no references and still keeps its line; the "#" line belongs to the heading
  // above it.
  EXPECT_EQ(Entry(3), (Lines{" GOD", "   Love of", "     #Joh 3:16; 1Jo 4:8", "   Wisdom of"}));
}

TEST_F(TopicImportTest, DirectoriesAndArguments) {
  int per_file = 0, per_folder = 0;
  TopicFileNumbers("3topics", per_file, per_folder);
  EXPECT_EQ(per_file, 12);
  // Capitals in the directory name make no difference.
  TopicFileNumbers("4TOPICS", per_file, per_folder);
  EXPECT_EQ(per_file, 4);
  EXPECT_EQ(per_folder, 1000);
  TopicFileNumbers("topics", per_file, per_folder);
  EXPECT_EQ(per_file, 50);
  EXPECT_EQ(IndexWord("ALPHEUS (ALPHAEUS)"), "ALPHEUS");
  EXPECT_EQ(IndexWord("ABSTINENCE, TOTAL"), "ABSTINENCE");
  EXPECT_EQ(IndexWord("LORD'S SUPPER"), "LORD'S");

  // Without --out the command stops at its usage message, before the source is read.
  std::vector<std::string> args = {"--source", Fixture("topics/nave.imp")};
  EXPECT_EQ(RunImportTopics(args), 2);
  // The arguments are complete here, so the status 1 comes from the source that cannot be read.
  args = {"--source", Fixture("lexicon/missing.imp"), "--out", dir.path().string()};
  EXPECT_EQ(RunImportTopics(args), 1);
  args = {"--source", Fixture("topics/nave.imp"), "--out", (dir.path() / "topics").string()};
  EXPECT_EQ(RunImportTopics(args), 0);
  EXPECT_TRUE(Exists("topics00/t00000"));
  // At 3000 numbers a folder, 23000 falls in the one that begins at 21000, and at 50 a file it
  // begins a file of its own.
  EXPECT_TRUE(Exists("topics21/t23000"));
}

TEST_F(TopicImportTest, InstalledNavesTopicalBible) {
  if (!testing::HaveSwordModule("Nave")) GTEST_SKIP() << "sword-dict-naves not installed";
  Import("Nave");
  // Lower bounds instead of exact counts, so the test does not depend on one exact text of the
  // module.
  EXPECT_GT(report.entries, 5300);
  EXPECT_GT(report.verses, 70000);
  const int love = ByWord("love");
  // With 0 the next line would read the introduction in place of a topic.
  ASSERT_GT(love, 0);
  const Lines lines = Entry(love);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], " LOVE");
  int lists = 0;
  for (const std::string& line : lines) {
    if (line.find('#') == std::string::npos) continue;
    // Each "#" line has to parse by itself, also where one list is spread over several lines.
    EXPECT_EQ(Follow(line, love).kind, link_kind::kVerseList) << line;
    ++lists;
  }
  // Makes sure the loop above did check lines, as it would pass on a topic without any "#".
  EXPECT_GT(lists, 10);
  EXPECT_GT(ByWord("abraham"), 0);
}

}  // namespace
}  // namespace versara::import
