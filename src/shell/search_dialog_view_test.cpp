// The search dialog and the word wheel in the main window, offscreen, over a copy of the
// default library (/tmp/lib-m2; the tests skip without it): F7 and OK, a misspelt word
// corrected through the word wheel, and a Greek query typed in Unicode.
#include "shell/search_dialog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/shell_test_fixture.h"
#include "shell/word_wheel_view.h"
#include "testing/default_library.h"
#include "windows/model/keyboard_history.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using testing::AnswerModal;

// Each test works on its own copy of the library, with a new context and main window, so changes
// to versions, history or desktop do not reach the next test. Message boxes go to `ui`, whose
// `boxes` the tests inspect.
class SearchDialogViewTest : public ::testing::Test {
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
    // TearDown also runs after a skipped or failed SetUp, when there may be no form yet.
    if (form != nullptr) form->close();
    form.reset();
  }
  // The current verse list after the verification the results window does.
  std::vector<int16_t> VerifiedResult() {
    SearchEngine& engine = context->store.search;
    std::vector<int16_t> kept;
    // When the engine needs verification the list holds candidates only, so a verse counts once
    // VerifyVerse confirms it. The store's own list is left as it was.
    for (int16_t v : context->store.lists.current_verse_list)
      if (!engine.NeedsVerification() || engine.VerifyVerse(v) == kVerseMatches) kept.push_back(v);
    return kept;
  }
  // F7 with `typed` and OK; `before` acts on the dialog first.
  void Search(const QString& typed, std::function<void(shell::TSearch&)> before = {}) {
    // The answer is arranged before the key is pressed, because F7 does not return until the
    // dialog has closed.
    AnswerModal([typed, before](QWidget& modal) {
      auto* dialog = qobject_cast<shell::TSearch*>(&modal);
      ASSERT_NE(dialog, nullptr);
      if (before) before(*dialog);
      // Typed after `before` has run, so that callback sees the text the dialog opened with.
      dialog->text_box().setEditText(typed);
      dialog->ok_button().click();
    });
    form->PressFunctionKey(7);
  }

  // Members are destroyed in reverse order, so the form goes before the context it refers to, and
  // the folder goes last.
  testing::TempDir dir;
  testing::ScriptedUi ui;
  std::unique_ptr<shell::ShellContext> context;
  std::unique_ptr<shell::TMDIForm> form;
};

TEST_F(SearchDialogViewTest, F7SearchesThePhraseAndClosesOnHits) {
  ASSERT_TRUE(form->command(shell::Command::kSearchPhrase)->isEnabled());
  ASSERT_TRUE(form->command(shell::Command::kSearchWord)->isEnabled());
  QString caption;
  Search("in the beginning", [&caption](shell::TSearch& dialog) {
    caption = dialog.windowTitle();
    EXPECT_FALSE(dialog.mode_box().isChecked());
  });
  EXPECT_EQ(caption, "Phrase Search");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The number belongs to the text of the default library's starting version; a library with other
  // text would give another count.
  EXPECT_EQ(VerifiedResult().size(), 17u);
  EXPECT_EQ(context->state.current_search_text, "in the beginning");
  // The results window opens (or, while that kind has no view, nothing happens) after the
  // dialog has gone.
  QApplication::processEvents();
  // Gives work that was queued when the dialog closed time to run before the check that no message
  // box appeared.
  QTest::qWait(20);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SearchDialogViewTest, NothingFoundKeepsTheDialogOpen) {
  bool stayed = false;
  AnswerModal([&stayed](QWidget& modal) {
    auto& dialog = static_cast<shell::TSearch&>(modal);
    // A click and not setChecked, since only the clicked signal reaches ModeClicked and changes
    // the title.
    dialog.mode_box().click();  // word mode
    EXPECT_EQ(dialog.windowTitle(), "Word Search");
    dialog.text_box().setEditText("zebulun & pharisee");
    dialog.ok_button().click();
    // Read before Cancel, which would hide the dialog in either case and is needed here to let F7
    // return.
    stayed = dialog.isVisible();
    dialog.cancel_button().click();
  });
  form->PressFunctionKey(7);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Nothing Found");
}

