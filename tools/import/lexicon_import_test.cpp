// Lexicons imported from the fixtures (and from the installed modules when there are any),
// read back through the resource store, their links through the link parser, and entry 3056
// through the versara tool.
#include "import/lexicon_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/commentary_canon.h"
#include "import/lexicon_command.h"
#include "import/lexicon_entry.h"
#include "import/lexicon_test_home.h"
#include "store/messages/message_catalog.h"
#include "store/render/replacements.h"
#include "store/resources/link_parser.h"
#include "store/versions/display_unicode.h"

namespace versara::import {
namespace {

using Lines = std::vector<std::string>;
using testing::Fixture;
using testing::LinksOf;

// "λόγος" as the tool prints it: composed (NFC), the acute part of its letter.
constexpr const char* kLogos = "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82";

class LexiconImportTest : public testing::ImportTest {
 protected:
  void Import(const std::string& source, Script language) {
    LexiconImportOptions options;
    options.source = source;
    options.out = (dir.path() / "bible").string();
    options.language = language;
    std::string error;
    ASSERT_EQ(ImportLexicon(options, report, dos, error), 0) << error;
  }
  Lines Entry(int kind, int number) {
    Lines lines;
    if (store.OpenEntry(kind, 0, number)) lines = EntryText(true);
    store.CloseEntry();
    return lines;
  }
  // ParseLink on the text a double-click reads from a link in an entry of `kind`.
  RangeList Follow(const std::string& link, int kind, int number) {
    LinkParser parser(store, refs, config, messages);
    RangeList list;
    EXPECT_EQ(parser.ParseLink(link, list, kind, number, 0), 0) << link;
    return list;
  }

  ImportReport report;
  DosText dos;
  MessageCatalog messages;
};

TEST_F(LexiconImportTest, GreekEntriesReadBackThroughTheStore) {
  Import(Fixture("lexicon/greek.imp"), Script::kGreek);
  EXPECT_EQ(report.entries, 6);
  EXPECT_EQ(report.left_out(), 1);  // 2717 is no entry of the lexicon
  EXPECT_TRUE(Exists("bible/greek03/g03050"));
  EXPECT_TRUE(Exists("bible/greek00/g00000"));

  const Lines logos = Entry(resource_kind::kGreek, 3056);
  ASSERT_GE(logos.size(), 4u);
  EXPECT_EQ(logos[0], " \\~lo/gov\\~ l\xA2gos log'-os");
  EXPECT_EQ(logos[1], " ");
  EXPECT_EQ(logos[2], " from \\\\3004\\\\;");
  EXPECT_EQ(logos[3].substr(0, 32), " something said (including the t");
  for (const std::string& line : logos) EXPECT_LT(line.size(), 128u) << line;
  EXPECT_EQ(Entry(resource_kind::kGreek, 2717), Lines{});
  EXPECT_EQ(Entry(resource_kind::kGreek, 3004)[0], " \\~le/gw\\~ l\x82go leg'-o");
  // Stigma, circumflex and iota subscript.
  EXPECT_EQ(Entry(resource_kind::kGreek, 5516)[0], " \\~xcst\\~ chx stigma khee xee stig'-ma");
  EXPECT_EQ(Entry(resource_kind::kGreek, 5)[0], " \\~A)bba\xD7\\~ Abb\x83 ab-bah'");
  EXPECT_EQ(Entry(resource_kind::kGreek, 10)[0],
            " \\~w)\xD5"
            "dh/\\~ oid\x82 o-day'");
}

TEST_F(LexiconImportTest, GreekLinksLeadToTheirEntries) {
  Import(Fixture("lexicon/greek.imp"), Script::kGreek);
  const Lines chant = Entry(resource_kind::kGreek, 10);
  ASSERT_GE(chant.size(), 3u);
  std::string definition;
  for (size_t i = 2; i < chant.size(); ++i) definition += chant[i];
  // "see G3056 and H430, compare 3004 (whereas 24 hours, 1 Cor. 13:2)": three links.
  EXPECT_EQ(LinksOf(definition), (Lines{"3056", "0430", "3004"}));
  RangeList list = Follow("3056", resource_kind::kGreek, 10);
  EXPECT_EQ(list.kind, resource_kind::kGreek);
  EXPECT_EQ(list.number, 3056);
  list = Follow("0430", resource_kind::kGreek, 10);
  EXPECT_EQ(list.kind, resource_kind::kHebrew);
  EXPECT_EQ(list.number, 430);
  // The stored line itself, cleaned as a link text, leads there too.
  list = Follow(Entry(resource_kind::kGreek, 3056)[2], resource_kind::kGreek, 3056);
  EXPECT_EQ(list.number, 3004);
  // Bare numbers after "from" and "and" are links, counts and book numbers are not.
  const Lines kiss = Entry(resource_kind::kGreek, 2705);
  EXPECT_EQ(LinksOf(kiss[2]), (Lines{"2596", "5368"}));
  // The backslash and the bar of the text are no markup in the store.
  EXPECT_NE(definition.find("back/slash / bar"), std::string::npos);
}

TEST_F(LexiconImportTest, HebrewEntriesAreInDisplayOrderWithTheirLinks) {
  Import(Fixture("lexicon/hebrew.imp"), Script::kHebrew);
  const Lines elohim = Entry(resource_kind::kHebrew, 430);
  ASSERT_GE(elohim.size(), 3u);
  EXPECT_EQ(elohim[0], " \\^Myhla\\^");
  EXPECT_EQ(elohim[1], " 'el\x93h\x8cym el-o-heem'");
  EXPECT_EQ(LinksOf(elohim[2]), Lines{"433"});
  EXPECT_EQ(Follow("433", resource_kind::kHebrew, 430).number, 433);
  EXPECT_EQ(Follow("433", resource_kind::kHebrew, 430).kind, resource_kind::kHebrew);
  // Forms in the order of their transliterations.
  EXPECT_EQ(Entry(resource_kind::kHebrew, 8672)[0], " \\^ovStD\\^, \\^hovStD\\^");
  // A verse reference opens as a list of verses.
  const Lines edom = Entry(resource_kind::kHebrew, 123);
  const Lines links = LinksOf(edom[2]);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1], "#Ge 25:25");
  const RangeList verses = Follow(links[1], resource_kind::kHebrew, 123);
  EXPECT_EQ(verses.kind, link_kind::kVerseList);
  EXPECT_EQ(verses.entries, std::vector<int16_t>{int16_t(CanonVerse(0, 25, 25))});
  // Points follow their letters; qubuts and accents are counted where they are left out;
  // a Greek reference stays text in the Hebrew lexicon.
  const Lines pointed = Entry(resource_kind::kHebrew, 9);
  EXPECT_EQ(pointed[0], " \\^MyhIlOaF\\^");
  EXPECT_EQ(dos.replacements().at(0x05BB).count, 1);
  EXPECT_NE(pointed.back().find("see G3056."), std::string::npos);
  EXPECT_EQ(report.left_out(), 1);
}

