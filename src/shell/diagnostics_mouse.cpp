/*
 * Records mouse events on a widget and shows the tally as lit boxes and text. The event handlers
 * update one entry per button in buttons_, the wheel sums and the last position, then call Changed
 * to ask for a repaint. Report and paintEvent just read that state, so the text can be fetched
 * without the widget being painted. TMouseTest puts the field into the common dialog frame.
 */
#include "shell/diagnostics_mouse.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace versara::shell {

namespace {

constexpr int kWheelStep = 120;  // eighths of a degree in one notch

struct NamedButton {
  Qt::MouseButton button;
  const char* name;
};
// Sets which buttons are reported and drawn, and in what order. A button outside this table is
// still counted in buttons_ but appears nowhere.
constexpr NamedButton kButtons[] = {{Qt::LeftButton, "Left"},
                                    {Qt::MiddleButton, "Middle"},
                                    {Qt::RightButton, "Right"},
                                    {Qt::BackButton, "Back"},
                                    {Qt::ForwardButton, "Forward"}};

}  // namespace

MouseTestField::MouseTestField(QWidget* parent) : QWidget(parent) {
  setObjectName("MouseField");
  // Without tracking, Qt sends move events only while a button is held, and the pointer line would
  // stand still.
  setMouseTracking(true);
  setMinimumSize(420, 240);
  // Makes sure the right button arrives as plain press and release events instead of asking for a
  // context menu here or in the parent.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

QString MouseTestField::Report() const {
  QStringList lines;
  for (const NamedButton& named : kButtons) {
    const auto found = buttons_.find(int(named.button));
    // A button gets its map entry at its first event. Until then it is reported as up with zero
    // counts, and find keeps this const method from inserting one.
    const ButtonState state = found == buttons_.end() ? ButtonState{} : found->second;
    lines << QString("%1: %2, pressed %3, double-clicked %4")
                 .arg(named.name, state.down ? "DOWN" : "up")
                 .arg(state.presses)
                 .arg(state.double_clicks);
  }
  lines << QString("Wheel: %1 notches up, %2 sideways").arg(wheel_steps_).arg(wheel_sideways_);
  lines << QString("Pointer: %1, %2").arg(position_.x()).arg(position_.y());
  return lines.join('\n');
}

// Schedules a repaint; Qt merges several requests made before the next paint.
void MouseTestField::Changed() {
  update();
}

void MouseTestField::mousePressEvent(QMouseEvent* event) {
  ButtonState& state = buttons_[int(event->button())];
  state.down = true;
  ++state.presses;
  position_ = event->position().toPoint();
  Changed();
}

void MouseTestField::mouseReleaseEvent(QMouseEvent* event) {
  buttons_[int(event->button())].down = false;
  position_ = event->position().toPoint();
  Changed();
}

// Qt delivers the second press of a double click here instead of to mousePressEvent. The button
// therefore has to be marked down again, and a double click adds one to presses and one to
// double_clicks.
void MouseTestField::mouseDoubleClickEvent(QMouseEvent* event) {
  ButtonState& state = buttons_[int(event->button())];
  state.down = true;
  ++state.double_clicks;
  Changed();
}

void MouseTestField::mouseMoveEvent(QMouseEvent* event) {
  position_ = event->position().toPoint();
  Changed();
}

void MouseTestField::wheelEvent(QWheelEvent* event) {
  // A delta of 240 gives 240 / 120 = 2 notches; turning back subtracts, so the sum is a net
  // position and not a total.
  wheel_steps_ += event->angleDelta().y() / kWheelStep;
  wheel_sideways_ += event->angleDelta().x() / kWheelStep;
  event->accept();
  Changed();
}

void MouseTestField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().text().color());
  // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size, so it is
  // shrunk to stay inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // A lit box for each button that is down.
  const int box = 36;
  int x = 10;
  for (const NamedButton& named : kButtons) {
    const auto found = buttons_.find(int(named.button));
    const bool down = found != buttons_.end() && found->second.down;
    const QRect cell(x, 10, box * 2, box);
    painter.fillRect(cell, down ? palette().highlight() : palette().button());
    painter.drawRect(cell);
    painter.drawText(cell, Qt::AlignCenter, named.name);
    // Cells are 72 wide with a gap of 6, so the five start at 10, 88, 166, 244 and 322 and end at
    // 394, within the minimum width of 420.
    x += box * 2 + 6;
  }
  // The text begins at y = 56, below the cells, which end at 46.
  painter.drawText(rect().adjusted(10, box + 20, -10, -10), Qt::AlignLeft | Qt::AlignTop,
                   "Press the buttons and turn the wheel here.\n\n" + Report());
}

TMouseTest::TMouseTest(QWidget* parent, const QString& title, std::function<void(int)> help)
    : DiagnosticDialog(parent, title, kMouseTestHelp, std::move(help)) {
  setObjectName("TMouseTest");
  field_ = new MouseTestField(this);
  body().addWidget(field_, 1);
}

}  // namespace versara::shell
