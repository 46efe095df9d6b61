// Entries out to their working files and back, and every way an import can fail without
// costing the resource file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using namespace resource_kind;
using Lines = std::vector<std::string>;
using testing::kMatthew1v1;

constexpr const char* kGreekFile = "bible/greek00/g00000";
const Lines kGreekEntries = {"00001", " a", "", "  indented", "00003", " c"};

class EntryTransferTest : public testing::ResourceTest {
 protected:
  void SetUp() override { WriteLines(kGreekFile, kGreekEntries); }

  // Imports Greek entry `number` from a working file holding `lines`.
  int Import(int number, const Lines& lines, bool append = false) {
    WriteLines(WorkingName(kGreek, number), lines);
    return store.ImportEntry(kGreek, 0, number, append);
  }
  std::string WorkingName(int kind, int number) { return store.EntryFileName(kind, 0, number); }
  // Nothing of a failed import is left behind, and the working file is kept.
  void ExpectUntouched(int number) {
    EXPECT_EQ(ReadLines(kGreekFile), kGreekEntries);
    EXPECT_FALSE(Exists(std::string(kGreekFile) + ".$$$"));
    EXPECT_FALSE(Exists(std::string(kGreekFile) + ".%%%"));
    EXPECT_TRUE(Exists(WorkingName(kGreek, number)));
  }
};

TEST_F(EntryTransferTest, ExportWritesTheTextWithoutItsLeadingSpace) {
  EXPECT_EQ(store.ExportEntry(kGreek, 0, 1, false), export_result::kDone);
  EXPECT_EQ(ReadLines("G00001"), (Lines{"a", "", " indented"}));
  EXPECT_EQ(store.ExportEntry(kGreek, 0, 3, true), export_result::kDone);
  EXPECT_EQ(ReadLines("G00001").size(), 3u);  // entry 3 went to its own file
  EXPECT_EQ(ReadLines("G00003"), Lines{"c"});
  EXPECT_EQ(store.ExportEntry(kGreek, 0, 3, true), export_result::kDone);
  EXPECT_EQ(ReadLines("G00003"), (Lines{"c", "c"}));

  EXPECT_EQ(store.ExportEntry(kGreek, 0, 2, false), export_result::kNoEntry);
  EXPECT_FALSE(Exists("G00002"));
  EXPECT_EQ(store.ExportEntry(kGreek, 0, 2717, false), export_result::kInvalid);
  std::filesystem::remove(dir.path() / "G00001");
  std::filesystem::create_directory(dir.path() / "G00001");
  EXPECT_EQ(store.ExportEntry(kGreek, 0, 1, false), export_result::kNoWorkingFile);

  store.file_ops.put_line = [](IoFile*, std::string_view) { return false; };
  EXPECT_EQ(store.ExportEntry(kGreek, 0, 3, false), export_result::kWriteFailed);
  EXPECT_EQ(io.OpenFileCount(), 0);
}

TEST_F(EntryTransferTest, ImportMergesInKeyOrder) {
  // A new entry between two others; the working file goes.
  ASSERT_EQ(Import(2, {"new", "   ", ""}), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile),
            (Lines{"00001", " a", "", "  indented", "00002", " new", "", "", "00003", " c"}));
  EXPECT_FALSE(Exists("G00002"));
  // Replacing an entry's text, and adding to it.
  ASSERT_EQ(Import(3, {"x"}), import_result::kDone);
  ASSERT_EQ(Import(1, {"more"}, true), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile), (Lines{"00001", " a", "", "  indented", " more", "00002", " new",
                                          "", "", "00003", " x"}));
  // A last entry, and a file and folder of their own.
  ASSERT_EQ(Import(49, {"end"}), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile).back(), " end");
  ASSERT_EQ(Import(3100, {"far"}), import_result::kDone);
  EXPECT_EQ(ReadLines("bible/greek03/g03100"), (Lines{"03100", " far"}));
  EXPECT_EQ(io.OpenFileCount(), 0);

  // Without a working file nothing changes.
  const Lines before = ReadLines(kGreekFile);
  EXPECT_EQ(store.ImportEntry(kGreek, 0, 4, false), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile), before);
  EXPECT_EQ(store.ImportEntry(kGreek, 0, 2717, false), import_result::kInvalid);
}

TEST_F(EntryTransferTest, LinesThatAreNoEntriesAreKept) {
  WriteLines(kGreekFile, {" before any header", "00001", " a", "zz", " after a stray line"});
  ASSERT_EQ(Import(1, {"b"}), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile),
            (Lines{" before any header", "00001", " b", "zz", " after a stray line"}));
}

