// Verse-list files: the lines the export writes, the import, and damaged files.
#include "store/lists/verse_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/core/fatal_error.h"
#include "store/lists/verse_lists.h"
#include "store/refs/refs_test_fixture.h"

namespace versara {
namespace {

using Lines = std::vector<std::string>;

class VerseListFileTest : public testing::CanonTest {
 protected:
  IoLib& io() { return fixture_->io; }
  testing::TempDir& dir() { return fixture_->dir; }
  VerseList Verses(std::initializer_list<const char*> refs_text) {
    VerseList list;
    for (const char* r : refs_text) list.push_back(int16_t(Ref(r)));
    return list;
  }
  VerseList Expand(const char* entry) {
    RangeList ranges;
    EXPECT_EQ(ParseVerseEntry(refs(), entry, ranges), 0) << entry;
    VerseList list;
    ExpandRangeList(list, ranges);
    return list;
  }
};

TEST_F(VerseListFileTest, ExportWritesTheSearchLineAndOneLinePerBook) {
  VerseLists lists;
  lists.current_verse_list = Verses({"ge 1:1", "ge 1:2", "ge 3:4", "ex 1:1"});
  const std::string path = dir().Dos("verse.lst");
  ASSERT_EQ(lists.ExportVerseList(io(), refs(), path, "light", false), 0);
  EXPECT_EQ(dir().Read("verse.lst"), "* light\r\n\r\n# Ge 1:1,2  3:4\r\n# Ex 1:1\r\n");

  // Append mode adds to the file; without a search text there is no search line.
  lists.current_verse_list = Verses({"1ki 2:3", "mt 5:3"});
  ASSERT_EQ(lists.ExportVerseList(io(), refs(), path, "", true), 0);
  EXPECT_EQ(dir().Read("verse.lst"),
            "* light\r\n\r\n# Ge 1:1,2  3:4\r\n# Ex 1:1\r\n\r\n# 1Ki 2:3\r\n# Mt 5:3\r\n");

  // An empty list writes only the empty line; verses the version does not have are left out.
  EXPECT_EQ(FormatVerseListLines(refs(), {}, ""), Lines{""});
  EXPECT_EQ(FormatVerseListLines(refs(), {}, "x"), (Lines{"* x", ""}));
  EXPECT_EQ(FormatVerseListLines(refs(), {0, -5, 31103, 1}, ""), (Lines{"", "# Ge 1:1"}));
}

TEST_F(VerseListFileTest, ImportReplacesOrAppendsAndSetsBothLists) {
  const VerseList four = Verses({"ge 1:1", "ge 1:2", "ge 3:4", "ex 1:1"});
  dir().Write("verse.lst", "* light\r\n\r\n# Ge 1:1,2  3:4\r\n# Ex 1:1\r\n");
  const std::string path = dir().Dos("verse.lst");

  VerseLists lists;
  lists.user_verse_list = Verses({"re 22:21"});
  lists.current_verse_list = Verses({"jn 3:16"});
  ASSERT_EQ(lists.ImportVerseList(io(), refs(), path, false), 0);
  EXPECT_EQ(lists.current_verse_list, four);
  EXPECT_EQ(lists.user_verse_list, four);

  lists.user_verse_list = Verses({"re 22:21"});
  ASSERT_EQ(lists.ImportVerseList(io(), refs(), path, true), 0);
  VerseList appended = Verses({"re 22:21"});
  appended.insert(appended.end(), four.begin(), four.end());
  EXPECT_EQ(lists.current_verse_list, appended);
  EXPECT_EQ(lists.user_verse_list, appended);

  // A file that cannot be opened leaves the user's list; the current one is as prepared.
  lists.user_verse_list = Verses({"re 22:21"});
  EXPECT_EQ(lists.ImportVerseList(io(), refs(), dir().Dos("missing.lst"), false),
            verse_list_result::kCannotOpen);
  EXPECT_EQ(lists.user_verse_list, Verses({"re 22:21"}));
  EXPECT_TRUE(lists.current_verse_list.empty());
}

TEST_F(VerseListFileTest, LinesEndOnceLongerThanTheLineSize) {
  // Psalm 119 and the start of Psalm 120: long runs of one chapter, then a new chapter.
  VerseList list = Expand("Ps 119:1-120:7");
  list.push_back(int16_t(Ref("pr 1:1")));
  for (int size : {40, kDefaultPrinterLineSize, 100, kMaxPrinterLineSize}) {
    SCOPED_TRACE(size);
    Lines lines = FormatVerseListLines(refs(), list, "", size);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "# Pr 1:1");
    for (size_t i = 1; i + 2 < lines.size(); ++i) {
      const std::string& line = lines[i];
      SCOPED_TRACE(line);
      // Ended only once it had grown past the size, or when the next reference would not fit
      // the 255 characters the reader keeps.
      const size_t without_last = line.find_last_of(", ");
      const std::string& next = lines[i + 1];
      const size_t next_piece = next.size() - next.rfind(' ');
      EXPECT_TRUE(line.size() > size_t(size) || line.size() + next_piece + 2 > 255);
      EXPECT_LE(without_last, size_t(size));
      EXPECT_LE(line.size(), kVerseListLineLimit);
      EXPECT_EQ(next.rfind("# Ps 1", 0), 0u);  // the continuation repeats book and chapter
    }
    dir().Write("long.lst", "");
    ASSERT_EQ(WriteVerseListFile(io(), refs(), dir().Dos("long.lst"), list, "", false, size), 0);
    VerseList back;
    ASSERT_EQ(ReadVerseListFile(io(), refs(), dir().Dos("long.lst"), back), 0);
    EXPECT_EQ(back, list);
  }
  // At 65 characters the first line of Psalm 119 stops after the verse that passes 65.
  Lines lines = FormatVerseListLines(refs(), list, "");
  EXPECT_EQ(lines[1], "# Ps 119:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23");
  EXPECT_EQ(lines[2].rfind("# Ps 119:24,25,", 0), 0u);
}

TEST_F(VerseListFileTest, OnlyReferenceLinesAreRead) {
  // The context of abbreviated references is the last verse read.
  dir().Write("mixed.lst",
              "* #ge 1:1 is the search\r\n"
              "\r\n"
              "Ge 2:1 has no #\r\n"
              "# Xx 1:1\r\n"
              "# Ex 2:1\r\n"
              "# 5\r\n"
              "#\r\n"
              "# Ge 1:1-3\n"
              "\x01\xff# \x80\x80\r\r\n");
  VerseList list;
  ASSERT_EQ(ReadVerseListFile(io(), refs(), dir().Dos("mixed.lst"), list), 0);
  EXPECT_EQ(list, Verses({"ex 2:1", "ex 2:5", "ge 1:1", "ge 1:2", "ge 1:3"}));
}

TEST_F(VerseListFileTest, DamagedFilesReadWhatTheyHoldAndNoMore) {
  // A line longer than the reader keeps: the reference cut at character 255 is not read as
  // another verse.
  std::string line = "# Ps 119:1";
  for (int v = 2; v <= 176; ++v) line += "," + std::to_string(v);
  ASSERT_GT(line.size(), 255u);
  dir().Write("cut.lst", line + "\r\n# Pr 1:1\r\n");
  VerseList list;
  ASSERT_EQ(ReadVerseListFile(io(), refs(), dir().Dos("cut.lst"), list), 0);
  ASSERT_GE(list.size(), 60u);
  const VerseList psalm = Expand("Ps 119");
  for (size_t i = 0; i + 1 < list.size(); ++i) EXPECT_EQ(list[i], psalm[i]) << i;
  EXPECT_EQ(list.back(), Ref("pr 1:1"));

  // Binary noise: no verse, no crash.
  std::vector<uint8_t> noise;
  for (int i = 0; i < 4096; ++i) noise.push_back(uint8_t((i * 7919 + 13) % 251));
  dir().WriteBytes("noise.lst", noise);
  list.clear();
  EXPECT_EQ(ReadVerseListFile(io(), refs(), dir().Dos("noise.lst"), list), 0);

  // A file naming more than a list holds stops at the capacity.
  dir().Write("full.lst", "# Ge 1:1-Re 22:21\r\n# Ge 1:1-Re 22:21\r\n");
  list = Verses({"jn 3:16"});
  ASSERT_EQ(ReadVerseListFile(io(), refs(), dir().Dos("full.lst"), list), 0);
  EXPECT_EQ(list.size(), size_t(kVerseListCapacity));
  EXPECT_EQ(list[1], 1);
}

TEST_F(VerseListFileTest, AFileThatCannotBeWrittenIsFatalOrRefused) {
  const VerseList list = Verses({"ge 1:1"});
  EXPECT_EQ(WriteVerseListFile(io(), refs(), dir().Dos("no\\such\\folder\\x.lst"), list, "", false),
            verse_list_result::kCannotOpen);
  // The device that is always full takes the lines into its buffer and fails at the close.
  if (fixture_->host.Exists("c:\\dev\\full")) {
    try {
      WriteVerseListFile(io(), refs(), "c:\\dev\\full", list, "light", false);
      ADD_FAILURE() << "no fatal error";
    } catch (const FatalErrorException& e) {
      EXPECT_STREQ(e.what(), "Fatal Error No. 62 (c:\\dev\\full)");
    }
    EXPECT_EQ(io().OpenFileCount(), 0);
  }
}

}  // namespace
}  // namespace versara
