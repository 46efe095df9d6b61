#include "windows/printing/qt_print_canvas.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>

#include "windows/rtfview/script_fonts.h"

namespace versara {

namespace {

QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Qt's font metrics are fixed-point: a font taller than about 20,000 pixels measures a
// negative height, and a text wider than about 2^25 pixels a wrong width. Fonts are held
// below the first, and long texts are measured in pieces that stay below the second.
constexpr double kLargestFontPixels = 16384;
constexpr qsizetype kMeasuredPiece = 256;

int Rounded(double pixels) {
  return int(std::clamp<double>(std::round(pixels), INT_MIN, INT_MAX));
}

}  // namespace

QtPrintCanvas::QtPrintCanvas(QPrinter& printer) : printer_(printer) {}

QtPrintCanvas::~QtPrintCanvas() {
  if (painter_.isActive()) painter_.end();
}

int QtPrintCanvas::DotsPerInchX() const {
  return printer_.logicalDpiX();
}

int QtPrintCanvas::DotsPerInchY() const {
  return printer_.logicalDpiY();
}

bool QtPrintCanvas::BeginDocument() {
  if (painter_.isActive()) return true;
  if (!painter_.begin(&printer_)) return false;
  painter_.setLayoutDirection(Qt::LeftToRight);
  painter_.setFont(font_);
  pages_ = 1;
  return true;
}

void QtPrintCanvas::NewPage() {
  if (!painter_.isActive()) return;
  if (printer_.newPage()) ++pages_;
}

void QtPrintCanvas::EndDocument() {
  if (painter_.isActive()) painter_.end();
}

void QtPrintCanvas::SetFont(const PrintFont& font) {
  QStringList families;
  for (const std::string& family : font.families) families << QString::fromStdString(family);
  font_ = QFont();
  if (!families.isEmpty()) font_.setFamilies(families);
  const double largest = kLargestFontPixels * 72 / std::max(1, printer_.logicalDpiY());
  font_.setPointSizeF(font.points > 0 ? std::min(font.points, largest) : 12);
  font_.setWeight(font.bold ? QFont::Bold : QFont::Normal);
  font_.setItalic(font.italic);
  font_.setUnderline(font.underline);
  // Outline fonts at their best quality, as a printer font should be.
  font_.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
  if (painter_.isActive()) painter_.setFont(font_);
}

int QtPrintCanvas::TextWidth(std::string_view utf8) {
  const QString text = FromUtf8(utf8);
  const QFontMetricsF metrics(font_, &printer_);
  if (text.size() <= kMeasuredPiece) return Rounded(metrics.horizontalAdvance(text));
  double width = 0;
  for (qsizetype start = 0; start < text.size();) {
    qsizetype length = std::min(kMeasuredPiece, text.size() - start);
    // A surrogate pair stays in one piece.
    if (start + length < text.size() && text[start + length - 1].isHighSurrogate()) --length;
    width += metrics.horizontalAdvance(text.mid(start, length));
    start += length;
  }
  return Rounded(width);
}

int QtPrintCanvas::TextHeight(std::string_view utf8) {
  return Rounded(QFontMetricsF(font_, &printer_).height());
}

void QtPrintCanvas::DrawText(int x, int y, std::string_view utf8) {
  if (!painter_.isActive() || utf8.empty()) return;
  // The text is in display order already: no bidirectional reordering.
  QString text = FromUtf8(utf8);
  text.prepend(QChar(kLeftToRightOverride));
  text.append(QChar(kPopDirectionalFormatting));
  const QFontMetricsF metrics(font_, &printer_);
  painter_.drawText(QPointF(x, y + metrics.ascent()), text);
}

void SetUpPdfPrinter(QPrinter& printer, const std::string& path, const PrinterSettings& settings) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setFullPage(true);
  const double height_inches = settings.page_size / 6.0;
  QPageSize page(QPageSize::Letter);
  if (height_inches > 11.0) {
    page = height_inches <= 11.69 ? QPageSize(QPageSize::A4)
                                  : QPageSize(QSizeF(8.5, height_inches), QPageSize::Inch);
  }
  printer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

}  // namespace versara
