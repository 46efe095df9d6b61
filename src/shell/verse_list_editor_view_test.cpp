/*
 * Drives the verse-list editor and file dialog through the main window's commands, as a user
 * would. AnswerModal is given the answer to a dialog before the command that opens it, because
 * RunCommand returns only after the modal dialog has closed. Results are therefore carried out of
 * the answers in local variables and compared afterwards with the store's lists, the written file
 * and the recorded message boxes.
 */
#include "shell/verse_list_editor_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <iterator>

#include "shell/command_numbers.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/verse_list_file_dialog.h"

namespace versara::testing {
namespace {

// The number of Joh 3:16 in a verse list, where Ge 1:1 is 1; the next verse, 3:17, is 26138.
constexpr int kJohn3v16 = 26137;

class VerseListDialogsTest : public MdiFormTest {
 protected:
  // Binary mode keeps each "\r\n" as written, so that line ends can be compared too. A file that
  // does not open reads as an empty string.
  std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  QStringList Lines(QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
  }
  // Answers the next file dialog: the file picked in the chooser, the action, OK.
  void AnswerFileDialog(const std::filesystem::path& file, bool replace,
                        VerseListDirection expected) {
    // Captures by value, since the answer runs after this function has returned and its parameters
    // are gone.
    AnswerModal([=](QWidget& modal) {
      auto* dialog = qobject_cast<shell::TVL*>(&modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->direction(), expected);
      EXPECT_EQ(dialog->status().text(), "verse.lst");
      EXPECT_TRUE(dialog->append_button().isChecked());
      // Stands in for the file chooser, so that Browse gets its path without opening another
      // dialog.
      dialog->choose_file = [file](shell::TVL&) { return QString::fromStdString(file.string()); };
      dialog->browse_button().click();
      dialog->replace_button().setChecked(replace);
      dialog->ok_button().click();
    });
  }
  VerseList& user() { return context->store.lists.user_verse_list; }
};

TEST_F(VerseListDialogsTest, CollectSaveAndReadBack) {
  const auto file = library.dir.path() / "Study.lst";
  QStringList collected, read_back;
  AnswerModal([&](QWidget& modal) {
    auto* editor = qobject_cast<shell::TVerseLst*>(&modal);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->delete_button().isEnabled());
    editor->text_box().setText("Joh 3:16-17");
    QTest::keyClick(editor, Qt::Key_Return);  // Enter adds
    EXPECT_TRUE(editor->text_box().text().isEmpty());
    editor->text_box().setText("Ge 1:1");
    // setCurrentRow changes only the widget, as itemClicked is not emitted for it, so the editor
    // is told separately which line to insert before.
    editor->verse_list().setCurrentRow(0);
    editor->editor().Select(0);
    editor->insert_button().click();
    collected = Lines(editor->verse_list());
    EXPECT_TRUE(editor->sort_button().isEnabled());
    EXPECT_TRUE(editor->verse_text().toPlainText().contains("For God so loved"))
        << editor->verse_text().toPlainText().toStdString();
    // Prepared while the editor is still open, because the click on Save opens the export dialog
    // and returns only when that has closed.
    AnswerFileDialog(file, true, VerseListDirection::kExport);
    editor->save_button().click();
    editor->cancel_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kEditVerseList));
  EXPECT_EQ(collected, (QStringList{"Ge 1:1", "Joh 3:16", "Joh 3:17"}));
  // The two neighbouring verses share one line in the file, "16,17", though the editor lists them
  // separately; the import below has to split them again.
  EXPECT_EQ(Read(file), "\r\n# Ge 1:1\r\n# Joh 3:16,17\r\n");
  EXPECT_TRUE(ui.boxes.empty());

  // Import replacing the user's list, and F10 opens the editor on it.
  user() = {5};
  // Two answers are queued in the order of the dialogs: the import first, then the editor that
  // follows it.
  AnswerFileDialog(file, true, VerseListDirection::kImport);
  AnswerModal([&](QWidget& modal) {
    auto* editor = qobject_cast<shell::TVerseLst*>(&modal);
    ASSERT_NE(editor, nullptr);
    read_back = Lines(editor->verse_list());
    editor->ok_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kImportVerseList));
  EXPECT_EQ(read_back, collected);
  // The 5 put in beforehand is gone, which shows that the import replaced the list and did not
  // append to it.
  EXPECT_EQ(user(), (VerseList{1, kJohn3v16, kJohn3v16 + 1}));
  EXPECT_EQ(context->store.lists.current_verse_list, user());
}

TEST_F(VerseListDialogsTest, AnEntryThatDoesNotReadIsToldAndOkAddsPendingText) {
  bool stayed = false;
  AnswerModal([&](QWidget& modal) {
    auto* editor = qobject_cast<shell::TVerseLst*>(&modal);
    ASSERT_NE(editor, nullptr);
    editor->text_box().setText("Nowhere 1:1");
    editor->add_button().click();
    // Overwrites the rejected text, which is still in the box.
    editor->text_box().setText("Joh 3:16");
    editor->ok_button().click();  // adds, and the dialog stays
    stayed = editor->isVisible();
    // The box is empty now, so this OK commits the list and closes the editor.
    editor->ok_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kEditVerseList));
  // One box in all: the unread entry raised it, and neither the added verse nor the closing raised
  // another.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("#Nowhere 1:1"), std::string::npos) << ui.boxes[0].text;
  EXPECT_TRUE(stayed);
  EXPECT_EQ(user(), (VerseList{kJohn3v16}));
}

TEST_F(VerseListDialogsTest, AFileThatCannotBeWrittenIsToldAndTheDialogStays) {
  context->store.lists.current_verse_list = {1};
  // The parent folder does not exist, so the file cannot be created.
  const auto file = library.dir.path() / "no-such-folder" / "x.lst";
  bool stayed = false;
  AnswerModal([&](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TVL*>(&modal);
    ASSERT_NE(dialog, nullptr);
    dialog->status().setText(QString::fromStdString(file.string()));
    dialog->ok_button().click();
    // Noted before Cancel, which is needed because the failed OK left the dialog open and
    // RunCommand waiting.
    stayed = dialog->isVisible();
    dialog->cancel_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kExportVerseList));
  EXPECT_TRUE(stayed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("x.lst"), std::string::npos) << ui.boxes[0].text;
  EXPECT_FALSE(std::filesystem::exists(file));
}

// With verses in the list the empty-list message must not appear. Only the absence of a box and
// the unchanged list are checked, so the test holds whether or not a window could be made.
TEST_F(VerseListDialogsTest, ViewVerseListAsksForACrossReferenceWindowQuietly) {
  context->store.lists.current_verse_list = {1, kJohn3v16};
  form->RunCommand(CommandNumber(shell::Command::kViewVerseList));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(context->store.lists.current_verse_list, (VerseList{1, kJohn3v16}));
}

}  // namespace
}  // namespace versara::testing
