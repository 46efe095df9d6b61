#include "windows/model/note_transfer.h"

#include <filesystem>
#include <map>

#include "windows/model/model_test_fixture.h"

namespace versara::testing {
namespace {

namespace fs = std::filesystem;

// Kind and sub-index of the fixture's modules.
const TransferModule kNotes{"notes", resource_kind::kNotes, 0};
const TransferModule kTopics{"topics", resource_kind::kTopics, 0};
const TransferModule kGreek{"greek", resource_kind::kGreek, 0};
const TransferModule kHebrew{"hebrew", resource_kind::kHebrew, 0};

class NoteTransferTest : public ModelTest {
 protected:
  NoteTransferTest() {
    OpenVersion(CanonModule());
    Configuration& config = store.config;
    const std::string home = text::Lower(dir.Dos());
    config.resource_dirs[0].directory = home + "lib\\greek";
    config.resource_dirs[2].directory = home + "lib\\hebrew";
    config.resource_dirs[4].directory = home + "lib\\topics";
    config.resource_dirs[kNoteSetSlot].directory = home + "notes";
    std::vector<uint8_t> map(kNoteMapBytes + 2, 0);
    map[kNoteMapBytes] = 50;
    dir.WriteBytes("notes.map", map);
    fs::create_directories(dir.path() / "in");
    fs::create_directories(dir.path() / "out");
    settings.modules.Fill(config, store.versions);
    transfer.progress = [this](std::string_view shown) {
      shown_.emplace_back(shown);
      return cancel_at_ == 0 || int(shown_.size()) < cancel_at_;
    };
  }

  TransferOutcome Run(TransferDirection direction, const TransferModule& module,
                      const std::string& range, bool append, const std::string& folder) {
    TransferRequest request;
    request.direction = direction;
    request.module = module;
    request.range = range;
    request.append = append;
    request.folder = dir.Dos(folder) + "\\";
    shown_.clear();
    return transfer.Run(request);
  }
  TransferOutcome Import(const TransferModule& module, const std::string& range,
                         bool append = false) {
    return Run(TransferDirection::kImport, module, range, append, "in");
  }
  TransferOutcome Export(const TransferModule& module, const std::string& range,
                         bool append = false) {
    return Run(TransferDirection::kExport, module, range, append, "out");
  }
  // The files of a folder below the temporary one with their bytes.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path() / folder))
      files[e.path().filename().string()] = dir.Read(folder + "/" + e.path().filename().string());
    return files;
  }
  std::vector<std::string> Entry(int kind, int number) {
    std::vector<std::string> lines;
    store.resources.EntryLines(kind, 0, number, lines);
    return lines;
  }
  int Gen(int chapter, int verse) { return Verse(kGenesis, chapter, verse); }

