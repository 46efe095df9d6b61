// TShowText: the small viewer of a module's copyright notice, read-me or introduction: a
// borderless form of 678 x 416 with a lowered panel and the read-only memo TxtBox. It
// closes after 7 seconds (unless its timer was set to 0), on Enter or Escape, and on a
// click or double-click in the text.
#pragma once

#include <QDialog>
#include <QTimer>

#include "windows/model/module_texts.h"

class QPlainTextEdit;

namespace versara::shell {

// How the viewer looks: the display font and the text and background colours.
struct ShowTextLook {
  QFont font;
  QColor text;
  QColor background;
  QString hint;  // the first line of message 582
};

inline constexpr int kShowTextMs = 7000;
inline constexpr int kShowTextWidth = 678;
inline constexpr int kShowTextHeight = 416;

class TShowText : public QDialog {
  Q_OBJECT

 public:
  TShowText(QWidget* parent, const ShownText& shown, const ShowTextLook& look);

  QPlainTextEdit& text_box() { return *text_box_; }  // TxtBox
  QTimer& timer() { return timer_; }                 // Timer1

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  QPlainTextEdit* text_box_ = nullptr;
  QTimer timer_;
};

}  // namespace versara::shell
