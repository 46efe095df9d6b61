// Cross references read from excerpts of the WEB and Scofield exports, through the import to
// the note set's entries and the store's CrossReferences; the reference texts of both.
#include "import/xref_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "import/canon_books.h"
#include "import/commentary_canon.h"
#include "import/lexicon_test_home.h"
#include "import/xref_refs.h"

namespace versara::import {
namespace {

using Lines = std::vector<std::string>;
using testing::Fixture;

constexpr int kSet = 1;  // the imported set is the second note set of the configuration

// Canon indexes of the books the fixtures name.
enum Book {
  kGe = 0,
  kEx = 1,
  kJg = 6,
  kJob = 17,
  kPs = 18,
  kIsa = 22,
  kDe = 4,
  kDa = 26,
  k1Ki = 10,
  k2Ki = 11,
  kMt = 39,
  kMr = 40,
  kLu = 41,
  kJoh = 42,
  kRo = 44,
  kEph = 48,
  kCol = 50,
  kHeb = 57,
  k3Jo = 63,
  kRe = 65,
};

int16_t V(int book, int chapter, int verse) {
  return int16_t(CanonVerse(book, chapter, verse));
}

class XrefImportTest : public testing::ImportTest {
 protected:
  XrefImportTest() {
    config.resource_dirs[kNoteSetSlot + kSet].directory = Home() + "tsk";
    config.resource_kinds[resource_kind::kNotes].extra = kSet;
    config.tsk_note_set = kSet;
  }
  int Import(std::string* error_out = nullptr) {
    XrefImportOptions options;
    options.out = dir.path().string();
    options.name = "tsk";
    options.web = Fixture("xrefs_web.imp");
    options.scofield = Fixture("xrefs_scofield.imp");
    std::string error;
    const int result = ImportXrefs(options, report, totals, error);
    if (error_out) *error_out = error;
    return result;
  }
  std::vector<int16_t> Xrefs(int v) {
    RangeList list;
    list.kind = resource_kind::kNotes;
    list.number = int16_t(v);
    list.sub_index = uint8_t(kCrossReferenceSet);
    store.CrossReferences(list, &skipped);
    return list.entries;
  }
  Lines Note(int v) {
    Lines lines;
    store.EntryLines(resource_kind::kNotes, kSet, v, lines);
    return lines;
  }

