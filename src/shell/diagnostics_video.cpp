/*
 * Describes a screen in text and paints a colour pattern under it. ScreenFacts turns a QScreen
 * into lines, which TVideoTest puts into a label once, when it is built, so moving the dialog to
 * another screen later does not change them. ColourBars works from its current size at each paint
 * and therefore follows the dialog as it grows.
 */
#include "shell/diagnostics_video.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace versara::shell {

namespace {

// Gives size first, then position, as in "1920 x 1080 at 0, 0".
QString RectText(const QRect& r) {
  return QString("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

}  // namespace

QStringList ScreenFacts(const QScreen& screen) {
  // Qt's geometry is in device-independent pixels, so it is multiplied by the ratio: 1920 x 1080
  // at 1.5 gives 2880 x 1620.
  const QSize pixels = screen.geometry().size() * screen.devicePixelRatio();
  return {QString("Screen: %1").arg(screen.name().isEmpty() ? "(unnamed)" : screen.name()),
          QString("Geometry: %1").arg(RectText(screen.geometry())),
          QString("Available: %1").arg(RectText(screen.availableGeometry())),
          QString("Device pixels: %1 x %2").arg(pixels.width()).arg(pixels.height()),
          QString("Colour depth: %1 bits").arg(screen.depth()),
          QString("Device pixel ratio: %1").arg(screen.devicePixelRatio()),
          QString("Logical dots per inch: %1 x %2")
              .arg(screen.logicalDotsPerInchX(), 0, 'f', 1)
              .arg(screen.logicalDotsPerInchY(), 0, 'f', 1),
          QString("Physical size: %1 x %2 mm")
              .arg(screen.physicalSize().width(), 0, 'f', 0)
              .arg(screen.physicalSize().height(), 0, 'f', 0),
          QString("Refresh rate: %1 Hz").arg(screen.refreshRate(), 0, 'f', 1),
          QString("Screens: %1").arg(QGuiApplication::screens().size())};
}

ColourBars::ColourBars(QWidget* parent) : QWidget(parent) {
  setObjectName("ColourBars");
  setMinimumSize(400, 160);
}

void ColourBars::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The eight bars of a test card, then a grey ramp of 32 steps.
  const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                         Qt::magenta, Qt::red,    Qt::blue, Qt::black};
  // The bars take the upper two thirds; the ramp gets the rest by subtraction, so no row is lost
  // to rounding.
  const int bar_height = height() * 2 / 3;
  const int n = int(std::size(bars));
  for (int i = 0; i < n; ++i) {
    // Both edges are computed from the full width, so each bar starts where the one before ends
    // and the last reaches the right edge. At a width of 401 the first bar is 50 wide and the last
    // runs from 350 to 401.
    const int x0 = width() * i / n;
    const int x1 = width() * (i + 1) / n;
    painter.fillRect(x0, 0, x1 - x0, bar_height, bars[i]);
  }
  constexpr int kGreySteps = 32;
  for (int i = 0; i < kGreySteps; ++i) {
    const int x0 = width() * i / kGreySteps;
    const int x1 = width() * (i + 1) / kGreySteps;
    // Runs from black to white: step 0 gives 0, step 1 gives 255 / 31 = 8 and step 31 gives 255.
    const int grey = 255 * i / (kGreySteps - 1);
    painter.fillRect(x0, bar_height, x1 - x0, height() - bar_height, QColor(grey, grey, grey));
  }
}

TVideoTest::TVideoTest(QWidget* parent, const QString& title, std::function<void(int)> help)
    : DiagnosticDialog(parent, title, kVideoTestHelp, std::move(help)) {
  setObjectName("TVideoTest");
  // Prefers the parent's screen and takes the primary one when there is no parent or it has no
  // screen.
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()
                              : QGuiApplication::primaryScreen();
  facts_ = new QLabel(this);
  facts_->setObjectName("VideoFacts");
  // Lets the user mark the facts with the mouse and copy them.
  facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // With no screen at all the label stays empty.
  if (screen != nullptr) facts_->setText(ScreenFacts(*screen).join('\n'));
  body().addWidget(facts_);
  // The stretch gives the bars the extra height when the dialog is enlarged.
  body().addWidget(new ColourBars(this), 1);
}

QString TVideoTest::facts() const {
  return facts_->text();
}

}  // namespace versara::shell
