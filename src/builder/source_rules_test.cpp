#include "builder/source_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace versara {
namespace {

CharTables DefaultTables() {
  CharTables t;
  ResetToIdentity(t);
  ApplyDefaultCase(t);
  return t;
}

VersionRecord Record(uint8_t flags = version_flag::kDefault, uint8_t code_page = 0) {
  VersionRecord r;
  r.flags = flags;
  r.code_page = code_page;
  r.number_of_verses = 31102;
  r.first_nt_verse = 23146;
  return r;
}

struct Words {
  std::vector<std::string> prefix, word, suffix;
  std::vector<bool> strongs;
};

Words Split(const SourceRules& rules, std::string_view line, bool marker, int& exemption) {
  Words out;
  SourceWords words(rules, line, marker, exemption);
  for (SourceWord w; words.Next(w);) {
    out.prefix.push_back(w.prefix);
    out.word.push_back(w.word);
    out.suffix.push_back(w.suffix);
    out.strongs.push_back(w.strongs);
  }
  return out;
}

TEST(NormaliseLine, DashesApostrophesAndBrackets) {
  const SourceRules rules(Record(), DefaultTables());
  struct Case {
    std::string in, out;
  } cases[] = {
      {"don't", "don '  t"},           // the apostrophe becomes a word of its own
      {"well-known", "well - known"},  // a single dash after a letter
      {"the 'word'", "the 'word'"},    // an opening apostrophe keeps its word
      {"them 'tis", "them 'tis"},
      {"('tis", "('tis"},
      {"'Twas", "'Twas"},  // also at the start of the line
      {"o'er 'tis", "o '  er 'tis"},
      {"word--word", "word -- word"},          // a pair followed by a letter
      {"word--.", "word--."},                  // a pair followed by punctuation stays
      {"\"forty-\". The", "\"forty-\". The"},  // so does a dash before closing punctuation
      {"a -b", "a - b"},                       // a dash after a blank is copied
      {"x\xC4y", "x - y"},                     // the DOS horizontal line counts as a dash
      {"end-", "end -"},                       // at the end of the line
      {"{note}]", "{note} ]"},                 // "}]" gets a blank
      {"{a}]{b}]", "{a} ]{b} ]"},
      {"-start", "- start"},  // the first character is copied as it is
      {"o'", "o'"},           // the right neighbour at the end is a blank
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rules.NormaliseLine(c.in), c.out) << c.in;
}

TEST(SplitPunctuation, PrefixWordSuffix) {
  const SourceRules rules(Record(), DefaultTables());
  struct Case {
    std::string in, prefix, word, suffix;
  } cases[] = {
      {"{Heb.", " -{", "Heb", "  ."},
      {"bara}", "", "bara", "  }"},
      {"(1)", " -(", "1", "  )"},
      {"word", "", "word", ""},
      {"'", "", "", " +'"},      // punctuation only, no footnote
                                 // opener: a suffix
      {"{", " +{", "", ""},      // an opener alone: a prefix
      {"{[", " +{[", "", ""},    // opener without closer
      {"{}", " +{", "", "  }"},  // opener and closer
      {"a.b", "", "a.b", ""},    // inner punctuation stays in the word
  };
  for (const Case& c : cases) {
    SplitWord s = rules.SplitPunctuation(c.in);
    EXPECT_EQ(s.prefix, c.prefix) << c.in;
    EXPECT_EQ(s.word, c.word) << c.in;
    EXPECT_EQ(s.suffix, c.suffix) << c.in;
  }
  // Code page 3: the whole word is the token.
  const SourceRules plain(Record(version_flag::kDefault, 3), DefaultTables());
  SplitWord s = plain.SplitPunctuation("{Heb.");
  EXPECT_EQ(s.word, "{Heb.");
  EXPECT_TRUE(s.prefix.empty() && s.suffix.empty());
}

TEST(SourceRules, NoteSetModeHasNoFootnotesOrVariants) {
  const SourceRules notes(Record(version_flag::kDefault | version_flag::kNotesModule),
                          DefaultTables());
  EXPECT_EQ(notes.footnote_opener(), '\x01');
  EXPECT_EQ(notes.footnote_closer(), '\x01');
  EXPECT_EQ(notes.variant_bar(), '\x01');
  SplitWord s = notes.SplitPunctuation("{x}");
  EXPECT_EQ(s.prefix, " -{");
  EXPECT_EQ(s.suffix, "  }");
}

TEST(SourceRules, FoldCase) {
  const SourceRules rules(Record(), DefaultTables());
  EXPECT_EQ(rules.FoldCase("and"), "And");
  EXPECT_EQ(rules.FoldCase("LORD"), "Lord");
  EXPECT_EQ(rules.FoldCase("And"), "And");
  VersionRecord sensitive = Record();
  sensitive.case_sensitive = 0xFF;
  EXPECT_EQ(SourceRules(sensitive, DefaultTables()).FoldCase("and"), "and");
  EXPECT_EQ(SourceRules(Record(version_flag::kDefault, 3), DefaultTables()).FoldCase("and"), "and");
}

TEST(SourceRules, MarkersAndStrongsNumbers) {
  for (std::string_view w : {"1:1", "3:16", "150:176", "1:2:3"})
    EXPECT_TRUE(SourceRules::IsChapterVerseMarker(w)) << w;
  for (std::string_view w : {":1", "1:", "11", "1a:1", "", ":", "1::"})
    EXPECT_FALSE(SourceRules::IsChapterVerseMarker(w)) << w;
  EXPECT_EQ(SourceRules::StrongsValue("0430"), 430);
  EXPECT_EQ(SourceRules::StrongsValue("8853"), 8853);
  EXPECT_EQ(SourceRules::StrongsValue("8854"), -1);
  EXPECT_EQ(SourceRules::StrongsValue("99999999999999999999"), -1);
  EXPECT_EQ(SourceRules::StrongsValue("12a"), -1);
  EXPECT_EQ(SourceRules::StrongsToken("430"), "0430");
  EXPECT_EQ(SourceRules::StrongsToken("5"), "0005");
  EXPECT_EQ(SourceRules::StrongsToken("01254"), "01254");  // five digits as they are
}

TEST(SourceRules, NoteNumbersPutTheNewTestamentFirst) {
  EXPECT_EQ(SourceRules::NoteNumberToVerse(1, 23146, 31102), 23146);      // Matthew 1:1
  EXPECT_EQ(SourceRules::NoteNumberToVerse(7957, 23146, 31102), 31102);   // Revelation 22:21
  EXPECT_EQ(SourceRules::NoteNumberToVerse(7958, 23146, 31102), 1);       // Genesis 1:1
  EXPECT_EQ(SourceRules::NoteNumberToVerse(31102, 23146, 31102), 23145);  // Malachi 4:6
  EXPECT_EQ(SourceRules::NoteNumberToVerse(0, 23146, 31102), 0);
  EXPECT_EQ(SourceRules::NoteNumberToVerse(31103, 23146, 31102), 0);
}

TEST(SourceWords, SkipsTheMarkerAndRestoresQuotes) {
  const SourceRules rules(Record(), DefaultTables());
  int exemption = 0;
  Words w = Split(rules, "1:1 He said, \"Go\"", true, exemption);
  ASSERT_EQ(w.word.size(), 3u);
  EXPECT_EQ(w.word[0], "He");
  EXPECT_EQ(w.suffix[1], "  ,");
  EXPECT_EQ(w.prefix[2], " -\"");
  EXPECT_EQ(w.word[2], "Go");
  EXPECT_EQ(w.suffix[2], "  \"");
}

TEST(SourceWords, StrongsExemptionCoversThreeWordsAcrossLines) {
  const SourceRules rules(Record(version_flag::kDefault | version_flag::kStrongs), DefaultTables());
  int exemption = 0;
  Words a = Split(rules, "God 430 (1) 2", false, exemption);
  EXPECT_EQ(a.strongs, (std::vector<bool>{false, true, false, false}));
  // The third exempt word is the first word of the next line.
  Words b = Split(rules, "3 4", false, exemption);
  EXPECT_EQ(b.strongs, (std::vector<bool>{false, true}));
  // Without Strong's numbers in the version nothing is a Strong's number.
  const SourceRules plain(Record(), DefaultTables());
  exemption = 0;
  EXPECT_EQ(Split(plain, "God 430", false, exemption).strongs, (std::vector<bool>{false, false}));
}

TEST(SortWork, RecordLayout) {
  EXPECT_EQ(sort_work::FileName("c:\\w\\", 3), "c:\\w\\SortWork.3");
  EXPECT_EQ(sort_work::FileFor(1), 1);
  EXPECT_EQ(sort_work::FileFor(10), 10);
  EXPECT_EQ(sort_work::FileFor(11), 11);
  EXPECT_EQ(sort_work::FileFor(30), 11);
  EXPECT_EQ(sort_work::RecordSize(1), 7);
  EXPECT_EQ(sort_work::RecordSize(10), 16);
  EXPECT_EQ(sort_work::RecordSize(11), 36);
  EXPECT_EQ(sort_work::Record('1', "And", 0x1A2B, true), "1And1A2B1");
  EXPECT_EQ(sort_work::Record('2', "0430", 1, false), "2043000010");
  std::string long_word = sort_work::Record('1', "Abcdefghijk", 255, false);
  EXPECT_EQ(long_word, "1Abcdefghijk" + std::string(19, ' ') + "00FF0");
  EXPECT_EQ(long_word.size(), 36u);
}

}  // namespace
}  // namespace versara
