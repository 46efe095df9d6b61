// TVerseLst: the verse-list editor (Edit > Verse List). Typed entries (TxtBox) are added at
// the end or inserted before the selected line of the list (VrsLst); lines are deleted,
// changed, sorted, merged with the current list or cleared; the memo (VrsTxt) shows the
// verse text of the line clicked, or its context. OK and Save hand the list to the shared
// lists; Save then runs the export.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/model/verse_list_editor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace versara::shell {

inline constexpr int kVerseListEditorHelp = 96;

class TVerseLst : public QDialog {
  Q_OBJECT

 public:
  TVerseLst(QWidget* parent, WindowServices& services);

  QLineEdit& text_box() { return *txt_box_; }
  QListWidget& verse_list() { return *vrs_lst_; }
  QPlainTextEdit& verse_text() { return *vrs_txt_; }
  QPushButton& add_button() { return *add_; }
  QPushButton& insert_button() { return *insert_; }
  QPushButton& delete_button() { return *delete_; }
  QPushButton& change_button() { return *change_; }
  QPushButton& sort_button() { return *sort_; }
  QPushButton& merge_button() { return *merge_; }
  QPushButton& clear_button() { return *clear_; }
  QPushButton& context_button() { return *context_; }
  QPushButton& save_button() { return *save_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  VerseListEditor& editor() { return editor_; }

  std::function<void(int context)> on_help;
  // Save: the export, after the list has been handed over.
  std::function<void()> on_save;

  void CmdAddClick();
  void CmdInsertClick();
  void CmdOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* Button(const QString& text, const char* name);
  void Refresh();
  void ShowTexts();
  bool Entry(bool insert);

  WindowServices& services_;
  VerseListEditor editor_;
  QLabel* new_entry_ = nullptr;
  QLabel* v_lab_ = nullptr;
  QLineEdit* txt_box_ = nullptr;
  QListWidget* vrs_lst_ = nullptr;
  QPlainTextEdit* vrs_txt_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* sort_ = nullptr;
  QPushButton* merge_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* context_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
