// What a print job draws on: a paged device that measures and draws Unicode text in a font,
// in device pixels, the origin at the top left of the page. The program's canvas is a
// QPainter on a QPrinter; tests may record instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara {

struct PrintFont {
  std::vector<std::string> families;  // best first (UTF-8)
  double points = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const PrintFont&) const = default;
};

class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;
  virtual int DotsPerInchX() const = 0;
  virtual int DotsPerInchY() const = 0;
  // Starts the document (its first page); false when the device cannot be started.
  virtual bool BeginDocument() = 0;
  // Ejects the page and starts the next one.
  virtual void NewPage() = 0;
  virtual void EndDocument() = 0;
  virtual void SetFont(const PrintFont& font) = 0;
  // Measures in the font last set, whether or not a document is started.
  virtual int TextWidth(std::string_view utf8) = 0;
  virtual int TextHeight(std::string_view utf8) = 0;
  // Draws the text left to right, in the order given, its cell's top left at (x, y).
  virtual void DrawText(int x, int y, std::string_view utf8) = 0;
};

}  // namespace versara
