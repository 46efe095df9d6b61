// Links: Strong's numbers, verse references, topic words, module names and reference lists.
#include "store/resources/link_parser.h"

#include <gtest/gtest.h>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using namespace resource_kind;
using testing::kMatthew1v1;

constexpr int kNoModule = 255;

struct Link {
  int result;
  int kind, number, sub;
};

class LinkParserTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    config.language = "ENG";
    const std::string file =
        "$$001 text Test messages\r\n"
        "$$560 kinds\r\n0 greek\r\n1 hebrew\r\n2 topic\r\n3 picture\r\n4 note\r\n5 verse\r\n"
        "$$561 link words\r\n0 see\r\n1 refs\r\n2 here\r\n";
    ASSERT_EQ(messages.LoadMessagesFromBytes(MessageCatalog::Seal(file)), 0);
    // The letter index, one index topic and the topics it names.
    WriteLines("bible/topics21/t23000", {"23000", " Letter index", " A \\\\1000\\\\",
                                         " B \\\\1001\\\\", " D \\\\1003\\\\", " E see elsewhere"});
    WriteLines("bible/topics00/t01000",
               {"01000", " Topics under A", " Abra-hams \\\\101\\\\ father of many",
                " Aaron \\\\102\\\\", " Adam no number"});
  }

  Link Parse(std::string_view text, int kind = 0, int number = 0, int sub = kNoModule) {
    const int result = links.ParseLink(text, list, kind, number, sub);
    return {result, list.kind, list.number, list.sub_index};
  }

  MessageCatalog messages;
  LinkParser links{store, refs, config, messages};
  RangeList list;
};

void ExpectLink(const Link& got, const Link& want, std::string_view text) {
  EXPECT_EQ(got.result, want.result) << text;
  if (want.result != 0) return;
  EXPECT_EQ(got.kind, want.kind) << text;
  EXPECT_EQ(got.number, want.number) << text;
  EXPECT_EQ(got.sub, want.sub) << text;
}

TEST_F(LinkParserTest, StrongsNumbersAndModulePrefixes) {
  const struct {
    const char* text;
    int kind;
    Link want;
  } cases[] = {
      {"3056", kGreek, {0, kGreek, 3056, 0}},
      {"07225", kGreek, {0, kHebrew, 7225, 0}},  // a leading zero is Hebrew
      {"6001", kGreek, {0, kHebrew, 6001, 0}},
      {"see greek 3056", kTopics, {0, kGreek, 3056, 0}},
      {"see 2topics 55", kGreek, {0, kTopics, 55, 1}},  // a module by its folder name
      {"see topic 12", kNotes, {0, kTopics, 12, 0}},
      {"12", kNotes, {0, kTopics, 12, 0}},  // a number from a note is a topic
      {"115000", kTopics, {0, kTopics, 15000, 0}},
      {"215000", kTopics, {0, kTopics, 15000, 1}},
      {"150023", kTopics, {1, 0, 0, 0}},  // 50023 is no entry number
      {"1001234", kGreek, {0, kImage, 1234, 0}},
      {"2001234", kGreek, {0, kImage, 1234, 1}},
      {"99999999999", kGreek, {1, 0, 0, 0}},
      {"Strong's *note* \\\\3056\\\\ word.", kGreek, {0, kGreek, 3056, 0}},
  };
  for (const auto& c : cases) ExpectLink(Parse(c.text, c.kind, 0, 0), c.want, c.text);
  // Naming the kind chooses its first module when none was chosen.
  ExpectLink(Parse("see hebrew 430", kGreek, 0, kNoModule), {0, kHebrew, 430, 0}, "hebrew");
  Parse("see_ger greek 3056");
  EXPECT_EQ(list.language, "ger");
  Parse("3056");
  EXPECT_EQ(list.language, "ENG");
}

TEST_F(LinkParserTest, VerseReferencesAndTheCurrentItem) {
  const int john316 = refs.ParseRef("Joh 3:16");
  ASSERT_GT(john316, 0);
  ExpectLink(Parse("see verse Joh.3.16", kNotes), {0, link_kind::kVerse, john316, 0}, "verse");
  ExpectLink(Parse("see note Ge:1:1", kTopics, 0, 0), {0, kNotes, 1, 0}, "note");
  // Without a link word a reference is no link.
  EXPECT_EQ(Parse("Ge.1.1", kNotes).result, 1);
  ExpectLink(Parse("here", kTopics, 77, 1), {0, kTopics, 77, 1}, "here");
  EXPECT_EQ(Parse("see note Xx.1.1", kNotes).result, 1);
  EXPECT_EQ(Parse("", kNotes).result, 1);
}

