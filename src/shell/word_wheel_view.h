// TWordWheel: the words that sound like a word the version's index does not hold (WWList),
// the word to put in its place (WWText), and OK that writes it into the search text.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/model/word_wheel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace versara {
class SearchDialog;
}

namespace versara::shell {

class TWordWheel : public QDialog {
  Q_OBJECT

 public:
  TWordWheel(QWidget* parent, WordWheel& model, std::string& search_text);

  QLineEdit& text() { return *text_; }    // WWText
  QListWidget& list() { return *list_; }  // WWList
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }
  // Whether OK substituted a word.
  bool substituted() const { return substituted_; }
  void set_help(std::function<void(int)> help) { help_ = std::move(help); }

  void CmdOkClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WordWheel& model_;
  std::string& search_text_;
  bool substituted_ = false;
  std::function<void(int)> help_;
  QLabel* prompt_ = nullptr;
  QLineEdit* text_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

// PickReplacementWord: the word wheel over the engine's unmatched word, shown modally by
// `show` (the main window's way of showing a dialog); true when a word was substituted in
// the dialog's search text.
bool PickReplacementWord(QWidget* parent, SearchDialog& dialog,
                         const std::function<int(QDialog&)>& show,
                         const std::function<void(int)>& help);

}  // namespace versara::shell
