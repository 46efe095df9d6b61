// The note editor in the program over a copy of the default library (the tests skip without
// /tmp/lib): a note written on a verse of the user's note set from F3 and Ctrl+F8, saved,
// reopened and its link followed; a save the store cannot finish; two editors on one entry;
// the exit check of Close All; Bible.Win checked before it is replaced; imports killed in
// the middle.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/shell_test_fixture.h"
#include "store/core/text.h"
#include "testing/default_library.h"
#include "windows/model/editor_window.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/editor_entry_dialog.h"
#include "windows/study/editor_pane.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using testing::AnswerModal;

// Module 0 of the note sets; the store calls below pass it together with resource kind 4.
constexpr int kUserNotes = 0;

// Reads in binary mode so that comparisons cover the exact bytes, line ends included. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives each test its own copy of the library and a running main window over it, so that saves
// never touch the default library. SetUp works in a fixed order: copy the files, build the
// context, enter the home folder, begin the program start, then create and show the form. Tests
// drive the editor through key clicks or pane commands and check the result in the store, while
// message boxes go to the scripted ui.
class NoteEditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!testing::HasDefaultLibrary())
      GTEST_SKIP() << "no library in " << testing::DefaultLibrary();
    std::string copied;
    ASSERT_TRUE(testing::CopyDefaultLibrary(dir, copied)) << copied;
    context = std::make_unique<shell::ShellContext>(ui, DriveMap());
    std::string problem;
    ASSERT_TRUE(
        shell::EnterHomeFolder(context->host, QString::fromStdString(dir.path().string()), problem))
        << problem;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    form->resize(1100, 800);
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when no form exists yet.
    if (form != nullptr) {
      // Removing the exit check and marking each editor as unchanged lets the form close without a
      // question about text that a test left unsaved.
      form->editor_exit_check = nullptr;
      for (MdiChild* editor : studies().Editors())
        editor->editor()->MarkUnchanged(editor->editor_pane()->Lines());
      form->close();
    }
    form.reset();
  }

  StudyWindows& studies() { return form->studies(); }
  Store& store() { return context->store; }
  int Verse(const char* ref) { return store().refs.ParseRef(ref); }
  std::vector<std::string> StoredNote(int verse) {
    std::vector<std::string> lines;
    store().resources.EntryLines(4, kUserNotes, verse, lines);
    // Erasing from position 0 is valid for an empty string too, so an empty stored line does no
    // harm.
    for (std::string& line : lines) line.erase(0, 1);  // the stored leading space
    return lines;
  }
  // A verse of the user's note set without a note, from John 3:17 on.
  int VerseWithoutNote() {
    // The search has no upper end: it counts on a free verse somewhere after the start. The verse
    // is found anew in each test, as the copied library may already hold notes.
    for (int v = Verse("Joh 3:17");; ++v)
      if (!store().resources.HasNote(kUserNotes, v)) return v;
  }
  // Pending events are handled before returning, so the window is ready for keys. The result can
  // be null when no editor opens, which is why callers check it.
  MdiChild* OpenEditorOn(int verse) {
    MdiChild* editor = studies().OpenEditorWindow(ContentType::kNote, kUserNotes, 1, 1, "", verse);
    QApplication::processEvents();
    return editor;
  }
  // Sends real key events, so text goes in at the caret through the pane's own key handling,
  // unlike SetLines, which replaces the whole text.
  void Type(MdiChild& editor, const QString& text) { QTest::keyClicks(editor.editor_pane(), text); }

  // Members are destroyed in reverse order, so the form goes before the context it uses, and the
  // folder with the library goes last.
  testing::TempDir dir;
  testing::ScriptedUi ui;
  std::unique_ptr<shell::ShellContext> context;
  std::unique_ptr<shell::TMDIForm> form;
};

