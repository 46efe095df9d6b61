// The print job: geometry, fonts, text tokens, line and page breaks, the page header.
#include "windows/printing/print_rtf.h"

#include <algorithm>

#include "windows/rtfview/script_fonts.h"

namespace versara {

TPrintRTF::TPrintRTF(PrintCanvas& canvas, const PrinterSettings& settings, UiServices& ui)
    : canvas_(canvas), settings_(settings), ui_(ui) {
  dpi_x_ = canvas.DotsPerInchX();
  dpi_y_ = canvas.DotsPerInchY();
  state_.name = settings.font_name.substr(0, kPrintFontNameCapacity);
  state_.font.families = {DisplayToUtf8(state_.name, DisplayFont::kWindows)};
  state_.font.points = settings.font_size;
  ApplyFont();
  MeasureLineHeight();
  suppress_ = false;
  Reset();
}

void TPrintRTF::Reset() {
  font_names_.fill({});
  // The printer font keeps its name and height and loses its style.
  state_.font.bold = state_.font.italic = state_.font.underline = false;
  left_margin_ = settings_.left_margin * dpi_x_ / 10;
  line_width_ = settings_.line_size * dpi_x_ / 10;
  top_margin_ = settings_.top_margin * dpi_y_ / 6;
  page_height_ = (settings_.page_size - settings_.top_margin) * dpi_y_ / 6;
  page_count_ = 0;
  line_spacing_ = 2;
  right_to_left_ = false;
  header_.clear();
  x_ = y_ = first_indent_ = left_indent_ = line_number_ = 0;
  group_depth_ = 0;
  no_page_yet_ = true;
  errors_.clear();
  error_count_ = 0;
  ApplyFont();
  MeasureLineHeight();
}

void TPrintRTF::ApplyFont() {
  canvas_.SetFont(state_.font);
}

void TPrintRTF::MeasureLineHeight() {
  line_height_ = Bounded(int64_t(line_spacing_) * canvas_.TextHeight(" ") / 2);
}

void TPrintRTF::SelectFont(int number) {
  state_.number = number;
  state_.name = font_names_[size_t(number - 1)];
  state_.table = DocumentFontTable(number, state_.name, script_type_);
  if (state_.table != DisplayFont::kWindows) {
    state_.font.families = UnicodeFamilies(state_.table);
  } else {
    state_.font.families = {DisplayToUtf8(state_.name, DisplayFont::kWindows)};
  }
  ApplyFont();
  MeasureLineHeight();
}

void TPrintRTF::SetPageHeader(std::string_view text) {
  header_.assign(text.substr(0, kPageHeaderCapacity));
}

bool TPrintRTF::BeginDocument() {
  Reset();
  if (suppress_) return true;
  if (!started_) started_ = canvas_.BeginDocument();
  return started_;
}

void TPrintRTF::EndDocument() {
  if (!started_) return;
  canvas_.EndDocument();
  started_ = false;
}

int TPrintRTF::Bounded(int64_t pixels) {
  constexpr int64_t kFar = int64_t(1) << 30;
  return int(std::clamp(pixels, -kFar, kFar));
}

int TPrintRTF::Pixels(int twips) const {
  return Bounded(int64_t(twips) * dpi_x_ / 1440);
}

void TPrintRTF::SetLeftMargin(int tenths) {
  left_margin_ = Bounded(int64_t(tenths) * dpi_x_ / 10);
}
void TPrintRTF::SetLineWidth(int tenths) {
  line_width_ = Bounded(int64_t(tenths) * dpi_x_ / 10);
}
void TPrintRTF::SetTopMargin(int sixths) {
  top_margin_ = Bounded(int64_t(sixths) * dpi_y_ / 6);
}
void TPrintRTF::SetPageHeight(int sixths) {
  page_height_ = Bounded(int64_t(sixths) * dpi_y_ / 6);
}

void TPrintRTF::SetLineSpacing(int half_lines) {
  line_spacing_ = half_lines >= 2 && half_lines <= 4 ? half_lines : 2;
  MeasureLineHeight();
}

std::string TPrintRTF::ToUtf8(std::string_view display) const {
  return DisplayToUtf8(display, state_.table);
}

void TPrintRTF::ReportError(std::string text) {
  ++error_count_;
  if (error_count_ > kReportedRtfErrors + 1) return;
  if (error_count_ == kReportedRtfErrors + 1) text = kMoreRtfErrors;
  ui_.ShowMessageBox(text, box::kOk | box::kIconError, kPrintErrorTitle);
  errors_.push_back(std::move(text));
}

namespace {

// At most kQuotedRtfText characters of the text from about half of them before `at`; "..."
// marks a cut end.
std::string Quote(std::string_view text, size_t at) {
  if (text.size() <= kQuotedRtfText) return std::string(text);
  const size_t start =
      std::min(at - std::min(at, kQuotedRtfText / 2), text.size() - kQuotedRtfText);
  std::string quoted = start > 0 ? "..." : "";
  quoted += text.substr(start, kQuotedRtfText);
  if (start + kQuotedRtfText < text.size()) quoted += "...";
  return quoted;
}

}  // namespace

void TPrintRTF::ReportInvalidCode(std::string_view word, std::string_view line) {
  // Only the errors reported are put into words: a document full of them costs no more than
  // its length.
  if (error_count_ >= kReportedRtfErrors) {
    ReportError({});
    return;
  }
  const size_t at = size_t(word.data() - line.data());
  ReportError(kInvalidRtfCode + Quote(word, 0) + " ** " + Quote(line, at));
}

void TPrintRTF::PrintText(std::string_view token) {
  if (no_page_yet_ && !in_header_) NewPage(x_);
  const std::string text = ToUtf8(token);
  const bool space = token == " ";
  const int64_t width = canvas_.TextWidth(text);
  // A word that does not fit on the rest of the line starts the next one at the left
  // indent; the line is full when the word would pass the line width measured from the left
  // margin, as \qr measures it. A word on a line of its own is never moved.
  if (x_ > 0 && int64_t(x_) + left_indent_ + first_indent_ + width > line_width_) {
    ++line_number_;
    x_ = 0;
    y_ = Bounded(int64_t(y_) + line_height_);
    first_indent_ = 0;
    if (space) return;
  }
  if (!in_header_ && int64_t(y_) + canvas_.TextHeight(text) > page_height_) {
    NewPage(x_);
    if (space) return;
  }
  const int64_t indent = int64_t(x_) + left_indent_ + first_indent_;
  const int64_t left =
      right_to_left_ ? int64_t(left_margin_) + line_width_ - indent - width : left_margin_ + indent;
  if (!suppress_ && started_) {
    canvas_.DrawText(Bounded(left), Bounded(int64_t(top_margin_) + y_), text);
  }
  x_ = Bounded(x_ + width);
}

void TPrintRTF::NewPage(int x) {
  if (!suppress_ && started_ && !no_page_yet_) canvas_.NewPage();
  no_page_yet_ = false;
  x_ = y_ = 0;
  ++page_count_;
  const FontState saved = state_;
  const int saved_line_height = line_height_;
  if (!header_.empty()) {
    const bool right_to_left = right_to_left_;
    const int left_indent = left_indent_;
    const int first_indent = first_indent_;
    state_.font.bold = state_.font.italic = state_.font.underline = false;
    ApplyFont();
    right_to_left_ = false;
    left_indent_ = first_indent_ = 0;
    std::string header = header_;
    const std::string number = std::to_string(page_count_);
    for (size_t at = header.find("%n"); at != std::string::npos;
         at = header.find("%n", at + number.size())) {
      header.replace(at, 2, number);
    }
    in_header_ = true;
    PrintLine(header);
    in_header_ = false;
    right_to_left_ = right_to_left;
    left_indent_ = left_indent;
    first_indent_ = first_indent;
    y_ = Bounded(int64_t(y_) + line_height_);
  }
  // The text that started the page goes where its line put it (a centred or right-aligned
  // line stays so at the top of a page), in the font in force before the page break.
  x_ = x;
  state_ = saved;
  line_height_ = saved_line_height;
  ApplyFont();
}

void TPrintRTF::PrintDocument(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      PrintLine(text.substr(start));
      return;
    }
    PrintLine(text.substr(start, end - start));
    start = end + 2;
  }
}

bool PrintWindowDocument(TPrintRTF& printer, std::string_view caption, std::string_view document) {
  if (!printer.BeginDocument()) return false;
  printer.SetPageHeader("\\ul1 \\qc " + std::string(caption) + "\\ul0\\qr %n\\par ");
  printer.PrintDocument(document);
  printer.EndDocument();
  return true;
}

}  // namespace versara
