// TToolBar ("Configure Button"): for one function key, the list of the commands that have a
// short name; OK binds the key to the chosen command, Clear unbinds it.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "shell/menu_captions.h"

class QListWidget;
class QPushButton;

namespace versara::shell {

class ButtonDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Choice { kCancel, kBind, kClear };

  // caption: message 583's first line; labels: the four lines after it (OK, Cancel, Clear,
  // Help). The entry of `bound` (the key's command) is selected, else the first one.
  ButtonDialog(QWidget* parent, int key, const std::string& caption,
               const std::vector<std::string>& labels, std::vector<ShortNameEntry> names,
               int bound = 0);

  // False when no command has a short name: the dialog closes at once.
  bool has_entries() const { return !names_.empty(); }
  Choice choice() const { return choice_; }
  // The command of the selected entry (kBind), and its list text.
  int chosen_command() const;
  std::string chosen_name() const;

  QListWidget& menu_list() { return *list_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& clear_button() { return *clear_; }
  QPushButton& cancel_button() { return *cancel_; }
  std::function<void(int)> on_help;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<ShortNameEntry> names_;
  Choice choice_ = Choice::kCancel;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* help_ = nullptr;
};

inline constexpr int kButtonDialogHelp = 245;

}  // namespace versara::shell