TEST_F(LexiconImportTest, TheToolShowsTheGreekWord) {
  Import(Fixture("lexicon/greek.imp"), Script::kGreek);
  WriteToolHome();
  const versara::testing::ToolRun run = Tool({"entry", "greek", "3056"});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_FALSE(run.lines.empty());
  // The plain-text rows show the Greek switches as "~".
  EXPECT_EQ(run.lines[0].rfind(std::string("~") + kLogos + "~", 0), 0u) << run.lines[0];
  EXPECT_NE(run.lines[0].find("l\xc3\xb3gos"), std::string::npos);  // ó through code page 0
}

TEST_F(LexiconImportTest, SourcesItCannotReadFail) {
  LexiconImportOptions options;
  options.out = (dir.path() / "bible").string();
  std::string error;
  options.source = (dir.path() / "missing.imp").string();
  EXPECT_EQ(ImportLexicon(options, report, dos, error), 1);
  dir.Write("plain.txt", "no export here\n");
  options.source = (dir.path() / "plain.txt").string();
  EXPECT_EQ(ImportLexicon(options, report, dos, error), 1);
  EXPECT_NE(error.find("not a mod2imp export"), std::string::npos);
  dir.Write("topics.imp", "$$$LOVE\n<entryFree n=\"LOVE\"/>\n");
  options.source = (dir.path() / "topics.imp").string();
  EXPECT_EQ(ImportLexicon(options, report, dos, error), 1);

  std::vector<std::string> args = {"--source", options.source, "--out", options.out};
  EXPECT_EQ(RunImportLexicon(args), 2);
  args = {"--source", options.source, "--out", options.out, "--language", "latin"};
  EXPECT_EQ(RunImportLexicon(args), 2);
  args = {"--source", options.source, "--out", options.out, "--language", "greek"};
  EXPECT_EQ(RunImportLexicon(args), 1);
}

// Every run of the imported lexicons turns into characters its font has; returns the
// number of runs of the script.
long ExpectRunsShowable(const std::filesystem::path& folder, Script script) {
  const DisplayFont font = script == Script::kGreek ? DisplayFont::kGreek : DisplayFont::kHebrew;
  const std::string marker = script == Script::kGreek ? "\\~" : "\\^";
  long runs = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), kEntryLineLimit);
      std::string converted = line;
      Replacements::ConvertRuns(converted);
      for (size_t at = converted.find(marker); at != std::string::npos;) {
        const size_t end = converted.find(marker, at + 2);
        if (end == std::string::npos) {
          ADD_FAILURE() << "an open run: " << line;
          break;
        }
        for (size_t i = at + 2; i < end; ++i) {
          uint8_t c = static_cast<uint8_t>(converted[i]);
          if (c == 31) c = '[';
          EXPECT_NE(DisplayCodePoint(c, font), 0u) << line;
        }
        ++runs;
        at = converted.find(marker, end + 2);
      }
    }
  }
  return runs;
}

TEST_F(LexiconImportTest, InstalledStrongsLexicons) {
  if (!testing::HaveSwordModule("StrongsGreek") || !testing::HaveSwordModule("StrongsHebrew"))
    GTEST_SKIP() << "sword-dict-strongs-greek, -hebrew or libsword-utils not installed";
  Import("StrongsGreek", Script::kGreek);
  EXPECT_GT(report.entries, 5500);
  const Lines logos = Entry(resource_kind::kGreek, 3056);
  ASSERT_GE(logos.size(), 3u);
  EXPECT_EQ(logos[0].rfind(" \\~lo/gov\\~ ", 0), 0u);
  EXPECT_EQ(LinksOf(logos[2]), Lines{"3004"});

  Import("StrongsHebrew", Script::kHebrew);
  const Lines elohim = Entry(resource_kind::kHebrew, 430);
  ASSERT_GE(elohim.size(), 3u);
  EXPECT_EQ(elohim[0], " \\^Myhla\\^");
  EXPECT_EQ(LinksOf(elohim[2]), Lines{"433"});
  EXPECT_GT(ExpectRunsShowable(dir.path() / "bible", Script::kGreek), 5500);
  EXPECT_GT(ExpectRunsShowable(dir.path() / "bible", Script::kHebrew), 8600);
  WriteToolHome();
  const versara::testing::ToolRun run = Tool({"entry", "greek", "3056"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.at(0).rfind(std::string("~") + kLogos + "~", 0), 0u);
}

}  // namespace
}  // namespace versara::import