TEST_F(EntryTransferTest, ImportedNoteSetsItsMapBit) {
  const std::string name = WorkingName(kNotes, kMatthew1v1);
  EXPECT_EQ(name, "MT1.1");
  WriteLines(name, {"A note"});
  ASSERT_EQ(store.ImportEntry(kNotes, 0, kMatthew1v1, false), import_result::kDone);
  EXPECT_EQ(ReadLines("notes00/v00000"), (Lines{"00001-Mt1.1", " A note"}));
  EXPECT_TRUE(store.HasNote(0, kMatthew1v1));
  std::string map = dir.Read("notes.map");
  EXPECT_EQ(uint8_t(map[0]), 0x80);
  EXPECT_EQ(uint8_t(map[kNoteMapBytes]), 80);

  // Blank lines added to a note keep it; a note of blanks alone is no note.
  WriteLines(name, {"  "});
  ASSERT_EQ(store.ImportEntry(kNotes, 0, kMatthew1v1, true), import_result::kDone);
  EXPECT_TRUE(store.HasNote(0, kMatthew1v1));
  WriteLines(name, {"  "});
  ASSERT_EQ(store.ImportEntry(kNotes, 0, kMatthew1v1, false), import_result::kDone);
  EXPECT_FALSE(store.HasNote(0, kMatthew1v1));
  map = dir.Read("notes.map");
  EXPECT_EQ(uint8_t(map[0]), 0);
  EXPECT_EQ(map.size(), kNoteMapBytes + 2);
}

TEST_F(EntryTransferTest, AFailedWriteLeavesTheResourceFile) {
  const struct {
    const char* failing_line;
    int result;
  } cases[] = {
      {" a", import_result::kCopyFailed},  // a line of an earlier entry
      {"00002", import_result::kHeaderFailed},
      {" new", import_result::kLineFailed},  // a line of the working file
      {" c", import_result::kCopyFailed},    // a line after the entry
  };
  for (const auto& c : cases) {
    store.file_ops.put_line = [&](IoFile* file, std::string_view line) {
      return line != c.failing_line && io.VBPutLine(file, line);
    };
    EXPECT_EQ(Import(2, {"new"}), c.result) << c.failing_line;
    ExpectUntouched(2);
  }
  EXPECT_EQ(io.OpenFileCount(), 0);
}

TEST_F(EntryTransferTest, LinesThatCannotBeStoredWholeAreRefused) {
  EXPECT_EQ(Import(2, {std::string(255, 'w')}), import_result::kLineFailed);
  ExpectUntouched(2);
  EXPECT_EQ(Import(2, {std::string(254, 'w')}), import_result::kDone);

  // A resource line too long to copy whole is not cut.
  WriteLines(kGreekFile, {"00001", " " + std::string(300, 'x')});
  const std::string before = dir.Read(kGreekFile);
  EXPECT_EQ(Import(2, {"new"}), import_result::kCopyFailed);
  EXPECT_EQ(dir.Read(kGreekFile), before);
}

TEST_F(EntryTransferTest, TemporaryFileThatCannotBeWritten) {
  std::filesystem::create_directory(dir.path() / (std::string(kGreekFile) + ".$$$"));
  EXPECT_EQ(Import(2, {"new"}), import_result::kNoTemporary);
  EXPECT_EQ(ReadLines(kGreekFile), kGreekEntries);
  std::filesystem::remove(dir.path() / (std::string(kGreekFile) + ".$$$"));

  // A disk that fills up shows when the temporary file is closed.
  std::filesystem::create_symlink("/dev/full", dir.path() / (std::string(kGreekFile) + ".$$$"));
  EXPECT_EQ(Import(2, {"new"}), import_result::kCopyFailed);
  ExpectUntouched(2);
}

TEST_F(EntryTransferTest, AFailedRenameKeepsTheOldFile) {
  const std::string path = store.ResourceFile(kGreek, 0, 2).path;
  // The resource file cannot be moved aside.
  store.file_ops.rename = [&](std::string_view from, std::string_view to) {
    return from != path && io.RenameFile(from, to);
  };
  EXPECT_EQ(Import(2, {"new"}), import_result::kNotReplaced);
  ExpectUntouched(2);

  // The new file cannot take its place: the old one is moved back.
  store.file_ops.rename = [&](std::string_view from, std::string_view to) {
    return to != path || from != path + ".$$$" ? io.RenameFile(from, to) : false;
  };
  EXPECT_EQ(Import(2, {"new"}), import_result::kNotReplaced);
  ExpectUntouched(2);

  // Should even that fail, the next import finds the old file as ".%%%" and carries on.
  store.file_ops.rename = [&](std::string_view from, std::string_view to) {
    return to == path + ".%%%" && io.RenameFile(from, to);
  };
  EXPECT_EQ(Import(2, {"new"}), import_result::kNotReplaced);
  EXPECT_FALSE(Exists(kGreekFile));
  EXPECT_EQ(ReadLines(std::string(kGreekFile) + ".%%%"), kGreekEntries);
  store.file_ops.rename = [&](std::string_view from, std::string_view to) {
    return io.RenameFile(from, to);
  };
  EXPECT_EQ(Import(2, {"new"}), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile).size(), kGreekEntries.size() + 2);
  EXPECT_FALSE(Exists(std::string(kGreekFile) + ".%%%"));
}

TEST_F(EntryTransferTest, AMissingMapIsReportedAfterTheNoteIsSaved) {
  std::filesystem::remove(dir.path() / "notes.map");
  WriteLines("MT1.1", {"A note"});
  EXPECT_EQ(store.ImportEntry(kNotes, 0, kMatthew1v1, false), import_result::kMapFailed);
  EXPECT_EQ(ReadLines("notes00/v00000"), (Lines{"00001-Mt1.1", " A note"}));
  EXPECT_TRUE(Exists("MT1.1"));  // kept for another try
  EXPECT_FALSE(Exists("notes.map"));
}

}  // namespace
}  // namespace versara
