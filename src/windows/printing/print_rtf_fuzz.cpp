// libFuzzer target over the print interpreter: TPrintRTF prints the input (after a byte of
// options: script type, direction, measuring only, line spacing, page height) on a canvas
// that measures every character alike and draws nothing, under the Print Window header.
// Unknown or damaged RTF is reported as an error; nothing may crash or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "testing/scripted_ui.h"
#include "windows/printing/print_canvas.h"
#include "windows/printing/print_rtf.h"
#include "windows/printing/printer_settings.h"

namespace {

using namespace versara;

// 72 dots per inch; a character is half as wide as the font is high.
class NullCanvas : public PrintCanvas {
 public:
  int DotsPerInchX() const override { return 72; }
  int DotsPerInchY() const override { return 72; }
  bool BeginDocument() override { return true; }
  void NewPage() override {}
  void EndDocument() override {}
  // Sizes the document asks for are kept to what a printer's fonts can have.
  void SetFont(const PrintFont& font) override { points_ = std::clamp(font.points, 1.0, 1638.0); }
  int TextWidth(std::string_view utf8) override {
    int characters = 0;
    for (char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return int(characters * points_ / 2);
  }
  int TextHeight(std::string_view) override { return int(points_); }
  void DrawText(int, int, std::string_view) override {}

 private:
  double points_ = 12;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);
  NullCanvas canvas;
  PrinterSettings settings;
  if (options & 0x80) settings.page_size = settings.top_margin + 2;  // a line or two a page
  versara::testing::ScriptedUi ui;
  TPrintRTF printer(canvas, settings, ui);
  printer.SetScriptType(int(options % 8) - 1);
  printer.SetRightToLeft(options & 0x08);
  printer.SetSuppressOutput(options & 0x10);
  printer.SetLineSpacing(2 + (options >> 5) % 3);
  PrintWindowDocument(printer, "Caption %n", document);
  return 0;
}
