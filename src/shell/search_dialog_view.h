// TSearch: the search dialog over the SearchDialog model: DLText with the search history,
// the mode box DLSearch, "New Search Window" (SchWindow), "Limit Search Range" (DLRange) that
// runs the range command, the version popup (right click or Shift+F10), and OK that searches
// and stays open when nothing was found.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/model/search_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace versara::shell {

struct SearchDialogHooks {
  std::function<void(int)> help;            // a help context
  std::function<void()> set_range;          // Search > Set Range
  std::function<int(QDialog&)> show_modal;  // the word wheel, shown as every dialog is
};

class TSearch : public QDialog {
  Q_OBJECT

 public:
  TSearch(QWidget* parent, SearchDialog& model, SearchDialogHooks hooks);

  QComboBox& text_box() { return *text_; }  // DLText
  QCheckBox& mode_box() { return *mode_; }  // DLSearch
  QCheckBox& new_window_box() { return *new_window_; }
  QCheckBox& range_box() { return *range_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  QMenu& popup() { return *popup_; }
  // What the last OK decided.
  SearchOutcome outcome() const { return outcome_; }

  void CmdOkClick();
  void ShowPopup();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HandleKey(const QKeyEvent& key);
  void ModeClicked();
  void RangeClicked(bool checked);
  void BuildPopup();
  void ShowModelText();

  SearchDialog& model_;
  SearchDialogHooks hooks_;
  SearchOutcome outcome_ = SearchOutcome::kClosed;
  QLabel* prompt_ = nullptr;
  QComboBox* text_ = nullptr;
  QCheckBox* mode_ = nullptr;
  QCheckBox* new_window_ = nullptr;
  QCheckBox* range_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace versara::shell
