// TSelectVersion: the version dialog (Select Versions). Every installed version is listed
// with its display text in the multi-select list SVList; Read Me shows the read-me of the
// version clicked on last; OK rebuilds the version selection, shows the copyright notice of
// each version selected for the first time in the run, and makes the version clicked on
// last the current one. What the main window does next is its own (see choice()).
#pragma once

#include <QDialog>
#include <string>

#include "shell/selection_hooks.h"
#include "windows/model/selection_ok.h"

class QLabel;
class QPushButton;

namespace versara::shell {

class ModuleListBox;

inline constexpr int kSelectVersionsHelp = 38;

class TSelectVersion : public QDialog {
  Q_OBJECT

 public:
  TSelectVersion(QWidget* parent, WindowServices& services, ModuleTexts& texts,
                 SelectionHooks hooks);

  ModuleListBox& list() { return *list_; }  // SVList
  SelectionList& model() { return model_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& info_button() { return *info_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  // What OK chose (valid once the dialog was accepted).
  const VersionChoice& choice() const { return choice_; }

  void CmdOkClick();
  void CmdInfoClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WindowServices& services_;
  ModuleTexts& texts_;
  SelectionHooks hooks_;
  SelectionList model_;
  VersionChoice choice_;
  QLabel* prompt_ = nullptr;
  ModuleListBox* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* info_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