TEST_F(SearchDialogViewTest, MisspeltWordIsCorrectedThroughTheWordWheel) {
  QStringList offered;
  QString caption;
  Search("lovv", [&](shell::TSearch&) {
    // The word wheel opens while OK of the search dialog is still being handled, so its answer has
    // to be waiting before that click. This is why it is set up in the `before` callback.
    AnswerModal([&](QWidget& modal) {
      auto* wheel = qobject_cast<shell::TWordWheel*>(&modal);
      ASSERT_NE(wheel, nullptr);
      caption = wheel->windowTitle();
      for (int i = 0; i < wheel->list().count(); ++i) offered << wheel->list().item(i)->text();
      const auto love = wheel->list().findItems("love", Qt::MatchExactly);
      ASSERT_EQ(love.size(), 1);
      wheel->list().setCurrentItem(love[0]);
      // Choosing a row puts its word in the wheel's text field.
      EXPECT_EQ(wheel->text().text(), "love");
      wheel->ok_button().click();
    });
  });
  EXPECT_EQ(caption, "Words That Sound Alike <lovv>");
  EXPECT_TRUE(offered.contains("live")) << offered.join(" ").toStdString();
  // The corrected word replaces the typed "lovv" as the current search text, and it is also the
  // entry at index 0 of the phrase history below.
  EXPECT_EQ(context->state.current_search_text, "love");
  EXPECT_EQ(VerifiedResult().size(), 285u);
  const KeyboardHistory& history = context->settings.history;
  EXPECT_EQ(history.entry(KeyboardHistory::HistoryOf(history_code::kPhraseSearch), 0), "love");
}

TEST_F(SearchDialogViewTest, GreekQueryTypedInUnicodeFindsJohnOneOne) {
  // The bytes are UTF-8, which QString decodes from a plain string literal.
  Search("\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", [](shell::TSearch& dialog) {  // λόγος
    QAction* sblgnt = nullptr;
    for (QAction* action : dialog.popup().actions())
      if (action->text() == "SBLGNT") sblgnt = action;
    ASSERT_NE(sblgnt, nullptr);
    // Triggering the action rebuilds the popup and deletes the old actions, so `sblgnt` must not
    // be used after this line.
    sblgnt->trigger();
  });
  Store& store = context->store;
  // The version chosen in the popup stays selected in the store after the dialog has closed.
  EXPECT_EQ(store.versions.selected_name(), store.config.FindVersionName("SBLGNT"));
  const std::vector<int16_t> verses = VerifiedResult();
  const int john1v1 = store.refs.ParseRef("Joh 1:1");
  EXPECT_NE(std::find(verses.begin(), verses.end(), john1v1), verses.end());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SearchDialogViewTest, WordsSelectedInAPassageAreSearchedInItsVersion) {
  Store& store = context->store;
  const int web = store.config.FindVersionName("WEB");
  store.versions.SetVOpt(web, 0, 0, 0);
  MdiChild* child = form->studies().OpenPassageWindow(store.refs.ParseRef("Ge 1:1"), web);
  ASSERT_NE(child, nullptr);
  QApplication::processEvents();
  // Makes the passage window the active one, as the dialog takes its text and version from there.
  form->studies().ChildActivated(*child);
  // A successful find leaves the words it found selected.
  ASSERT_TRUE(child->box().find("the beginning"));
  // The store is moved to KJV after the window has opened in WEB, so the WEB expected below can
  // only come from the passage window.
  store.versions.SetVOpt(store.config.FindVersionName("KJV"), 0, 0, 0);
  QString shown;
  Search("the beginning",
         [&shown](shell::TSearch& dialog) { shown = dialog.text_box().currentText(); });
  EXPECT_EQ(shown, "the beginning");
  // Opening the dialog also clears the selection it took the words from.
  EXPECT_TRUE(child->box().textCursor().selectedText().isEmpty());
  EXPECT_EQ(store.versions.selected_name(), web);
  EXPECT_FALSE(VerifiedResult().empty());
}

}  // namespace
}  // namespace versara
