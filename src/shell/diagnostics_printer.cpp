/*
 * Paints one test page with QPainter and offers it in a dialog. Both ways of printing, through the
 * print dialog and into a PDF file, set up their own QPrinter, hand it to PrintTestPage and pass
 * the outcome to ShowResult. Sizes on the page are worked out from the printer's resolution, so a
 * centimetre stays a centimetre on any device.
 */
#include "shell/diagnostics_printer.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace versara::shell {

namespace {

constexpr int kGreySteps = 10;

// Draws lines per_cm apart from the top left corner. Positions stay in double so that the fraction
// of a unit is not lost at each step, and the pen of width 0 is one device pixel wide at any
// resolution.
void PaintGrid(QPainter& painter, const QRect& area, double per_cm) {
  painter.setPen(QPen(Qt::gray, 0));
  for (double x = area.left(); x <= area.right(); x += per_cm)
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  for (double y = area.top(); y <= area.bottom(); y += per_cm)
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

}  // namespace

bool PrintTestPage(QPrinter& printer, const QString& title) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  // Device units per centimetre: at 600 dpi this is 600 / 2.54, about 236.2.
  const double per_cm = printer.resolution() / 2.54;
  // The grid takes the third quarter of the page's height; the text lines start from the top and
  // the grey steps follow below it.
  const QRect grid(page.left(), page.top() + page.height() / 2, page.width(), page.height() / 4);
  PaintGrid(painter, grid, per_cm);
  // A twentieth of a centimetre, so the frame is half a millimetre thick. This black pen also
  // stays in force for the text that follows.
  painter.setPen(QPen(Qt::black, per_cm / 20));
  painter.drawRect(page.adjusted(0, 0, -1, -1));

  QFont font("DejaVu Sans");
  int y = page.top() + int(per_cm);
  const int x = page.left() + int(per_cm);
  // Writes one line and moves y down. The font must be set before its height is measured, and y is
  // advanced first because drawText takes the baseline, not the top. The font and y are shared by
  // reference, so the order of the calls is the order on the page.
  auto line = [&](const QString& text, int points, bool bold = false) {
    font.setPointSize(points);
    font.setBold(bold);
    painter.setFont(font);
    y += painter.fontMetrics().height();
    painter.drawText(x, y, text);
  };
  line(title, 20, true);
  // Falls back on the output file's name when the printer has no name of its own.
  line(QString("Printer: %1")
           .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()),
       11);
  line(QString("Resolution: %1 dpi, page %2 (%3 x %4 device units)")
           .arg(printer.resolution())
           .arg(printer.pageLayout().pageSize().name())
           .arg(page.width())
           .arg(page.height()),
       11);
  line(QString("Printed: %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate)), 11);
  for (int points : {8, 10, 12, 16, 24}) {
    line(QString("%1 pt: Sphinx of black quartz 0123456789").arg(points), points);
  }
  // Grey steps under the grid, from white to black.
  const int step_top = grid.bottom() + int(per_cm / 2);
  // Whole units, so up to 9 units at the right edge of the page may stay unfilled.
  const int step_width = page.width() / kGreySteps;
  for (int i = 0; i < kGreySteps; ++i) {
    // Dividing by 9, not 10, makes the last step fully black: i = 0 gives 255, i = 1 gives 255 -
    // 28 = 227 and i = 9 gives 0.
    const int grey = 255 - 255 * i / (kGreySteps - 1);
    painter.fillRect(page.left() + i * step_width, step_top, step_width, int(per_cm * 2),
                     QColor(grey, grey, grey));
  }
  // Fills the centimetre just above the grid, in the 24 point font left by the last sample line.
  painter.drawText(QRect(page.left(), grid.top() - int(per_cm), page.width(), int(per_cm)),
                   Qt::AlignCenter, "The squares below are 1 cm wide.");
  // The page is finished here; until the painter ends, the output is not complete.
  return painter.end();
}

TPrinterTest::TPrinterTest(QWidget* parent, const QString& title, std::function<void(int)> help)
    : DiagnosticDialog(parent, title, kPrinterTestHelp, std::move(help)), title_(title) {
  setObjectName("TPrinterTest");
  auto* text = new QLabel(
      "Prints a test page: a frame on the printable area, a centimetre grid, font sizes and "
      "grey steps. Choose a printer, or print to a PDF file.",
      this);
  text->setWordWrap(true);
  auto* print = new QPushButton("&Print Test Page...", this);
  print->setObjectName("CmdPrint");
  auto* pdf = new QPushButton("Save as P&DF...", this);
  pdf->setObjectName("CmdPdf");
  result_ = new QLabel(this);
  result_->setObjectName("PrintResult");
  result_->setWordWrap(true);
  body().addWidget(text);
  body().addWidget(print);
  body().addWidget(pdf);
  body().addWidget(result_);
  body().addStretch(1);
  resize(420, 220);
  connect(print, &QPushButton::clicked, this, &TPrinterTest::PrintClick);
  connect(pdf, &QPushButton::clicked, this, [this] {
    const QString path =
        QFileDialog::getSaveFileName(this, windowTitle(), "testpage.pdf", "PDF (*.pdf)");
    // An empty path means the file dialog was cancelled, and the earlier result stays on show.
    if (!path.isEmpty()) SaveAsPdf(path);
  });
}

void TPrinterTest::PrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(windowTitle());
  // Cancelling leaves the result text as it was.
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog can also send the page to a file, and then the file's name tells more than the
  // printer's.
  const QString where =
      printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  ShowResult(PrintTestPage(printer, title_), where);
}

bool TPrinterTest::SaveAsPdf(const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  // Set explicitly, so that a path without the .pdf suffix is written as PDF too.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  const bool printed = PrintTestPage(printer, title_);
  ShowResult(printed, path);
  return printed;
}

void TPrinterTest::ShowResult(bool printed, const QString& where) {
  result_->setText(printed ? QString("The test page went to %1.").arg(where)
                           : QString("The test page could not be printed on %1.").arg(where));
}

QString TPrinterTest::result() const {
  return result_->text();
}

}  // namespace versara::shell
