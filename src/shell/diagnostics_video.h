// Test Video Adapter: the screen the main window is on, its geometry, depth and pixel
// ratio, above colour bars and a grey ramp to judge the colours by.
#pragma once

#include <QWidget>

#include "shell/diagnostics_dialog.h"

class QLabel;
class QScreen;

namespace versara::shell {

inline constexpr int kVideoTestHelp = 239;

// What the test says of a screen, one fact a line.
QStringList ScreenFacts(const QScreen& screen);

class ColourBars : public QWidget {
  Q_OBJECT

 public:
  explicit ColourBars(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TVideoTest : public DiagnosticDialog {
  Q_OBJECT

 public:
  TVideoTest(QWidget* parent, const QString& title, std::function<void(int)> help);
  QString facts() const;

 private:
  QLabel* facts_ = nullptr;
};

}  // namespace versara::shell
