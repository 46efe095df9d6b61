// Test Mouse Buttons: a field that shows each button as it goes down and up, double clicks,
// the wheel's turns and where the pointer is.
#pragma once

#include <QWidget>
#include <map>

#include "shell/diagnostics_dialog.h"

class QLabel;

namespace versara::shell {

inline constexpr int kMouseTestHelp = 235;

class MouseTestField : public QWidget {
  Q_OBJECT

 public:
  explicit MouseTestField(QWidget* parent = nullptr);
  // One line per button and one for the wheel, as shown.
  QString Report() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct ButtonState {
    bool down = false;
    int presses = 0;
    int double_clicks = 0;
  };
  void Changed();

  std::map<int, ButtonState> buttons_;  // by Qt::MouseButton
  int wheel_steps_ = 0;                 // of 15 degrees, up positive
  int wheel_sideways_ = 0;
  QPoint position_;
};

class TMouseTest : public DiagnosticDialog {
  Q_OBJECT

 public:
  TMouseTest(QWidget* parent, const QString& title, std::function<void(int)> help);
  MouseTestField& field() { return *field_; }

 private:
  MouseTestField* field_ = nullptr;
};

}  // namespace versara::shell
