#include <gtest/gtest.h>

#include <map>

#include "builder/source_test_fixture.h"

namespace versara {
namespace {

class TokenizeTest : public testing::SourceStageTest {
 protected:
  // One book "Ge" of three verses, with the header words given.
  bool Tokenize(std::string_view header, std::string_view text) {
    WriteInput(std::string(header) +
               " books 1 verses 3 nt_verse 4 chapters 1\nGenesis Ge 1 3\n3\n");
    EXPECT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
    WriteBook("Ge", text);
    run.log.clear();
    return run.Tokenize();
  }
  std::string Context(int line, std::string_view marker) const {
    return run.source_folder + "Ge " + std::to_string(line) + " " + std::string(marker);
  }
  // The records as type, token, verse and flag, in file order, as one line each.
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    for (int n = 1; n <= sort_work::kFiles; ++n)
      for (const std::string& r : SortRecords(n)) out.push_back(r);
    return out;
  }
  // Occurrences of each record.
  std::map<std::string, int> Counted() const {
    std::map<std::string, int> out;
    for (const std::string& r : Tokens()) ++out[r];
    return out;
  }
};

TEST_F(TokenizeTest, RecordsOfAVerse) {
  ASSERT_TRUE(Tokenize("", "1:1 And the {Heb. bara} was,\n1:2 and\n1:3 don't well-known\n"))
      << ::testing::PrintToString(Log());
  // File by file; in each file the records in text order.
  std::vector<std::string> expected = {"1T00030",  // file 1: t of don't
                                                   // file 3
                                       "1And00011", "1The00010", "0 -{00011", "1Heb00011",
                                       "0  .00011", "0  }00011", "1Was00010", "0  ,00011",
                                       "1And00020", "1Don00030", "0 +'00031", "0 +-00031",
                                       // files 4 and 5
                                       "1Bara00010", "1Well00030", "1Known00030"};
  EXPECT_EQ(Tokens(), expected);
  EXPECT_TRUE(LoggedWith("Orphan").empty());
  EXPECT_EQ(Log().front(), "Tokenizing Starting");
  EXPECT_EQ(Log().back(), "Tokenizing Finished - Records Count - 16");
  EXPECT_EQ(run.record_counter, 16u);
  EXPECT_EQ(Status(), "Processing Ge");
}

TEST_F(TokenizeTest, StrongsNumbers) {
  ASSERT_TRUE(Tokenize("strongs 0", "1:1 God 430 created 1254 0\n1:2 (1) 2 3 4\n1:3 05 01254\n"))
      << ::testing::PrintToString(Log());
  std::map<std::string, int> c = Counted();
  EXPECT_EQ(c["2043000010"], 1);
  EXPECT_EQ(c["2125400010"], 1);
  EXPECT_EQ(c.count("2000000010"), 0u);  // 0 is no Strong's number
  // "(1)" and the two words after it are text; the fourth is a Strong's number again.
  EXPECT_EQ(c["1100021"], 1);
  EXPECT_EQ(c["1200021"], 1);
  EXPECT_EQ(c["1300021"], 1);
  EXPECT_EQ(c["2000400020"], 1);
  EXPECT_EQ(c["2000500030"], 1);
  EXPECT_EQ(c["20125400030"], 1);  // five digits as they are
}

TEST_F(TokenizeTest, InvalidStrongsNumberFailsTheBook) {
  EXPECT_FALSE(Tokenize("strongs 0", "1:1 God 8854 x\n1:2\n1:3 99999999999999999999\n"));
  EXPECT_TRUE(Logged("Invalid Strongs Number \"8854\" " + Context(1, "1:1")));
  EXPECT_TRUE(Logged("Invalid Strongs Number \"99999999999999999999\" " + Context(3, "1:3")));
  EXPECT_EQ(Log().back(), "Tokenizing Finished - Records Count - 2");
}

TEST_F(TokenizeTest, CaseFoldingAndFlags) {
  ASSERT_TRUE(Tokenize("", "1:1 And and AND\n1:2\n1:3\n"));
  EXPECT_EQ(SortRecords(3), (std::vector<std::string>{"1And00011", "1And00010", "1And00011"}));
  ASSERT_TRUE(Tokenize("case", "1:1 And and\n1:2\n1:3\n"));
  EXPECT_EQ(SortRecords(3), (std::vector<std::string>{"1And00011", "1and00010"}));
  ASSERT_TRUE(Tokenize("codepage 3", "1:1 {Heb. and\n1:2\n1:3\n"));
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"1and00010", "1{Heb.00010"}));
}

TEST_F(TokenizeTest, Warnings) {
  ASSERT_TRUE(Tokenize("", "1:1 McDonald a{b ; c\n1:2\n1:3\n"));
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "Tokenizing Starting",
                       "Mixed Case in Token \"McDonald\" " + Context(1, "1:1"),
                       "Invalid Token Characters \"A{b\" " + Context(1, "1:1"),
                       "Orphan Token Characters \" +;\" " + Context(1, "1:1"),
                       "Tokenizing Finished - Records Count - 4",
                   }));
  // Code page 6 takes mixed case as it is.
  ASSERT_TRUE(Tokenize("codepage 6", "1:1 McDonald\n1:2\n1:3\n"));
  EXPECT_TRUE(LoggedWith("Mixed").empty());
}

