/*
 * Turns RTF bytes, or plain bytes, into paragraphs of Unicode runs plus a caret map. Read walks
 * the input once and hands braces, control words, control symbols and text bytes to the matching
 * Reader methods, which act on state_, the formats and destination of the current group. Text
 * reaches the document through Emit, which picks or starts a run, and then Unit, which appends one
 * UTF-16 unit together with its visible count. That pairing keeps visible_at_ in step with the
 * text: one entry per unit, one per paragraph break and a last one for the end. ReadRawText builds
 * the same result without interpreting any RTF.
 */
#include "windows/rtfview/rtf_reader.h"

#include <algorithm>
#include <cctype>

#include "windows/rtfview/script_fonts.h"
#include "windows/rtfview/visible_counts.h"

namespace versara {

namespace {

enum class Destination { kText, kFontTable, kColourTable, kSkip };

// What a "{" saves and its "}" restores. The font and colour entries being read are not part of
// it, so they live on across braces inside their tables.
struct GroupState {
  RtfCharFormat chr;
  RtfParagraphFormat para;
  Destination destination = Destination::kText;
};

// Destinations whose text is never shown.
bool SkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "stylesheet",        "info",     "pict",      "header",  "footer",
      "headerl",           "headerr",  "headerf",   "footerl", "footerr",
      "footerf",           "object",   "listtable", "filetbl", "revtbl",
      "listoverridetable", "generator"};
  // Whole words are compared, so "header" does not cover "headerl"; each variant needs its own
  // entry.
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which makes ControlSymbol give up the
// escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  // Without this check a string of spaces would call substr with npos, which throws.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

class Reader {
 public:
  Reader(std::string_view rtf, const RtfReadOptions& options)
      : in_(rtf), options_(options), counts_(VisibleCounts(rtf)) {}

  RtfDocument Read();

 private:
  void OpenGroup();
  void CloseGroup();
  void ControlWord(std::string_view word, bool has_parameter, int parameter, size_t source);
  void ControlSymbol(size_t& i, size_t source);
  void TextByte(uint8_t byte, size_t source);
  void Emit(char32_t code_point, DisplayFont table, size_t source);
  void Unit(char16_t unit, size_t source);
  void CloseOverride(size_t source);
  void EndParagraph(size_t source);
  void FinishFontEntry();
  DisplayFont TableOf(int font) const;
  RtfCharFormat PlainFormat() const;