  NoteTransfer transfer{store};
  std::vector<std::string> shown_;
  int cancel_at_ = 0;  // the progress call that answers Cancel (1-based), 0 never
};

// Notes imported from 100 files come out of an export of the same range as the same bytes;
// the files imported are taken out of the folder, and the note map marks the verses.
TEST_F(NoteTransferTest, HundredNotesImportedAndExportedAgainAreTheSameFiles) {
  std::map<std::string, std::string> written;
  for (int c = 1, count = 0; count < 100; ++c) {
    for (int v = 1; v <= store.refs.VersesInChapter(c) && count < 100; ++v, ++count) {
      const std::string name = "GE" + std::to_string(c) + "." + std::to_string(v);
      written[name] = "Note " + std::to_string(count) + " on " + name +
                      "\r\n  indented line\r\n\r\n1) a list item [with brackets]\r\n";
      dir.Write("in/" + name, written[name]);
    }
  }
  const TransferOutcome in = Import(kNotes, "Ge 1:1-4:20");
  EXPECT_EQ(in.message, 0) << in.extra;
  EXPECT_EQ(in.done, 100);
  EXPECT_EQ(in.imported.size(), 100u);
  EXPECT_TRUE(Files("in").empty());
  EXPECT_EQ(shown_.front(), "Impt GE1.1");
  EXPECT_TRUE(store.resources.HasNote(0, Gen(4, 20)));
  EXPECT_FALSE(store.resources.HasNote(0, Gen(4, 21)));

  const TransferOutcome out = Export(kNotes, "Ge 1:1-4:20");
  EXPECT_EQ(out.message, 0) << out.extra;
  EXPECT_EQ(out.done, 100);
  EXPECT_EQ(shown_.back(), "Expt GE4.20");
  EXPECT_EQ(Files("out"), written);
}

// A long range exports only the verses that have notes.
TEST_F(NoteTransferTest, ExportWritesFilesOnlyForVersesWithNotes) {
  for (const char* name : {"GE1.3", "GE22.1", "GE50.26"})
    dir.Write(std::string("in/") + name, "x\r\n");
  ASSERT_EQ(Import(kNotes, "Ge 1:1-50:26").done, 3);
  const TransferOutcome out = Export(kNotes, "Genesis 1:1-50:26");
  EXPECT_EQ(out.done, 3);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Expt GE1.3", "Expt GE22.1", "Expt GE50.26"}));
  EXPECT_EQ(Files("out").size(), 3u);
}

// Append adds to an existing entry (import) or file (export); replace puts the new text
// in place of the old.
TEST_F(NoteTransferTest, AppendAddsAndReplaceReplaces) {
  struct Case {
    bool append;
    std::vector<std::string> entry;
    std::string file;
  };
  const Case cases[] = {
      {true, {" old", " new"}, "before\r\nold\r\nnew\r\n"},
      {false, {" new"}, "new\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.append);
    dir.Write("in/T00007", "old\r\n");
    ASSERT_EQ(Import(kTopics, "7").done, 1);
    dir.Write("in/T00007", "new\r\n");
    EXPECT_EQ(Import(kTopics, "7", c.append).done, 1);
    EXPECT_EQ(Entry(resource_kind::kTopics, 7), c.entry);

    dir.Write("out/T00007", "before\r\n");
    EXPECT_EQ(Export(kTopics, "7", c.append).done, 1);
    EXPECT_EQ(dir.Read("out/T00007"), c.append ? c.file : "new\r\n");
  }
}

// Cancel between entries: the entries before are imported, the rest of the files wait.
TEST_F(NoteTransferTest, CancelStopsBetweenEntries) {
  for (int n = 1; n <= 10; ++n) dir.Write("in/T0000" + std::to_string(n - 1), "topic\r\n");
  cancel_at_ = 5;
  const TransferOutcome in = Import(kTopics, "0-9");
  EXPECT_TRUE(in.cancelled);
  EXPECT_EQ(in.message, 0);
  EXPECT_EQ(in.done, 4);
  EXPECT_EQ(Entry(resource_kind::kTopics, 3), std::vector<std::string>{" topic"});
  EXPECT_TRUE(Entry(resource_kind::kTopics, 4).empty());
  EXPECT_EQ(Files("in").size(), 6u);
}

// A write that fails stops the run at that entry with the entry named; the entries before
// it are imported whole and the failing entry keeps its old text.
TEST_F(NoteTransferTest, WriteFailureStopsAtTheEntryAndKeepsWhatWasImported) {
  for (int n = 1; n <= 3; ++n) dir.Write("in/T0000" + std::to_string(n), "first\r\n");
  ASSERT_EQ(Import(kTopics, "1-3").done, 3);
  for (int n = 1; n <= 3; ++n) dir.Write("in/T0000" + std::to_string(n), "second\r\n");
  std::string header;
  store.resources.file_ops.store_line = [&header](EntryFileWriter& out, std::string_view line) {
    if (!line.starts_with(' ')) header = line;
    if (header == "00003" && line == " second") return false;
    return out.PutLine(line);
  };
  const TransferOutcome in = Import(kTopics, "1-3");
  EXPECT_EQ(in.message, transfer_message::kNumbers);
  EXPECT_EQ(in.entry, "T00003");
  EXPECT_NE(in.extra.find("1-3 (T00003: "), std::string::npos) << in.extra;
  EXPECT_EQ(in.done, 2);
  EXPECT_EQ(Entry(resource_kind::kTopics, 2), std::vector<std::string>{" second"});
  EXPECT_EQ(Entry(resource_kind::kTopics, 3), std::vector<std::string>{" first"});
  EXPECT_EQ(Files("in").size(), 1u);
  EXPECT_FALSE(fs::exists(dir.path() / "T00003"));  // no working file left behind

  int lines = 0;
  store.resources.file_ops.put_line = [&](IoFile* file, std::string_view line) {
    return ++lines < 2 && store.io.VBPutLine(file, line);
  };
  const TransferOutcome out = Export(kTopics, "1-3");
  EXPECT_EQ(out.message, transfer_message::kNumbers);
  EXPECT_EQ(out.entry, "T00002");
  EXPECT_EQ(Files("out").size(), 1u);
}

// A module that cannot be written (here a file stands where its folder belongs) stops the
// import at the first entry, which keeps its file.
TEST_F(NoteTransferTest, AModuleThatCannotBeWrittenIsNamedWithTheEntry) {
  dir.Write("lib/topics00", "not a folder");
  dir.Write("in/T00001", "text\r\n");
  const TransferOutcome in = Import(kTopics, "1");
  EXPECT_EQ(in.message, transfer_message::kNumbers);
  EXPECT_NE(in.extra.find("T00001: the module cannot be written"), std::string::npos) << in.extra;
  EXPECT_EQ(in.done, 0);
  EXPECT_TRUE(in.imported.empty());
  EXPECT_EQ(dir.Read("in/T00001"), "text\r\n");
}

// A range that cannot be read names its message and the text typed.
TEST_F(NoteTransferTest, UnreadableRangesGiveTheirMessages) {
  const struct {
    TransferModule module;
    const char* range;
    int message;
  } cases[] = {
      {kNotes, "Xyz 1", transfer_message::kVerses},
      {kTopics, "ten", transfer_message::kTopics},
      {kTopics, "9-3", transfer_message::kTopics},
      {kGreek, "2717", transfer_message::kNumbers},
  };
  for (const auto& c : cases) {
    const TransferOutcome outcome = Export(c.module, c.range);
    EXPECT_EQ(outcome.message, c.message) << c.range;
    EXPECT_EQ(outcome.extra, c.range);
  }
}

// Definitions: the module chosen decides the lexicon (a Hebrew range is read as numbers);
// numbers that are no entries of the lexicon are passed over.
TEST_F(NoteTransferTest, DefinitionsExportTheChosenLexiconAndPassOverGaps) {
  dir.Write("in/G02716", "logos\r\n");
  dir.Write("in/G02718", "rhema\r\n");
  EXPECT_EQ(Import(kGreek, "2716-2718").done, 2);
  dir.Write("in/H00005", "aleph\r\n");
  EXPECT_EQ(Import(kHebrew, "05").done, 1);
  EXPECT_EQ(Entry(resource_kind::kHebrew, 5), std::vector<std::string>{" aleph"});

  EXPECT_EQ(Export(kGreek, "2716-2718").done, 2);
  EXPECT_EQ(Export(kHebrew, "05").done, 1);
  EXPECT_EQ(Files("out"),
            (std::map<std::string, std::string>{
                {"G02716", "logos\r\n"}, {"G02718", "rhema\r\n"}, {"H00005", "aleph\r\n"}}));
}

// The editor's Save As: one chosen file into the entries of a range, the file kept; and
// one entry out to a chosen file.
TEST_F(NoteTransferTest, SingleFileImportKeepsTheFileAndOneEntryGoesToAChosenFile) {
  dir.Write("edited.txt", "edited text\r\n");
  TransferRequest request;
  request.direction = TransferDirection::kImport;
  request.module = kNotes;
  request.range = "Jn 3:16-3:17";
  request.append = false;
  request.source_file = dir.Dos("edited.txt");
  const TransferOutcome in = transfer.Run(request);
  EXPECT_EQ(in.done, 2);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Impt JOH3.16", "Impt JOH3.17"}));
  EXPECT_TRUE(fs::exists(dir.path() / "edited.txt"));
  EXPECT_EQ(Entry(resource_kind::kNotes, Verse(kJohn, 3, 17)),
            std::vector<std::string>{" edited text"});

  const EntryStep step = transfer.ExportEntryToFile(resource_kind::kNotes, 0, Verse(kJohn, 3, 16),
                                                    dir.Dos("saved.txt"), false);
  EXPECT_EQ(step.result, EntryStep::Result::kDone);
  EXPECT_EQ(dir.Read("saved.txt"), "edited text\r\n");
  EXPECT_FALSE(fs::exists(dir.path() / "JOH3.16"));  // the working file is not left behind

  EXPECT_FALSE(transfer
                   .ExportEntryToFile(resource_kind::kNotes, 0, Verse(kJohn, 3, 16),
                                      dir.Dos("missing/saved.txt"), false)
                   .ok());
}

TEST(NoteTransferFormTest, FormsAndModuleListsByContentType) {
  EXPECT_EQ(TransferFormOf(4, TransferDirection::kImport).message, 20);
  EXPECT_EQ(TransferFormOf(4, TransferDirection::kExport).help, 8);
  EXPECT_EQ(TransferFormOf(1, TransferDirection::kExport).message, 80);
  EXPECT_EQ(TransferFormOf(2, TransferDirection::kImport).help, 5);
  EXPECT_FALSE(TransferContentType(3));

  ModuleLists modules;
  modules.of(ContentType::kGreek).names = {"greek", "2greek"};
  modules.of(ContentType::kHebrew).names = {"hebrew"};
  modules.of(ContentType::kGreek).selected = 1;
  const std::vector<TransferModule> listed = TransferModules(modules, 0);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[2].kind, resource_kind::kHebrew);
  EXPECT_EQ(listed[2].sub, 0);
  EXPECT_EQ(DefaultTransferModule(modules, 0), 1);
  MakeDefaultModule(modules, listed[2]);
  EXPECT_EQ(modules.of(ContentType::kHebrew).selected, 0);
  EXPECT_EQ(modules.of(ContentType::kGreek).selected, 1);
}

}  // namespace
}  // namespace versara::testing
