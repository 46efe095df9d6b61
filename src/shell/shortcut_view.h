// TShortCut ("Set Shortcut Keys"): every command of the menus in one list, and the key last
// pressed in the dialog shown as shortcut text. Add binds the function key pressed to the
// main-menu command chosen; Remove unbinds the function key pressed; both close the dialog,
// as Cancel does. Enter, Escape and F1 are the standard dialog keys.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "windows/model/shortcut_list.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace versara::shell {

inline constexpr int kShortcutHelp = 254;

class TShortCut : public QDialog {
  Q_OBJECT

 public:
  TShortCut(QWidget* parent, MessageCatalog& messages);

  // What Add or Remove decided (kNone after Cancel, or when they had nothing to do).
  const ShortcutAssignment& assignment() const { return assignment_; }
  std::function<void(int)> on_help;

  // A key pressed in the dialog that the dialog keys do not take: shown as its shortcut.
  void ShowKey(int qt_key, Qt::KeyboardModifiers modifiers);

  QListWidget& menu_items() { return *list_; }
  QLineEdit& key_text() { return *key_text_; }
  QPushButton& add_button() { return *add_; }
  QPushButton& remove_button() { return *remove_; }
  QPushButton& cancel_button() { return *cancel_; }
  int pressed_function_key() const { return function_key_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // True when the key was one of the dialog keys.
  bool TakeKey(QKeyEvent& key);
  const ShortcutItem* ChosenItem() const;

  std::vector<ShortcutItem> items_;
  ShortcutAssignment assignment_;
  int function_key_ = 0;
  QListWidget* list_ = nullptr;
  QLineEdit* key_text_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
