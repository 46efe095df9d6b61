/*
 * Shows a picture at its own size, pans it with the mouse, and copies or prints it. Mouse moves
 * over the picture or the bare viewport store a target offset in pan_target_, and a left click
 * scrolls there. Menu choices aren't carried out here but go to on_command, whose owner can call
 * CopyToClipboard or Print in return.
 */
#include "windows/study/image_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>

#include "store/messages/message_catalog.h"
#include "store/messages/message_numbers.h"
#include "windows/model/image_window.h"
#include "windows/study/display_text.h"

namespace versara {

namespace {

constexpr std::array<const char*, 4> kFallbackCaptions = {
    "&Copy to Clipboard", "&Print to Fit the Page", "Print &As Is", "&Help"};
constexpr std::array<const char*, 4> kActionNames = {"PopImgCopy", "PopImgPrint", "PopImgPrintAsIs",
                                                     "PopImgHelp"};

}  // namespace

// Into an area of 700 x 350, a 200 x 100 picture gets factor 350 / 100 = 3, as 600 fits the width.
// A 300 x 100 picture would need 900, so it gets the smaller ratio, 700 / 300 = 2.33.
double PrintScale(int picture_width, int picture_height, int area_width, int area_height) {
  // Keeps an empty picture from causing a division by zero.
  if (picture_width <= 0 || picture_height <= 0) return 1;
  const int factor = area_height / picture_height;
  if (factor >= 1 && picture_width * factor <= area_width) return factor;
  // Taller or wider than the page: scaled down to fit it.
  return std::min(double(area_width) / picture_width, double(area_height) / picture_height);
}

ImagePane::ImagePane(QWidget* parent, MessageCatalog& messages) : QScrollArea(parent), menu_(this) {
  setObjectName("ImageArea");
  picture_ = new QLabel;
  picture_->setObjectName("Image");
  picture_->setMouseTracking(true);
  // The label covers the viewport and receives the mouse first, so its events are picked up in
  // eventFilter.
  picture_->installEventFilter(this);
  setWidget(picture_);
  setWidgetResizable(false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  menu_.setObjectName("PopImg");
  // The returned text isn't needed. The call sets the catalog's position, from which
  // NextMessageLine reads the four captions.
  messages.GetMessage(message_number::kImageMenu);
  for (size_t i = 0; i < actions_.size(); ++i) {
    const std::string line = messages.NextMessageLine();
    QAction* a = menu_.addAction(line.empty() ? QString(kFallbackCaptions[i]) : FromDisplay(line));
    a->setObjectName(kActionNames[i]);
    const int command = kImgCopy + int(i);
    a->setData(command);
    connect(a, &QAction::triggered, this, [this, command] {
      // Tested when the item is chosen, so on_command may be set after construction or left empty.
      if (on_command) on_command(command);
    });
    actions_[i] = a;
  }
  actions_[3]->setShortcut(QKeySequence(Qt::Key_F1));
}

QAction* ImagePane::action(int command) const {
  const int i = command - kImgCopy;
  return i >= 0 && i < int(actions_.size()) ? actions_[size_t(i)] : nullptr;
}

bool ImagePane::Load(const QString& file) {
  // Read into a local image, so a file that can't be loaded leaves the current picture in place.
  QImage image(file);
  if (image.isNull()) return false;
  image_ = image;
  picture_->setPixmap(QPixmap::fromImage(image_));
  // The scroll area doesn't resize its widget here, so the label has to take the picture's size
  // itself.
  picture_->resize(image_.size());
  return true;
}

void ImagePane::CopyToClipboard() {
  if (!image_.isNull()) QApplication::clipboard()->setImage(image_);
}

void ImagePane::Print(QPrinter& printer, bool as_is) {
  if (image_.isNull()) return;
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  if (as_is) {
    painter.drawImage(QPoint(0, 0), image_);
    return;
  }
  // The resolution is in dots per inch, so this is one inch in device pixels. At 300 dpi a page
  // 2400 wide leaves 2400 - 600 = 1800; the lower bound of 1 keeps the area from vanishing on tiny
  // pages.
  const int inch = printer.resolution();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRect area(inch, inch, std::max(page.width() - 2 * inch, 1),
                   std::max(page.height() - 2 * inch, 1));
  const double scale = PrintScale(image_.width(), image_.height(), area.width(), area.height());
  painter.drawImage(
      QRectF(area.left(), area.top(), image_.width() * scale, image_.height() * scale), image_);
}

// With the picture scrolled by 40, its x is -40 and a mouse at 100 lies over picture column 140.
// Results use the same sign as the label's position, which is why PanTo negates them for the
// scroll bars.
QPoint ImagePane::PanTarget(const QPoint& mouse) const {
  const QSize client = viewport()->size();
  const QPoint offset = -picture_->pos();  // how far the picture is scrolled
  const QPoint at = mouse + offset;        // the mouse over the picture
  return {PanOffset(image_.width(), client.width(), at.x(), -offset.x()),
          PanOffset(image_.height(), client.height(), at.y(), -offset.y())};
}

void ImagePane::PanTo(const QPoint& offset) {
  horizontalScrollBar()->setValue(-offset.x());
  verticalScrollBar()->setValue(-offset.y());
}

void ImagePane::mouseMoveEvent(QMouseEvent* event) {
  pan_target_ = PanTarget(event->position().toPoint());
  QScrollArea::mouseMoveEvent(event);
}

void ImagePane::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PanTo(pan_target_);
  QScrollArea::mousePressEvent(event);
}

void ImagePane::contextMenuEvent(QContextMenuEvent* event) {
  menu_.popup(event->globalPos());
}

bool ImagePane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_) {
    if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      // The label's coordinates move with the scrolling, so they are mapped to the viewport, which
      // PanTarget expects.
      pan_target_ = PanTarget(picture_->mapTo(viewport(), move->position().toPoint()));
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      PanTo(pan_target_);
      return true;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace versara