// Follows one note through its whole life: asked for by reference, opened in a note window,
// edited, saved, closed, reopened and used as the source of a link. Each stage depends on the
// window the previous one left active.
TEST_F(NoteEditorTest, ANoteWrittenFromF3IsStoredMappedAndItsLinkOpens) {
  const int verse = VerseWithoutNote();
  const std::string ref = store().refs.VerseToRef(verse, 0);
  // F3 asks for the verse; the user's note set shows its (empty) note.
  AnswerModal([&](QWidget& dialog) {
    auto* text = dialog.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    text->setText(QString::fromStdString(ref));
    QTest::keyClick(text, Qt::Key_Return);
  });
  // The answer to the dialog has to be arranged before this key, because the modal dialog holds up
  // the code here until it is closed.
  QTest::keyClick(form.get(), Qt::Key_F3);
  QApplication::processEvents();
  MdiChild* note = studies().Active();
  ASSERT_NE(note, nullptr);
  ASSERT_NE(note->note(), nullptr);
  // Points the note window at the user's set before Edit Note, since the checks below read the
  // entry from that module.
  note->window()->state.NotePtr = kUserNotes;
  // Ctrl+F8: Edit Note opens the editor on the entry.
  QTest::keyClick(&note->box(), Qt::Key_F8, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(studies().Editors().size(), 1u);
  MdiChild* editor = studies().Editors()[0];
  EXPECT_EQ(editor->window()->state.FormId, 9);
  // The editor must have taken over the verse from the note window, or the save would go to
  // another entry.
  EXPECT_EQ(editor->window()->state.NoteNmbr, verse);

  // In the C++ literal each pair of backslashes is one character, so the typed link is enclosed by
  // two backslashes on either side.
  Type(*editor, "Compare \\\\#Jn 3:16\\\\ with this verse.");
  QTest::keyClick(editor->editor_pane(), Qt::Key_Return);
  Type(*editor, "Second line");
  QTest::keyClick(editor->editor_pane(), Qt::Key_U, Qt::ControlModifier);  // Save
  EXPECT_TRUE(store().resources.HasNote(kUserNotes, verse));
  EXPECT_EQ(StoredNote(verse),
            (std::vector<std::string>{"Compare \\\\#Jn 3:16\\\\ with this verse.", "Second line"}));
  // The note window of the entry shows the new text at once.
  EXPECT_TRUE(note->box().toPlainText().contains("Second line"));
  // No question when closing a saved editor.
  const size_t boxes = ui.boxes.size();
  QTest::keyClick(editor->editor_pane(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(studies().Editors().empty());
  EXPECT_EQ(ui.boxes.size(), boxes);

  // Reopened, the editor has the note; the link line opens the verse.
  editor = OpenEditorOn(verse);
  ASSERT_NE(editor, nullptr);
  // The editor was closed in between, so this text comes from the store and not from the old pane.
  EXPECT_EQ(editor->editor_pane()->Lines()[0], "Compare \\\\#Jn 3:16\\\\ with this verse.");
  // The link is found from the text of the line alone, and CarryOut then does what a followed link
  // does.
  const std::optional<NoteRequest> link =
      editor->editor()->LinkOnLine(editor->editor_pane()->Lines()[0]);
  ASSERT_TRUE(link);
  editor->CarryOut(*link);
  QApplication::processEvents();
  MdiChild* opened = studies().Active();
  ASSERT_NE(opened, nullptr);
  // The editor was active before, so this makes sure that the link really brought up another
  // window.
  ASSERT_NE(opened, editor);
  EXPECT_TRUE(opened->window()->kind() == WindowKind::kCrossReference ||
              opened->window()->kind() == WindowKind::kPassage);
  // Either kind of window will do, as long as it shows the text of John 3:16.
  EXPECT_NE(opened->box().toPlainText().indexOf("so loved"), -1)
      << opened->box().toPlainText().toStdString();
}

TEST_F(NoteEditorTest, EnterKeepsTheIndentationOnlyAtTheEndOfALine) {
  MdiChild* editor = OpenEditorOn(VerseWithoutNote());
  ASSERT_NE(editor, nullptr);
  EditorPane& pane = *editor->editor_pane();
  pane.SetLines({"    indented"});
  // The line index counts from 0 but the character from 1: the line has 4 spaces and 8 letters, so
  // 13 is the place just after its last character.
  pane.SetCaret({0, 13});
  QTest::keyClick(&pane, Qt::Key_Return);
  QTest::keyClicks(&pane, "next");
  // The four leading spaces were copied to the new line before the typed word.
  EXPECT_EQ(pane.Lines(), (EditorLines{"    indented", "    next"}));
  pane.SetCaret({0, 7});  // inside the line: a plain split
  QTest::keyClick(&pane, Qt::Key_Return);
  // Character 7 leaves six characters, "    in", on the first line. The rest moves down without
  // added spaces, as an indentation here would alter text the user had already written.
  EXPECT_EQ(pane.Lines(), (EditorLines{"    in", "dented", "    next"}));
}

TEST_F(NoteEditorTest, AnEditorComesBackFromTheDesktopOnItsEntryAndLine) {
  const int verse = VerseWithoutNote();
  MdiChild* editor = OpenEditorOn(verse);
  ASSERT_NE(editor, nullptr);
  editor->editor_pane()->SetLines({"one", "two", "three"});
  // Saving and closing first means that the restored editor can only get its three lines from the
  // store.
  editor->editor_pane()->RunCommand(kEditSaveExit);
  QApplication::processEvents();
  ASSERT_TRUE(studies().Editors().empty());
  // The state fields a desktop keeps for the window.
  InitialiseArgs args;
  args.kind = WindowKind::kEditor;
  args.help_id = 39;
  args.content_type = ContentType::kNote;
  args.module = kUserNotes;
  args.item = verse;
  args.line = 2;
  args.character = 3;
  args.restoring = true;
  MdiChild* restored = studies().InitialiseWindow(args, {}, nullptr);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->editor_pane()->Lines(), (EditorLines{"one", "two", "three"}));
  EXPECT_EQ(restored->editor_pane()->Caret(), (LinePlace{1, 3}));
}

// Makes the store fail in the middle of a save and checks both sides: the entry on disk keeps its
// old text and the window keeps the new one, until a later save succeeds.
TEST_F(NoteEditorTest, ASaveTheStoreCannotFinishKeepsTheEditorAndTheOldEntry) {
  const int verse = VerseWithoutNote();
  MdiChild* editor = OpenEditorOn(verse);
  ASSERT_NE(editor, nullptr);
  Type(*editor, "first version");
  QTest::keyClick(editor->editor_pane(), Qt::Key_U, Qt::ControlModifier);
  ASSERT_EQ(StoredNote(verse), std::vector<std::string>{"first version"});

  // The disk is full from now on.
  ResourceFileOps& ops = store().resources.file_ops;
  const ResourceFileOps kept = ops;
  // Each line written is reported as failed, so the new entry cannot be completed and must not
  // replace the old one.
  ops.store_line = [](EntryFileWriter&, std::string_view) { return false; };
  // The caret still stands after the first text, so these words extend the same line.
  Type(*editor, " and more");
  QTest::keyClick(editor->editor_pane(), Qt::Key_U, Qt::ControlModifier);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().title, "Saving");
  EXPECT_EQ(StoredNote(verse), std::vector<std::string>{"first version"});
  // Closing asks (the text is still unsaved); a second failure keeps the window open.
  QTest::keyClick(editor->editor_pane(), Qt::Key_Escape);
  QApplication::processEvents();
  ASSERT_EQ(studies().Editors().size(), 1u);
  EXPECT_EQ(editor->editor_pane()->Lines()[0], "first version and more");
  // The disk has room again: Save & Exit stores the text and closes.
  ops = kept;
  // Ctrl+Z is a save command in this editor and does not undo the typing.
  QTest::keyClick(editor->editor_pane(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(studies().Editors().empty());
  EXPECT_EQ(StoredNote(verse), std::vector<std::string>{"first version and more"});
}

TEST_F(NoteEditorTest, LinesTheEntryCannotHoldAreRefusedWithTheirLine) {
  const int verse = VerseWithoutNote();
  MdiChild* editor = OpenEditorOn(verse);
  ASSERT_NE(editor, nullptr);
  EditorPane& pane = *editor->editor_pane();
  pane.SetLines({"fine", std::string(255, 'x')});
  pane.RunCommand(kEditSave);
  // The check comes before back(), which must not be called on an empty list.
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().text.find("line 2"), std::string::npos) << ui.boxes.back().text;
  // The three bytes are the UTF-8 form of one character, U+2603. This line is short, so here it is
  // the character that is refused and not the length.
  pane.SetLines({"fine", "a snowman \xE2\x98\x83"});
  pane.RunCommand(kEditSave);
  EXPECT_NE(ui.boxes.back().text.find("line 2"), std::string::npos) << ui.boxes.back().text;
  // A refused save stores nothing at all, not even the acceptable first line.
  EXPECT_FALSE(store().resources.HasNote(kUserNotes, verse));
  EXPECT_EQ(pane.Lines()[1], "a snowman \xE2\x98\x83");  // never dropped
}

// Runs the dialog's reading step directly, without showing the dialog. Each case gives the type,
// the position in the module list and the typed key, with either the expected choice or the number
// of the message that explains the refusal.
TEST_F(NoteEditorTest, TheEntryDialogReadsTheKeyAndRefusesReadOnlyModules) {
  struct Case {
    ContentType type;
    int position;
    const char* key;
    bool reads;
    int message;  // when it does not
    ContentType chosen;
    int module;
  };
  // The count of Greek modules is also the position of the first Hebrew one: with two Greek
  // modules, positions 0 and 1 are Greek and 2 is Hebrew module 0.
  const int greek = context->settings.modules.of(ContentType::kGreek).count();
  const Case cases[] = {
      {ContentType::kNote, 0, "Joh 3:17", true, 0, ContentType::kNote, 0},
      {ContentType::kNote, 0, "Nowhere 99", false, 935, ContentType::kNote, 0},
      {ContentType::kTopic, 0, "12", true, 0, ContentType::kTopic, 0},
      {ContentType::kTopic, 0, "twelve", false, 938, ContentType::kTopic, 0},
      // Definitions list the Greek modules, then the Hebrew ones.
      {ContentType::kGreek, greek, "-430", true, 0, ContentType::kHebrew, 0},
      {ContentType::kGreek, 0, "x", false, 932, ContentType::kGreek, 0},
  };
  for (const Case& c : cases) {
    EditorEntryChoice choice;
    int message = 0;
    EXPECT_EQ(ReadEntryChoice(context->services, c.type, c.position, c.key, choice, message),
              c.reads)
        << c.key;
    // A refused key leaves only the message to check; the loop moves on before it looks at the
    // choice.
    if (!c.reads) {
      EXPECT_EQ(message, c.message) << c.key;
      continue;
    }
    EXPECT_EQ(choice.type, c.chosen) << c.key;
    EXPECT_EQ(choice.module, c.module) << c.key;
    EXPECT_GT(choice.item, 0) << c.key;
  }
  // A note set whose folder may not be written: message 925, and Edit Note refuses too.
  const std::string folder = store().resources.ResourceFile(4, kUserNotes, Verse("Joh 3:17")).path;
  // The folder is the entry's path up to the last backslash, translated to a path of the host
  // system so that its permissions can be changed.
  const fs::path host = *store().host.ToHost(folder.substr(0, folder.rfind('\\')));
  fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EditorEntryChoice choice;
  int message = 0;
  EXPECT_FALSE(
      ReadEntryChoice(context->services, ContentType::kNote, 0, "Joh 3:17", choice, message));
  // Write permission returns before the test ends, so the temporary library can be removed again.
  fs::permissions(host, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(message, 925);
}

TEST_F(NoteEditorTest, TextFilesAreNamedWholeOrRefused) {
  EditorEntryChoice choice;
  int message = 0;
  // A name of blanks alone counts as no name and gives the default text file.
  ASSERT_TRUE(ReadFileChoice(context->services, "  ", choice, message));
  EXPECT_EQ(choice.file, store().config.hd_path + "TextFile.Dat");
  // 30721 is one byte more than 30 times 1024, and a file of that size is refused with message
  // 967.
  dir.Write("big.txt", std::string(30721, 'x'));
  EXPECT_FALSE(
      ReadFileChoice(context->services, (dir.path() / "big.txt").string(), choice, message));
  EXPECT_EQ(message, 967);
  // A name longer than 64 characters would be cut to another file's name.
  const std::string long_name = store().config.hd_path + std::string(70, 'n') + ".txt";
  EXPECT_EQ(studies().OpenEditorWindow(ContentType::kTextFile, 0, 1, 1, long_name, 0), nullptr);
  EXPECT_TRUE(studies().Editors().empty());
}

// The two texts have the same length and even the same letters, so only a comparison of the
// content itself can notice the change and ask the question.
TEST_F(NoteEditorTest, AChangeOfTheSameLengthStillCountsAsAChange) {
  const int verse = VerseWithoutNote();
  MdiChild* editor = OpenEditorOn(verse);
  ASSERT_NE(editor, nullptr);
  editor->editor_pane()->SetLines({"ab"});
  editor->editor_pane()->RunCommand(kEditSave);
  editor->editor_pane()->SetLines({"ba"});
  ui.answers = {box::kAnswerCancel};
  const size_t boxes = ui.boxes.size();
  // False means that the windows must stay; the Cancel answer also leaves the stored "ab" as it
  // was.
  EXPECT_FALSE(form->EditorExitCheck());
  EXPECT_EQ(ui.boxes.size(), boxes + 1);
  EXPECT_EQ(StoredNote(verse), std::vector<std::string>{"ab"});
}

// Opening an entry that is already being edited must return the existing window, as two editors on
// one entry could overwrite each other's text. The second half checks that unsaved text survives a
// Cancel, both in the exit check and when the window itself is closed.
TEST_F(NoteEditorTest, OneEditorPerEntryAndCloseAllAsksFirst) {
  const int verse = VerseWithoutNote();
  MdiChild* first = OpenEditorOn(verse);
  ASSERT_NE(first, nullptr);
  // The passage window comes to the front, so the next call has to find the editor among the open
  // windows and not just as the active one.
  studies().OpenPassageWindow(verse, 0);
  QApplication::processEvents();
  EXPECT_EQ(OpenEditorOn(verse), first);
  EXPECT_EQ(studies().Editors().size(), 1u);

  Type(*first, "unsaved words");
  // Cancel to the question keeps the editor with its text.
  ui.answers = {box::kAnswerCancel};
  EXPECT_FALSE(form->EditorExitCheck());
  EXPECT_EQ(first->editor_pane()->Lines()[0], "unsaved words");
  ui.answers = {box::kAnswerCancel};
  // Closing the window asks the same question by another route, so the Cancel answer is set again
  // just before it.
  first->close();
  QApplication::processEvents();
  ASSERT_EQ(studies().Editors().size(), 1u);
  // OK saves, and the windows may go.
  ui.answers = {box::kAnswerOk};
  EXPECT_TRUE(form->EditorExitCheck());
  EXPECT_EQ(StoredNote(verse), std::vector<std::string>{"unsaved words"});
  // The exit check has just saved the text, so closing everything needs no further answer.
  studies().CloseAllWindows();
  EXPECT_TRUE(studies().Children().empty());
}

// Edits the program's own configuration file in the editor. A setting that is not known must stop
// the save and leave the file byte for byte as it was; an acceptable text replaces it, keeps the
// old file as a backup and makes the program read its configuration again.
TEST_F(NoteEditorTest, BibleWinIsCheckedBeforeItReplacesTheOldOne) {
  const fs::path file = dir.path() / "Bible.Win";
  const std::string before = ReadAll(file);
  MdiChild* editor = studies().OpenEditorWindow(ContentType::kTextFile, 0, 1, 1,
                                                store().config.user_directory + "Bible.Win", 0);
  ASSERT_NE(editor, nullptr);
  EditorPane& pane = *editor->editor_pane();
  EditorLines lines = pane.Lines();
  // More than two lines show that the real file was loaded, so the edits below extend it instead
  // of starting an empty one.
  ASSERT_GT(lines.size(), 2u);
  lines.push_back("nonsense=value");
  pane.SetLines(lines);
  pane.RunCommand(kEditSave);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().text.find("nonsense"), std::string::npos) << ui.boxes.back().text;
  EXPECT_EQ(ReadAll(file), before);

  // Replaces the refused line, which is still the last one, so the text differs from the original
  // only by a comment.
  lines.back() = "; a comment of the user";
  pane.SetLines(lines);
  pane.RunCommand(kEditSave);
  // The backup must equal the bytes read before the first attempt; the refused save in between may
  // not have disturbed them.
  EXPECT_EQ(ReadAll(dir.path() / "Bible.Bak"), before);
  EXPECT_NE(ReadAll(file).find("; a comment of the user\r\n"), std::string::npos);
  // The program reads it again: windows on modules close, the editor stays, and passages
  // open as before.
  studies().OpenPassageWindow(Verse("Joh 3:16"), 0);
  // The save only schedules the new reading: a passage opened right after it is still there, and
  // handling the pending events is what closes it.
  ASSERT_GE(studies().Children().size(), 2u);
  QApplication::processEvents();
  ASSERT_EQ(studies().Children().size(), 1u);
  EXPECT_EQ(studies().Children()[0], editor);
  // Opening the passage again proves that the store works after the configuration was read anew.
  MdiChild* passage = studies().OpenPassageWindow(Verse("Joh 3:16"), 0);
  ASSERT_NE(passage, nullptr);
  EXPECT_NE(passage->box().toPlainText().indexOf("so loved"), -1);
}

// An import killed at any moment leaves the old note or the new one, never a mix or none.
TEST_F(NoteEditorTest, AnImportKilledAnywhereLeavesTheOldOrTheNewNote) {
  const int verse = VerseWithoutNote();
  MdiChild* editor = OpenEditorOn(verse);
  ASSERT_NE(editor, nullptr);
  Type(*editor, "old text");
  QTest::keyClick(editor->editor_pane(), Qt::Key_U, Qt::ControlModifier);
  ASSERT_EQ(StoredNote(verse), std::vector<std::string>{"old text"});
  ResourceStore& resources = store().resources;
  const std::string working = resources.WorkingFilePath(4, kUserNotes, verse);
  const fs::path working_host = *store().host.ToHost(working);
  // Forty lines make the new note much longer than the old one, so a partly written entry would
  // match neither of the two accepted texts.
  const std::vector<std::string> newer(40, "new text of a longer note");

  int kills = 0;
  for (int round = 0; round < 40; ++round) {
    {
      // The inner block closes the file, so all lines are written out before the child process
      // starts to read them.
      std::ofstream out(working_host, std::ios::binary);
      for (const std::string& line : newer) out << line << "\r\n";
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      resources.ImportEntry(4, kUserNotes, verse, false);
      // Leaves the child at once, without running the destructors and exit handlers it inherited,
      // which would act on the parent's window and temporary folder.
      _exit(0);
    }
    // Spreads the kills over 0 to 1499 microseconds: round 15 waits 1455, and round 16 wraps from
    // 1552 to 52, so later rounds hit moments between the earlier ones.
    usleep(useconds_t(round * 97 % 1500));
    // The kill must come before waitpid: until then the process number still belongs to the child,
    // even if it has already ended.
    kills += kill(child, SIGKILL) == 0;
    int status = 0;
    waitpid(child, &status, 0);
    // The child changed the files but not this process's memory, so maps held here have to be
    // dropped before the entry is read again.
    resources.ForgetNoteMaps();
    const std::vector<std::string> now = StoredNote(verse);
    EXPECT_TRUE(now == std::vector<std::string>{"old text"} || now == newer) << round;
    EXPECT_TRUE(resources.HasNote(kUserNotes, verse));
    // The next save finishes or undoes what the killed one left.
    ASSERT_EQ(resources.ImportEntry(4, kUserNotes, verse, false), import_result::kDone);
    EXPECT_EQ(StoredNote(verse), newer);
    // The unnamed stream closes at the end of the statement, so the import on the next line finds
    // the whole text.
    std::ofstream(working_host, std::ios::binary) << "old text\r\n";
    ASSERT_EQ(resources.ImportEntry(4, kUserNotes, verse, false), import_result::kDone);
  }
  EXPECT_GT(kills, 0);
}

}  // namespace
}  // namespace versara
