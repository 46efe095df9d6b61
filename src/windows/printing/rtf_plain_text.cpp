#include "windows/printing/rtf_plain_text.h"

#include <algorithm>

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

bool IsHebrew(char32_t c) {
  return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F);
}

bool IsLatinLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The span of Hebrew letters (and what stands between them) back in display codes of the
// Hebrew font and then in reading order; the span stays as it is when the font lacks one of
// its characters.
std::u32string HebrewSpanInReadingOrder(std::u32string_view span) {
  std::string codes;
  for (char32_t c : span) {
    uint8_t code = 0;
    if (!UnicodeToDisplay(c, DisplayFont::kHebrew, code)) return std::u32string(span);
    codes.push_back(char(code));
  }
  return DecodeUtf8(DisplayToUnicodeText(codes, DisplayFont::kHebrew));
}

}  // namespace

std::string HebrewInReadingOrder(std::string_view line) {
  std::u32string text = DecodeUtf8(line);
  if (std::none_of(text.begin(), text.end(), IsHebrew)) return std::string(line);
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    if (!IsHebrew(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    // The span ends at its last Hebrew letter before a Latin letter or the line end.
    size_t last = i;
    for (size_t j = i; j < text.size() && !IsLatinLetter(text[j]); ++j)
      if (IsHebrew(text[j])) last = j;
    out += HebrewSpanInReadingOrder(std::u32string_view(text).substr(i, last + 1 - i));
    i = last + 1;
  }
  return EncodeUtf8(out);
}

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
    // Text that leaves the program is composed, its Hebrew in reading order.
    line = ComposeUtf8(HebrewInReadingOrder(line));
  }
  return lines;
}

}  // namespace versara
