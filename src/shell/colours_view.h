// TSetColours ("Set Colours"): three scroll bars choose the text, highlight and background
// colours; two samples show the first two prompts in the text and highlight colours on the
// background, and a click on either sample brings back the default colours. OK keeps the
// three indexes (see colours()); what follows is the main window's.
#pragma once

#include <QDialog>
#include <functional>

#include "windows/model/colour_choice.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace versara {
class MessageCatalog;
}

namespace versara::shell {

inline constexpr int kColoursMessage = 420;  // caption, then six captions
inline constexpr int kColoursHelp = 44;

class TSetColours : public QDialog {
  Q_OBJECT

 public:
  // colour_of: a table entry's colour as the documents show it.
  TSetColours(QWidget* parent, MessageCatalog& messages, const DocumentColours& current,
              std::function<ColourRef(int)> colour_of);

  const DocumentColours& colours() const { return choice_.colours(); }
  std::function<void(int)> on_help;

  QScrollBar& text_bar() { return *text_bar_; }
  QScrollBar& highlight_bar() { return *highlight_bar_; }
  QScrollBar& background_bar() { return *background_bar_; }
  QLabel& text_sample() { return *sample1_; }
  QLabel& highlight_sample() { return *sample2_; }
  QPushButton& ok_button() { return *ok_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BarsChanged();
  void PaintSamples();
  void SetBars();

  ColourChoice choice_;
  std::function<ColourRef(int)> colour_of_;
  QScrollBar* text_bar_ = nullptr;
  QScrollBar* highlight_bar_ = nullptr;
  QScrollBar* background_bar_ = nullptr;
  QLabel* sample1_ = nullptr;
  QLabel* sample2_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
