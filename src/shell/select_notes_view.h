// TSelectNotes: the note-set dialog (Select Notes). The installed note sets are listed with
// their display texts in the multi-select list NtsList (the first set keeps its state);
// the topic modules, Greek and Hebrew lexicons in the single-select lists TpcList, GrkList
// and HebList. OK rebuilds the note-set selection, shows the introduction of each set
// selected for the first time in the run and makes the set clicked on last the current one.
#pragma once

#include <QDialog>

#include "shell/selection_hooks.h"
#include "windows/model/selection_ok.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace versara::shell {

class ModuleListBox;

inline constexpr int kSelectNotesHelp = 37;

class TSelectNotes : public QDialog {
  Q_OBJECT

 public:
  TSelectNotes(QWidget* parent, WindowServices& services, ModuleTexts& texts, SelectionHooks hooks);

  ModuleListBox& note_sets() { return *notes_; }  // NtsList
  QListWidget& topics() { return *topics_; }      // TpcList
  QListWidget& greek() { return *greek_; }        // GrkList
  QListWidget& hebrew() { return *hebrew_; }      // HebList
  SelectionList& model() { return model_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  const NoteSetChoice& choice() const { return choice_; }

  void CmdOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QListWidget* SingleList(const char* name, ContentType kind);

  WindowServices& services_;
  ModuleTexts& texts_;
  SelectionHooks hooks_;
  SelectionList model_{true};
  NoteSetChoice choice_;
  ModuleListBox* notes_ = nullptr;
  QListWidget* topics_ = nullptr;
  QListWidget* greek_ = nullptr;
  QListWidget* hebrew_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
