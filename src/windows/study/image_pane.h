// The client area of a picture window: the picture at its natural size in a scrolling
// area, panned by the mouse, with the picture menu PopImg (Copy to Clipboard, Print, Print
// As Is, Help; commands 513 to 516, captions from the lines after message 320).
#pragma once

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <array>
#include <functional>

class QPrinter;

namespace versara {

class MessageCatalog;

enum ImageCommand : int {
  kImgCopy = 513,
  kImgPrint = 514,
  kImgPrintAsIs = 515,
  kImgHelp = 516,
};

class ImagePane : public QScrollArea {
  Q_OBJECT

 public:
  ImagePane(QWidget* parent, MessageCatalog& messages);

  // Loads the picture file; false when it is no picture.
  bool Load(const QString& file);
  const QImage& image() const { return image_; }
  QLabel& picture() { return *picture_; }
  QMenu& menu() { return menu_; }
  QAction* action(int command) const;

  // The picture menu's commands.
  void CopyToClipboard();
  // Prints on `printer` (its dialog already confirmed): scaled by a whole factor into the
  // page less one inch each side, or as it is at the page's origin.
  void Print(QPrinter& printer, bool as_is);

  // The picture's offset within the client area for the mouse at `mouse` (client
  // coordinates), and the click that moves it there.
  QPoint PanTarget(const QPoint& mouse) const;
  void PanTo(const QPoint& offset);

  std::function<void(int command)> on_command;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* picture_ = nullptr;
  QImage image_;
  QMenu menu_;
  std::array<QAction*, 4> actions_{};
  QPoint pan_target_;
};

// The whole-number scale of a picture printed into an area: available height div picture
// height, and when the picture is larger than the area (the factor 0) the fraction that
// fits it, keeping its proportions.
double PrintScale(int picture_width, int picture_height, int area_width, int area_height);

}  // namespace versara
