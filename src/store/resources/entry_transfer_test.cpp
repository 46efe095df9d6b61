// Entries out to their working files and back, and every way an import can fail without
// costing the resource file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <stdexcept>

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
  // The names in the folder of the Greek file.
  std::set<std::string> GreekFolder() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "bible/greek00"))
      names.insert(e.path().filename());
    return names;
  }
  // Nothing of a failed import is left behind, and the working file is kept.
  void ExpectUntouched(int number) {
    EXPECT_EQ(ReadLines(kGreekFile), kGreekEntries);
    EXPECT_EQ(GreekFolder(), (std::set<std::string>{"g00000", ".g00000.lock"}));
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
    store.file_ops.store_line = [&](EntryFileWriter& out, std::string_view line) {
      return line != c.failing_line && out.PutLine(line);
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

TEST_F(EntryTransferTest, FailuresToCreateOrReplaceKeepTheOldFile) {
  // A folder that cannot be made (a file holds its name).
  dir.Write("bible/greek03", "a file");
  EXPECT_EQ(Import(3100, {"far"}), import_result::kNoTemporary);
  EXPECT_TRUE(Exists(WorkingName(kGreek, 3100)));

  // The new file cannot take the old one's place.
  store.file_ops.commit = [](EntryFileWriter&) { return FileStatus{EIO, "no"}; };
  EXPECT_EQ(Import(2, {"new"}), import_result::kNotReplaced);
  ExpectUntouched(2);
}

// A replacement by two renames stopped between them left the file as ".%%%" alone; one
// stopped after them left both. Readers and importers alike mend it first.
TEST_F(EntryTransferTest, AFileLeftAsideIsMendedByTheNextReaderOrImporter) {
  const std::string backup = std::string(kGreekFile) + ".%%%";
  std::filesystem::rename(dir.path() / kGreekFile, dir.path() / backup);
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 3));
  EXPECT_EQ(EntryText(true), Lines{" c"});
  store.CloseEntry();
  EXPECT_EQ(ReadLines(kGreekFile), kGreekEntries);
  EXPECT_FALSE(Exists(backup));

  std::filesystem::rename(dir.path() / kGreekFile, dir.path() / backup);
  ASSERT_EQ(Import(2, {"new"}), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile).size(), kGreekEntries.size() + 2);
  EXPECT_FALSE(Exists(backup));

  WriteLines(backup, {"00001", " old"});
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 1));
  EXPECT_EQ(EntryText(true), (Lines{" a", " ", "  indented"}));
  EXPECT_FALSE(Exists(backup));
  store.CloseEntry();

  // Where it cannot be moved back (here: the file's lock cannot be taken), it is read as
  // it lies.
  std::filesystem::rename(dir.path() / kGreekFile, dir.path() / backup);
  std::filesystem::remove(dir.path() / "bible/greek00/.g00000.lock");
  std::filesystem::create_directory(dir.path() / "bible/greek00/.g00000.lock");
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 2));
  EXPECT_EQ(EntryText(true), Lines{" new"});
  EXPECT_TRUE(Exists(backup));
}

// An import stopped right after its rename, or right before it, as a kill would stop it.
TEST_F(EntryTransferTest, AnImportStoppedAtItsRenameIsFinishedOrUndoneByTheNextReader) {
  struct Stopped : std::runtime_error {
    Stopped() : std::runtime_error("stopped") {}
  };
  WriteLines("notes00/v00000", {"00002-Mt1.2", " second"});
  WriteMap("notes.map", {2});
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed);
    store.file_ops.commit = [&](EntryFileWriter& out) -> FileStatus {
      if (renamed) out.Commit();
      throw Stopped();
    };
    WriteLines("MT1.1", {"first"});
    EXPECT_THROW(store.ImportEntry(kNotes, 0, kMatthew1v1, true), Stopped);
    store.file_ops.commit = [](EntryFileWriter& out) { return out.Commit(); };
    EXPECT_FALSE(store.HasNote(0, kMatthew1v1));
    EXPECT_TRUE(Exists("notes00/.v00000.import"));

    // Any reader of the file finishes or undoes the import.
    ResourceStore reader{io, config, versions, refs, replacements};
    ASSERT_TRUE(reader.OpenEntry(kNotes, 0, kMatthew1v1 + 1));
    reader.CloseEntry();
    EXPECT_FALSE(Exists("notes00/.v00000.import"));
    EXPECT_EQ(Exists("MT1.1"), !renamed);
    EXPECT_EQ(uint8_t(dir.Read("notes.map")[0]), renamed ? 0xC0 : 0x40);
    EXPECT_EQ(ReadLines("notes00/v00000").size(), renamed ? 4u : 2u);
    WriteMap("notes.map", {2});
    WriteLines("notes00/v00000", {"00002-Mt1.2", " second"});
  }
}

// A working file written again while the import read it holds text that is not imported.
TEST_F(EntryTransferTest, AWorkingFileRewrittenDuringTheImportIsKept) {
  const std::string working = WorkingName(kGreek, 2);
  store.file_ops.store_line = [&](EntryFileWriter& out, std::string_view line) {
    if (line == " new") WriteLines(working, {"newer", "and longer"});
    return out.PutLine(line);
  };
  ASSERT_EQ(Import(2, {"new"}), import_result::kDone);
  EXPECT_EQ(ReadLines(kGreekFile)[5], " new");
  EXPECT_EQ(ReadLines(working), (Lines{"newer", "and longer"}));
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