TEST_F(LinkParserTest, ReferenceListsAfterAHash) {
  EXPECT_EQ(Parse("#Ge 1:1-3", kNotes, kMatthew1v1).result, 0);
  EXPECT_EQ(list.kind, link_kind::kVerseList);
  EXPECT_TRUE(links.list_parsed());
  EXPECT_EQ(list.entries, (std::vector<int16_t>{1, 0, 3}));
  // An abbreviated reference is completed from the given verse.
  EXPECT_EQ(Parse("cf. \\Ref text #5; 7", kNotes, kMatthew1v1).result, 0);
  EXPECT_EQ(list.entries, (std::vector<int16_t>{kMatthew1v1 + 4, kMatthew1v1 + 6}));
  EXPECT_EQ(Parse("#Ex 2", kNotes, kMatthew1v1).result, 0);
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0], refs.ParseRef("Ex 2:1"));
  // A list that does not parse gives ParseRefList's result.
  EXPECT_NE(Parse("#Xy 1:1", kNotes, kMatthew1v1).result, 0);
  EXPECT_EQ(list.kind, link_kind::kVerseList);
  EXPECT_EQ(links.ParseLink("3056", list, 0, 0, 0), 0);
  EXPECT_FALSE(links.list_parsed());
  // Read leniently (a topic's reference line), what names no verse is passed over.
  std::vector<std::string> skipped;
  EXPECT_EQ(links.ParseLink("#Ex 3:19, 29; Ge 1:2", list, kTopics, 0, 0, &skipped), 0);
  EXPECT_EQ(list.entries, (std::vector<int16_t>{int16_t(refs.ParseRef("Ex 3:19")), 2}));
  EXPECT_EQ(skipped, std::vector<std::string>{"Ex 3:29"});
}

TEST_F(LinkParserTest, TopicWordsThroughTheLetterIndex) {
  ExpectLink(Parse("Abraham", kGreek), {0, kTopics, 101, 0}, "Abraham");
  ExpectLink(Parse("Abrahams", kGreek), {0, kTopics, 101, 0}, "Abrahams");
  ExpectLink(Parse("aarons", kGreek), {0, kTopics, 102, 0}, "aarons");
  EXPECT_EQ(Parse("Adam", kGreek).result, 1);      // its line names no topic
  EXPECT_EQ(Parse("Cain", kGreek).result, 1);      // the index goes from B to D
  EXPECT_EQ(Parse("Eve", kGreek).result, 1);       // the letter's line holds no number
  EXPECT_EQ(Parse("Abraham", kTopics).result, 1);  // only from a lexicon entry
  std::filesystem::remove(dir.path() / "bible/topics21/t23000");
  EXPECT_EQ(Parse("Abraham", kGreek).result, 1);
}

TEST_F(LinkParserTest, WithoutKeywordListsLinksAreReadByTheirLastWord) {
  MessageCatalog empty;
  LinkParser plain{store, refs, config, empty};
  EXPECT_EQ(plain.ParseLink("see greek 3056", list, kTopics, 0, 0), 0);
  EXPECT_EQ(list.kind, kTopics);
  EXPECT_EQ(list.number, 3056);
  EXPECT_EQ(plain.ParseLink("Abraham", list, kGreek, 0, 0), 0);
  EXPECT_EQ(list.number, 101);
}

TEST_F(LinkParserTest, ModulesByFolderName) {
  RangeList found;
  EXPECT_TRUE(links.ModuleByName("HEBREW", found));
  EXPECT_EQ(found.kind, kHebrew);
  EXPECT_EQ(found.sub_index, 0);
  EXPECT_TRUE(links.ModuleByName("2image", found));
  EXPECT_EQ(found.kind, kImage);
  EXPECT_EQ(found.sub_index, 1);
  EXPECT_TRUE(links.ModuleByName("notes", found));
  EXPECT_EQ(found.kind, kNotes);
  EXPECT_EQ(found.sub_index, 0);
  // A folder the configuration does not use is no module.
  config.resource_dirs[6].directory = Home() + "bible\\3topics";
  EXPECT_FALSE(links.ModuleByName("3topics", found));
  EXPECT_FALSE(links.ModuleByName("nothing", found));
  EXPECT_EQ(found.kind, kNotes);
}

TEST(CleanLinkTextTest, CleanUpSteps) {
  const struct {
    const char* text;
    const char* clean;
  } cases[] = {
      {"a\tb\x01", "a b"},
      {"x *hidden* y", "x  y"},
      {"x *one* y *two", "x  y"},
      {"see \\\\3056\\\\ now.", "3056"},
      {"a \\\\b\\\\ c \\\\d\\\\", "b       d"},
      {"text #Ge 1:1\\x more", "#Ge 1:1"},
      {"a/kjv #Ge 1:1|zz", "/kjv #Ge 1:1"},
      {"#Ge 1:1 / other", "#Ge 1:1 / other"},
      {"  word.  ", "word"},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkParser::CleanLinkText(c.text), c.clean) << c.text;
  EXPECT_EQ(LinkParser::CleanLinkText(std::string(300, 'a')).size(), kLinkTextLimit);
}

}  // namespace
}  // namespace versara
