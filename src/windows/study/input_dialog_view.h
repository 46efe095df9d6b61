// TDialogBox ("Enter Data"): the one-line input dialog over the InputDialog model: its
// captions, the typing history in DLText, "Open New Window", the modules of its purpose in a
// context menu (Shift+F10 or a right click), and OK that stays open after a failure box.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/study/window_models.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace versara {

class InputDialogView : public QDialog {
  Q_OBJECT

 public:
  InputDialogView(QWidget* parent, InputDialog& model);

  // Shows the dialog modally. True when OK closed it; `result` then holds what OK asked for.
  // `help` is called with the mode's help context by Help and F1.
  static bool Ask(QWidget* parent, InputDialog& model, DialogResult& result,
                  const std::function<void(int)>& help = {});

  // The result of the last OK that closed the dialog.
  const DialogResult& dialog_result() const { return result_; }
  void set_help(std::function<void(int)> help) { help_ = std::move(help); }

  // The controls, named as the form names them.
  QComboBox& text_box() { return *text_; }  // DLText
  QCheckBox& open_new_window() { return *new_window_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  QMenu& context_menu() { return *menu_; }
  // Fills the context menu from the model (entries beyond the list stay hidden).
  void BuildContextMenu();
  // Opens the context menu at the mouse position.
  void ShowContextMenu();

  // The text field takes the display font and the colour table's text and background
  // colours, as every dialog's combo boxes do.
  void ApplyLanguageFont(const RtfWriter& writer);

  // OK: the typed text goes to the model; the dialog closes unless the text was refused.
  void Accept();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // DialogKeys, Shift+F10 and the history keys; true when the key was handled.
  bool HandleKey(const QKeyEvent& key);
  void Recall();
  void ShowModelText();

  InputDialog& model_;
  DialogResult result_;
  std::function<void(int)> help_;
  QLabel* prompt_ = nullptr;
  QComboBox* text_ = nullptr;
  QCheckBox* new_window_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace versara