  std::string_view in_;
  RtfReadOptions options_;
  // Visible characters before each byte offset. It is also read at in_.size(), so it needs one
  // entry more than the input has bytes.
  std::vector<int> counts_;
  std::vector<GroupState> stack_;
  GroupState state_;
  GroupState last_state_;  // the state in force when the outer group closed
  bool outer_closed_ = false;
  int default_font_ = 0;
  RtfDocument doc_;
  RtfParagraph paragraph_;
  // The visible count of each text position in order; it becomes the caret map at the end of Read.
  std::vector<int> visible_at_;
  // True while the last run of paragraph_ holds an override that has not been popped yet.
  bool override_open_ = false;
  // The font table entry being read.
  int font_number_ = -1;
  RtfFont font_;
  // The colour table entry being read.
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colour_given_ = false;
};

// What \plain resets to: the default font, 12 points (24 half points), no styles and colour 0. The
// font is looked up at that moment, so a \deff counts only for the \plain words after it.
RtfCharFormat Reader::PlainFormat() const {
  RtfCharFormat plain;
  plain.font = default_font_;
  return plain;
}

// A font number without a table entry is resolved from the number and script type alone. That is
// how \f5 text becomes Cyrillic with script type 2 even if the font table never lists \f5.
DisplayFont Reader::TableOf(int font) const {
  if (const RtfFont* entry = doc_.Font(font)) return entry->table;
  return DocumentFontTable(font, "", options_.script_type);
}

// state_ itself stays as it is, so the new group inherits the formats and the destination; a group
// nested in a skipped one is skipped too.
void Reader::OpenGroup() {
  stack_.push_back(state_);
}

// Finishing the font entry first keeps a font whose ";" is missing. After a ";" there is no open
// entry, and the call only clears the fields again.
void Reader::CloseGroup() {
  if (state_.destination == Destination::kFontTable) FinishFontEntry();
  if (stack_.empty()) return;  // an unbalanced "}" is ignored
  if (stack_.size() == 1) {
    // Popping brings back the state from before the document began, but the last paragraph needs
    // the formats in force here, so they are kept aside first.
    last_state_ = state_;
    outer_closed_ = true;
  }
  state_ = stack_.back();
  stack_.pop_back();
}

// Stores the open entry and resets for the next one; a font_number_ of -1 means none is open. A
// number defined twice keeps the later definition.
void Reader::FinishFontEntry() {
  if (font_number_ >= 0) {
    font_.name = Trimmed(font_.name);
    font_.table = DocumentFontTable(font_number_, font_.name, options_.script_type);
    doc_.fonts[font_number_] = font_;
  }
  font_number_ = -1;
  font_ = RtfFont{};
}

// Needs a run in paragraph_. Text must be added through here, since a unit without its count would
// shift all later caret positions.
void Reader::Unit(char16_t unit, size_t source) {
  paragraph_.runs.back().text.push_back(unit);
  visible_at_.push_back(counts_[source]);
}

// Must run before a new run is pushed or the paragraph is moved away, because the mark belongs at
// the end of the run that opened the override. It takes the count of the source that follows, so
// it adds a caret position but no visible character.
void Reader::CloseOverride(size_t source) {
  if (!override_open_) return;
  Unit(kPopDirectionalFormatting, source);
  override_open_ = false;
}

// A run ends where the format or the display table changes. A bold word inside Hebrew text
// therefore closes the override and opens a new one in its own run.
void Reader::Emit(char32_t code_point, DisplayFont table, size_t source) {
  if (paragraph_.runs.empty() || !(paragraph_.runs.back().format == state_.chr) ||
      paragraph_.runs.back().table != table) {
    CloseOverride(source);
    paragraph_.runs.push_back(RtfRun{state_.chr, table, {}});
    if (NeedsLeftToRightOverride(table)) {
      Unit(kLeftToRightOverride, source);
      override_open_ = true;
    }
  }
  if (code_point > 0xFFFF) {
    // Code points above the BMP become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00. Both units share one visible count.
    code_point -= 0x10000;
    Unit(char16_t(0xD800 + (code_point >> 10)), source);
    Unit(char16_t(0xDC00 + (code_point & 0x3FF)), source);
  } else {
    Unit(char16_t(code_point), source);
  }
}

void Reader::EndParagraph(size_t source) {
  CloseOverride(source);
  // Paragraph properties are taken at the break, so a \qc anywhere before the \par applies to the
  // whole paragraph. state_ is not reset, and the next paragraph inherits them until \pard.
  paragraph_.format = state_.para;
  paragraph_.end_format = state_.chr;
  doc_.paragraphs.push_back(std::move(paragraph_));
  paragraph_ = RtfParagraph{};
  visible_at_.push_back(counts_[source]);  // the paragraph break
}

void Reader::TextByte(uint8_t byte, size_t source) {
  switch (state_.destination) {
    case Destination::kSkip:
      return;
    case Destination::kFontTable:
      if (byte == ';') {
        FinishFontEntry();
      } else if (font_number_ >= 0 && byte >= ' ') {
        font_.name.push_back(char(byte));
      }
      return;
    case Destination::kColourTable:
      if (byte == ';') {
        // An entry without components is the default colour: the lone ";" at the start of the
        // table gives nullopt, while \red0\green0\blue0; gives black.
        doc_.colours.push_back(colour_given_ ? std::optional<ColourRef>(Rgb(
                                                   uint8_t(red_), uint8_t(green_), uint8_t(blue_)))
                                             : std::nullopt);
        red_ = green_ = blue_ = 0;
        colour_given_ = false;
      }
      return;
    case Destination::kText:
      break;
  }
  if (stack_.empty()) return;  // outside the document's group
  const DisplayFont table = TableOf(state_.chr.font);
  const char32_t code_point = DisplayCodePoint(byte, table);
  // Codes the font does not show, and line breaks inside the text, show nothing.
  if (code_point == 0 || code_point == '\r' || code_point == '\n') return;
  Emit(code_point, table, source);
}

void Reader::ControlWord(std::string_view word, bool has_parameter, int parameter, size_t source) {
  // A switch word without a parameter turns its property on: \b and \b1 set bold, \b0 clears it.
  const bool on = !has_parameter || parameter != 0;
  Destination& destination = state_.destination;
  if (word == "fonttbl") {
    destination = Destination::kFontTable;
    return;
  }
  if (word == "colortbl") {
    destination = Destination::kColourTable;
    return;
  }
  if (SkippedDestination(word)) {
    destination = Destination::kSkip;
    return;
  }
  if (destination == Destination::kSkip) return;
  if (destination == Destination::kFontTable) {
    if (word == "f") {
      // Clears font_ as well, so family, charset and pitch words count only when they follow the
      // \f of their entry.
      FinishFontEntry();
      font_number_ = parameter;
    } else if (word == "fnil") {
      font_.family = RtfFamily::kNil;
    } else if (word == "froman") {
      font_.family = RtfFamily::kRoman;
    } else if (word == "fswiss") {
      font_.family = RtfFamily::kSwiss;
    } else if (word == "fmodern") {
      font_.family = RtfFamily::kModern;
    } else if (word == "fscript") {
      font_.family = RtfFamily::kScript;
    } else if (word == "fdecor") {
      font_.family = RtfFamily::kDecor;
    } else if (word == "ftech") {
      font_.family = RtfFamily::kTech;
    } else if (word == "fcharset") {
      font_.charset = parameter;
    } else if (word == "fprq") {
      font_.pitch = parameter;
    }
    return;
  }
  if (destination == Destination::kColourTable) {
    // Keeps the later uint8_t casts from wrapping: 300 becomes 255 and -5 becomes 0.
    const int value = std::clamp(parameter, 0, 255);
    if (word == "red") red_ = value, colour_given_ = true;
    if (word == "green") green_ = value, colour_given_ = true;
    if (word == "blue") blue_ = value, colour_given_ = true;
    return;
  }
  RtfCharFormat& chr = state_.chr;
  RtfParagraphFormat& para = state_.para;
  if (word == "par") {
    if (!stack_.empty()) EndParagraph(source);
  } else if (word == "pard") {
    para = RtfParagraphFormat{};
  } else if (word == "plain") {
    chr = PlainFormat();
  } else if (word == "deff") {
    default_font_ = parameter;
  } else if (word == "f") {
    chr.font = parameter;
  } else if (word == "fs") {
    if (parameter > 0) chr.half_points = parameter;
  } else if (word == "b") {
    chr.bold = on;
  } else if (word == "i") {
    chr.italic = on;
  } else if (word == "ul") {
    chr.underline = on;
  } else if (word == "ulnone") {
    chr.underline = false;
  } else if (word == "cf") {
    chr.colour = parameter;
  } else if (word == "li") {
    para.left_indent = parameter;
  } else if (word == "fi") {
    para.first_indent = parameter;
  } else if (word == "ql") {
    para.alignment = RtfAlignment::kLeft;
  } else if (word == "qc") {
    para.alignment = RtfAlignment::kCentre;
  } else if (word == "qr") {
    para.alignment = RtfAlignment::kRight;
  } else if (word == "qj") {
    para.alignment = RtfAlignment::kJustify;
  } else if (word == "tab") {
    if (!stack_.empty()) Emit(U'\t', TableOf(chr.font), source);
  } else if (word == "line") {
    // A line separator breaks the line inside the paragraph, so no paragraph entry is made.
    if (!stack_.empty()) Emit(U'\u2028', TableOf(chr.font), source);
  }
  // \rtf, \ansi and every other word change nothing the view shows.
}

// i is at the character after the backslash; it is left after the symbol.
void Reader::ControlSymbol(size_t& i, size_t source) {
  // The caller has checked that i is inside the input.
  const char c = in_[i++];
  switch (c) {
    case '{':
    case '}':
    case '\\':
      if (state_.destination == Destination::kText && !stack_.empty()) {
        Emit(char32_t(uint8_t(c)), TableOf(state_.chr.font), source);
      }
      return;
    case '\'': {
      const int high = i < in_.size() ? HexValue(in_[i]) : -1;
      const int low = i + 1 < in_.size() ? HexValue(in_[i + 1]) : -1;
      // A malformed escape consumes only the quote; the characters after it are then read as
      // ordinary input.
      if (high < 0 || low < 0) return;
      // Both digits are consumed before the byte is handled: \'e9 gives 14 * 16 + 9 = 233.
      i += 2;
      TextByte(uint8_t(high * 16 + low), source);
      return;
    }
    case '*':
      // Lasts until the group closes and CloseGroup restores the outer destination.
      state_.destination = Destination::kSkip;
      return;
    case '~':
      if (state_.destination == Destination::kText && !stack_.empty()) {
        Emit(U'\u00A0', TableOf(state_.chr.font), source);
      }
      return;
    case '_':
      if (state_.destination == Destination::kText && !stack_.empty()) {
        Emit(U'\u2011', TableOf(state_.chr.font), source);
      }
      return;
    default:
      return;  // "\-", "\=", a backslash before a line break, ...: nothing to show
  }
}

RtfDocument Reader::Read() {
  size_t i = 0;
  while (i < in_.size()) {
    const size_t source = i;
    const char c = in_[i];
    if (c == 0) break;
    if (c == '{') {
      OpenGroup();
      ++i;
    } else if (c == '}') {
      CloseGroup();
      ++i;
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= in_.size()) break;
      // The cast matters, since islower is undefined for negative char values.
      if (!std::islower(static_cast<unsigned char>(in_[i]))) {
        ControlSymbol(i, source);
        continue;
      }
      const size_t word_start = i;
      while (i < in_.size() && std::islower(static_cast<unsigned char>(in_[i]))) ++i;
      const std::string_view word = in_.substr(word_start, i - word_start);
      bool has_parameter = false;
      bool negative = false;
      long long value = 0;
      // A minus sign counts only before a digit; otherwise it stays in the input as text.
      if (i < in_.size() && in_[i] == '-' && i + 1 < in_.size() &&
          std::isdigit(static_cast<unsigned char>(in_[i + 1]))) {
        negative = true;
        ++i;
      }
      while (i < in_.size() && std::isdigit(static_cast<unsigned char>(in_[i]))) {
        has_parameter = true;
        // Capping at 2^30 on each digit keeps long numbers from overflowing, and the negated value
        // still fits an int.
        value = std::min<long long>(value * 10 + (in_[i] - '0'), 1 << 30);
        ++i;
      }
      // Only one space is swallowed; in "\b0  x" the second one is text.
      if (i < in_.size() && in_[i] == ' ') ++i;  // the delimiter
      ControlWord(word, has_parameter, int(negative ? -value : value), source);
    } else {
      TextByte(uint8_t(c), source);
      ++i;
    }
  }
  // The last paragraph has no break of its own; it takes the formats in force at the end.
  const GroupState& end_state = outer_closed_ ? last_state_ : state_;
  CloseOverride(in_.size());
  paragraph_.format = end_state.para;
  paragraph_.end_format = end_state.chr;
  doc_.paragraphs.push_back(std::move(paragraph_));
  visible_at_.push_back(counts_[in_.size()]);
  doc_.caret_map = CaretMap(std::move(visible_at_));
  // doc_ is a member, so a plain return would copy it. The move leaves the Reader empty, good for
  // one Read only.
  return std::move(doc_);
}

}  // namespace

