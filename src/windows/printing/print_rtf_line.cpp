// One line of the document: its tokens, the control-word table and the font table.
#include <cctype>

#include "windows/printing/print_rtf.h"

namespace versara {

namespace {

bool Delimits(char c) {
  return c == ' ' || c == '\\' || c == '\r' || c == '\n' || c == '\0';
}

// The number after a control word; 0 when it is empty or not a number.
int Parameter(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  long long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    value = std::min<long long>(value * 10 + (c - '0'), 1 << 30);
  }
  return int(negative ? -value : value);
}

bool OnlyBraces(std::string_view token) {
  for (char c : token) {
    if (c != '{' && c != '}') return false;
  }
  return true;
}

}  // namespace

void TPrintRTF::PrintLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] != '\0') {
    const char c = line[i];
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == ' ') {
      PrintText(" ");
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < line.size() && !Delimits(line[end])) ++end;
    const std::string_view token = line.substr(i, end - i);
    i = end;
    if (token.front() == '\\') {
      // The space after a control word delimits it; after an escaped brace it is text.
      const bool brace = token.size() > 1 && (token[1] == '{' || token[1] == '}');
      if (!brace && i < line.size() && line[i] == ' ') ++i;
      ControlWord(token, line, i);
    } else if (OnlyBraces(token)) {
      for (char b : token) group_depth_ += b == '{' ? 1 : -1;
    } else {
      PrintText(token);
    }
  }
}

void TPrintRTF::ControlWord(std::string_view word, std::string_view line, size_t& i) {
  size_t code = 0;
  while (code < kRtfCodes.size() && !word.starts_with(kRtfCodes[code])) ++code;
  if (code == kRtfCodes.size()) {
    ReportInvalidCode(word, line);
    return;
  }
  const std::string_view rest = word.substr(kRtfCodes[code].size());
  const int parameter = Parameter(rest);
  switch (RtfCode(code)) {
    case RtfCode::kColourTable: {
      const size_t table = line.find("\\fonttbl", i);
      i = table == std::string_view::npos ? line.size() : table;
      return;
    }
    case RtfCode::kFontTable: {
      const size_t end = line.find("\\pard", i);
      const size_t stop = end == std::string_view::npos ? line.size() : end;
      ReadFontTable(line.substr(i, stop - i));
      i = stop;
      return;
    }
    case RtfCode::kCentre:
    case RtfCode::kRight: {
      size_t stop = i;
      while (stop < line.size() && line[stop] != '\\' && line[stop] != '\r' && line[stop] != '\n' &&
             line[stop] != '\0')
        ++stop;
      const int64_t room =
          int64_t(line_width_) - canvas_.TextWidth(ToUtf8(line.substr(i, stop - i))) - left_indent_;
      x_ = Bounded(RtfCode(code) == RtfCode::kCentre ? room / 2 : room);
      // A text wider than the line starts at the left indent.
      if (x_ < 0) x_ = 0;
      return;
    }
    case RtfCode::kAnsi:
    case RtfCode::kPlain:
    case RtfCode::kRtf:
      return;
    case RtfCode::kBold:
      state_.font.bold = parameter != 0;
      ApplyFont();
      return;
    case RtfCode::kItalic:
      state_.font.italic = parameter != 0;
      ApplyFont();
      return;
    case RtfCode::kUnderline:
      state_.font.underline = parameter != 0;
      ApplyFont();
      return;
    case RtfCode::kColour:
      // The highlight colour prints as underline.
      state_.font.underline = parameter == 2;
      ApplyFont();
      return;
    case RtfCode::kFirstIndent:
      first_indent_ = Pixels(parameter);
      return;
    case RtfCode::kLeftIndent:
      left_indent_ = Pixels(parameter);
      return;
    case RtfCode::kFontSize:
      if (parameter > 0) {
        state_.font.points = parameter / 2.0;
        ApplyFont();
        MeasureLineHeight();
      }
      return;
    case RtfCode::kFont:
      // A font number without a name in the font table keeps the current font.
      if (parameter >= 1 && parameter <= kPrintFonts && !font_name(parameter).empty()) {
        SelectFont(parameter);
      }
      return;
    case RtfCode::kParagraphDefault:
      first_indent_ = left_indent_ = 0;
      x_ = 0;
      line_number_ = 1;
      return;
    case RtfCode::kParagraph:
      first_indent_ = left_indent_ = 0;
      x_ = 0;
      line_number_ = 1;
      // A full page is left when the next text comes, so that a document ending in empty
      // paragraphs does not end with a page holding only its header.
      y_ = Bounded(int64_t(y_) + line_height_);
      return;
    case RtfCode::kOpenBrace:
    case RtfCode::kCloseBrace:
      // What follows the brace up to the next delimiter is text of the same word.
      PrintText((RtfCode(code) == RtfCode::kOpenBrace ? "{" : "}") + std::string(rest));
      return;
  }
  ReportError(kUndefinedRtfCode + std::string(word));
}

// The font table: "{\f1 Name;}{\f2\froman\fcharset0\fprq2 Other Name;}...". Braces are
// spaces; a word starting with "\f" names the font number by its digit and starts a new
// name; the other words make the name, which a ";" ends.
void TPrintRTF::ReadFontTable(std::string_view table) {
  std::string text(table);
  for (char& c : text) {
    if (c == '{' || c == '}') c = ' ';
  }
  int number = 0;
  std::string name;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end == i) break;
    const std::string_view word(text.data() + i, end - i);
    i = end;
    if (word.starts_with("\\f")) {
      number =
          word.size() > 2 && std::isdigit(static_cast<unsigned char>(word[2])) ? word[2] - '0' : 0;
      name.clear();
      continue;
    }
    if (!name.empty()) name += ' ';
    name += word;
    if (name.back() == ';') {
      name.pop_back();
      if (number >= 1 && number <= kPrintFonts) {
        font_names_[size_t(number - 1)] = name.substr(0, kPrintFontNameCapacity);
      }
      name.clear();
    }
  }
}

}  // namespace versara
