#include "windows/printing/rtf_plain_text.h"

#include "store/versions/unicode_text.h"
#include "windows/printing/print_rtf.h"

namespace versara {

namespace {

// Text has no width (no line ever breaks) and a height of one pixel, on a page far taller
// than any document: every paragraph moves down one pixel, which starts a new line.
class RecordingCanvas : public PrintCanvas {
 public:
  int DotsPerInchX() const override { return 1; }
  int DotsPerInchY() const override { return kDotsDown; }
  bool BeginDocument() override { return true; }
  void NewPage() override {}
  void EndDocument() override {}
  void SetFont(const PrintFont&) override {}
  int TextWidth(std::string_view) override { return 0; }
  int TextHeight(std::string_view) override { return 1; }
  void DrawText(int, int y, std::string_view utf8) override {
    if (lines.empty() || y != last_y_) lines.emplace_back();
    last_y_ = y;
    lines.back() += utf8;
  }

  static constexpr int kDotsDown = 1 << 22;
  std::vector<std::string> lines;

 private:
  int last_y_ = -1;
};

}  // namespace

std::vector<std::string> RtfToPlainLines(std::string_view header, std::string_view body,
                                         int script_type, UiServices& ui) {
  RecordingCanvas canvas;
  PrinterSettings settings;
  settings.page_size = 255;
  settings.top_margin = 0;
  TPrintRTF print(canvas, settings, ui);
  print.SetScriptType(script_type);
  print.BeginDocument();
  print.PrintDocument(header);
  print.PrintDocument(body);
  print.EndDocument();
  std::vector<std::string> lines = std::move(canvas.lines);
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    line = ComposeUtf8(line);  // text that leaves the program is composed
  }
  return lines;
}

}  // namespace versara
