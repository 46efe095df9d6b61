// Test support of the main window: a started TMDIForm over the test library, and F2 with a
// reference typed into the input dialog.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/shell_test_fixture.h"
#include "windows/study/input_dialog_view.h"
#include "windows/study/study_windows.h"

namespace versara::testing {

class MdiFormTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
  }
  void TearDown() override {
    if (form != nullptr) form->close();
    form.reset();
  }
  QString StatusText() const { return form->status_line().text(); }
  size_t WindowCount() const { return form->studies().Children().size(); }
  // F2 with a reference typed into the input dialog.
  void ViewPassage(const QString& reference, bool new_window = false) {
    AnswerModal([reference, new_window](QWidget& modal) {
      auto* dialog = qobject_cast<InputDialogView*>(&modal);
      ASSERT_NE(dialog, nullptr);
      dialog->text_box().setEditText(reference);
      dialog->open_new_window().setChecked(new_window);
      dialog->ok_button().click();
    });
    form->ClickFunctionKey(2);
  }

  std::unique_ptr<shell::TMDIForm> form;
};

}  // namespace versara::testing
