// The Desktop menu: Create, Save, Load, Merge and Delete through their dialogs.
#include "shell/desktop_list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "shell/mdi_form_test_fixture.h"

namespace versara {
namespace {

using testing::AnswerModal;

class DesktopMenuTest : public testing::MdiFormTest {
 protected:
  std::string Home() const { return library.Home(); }
  std::string Title() const { return context->state.desktop_title; }
  void Create(const QString& typed, bool escape = false) {
    AnswerModal([typed, escape](QWidget& modal) {
      auto* dialog = qobject_cast<shell::TNewDeskTop*>(&modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Create a New Desktop");
      dialog->name().setText(typed);
      if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);  // Escape clicks OK here
      else
        dialog->ok_button().click();
    });
    form->RunCommand(CommandNumber(shell::Command::kDeskTopCreate));
  }
  // Picks the entry titled `title` in the list dialog the command opens and clicks OK;
  // `after` looks at the dialog once OK has done its work.
  void Pick(shell::Command command, const QString& title,
            std::function<void(shell::TDeskTops&)> after = nullptr) {
    AnswerModal([title, after](QWidget& modal) {
      auto* dialog = qobject_cast<shell::TDeskTops*>(&modal);
      ASSERT_NE(dialog, nullptr);
      const auto found = dialog->list().findItems(title, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << title.toStdString();
      dialog->list().setCurrentItem(found[0]);
      dialog->ok_button().click();
      if (after) after(*dialog);
    });
    form->RunCommand(CommandNumber(command));
  }
  void OpenPassage(const char* reference) {
    ASSERT_NE(form->studies().OpenPassageWindow(context->store.refs.ParseRef(reference), 0),
              nullptr);
  }
};

TEST_F(DesktopMenuTest, CreateSaveMergeAndDelete) {
  OpenPassage("Ge 1:1");
  // Only spaces: OK does nothing and the dialog stays.
  bool stayed_open = false;
  AnswerModal([&stayed_open](QWidget& modal) {
    auto& dialog = static_cast<shell::TNewDeskTop&>(modal);
    dialog.name().setText("   ");
    dialog.ok_button().click();
    stayed_open = dialog.isVisible();
    dialog.cancel_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kDeskTopCreate));
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(Title(), shell::kDefaultDesktopTitle);

  Create("  Study of John  ", /*escape=*/true);
  EXPECT_EQ(Title(), "Study of John");
  EXPECT_EQ(context->state.desktop_file, Home() + "Desktop.001");
  EXPECT_EQ(library.dir.Read("Desktop.001").rfind("RunNumber=1\r\nDeskTop=Study of John\r\n", 0),
            0u);
  EXPECT_TRUE(StatusText().endsWith("[Study of John]")) << StatusText().toStdString();
  Create("Genesis");
  EXPECT_EQ(context->state.desktop_file, Home() + "Desktop.002");

  // Save into the first one: its title and file become current.
  OpenPassage("Joh 3:16");
  Pick(shell::Command::kDeskTopSave, "Study of John");
  EXPECT_EQ(Title(), "Study of John");
  EXPECT_NE(library.dir.Read("Desktop.001").find("[MdiChild Form]\r\n\r\nFormId=5"),
            std::string::npos);

  // Merge Genesis (one window) into the two open ones; its file becomes current.
  Pick(shell::Command::kDeskTopMerge, "Genesis");
  EXPECT_EQ(WindowCount(), 3u);
  EXPECT_EQ(context->state.desktop_file, Home() + "desktop.002");

  // Delete: the current desktop's file goes and the default desktop becomes current; the
  // dialog stays open while entries remain.
  bool stayed = false;
  Pick(shell::Command::kDeskTopDelete, "Genesis", [&stayed](shell::TDeskTops& dialog) {
    stayed = dialog.isVisible() && dialog.list().count() == 1;
    dialog.cancel_button().click();
  });
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(library.Exists("Desktop.002"));
  EXPECT_EQ(Title(), shell::kDefaultDesktopTitle);
  EXPECT_EQ(context->state.desktop_file, Home() + "DeskTop.000");
  // Deleting the last entry closes the dialog.
  Pick(shell::Command::kDeskTopDelete, "Study of John");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(library.Exists("Desktop.001"));
}

TEST_F(DesktopMenuTest, TheModelessLoadListSavesTheCurrentDesktopAndLoadsTheChosenOne) {
  OpenPassage("Ge 1:1");
  Create("Genesis");
  OpenPassage("Joh 3:16");  // kept by the save before the load
  form->RunCommand(CommandNumber(shell::Command::kDeskTopLoad));
  shell::TDeskTops* dialog = form->findChild<shell::TDeskTops*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), "Load a Desktop");
  ASSERT_EQ(dialog->list().count(), 1);
  EXPECT_EQ(dialog->list().currentRow(), 0);  // the current desktop is selected
  dialog->ok_button().click();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(form->findChild<shell::TDeskTops*>(), nullptr);
  EXPECT_EQ(WindowCount(), 2u);
  EXPECT_EQ(Title(), "Genesis");
}

}  // namespace
}  // namespace versara