TEST_F(TokenizeTest, BookErrors) {
  struct Case {
    std::string text;
    std::vector<std::string> messages;
  } cases[] = {
      {"1:1 a {note\n1:2 b\n1:3\n", {"Runaway FootNote before " + Context(2, "1:2")}},
      {"1:1 said| main\n1:2 b\n1:3\n", {"Runaway Variant before " + Context(2, "1:2")}},
      {"1:1 a {x\nb})\n1:2\n1:3\n", {"Trailing Characters After \"  })\" " + Context(2, "1:1")}},
      {"1:1 " + std::string(31, 'a') + "\n1:2\n1:3\n",
       {"Token Too Big \"A" + std::string(30, 'a') + "\" " + Context(1, "1:1")}},
      {"1:1 x " + std::string(30, ';') + "\n1:2\n1:3\n",
       {"Orphan Token Characters \" +" + std::string(30, ';') + "\" " + Context(1, "1:1"),
        "Token Too Big \" +" + std::string(30, ';') + "\" " + Context(1, "1:1")}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Tokenize("", c.text)) << c.text;
    std::vector<std::string> log = Log();
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end() - 1), c.messages) << c.text;
  }
}

TEST_F(TokenizeTest, VariantsAndFootnotesThatClose) {
  ASSERT_TRUE(Tokenize("", "1:1 said| main| variant| done {a\nb}\n1:2 {c}\n1:3\n"))
      << ::testing::PrintToString(Log());
  std::map<std::string, int> c = Counted();
  EXPECT_EQ(c.count("0  |00011"), 0u);  // the bars advance the variant state only
  EXPECT_EQ(c["1Main00010"], 1);
  EXPECT_EQ(c["0 -{00021"], 1);
  EXPECT_EQ(c["0  }00021"], 1);
}

TEST_F(TokenizeTest, PunctuationInsideAWordJoinsItsParts) {
  // Each part is a token of its own, the punctuation between them a " +" token that the
  // reader joins without a blank; none is reported, and no part is a Strong's number.
  ASSERT_TRUE(Tokenize("strongs 0", "1:1 1.9 i.e., 22,000 a/b\n1:2 Hodges/Farstad 430\n1:3\n"))
      << ::testing::PrintToString(Log());
  EXPECT_EQ(Log().size(), 2u) << ::testing::PrintToString(Log());
  EXPECT_EQ(Tokens(),
            (std::vector<std::string>{"1100011", "1900011", "1I00010", "1E00010", "1A00010",
                                      "1B00010", "12200011", "0 +.00011", "0 +.00011", "0 +,00011",
                                      "100000011", "0 +/00011", "0 +/00021", "0  .,00011",
                                      "2043000020", "1Hodges00021", "1Farstad00021"}));
  // Greek and Hebrew files spell accents with punctuation codes: their words stay whole.
  ASSERT_TRUE(Tokenize("codepage 4", "1:1 lo/gov\n1:2\n1:3\n"));
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"1Lo/gov00010"}));
  EXPECT_TRUE(Logged("Invalid Token Characters \"Lo/gov\" " + Context(1, "1:1")));
}

TEST_F(TokenizeTest, OpeningApostropheStaysWithItsWord) {
  // Split off, the apostrophe would cling to "them" when the verse is shown.
  ASSERT_TRUE(Tokenize("", "1:1 them 'tis\n1:2\n1:3\n"));
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"0 -'00011", "1Tis00010", "1Them00010"}));
  EXPECT_TRUE(LoggedWith("Orphan").empty());
}

TEST_F(TokenizeTest, LongWordsGoToFile11) {
  const std::string word(30, 'b');
  ASSERT_TRUE(Tokenize("", "1:1 " + word + " abcdefghijk\n1:2\n1:3\n"));
  std::vector<std::string> r = SortRecords(11);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "1B" + std::string(29, 'b') + "00010");
  EXPECT_EQ(r[1], "1Abcdefghijk" + std::string(19, ' ') + "00010");
}

TEST_F(TokenizeTest, NoteSetMode) {
  WriteInput("notes books 1 verses 3 nt_verse 4 chapters 1\nGenesis Ge 1 3\n3\n");
  ASSERT_TRUE(run.MakeVersion());
  WriteBook("Ge", "00001 see 3:16 ; {x}\n00003 y\n");
  run.log.clear();
  ASSERT_TRUE(run.Tokenize()) << ::testing::PrintToString(Log());
  // No orphan report in notes, and a chapter:verse word is not an invalid token; "{" and
  // "}" are plain punctuation.
  EXPECT_EQ(Log().size(), 2u) << ::testing::PrintToString(Log());
  std::map<std::string, int> c = Counted();
  EXPECT_EQ(c["1See00010"], 1);
  EXPECT_EQ(c["13:1600011"], 1);
  EXPECT_EQ(c["0 -{00011"], 1);
  EXPECT_EQ(c["1Y00030"], 1);
}

TEST_F(TokenizeTest, MissingBookAndCancel) {
  WriteInput("books 2 verses 4 nt_verse 5 chapters 2\nOne On 1 2\n2\nTwo Tw 1 2\n2\n");
  ASSERT_TRUE(run.MakeVersion());
  WriteBook("Tw", "1:1 a\n1:2 b\n");
  run.log.clear();
  EXPECT_FALSE(run.Tokenize());
  EXPECT_TRUE(Logged("File Note Found - " + run.source_folder + "On"));
  EXPECT_EQ(Log().back(), "Tokenizing Finished - Records Count - 2");  // the next book is done

  run.process_events = [this] { run.cancelled = true; };
  run.log.clear();
  EXPECT_FALSE(run.Tokenize());
  EXPECT_EQ(Log(), (std::vector<std::string>{"Tokenizing Starting"}));
  // The work files are closed again.
  for (IoFile* f : run.work_files) EXPECT_EQ(f, nullptr);
}

TEST_F(TokenizeTest, LoadFailure) {
  EXPECT_FALSE(run.Tokenize());
  EXPECT_EQ(Log().back(), "Load Failed for " + run.destination_folder + "Version.Dat");
  for (IoFile* f : run.work_files) EXPECT_EQ(f, nullptr);
}

}  // namespace
}  // namespace versara