RtfDocument ReadRtf(std::string_view rtf, const RtfReadOptions& options) {
  return Reader(rtf, options).Read();
}

RtfDocument ReadRawText(std::string_view text) {
  RtfDocument doc;
  std::vector<int> visible_at;
  RtfParagraph paragraph;
  // Each line has one run in the default format, even when the line is empty.
  paragraph.runs.emplace_back();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 0) break;
    if (c == '\r' || c == '\n') {
      doc.paragraphs.push_back(std::move(paragraph));
      paragraph = RtfParagraph{};
      paragraph.runs.emplace_back();
      // Counts are byte offsets here. In "ab\r\nc" the break sits at 2 and "c" at 4, since the
      // skipped LF still counts.
      visible_at.push_back(int(i));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    const char32_t code_point = DisplayCodePoint(uint8_t(c), DisplayFont::kWindows);
    if (code_point == 0) continue;
    paragraph.runs.back().text.push_back(char16_t(code_point));
    visible_at.push_back(int(i));
  }
  doc.paragraphs.push_back(std::move(paragraph));
  // The end is the first NUL or, as find then gives npos, the size of the text.
  visible_at.push_back(int(std::min(text.size(), text.find('\0'))));
  doc.caret_map = CaretMap(std::move(visible_at));
  return doc;
}

}  // namespace versara