  ImportReport report;
  XrefTotals totals;
  std::vector<std::string> skipped;
};

TEST_F(XrefImportTest, BothSourcesMergeIntoOneNotePerVerse) {
  std::string error;
  ASSERT_EQ(Import(&error), 0) << error;
  // WEB: Mt 5:4, Mr 6:48, Mr 12:36, Heb 1:6, Heb 11:34 (I Esdras is left out); Scofield:
  // Nu 6:2, Jg 1:1 (its book introduction), Mr 12:36, Joh 3:16, Ro 6:6.
  EXPECT_EQ(totals.verses, 9);
  EXPECT_EQ(totals.web_notes, 7);
  EXPECT_EQ(totals.scofield_notes, 5);
  EXPECT_EQ(report.entries, 10);  // and the introduction, note 0

  // The WEB's note and Scofield's links in canon order; Ps 110:1 of both once.
  EXPECT_EQ(Note(V(kMr, 12, 36)), (Lines{" #Ex 4:15; Ps 110:1; Mt 12:36; Lu 1:3; Re 22:19"}));
  EXPECT_EQ(Xrefs(V(kMr, 12, 36)),
            (std::vector<int16_t>{V(kEx, 4, 15), V(kPs, 110, 1), V(kMt, 12, 36), V(kLu, 1, 3),
                                  V(kRe, 22, 19)}));
  EXPECT_TRUE(skipped.empty());
  // Two notes of one verse; ranges within and across chapters (an en dash in the second).
  EXPECT_EQ(Xrefs(V(kHeb, 11, 34)),
            (std::vector<int16_t>{V(k1Ki, 19, 1), 0, V(k1Ki, 19, 3), V(k2Ki, 6, 31), 0,
                                  V(k2Ki, 7, 20), V(kDa, 3, 1), 0, V(kDa, 3, 30)}));
  // A book carried over ";"; "See" before the book; "LXX" after the verse.
  EXPECT_EQ(Xrefs(V(kMt, 5, 4)),
            (std::vector<int16_t>{V(kIsa, 61, 2), V(kIsa, 66, 10), V(kIsa, 66, 13)}));
  EXPECT_EQ(Xrefs(V(kMr, 6, 48)), std::vector<int16_t>{V(kJob, 9, 8)});
  EXPECT_EQ(Xrefs(V(kHeb, 1, 6)), std::vector<int16_t>{V(kDe, 32, 43)});
  // " 4:24" continues the book of the link before it (Col 4:24 is out of range); the verse
  // itself and the references given twice are left out.
  // Col 3:9 lies within Col 3:8-14.
  EXPECT_EQ(Note(V(kRo, 6, 6)), (Lines{" #Eph 4:22, 24; Col 3:8-14"}));
  EXPECT_EQ(Xrefs(V(kRo, 6, 6)), (std::vector<int16_t>{V(kEph, 4, 22), V(kEph, 4, 24),
                                                       V(kCol, 3, 8), 0, V(kCol, 3, 14)}));
  // A book introduction's links belong to the first verse, without its own chapter.
  EXPECT_EQ(Note(V(kJg, 1, 1)), (Lines{" #Jud 17:6; Zec 4:6; 1Co 1:25; 12:12, 13"}));
  EXPECT_EQ(Xrefs(V(kJoh, 3, 16)).size(), 8u);
  // A verse without a note: the verse alone, as the store gives it.
  EXPECT_EQ(Xrefs(V(kJoh, 3, 17)), std::vector<int16_t>{V(kJoh, 3, 17)});
  EXPECT_FALSE(store.HasNote(kSet, V(kJoh, 3, 17)));
  EXPECT_TRUE(store.HasNote(kSet, V(kJoh, 3, 16)));

  // John 3:16 is note 2992 of the New-Testament-first numbering, in the file of 2950.
  const Lines file = ReadLines("tsk00/v02950");
  EXPECT_NE(std::find(file.begin(), file.end(), "02992-Joh3.16"), file.end());
  EXPECT_EQ(ReadLines("tsk00/v00000")[0], "00000");
}

TEST_F(XrefImportTest, WhatIsLeftOutIsCountedByCause) {
  ASSERT_EQ(Import(), 0);
  // Nu 6:2 names Philemon 3:1, 3:3, 4:4 and 4:10 (Philippians meant), Ro 6:6 Col 4:24.
  const Lines lines = report.Lines(DosText());
  const auto line_of = [&](const std::string& start) {
    for (const std::string& line : lines)
      if (line.rfind("  " + start, 0) == 0) return line.substr(0, line.find(" ("));
    return std::string();
  };
  EXPECT_EQ(line_of("out of range"),
            "  out of range: chapters or verses the canon does not have: 5");
  EXPECT_EQ(line_of("Apocrypha"), "  Apocrypha: references in notes on its verses: 2");
  EXPECT_EQ(line_of("merged: references given twice"),
            "  merged: references given twice for a verse: 4");
  EXPECT_EQ(line_of("merged: references to the verse"),
            "  merged: references to the verse itself or its chapter: 2");
  EXPECT_EQ(line_of("unresolvable"), "");
  EXPECT_EQ(totals.read, totals.kept + report.left_out());
}

TEST_F(XrefImportTest, TheSetIsMadeWholeOrNotAtAll) {
  ASSERT_EQ(Import(), 0);
  const std::string map = dir.Read("tsk.map");
  ASSERT_EQ(map.size(), kNoteMapBytes + 2);
  EXPECT_EQ(uint8_t(map[kNoteMapBytes]), 0x50);  // 50 notes per file
  for (const char* folder : {"tsk00", "tsk15", "tsk30"}) EXPECT_TRUE(Exists(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".xrefs", 0), 0u) << entry.path();

  // A set that exists is not touched.
  std::string error;
  EXPECT_EQ(Import(&error), 1);
  EXPECT_NE(error.find("exists"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("tsk.map"), map);

  // A source that cannot be read or exported ends the import before anything is written.
  std::vector<std::string> args = {"--out",
                                   (dir.path() / "lib").string(),
                                   "--name",
                                   "tsk",
                                   "--source-web",
                                   "NoSuchModule",
                                   "--source-scofield",
                                   Fixture("xrefs_scofield.imp")};
  EXPECT_EQ(RunImportXrefs(args), 1);
  args = {"--out",
          (dir.path() / "lib").string(),
          "--name",
          "tsk",
          "--source-web",
          Fixture("commentary/mhcc.imp"),
          "--source-scofield",
          Fixture("sample.osis")};
  EXPECT_EQ(RunImportXrefs(args), 1);
  EXPECT_FALSE(Exists("lib/tsk.map"));
  EXPECT_FALSE(Exists("lib/tsk00"));
  args = {"--out", dir.path().string(), "--name", "my tsk"};
  EXPECT_EQ(RunImportXrefs(args), 2);
  args = {"--name", "tsk"};
  EXPECT_EQ(RunImportXrefs(args), 2);
}

struct RefCase {
  const char* text;
  bool osis_ref;  // an osisRef value, else a note's reference text
  XrefNumbering numbering;
  std::string kept;     // the references kept, as a "#" line writes them
  std::string dropped;  // the causes of the dropped ones: u, a, o
};

TEST(XrefRefs, ReferenceTextsAndOsisRefs) {
  using enum XrefNumbering;
  const RefCase cases[] = {
      {"Exodus 23:13; Psalm 16:4; Hosea 2:17; Wisdom 14:21", false, kNrsva,
       "Ex 23:13; Ps 16:4; Ho 2:17", "a"},
      {"Zechariah 11:12-13; Jeremiah 19:1-13; 32:6-9", false, kNrsva,
       "Zec 11:12-13; Jer 19:1-13; 32:6-9", ""},
      {"Exodus 20:13-15,17; Deuteronomy 5:17-19,21", false, kNrsva,
       "Ex 20:13-15, 17; De 5:17-19, 21", ""},
      {"Psalm 22; Jude 5", false, kNrsva, "Ps 22; Jude 1:5", ""},
      // The WEB numbers as the NRSVA: its 3 John 1:15 and Revelation 12:18.
      {"3 John 1:15; Revelation 12:18", false, kNrsva, "3Jo 1:14; Re 13:1", ""},
      {"3 John 1:15", false, kKjv, "", "o"},
      {"Hezekiah 1:1; 4:2", false, kNrsva, "", "uu"},
      {"lu 17:26-29 lu 17:32", true, kKjv, "Lu 17:26-29, 32", ""},
      {"ge 29:1-ge 31:55 Scofield:Ge 1:26", true, kKjv, "Ge 29:1-31:55; 1:26", ""},
      {"jud 6:17 jud 6:37 jude 1:5 1chr 21:1 Is 10:21", true, kKjv,
       "Jud 6:17, 37; Jude 1:5; 1Ch 21:1; Isa 10:21", ""},
      {"Rev 4:1 11:1", true, kKjv, "Re 4:1; 11:1", ""},
      {"Gen.1.1-Gen.1.3 Tob.1.1", true, kKjv, "Ge 1:1-3", "a"},
      {"Mt 19.51 isa 11:10-isa 1214:1 mt 1:1-mr 1:1", true, kKjv, "", "ouu"},
      {"ac 19:23-ac 20:1-3", true, kKjv, "Ac 19:23-20:1", "u"},
  };
  for (const RefCase& c : cases) {
    XrefRead read;
    if (c.osis_ref) {
      ReadXrefOsisRef(c.text, c.numbering, read);
    } else {
      ReadXrefText(c.text, c.numbering, read);
    }
    RefListWriter writer;
    for (const VerseRef& ref : read.refs) writer.Add(ref);
    std::string causes;
    for (const auto& [cause, text] : read.dropped)
      causes += cause == XrefDrop::kApocrypha ? 'a' : cause == XrefDrop::kOutOfRange ? 'o' : 'u';
    EXPECT_EQ(writer.Text(), c.kept) << c.text;
    EXPECT_EQ(causes, c.dropped) << c.text;
  }
}

TEST_F(XrefImportTest, InstalledWebAndScofield) {
  if (!testing::HaveSwordModule(kDefaultWebSource) ||
      !testing::HaveSwordModule(kDefaultScofieldSource))
    GTEST_SKIP() << "sword-text-web or sword-comm-scofield not installed";
  XrefImportOptions options;
  options.out = dir.path().string();
  options.name = "tsk";
  std::string error;
  ASSERT_EQ(ImportXrefs(options, report, totals, error), 0) << error;
  EXPECT_GT(totals.verses, 2500);
  EXPECT_GT(totals.kept, 9000);
  EXPECT_EQ(Xrefs(V(kMt, 5, 4)).front(), V(kIsa, 61, 2));
  EXPECT_TRUE(store.HasNote(kSet, V(kJoh, 3, 16)));
}

}  // namespace
}  // namespace versara::import
