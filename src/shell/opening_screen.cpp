/*
 * Paints three lines of text into one fixed-size picture and shows it as a splash screen during
 * start-up. The constructor draws the picture and installs the object as an event filter on the
 * whole application, so the QApplication must exist first. From then on the screen can be closed
 * by a dialog's show event or through CloseFor.
 */
#include "shell/opening_screen.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "shell/menu_captions.h"

namespace versara::shell {

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 200;
constexpr int kMargin = 24;

QPixmap Picture(const QStringList& lines) {
  QPixmap picture(kWidth, kHeight);
  picture.fill(QColor(250, 246, 232));
  QPainter painter(&picture);
  painter.setPen(QColor(120, 90, 40));
  // A one-pixel outline covers one pixel more than the size given, so 459 by 199 ends on the
  // picture's last column and row.
  painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
  painter.drawRect(4, 4, kWidth - 9, kHeight - 9);
  QFont font = QApplication::font();
  font.setPointSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(60, 40, 20));
  painter.drawText(QRect(kMargin, kMargin, kWidth - 2 * kMargin, 50), Qt::AlignCenter,
                   lines.value(0));
  font.setPointSize(11);
  font.setBold(false);
  painter.setFont(font);
  const QString rest = lines.mid(1).join('\n');
  // The box runs from y 84 to 190, and wrapping anywhere lets a long path without spaces break.
  painter.drawText(QRect(kMargin, kMargin + 60, kWidth - 2 * kMargin, kHeight - kMargin - 70),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, rest);
  return picture;
}

}  // namespace

OpeningScreen::OpeningScreen(const QString& library) {
  setObjectName("OpeningScreen");
  lines_ << kOpeningProductName << QString("Version%1").arg(QString::fromLatin1(kProgramRevision))
         << QString("Opening the library %1").arg(library);
  setPixmap(Picture(lines_));
  qApp->installEventFilter(this);
}

bool OpeningScreen::eventFilter(QObject* watched, QEvent* event) {
  // While the screen is still hidden, isVisible() keeps a dialog from using up the filter.
  if (event->type() == QEvent::Show && isVisible() && qobject_cast<QDialog*>(watched) != nullptr) {
    qApp->removeEventFilter(this);
    close();
  }
  return QSplashScreen::eventFilter(watched, event);
}

void OpeningScreen::ShowNow() {
  show();
  raise();
  // Painted now: the start-up that follows does not return to the event loop for a while.
  QApplication::processEvents();
}

void OpeningScreen::CloseFor(QWidget& first_window) {
  if (first_window.isVisible()) {
    close();
    return;
  }
  finish(&first_window);
}

}  // namespace versara::shell
