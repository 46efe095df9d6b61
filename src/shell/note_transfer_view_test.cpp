// The note import and export dialog through the File menu's commands: export of a range to
// a folder, import of files into the note set with an open note window shown anew, Cancel
// while it runs, and a range that cannot be read.
#include "shell/note_transfer_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <vector>

#include "shell/mdi_form_test_fixture.h"
#include "store/config/configuration.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"

namespace versara::testing {
namespace {

namespace fs = std::filesystem;
using shell::Command;
using shell::CommandNumber;

constexpr int kJohn3v16 = 26137;

class NoteTransferViewTest : public MdiFormTest {
 protected:
  void SetUp() override {
    // The user's note set "notes" is accepted with its map.
    std::vector<uint8_t> map(kNoteMapBytes + 2, 0);
    map[kNoteMapBytes] = 50;
    library.dir.WriteBytes("notes.map", map);
    fs::create_directories(library.dir.path() / "files");
    MdiFormTest::SetUp();
  }

  // Runs command n and answers its dialog: the folder "files", the range, replace or append.
  void RunDialog(Command command, const QString& range, bool replace,
                 std::function<void(shell::TImportNotes&)> more = {}) {
    AnswerModal([this, range, replace, more](QWidget& modal) {
      auto* dialog = qobject_cast<shell::TImportNotes*>(&modal);
      ASSERT_NE(dialog, nullptr);
      dialog->OpenFolder(library.dir.path() / "files");
      dialog->range_box().setText(range);
      (replace ? dialog->replace_button() : dialog->append_button()).setChecked(true);
      if (more) more(*dialog);
      dialog->ok_button().click();
    });
    form->RunCommand(CommandNumber(command));
  }
  std::string File(const std::string& name) { return library.dir.Read("files/" + name); }
  bool FileThere(const std::string& name) {
    return fs::exists(library.dir.path() / "files" / name);
  }
};

TEST_F(NoteTransferViewTest, ImportShowsTheNewTextInOpenWindowsAndExportWritesItBack) {
  library.dir.Write("files/JOH3.16", "The gospel in a verse.\r\n");
  library.dir.Write("files/JOH3.17", "Not to condemn.\r\n");
  MdiChild* note = form->studies().OpenNoteWindow("", ContentType::kNote, 0, kJohn3v16);
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->box().toPlainText().contains("gospel"));

  RunDialog(Command::kImportNotes, "Jn 3:16-3:17", true, [](shell::TImportNotes& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Import Notes");
    EXPECT_TRUE(dialog.folder_list().isVisibleTo(&dialog));
    EXPECT_EQ(dialog.module_list().currentRow(), 0);
  });
  EXPECT_FALSE(FileThere("JOH3.16"));
  EXPECT_FALSE(FileThere("JOH3.17"));
  EXPECT_TRUE(context->store.resources.HasNote(0, kJohn3v16 + 1));
  EXPECT_TRUE(note->box().toPlainText().contains("gospel"))
      << note->box().toPlainText().toStdString();

  std::vector<QString> shown;
  RunDialog(Command::kExportNotes, "John 3", false, [&shown](shell::TImportNotes& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Export Notes");
    dialog.on_progress = [&shown](const QString& text) { shown.push_back(text); };
  });
  EXPECT_EQ(shown, (std::vector<QString>{"Expt JOH3.16", "Expt JOH3.17"}));
  EXPECT_EQ(File("JOH3.16"), "The gospel in a verse.\r\n");
  EXPECT_EQ(File("JOH3.17"), "Not to condemn.\r\n");
}

TEST_F(NoteTransferViewTest, CancelDuringTheRunStopsBeforeTheNextEntry) {
  for (int n = 1; n <= 6; ++n) library.dir.Write("files/JOH3." + std::to_string(n), "note\r\n");
  RunDialog(Command::kImportNotes, "Jn 3", true, [](shell::TImportNotes& dialog) {
    dialog.on_progress = [&dialog](const QString& text) {
      if (text == "Impt JOH3.3") dialog.cancel_button().click();
    };
  });
  // Cancel pressed while 3:3 is shown is seen before 3:3 is read.
  EXPECT_TRUE(context->store.resources.HasNote(0, kJohn3v16 - 14));  // 3:2
  EXPECT_FALSE(context->store.resources.HasNote(0, kJohn3v16 - 13));
  EXPECT_FALSE(FileThere("JOH3.2"));
  EXPECT_TRUE(FileThere("JOH3.3"));
}

TEST_F(NoteTransferViewTest, UnreadableRangeIsReportedWithItsMessage) {
  RunDialog(Command::kExportTopics, "many", true);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().text.find("The topic numbers could not be read"), std::string::npos);
  EXPECT_NE(ui.boxes.back().text.find("many"), std::string::npos);
}

// Enter in the folder list opens the folder it is on; it is no OK.
TEST_F(NoteTransferViewTest, EnterInTheFolderListOpensTheFolder) {
  fs::path opened;
  bool still_open = false;
  AnswerModal([&](QWidget& modal) {
    auto& dialog = *qobject_cast<shell::TImportNotes*>(&modal);
    dialog.OpenFolder(library.dir.path());
    QListWidget& folders = dialog.folder_list();
    folders.setCurrentItem(folders.findItems("files", Qt::MatchExactly).value(0));
    // The key reaches the list whether or not its window has the focus (a loaded machine
    // may not give it): Enter there opens the folder, never OK.
    QTest::keyClick(&folders, Qt::Key_Return);
    opened = dialog.folder();
    still_open = dialog.isVisible();
    dialog.cancel_button().click();
  });
  form->RunCommand(CommandNumber(Command::kExportTopics));
  EXPECT_TRUE(still_open);
  EXPECT_EQ(opened, fs::weakly_canonical(library.dir.path() / "files"));
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace versara::testing
