/*
 * Rewrites an RTF document in one pass from left to right, turning text in display codes into
 * Unicode escapes. Converter gathers text bytes in a run; a control word, a group brace or the end
 * of the input closes the run, which is then decoded with the display table of the current font.
 * Those tables are learned while the font table is copied, so it has to come before the text that
 * uses its fonts. Font numbers are stacked per group, because a closing brace brings back the font
 * that was set outside it.
 */
#include "windows/document/rtf_unicode_export.h"

#include <cctype>
#include <map>
#include <vector>

#include "store/versions/unicode_text.h"

namespace versara {

namespace {

void AppendUnit(std::string& out, int unit) {
  // The parameter is a signed 16-bit number, so units above 0x7FFF wrap: 0xD834 is 55348 and is
  // written as 55348 - 65536 = -10188.
  out += "\\u" + std::to_string(unit > 0x7FFF ? unit - 0x10000 : unit) + "?";
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) {
  // The cast matters for 8-bit codes: where char is signed they are negative, and isalpha is
  // undefined for such values.
  return std::isalpha(uint8_t(c)) != 0;
}

// A control word or symbol at `at` (a backslash): its length, and for a control word its
// letters and numeric parameter.
struct Control {
  size_t length = 1;
  std::string word;  // empty for a control symbol
  bool has_number = false;
  int number = 0;
};

Control ReadControl(std::string_view rtf, size_t at) {
  Control c;
  size_t i = at + 1;
  if (i >= rtf.size()) return c;
  if (!IsLetter(rtf[i])) {
    c.length = 2;
    return c;
  }
  while (i < rtf.size() && IsLetter(rtf[i])) c.word.push_back(rtf[i++]);
  const size_t digits = i;
  if (i < rtf.size() && rtf[i] == '-') ++i;
  while (i < rtf.size() && std::isdigit(uint8_t(rtf[i]))) ++i;
  // A minus sign without digits is no parameter: for "\b-x" the position goes back to the "-", the
  // word is "b" with length 2, and "-x" remains text.
  if (i > digits && std::isdigit(uint8_t(rtf[i - 1]))) {
    c.has_number = true;
    c.number = std::stoi(std::string(rtf.substr(digits, i - digits)));
  } else {
    i = digits;
  }
  if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiting blank belongs to the word
  c.length = i - at;
  return c;
}

// Holds references to its input, so both arguments must outlive Run, which moves the output away
// and is meant for a single call. The bytes in run_ all belong to font_, so Flush has to come
// before font_ changes.
class Converter {
 public:
  Converter(std::string_view rtf, const UnicodeRtfFonts& fonts) : rtf_(rtf), fonts_(fonts) {}

  std::string Run() {
    size_t i = 0;
    while (i < rtf_.size()) {
      const char c = rtf_[i];
      if (c == '\r' || c == '\n') {
        // No Flush here: a run that continues on the next input line is still converted as one
        // piece.
        ++i;
      } else if (c == '{') {
        // Tested before the brace is written, since CopyFontTable writes the whole group itself,
        // braces included, and puts nothing on the font stack.
        if (FontTableAt(i + 1)) {
          i = CopyFontTable(i);
          continue;
        }
        Flush();
        Emit("{");
        fonts_stack_.push_back(font_);
        ++i;
      } else if (c == '}') {
        Flush();
        Emit("}");
        if (!fonts_stack_.empty()) {
          font_ = fonts_stack_.back();
          fonts_stack_.pop_back();
        }
        ++i;
      } else if (c == '\\') {
        i = Backslash(i);
      } else {
        run_.push_back(c);
        ++i;
      }
    }
    Flush();
    return std::move(out_);
  }

 private:
  bool FontTableAt(size_t i) const {
    while (i < rtf_.size() && rtf_[i] == ' ') ++i;
    return rtf_.substr(i, 8) == "\\fonttbl";
  }

  // Copies the font table group from `at` (its "{"), each entry of a legacy script font
  // replaced; returns the position after the group.
  size_t CopyFontTable(size_t at) {
    Flush();
    // Depth 1 is the table group, depth 2 one font entry. An opening brace is counted before the
    // copying and a closing one after it, so an entry is collected with both its braces.
    size_t depth = 0, i = at;
    std::string entry;
    for (; i < rtf_.size(); ++i) {
      const char c = rtf_[i];
      if (c == '{') ++depth;
      if (depth >= 2) entry.push_back(c);
      if (depth == 1 && c != '}') out_.push_back(c);
      if (c == '}') {
        if (depth == 2) out_ += FontEntry(entry);
        if (depth == 1) {
          out_.push_back('}');
          return i + 1;
        }
        if (depth == 2) entry.clear();
        --depth;
      }
    }
    return i;
  }

  // "{\fN ... name;}" as it stays or, for a legacy script font, in its Unicode font.
  std::string FontEntry(const std::string& entry) {
    if (entry.size() < 4 || entry.compare(0, 3, "{\\f") != 0) return entry;
    size_t i = 3;
    int number = 0;
    while (i < entry.size() && std::isdigit(uint8_t(entry[i])))
      number = number * 10 + (entry[i++] - '0');
    if (i == 3) return entry;
    const size_t end = entry.rfind(';');
    const std::string name =
        end == std::string::npos || end < i ? std::string() : Name(entry.substr(i, end - i));
    const DisplayFont table =
        fonts_.table_of ? fonts_.table_of(number, name) : DisplayFont::kWindows;
    // Recorded even when the entry is returned unchanged, because Flush needs the table for text
    // in this font whether or not the font is renamed.
    tables_[number] = table;
    if (table == DisplayFont::kWindows || !fonts_.unicode_font) return entry;
    return "{\\f" + std::to_string(number) + "\\fnil\\fcharset0 " + fonts_.unicode_font(table) +
           ";}";
  }

  // The font name of an entry's text after its number: what follows the control words.
  static std::string Name(const std::string& text) {
    // For "\froman\fcharset2\fprq2 VURazo" this skips three control words and the blank and leaves
    // "VURazo". Blanks inside a name are kept, as the loop stops at its first character.
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '\\') {
        ++i;
        while (i < text.size() &&
               (IsLetter(text[i]) || std::isdigit(uint8_t(text[i])) || text[i] == '-'))
          ++i;
        if (i < text.size() && text[i] == ' ') ++i;
      } else if (text[i] == ' ') {
        ++i;
      } else {
        break;
      }
    }
    return text.substr(i);
  }

  size_t Backslash(size_t at) {
    const Control control = ReadControl(rtf_, at);
    if (control.word.empty()) {
      const char symbol = at + 1 < rtf_.size() ? rtf_[at + 1] : '\\';
      if (symbol == '{' || symbol == '}' || symbol == '\\') {
        // The run holds the bare character; AppendRtfCodePoint escapes it again on output.
        run_.push_back(symbol);
        return at + 2;
      }
      if (symbol == '\'' && at + 3 < rtf_.size() && HexValue(rtf_[at + 2]) >= 0 &&
          HexValue(rtf_[at + 3]) >= 0) {
        // The escape becomes the byte it stands for, so \'e9 (14 * 16 + 9 = 233) is converted just
        // like a raw byte 0xE9.
        run_.push_back(char(HexValue(rtf_[at + 2]) * 16 + HexValue(rtf_[at + 3])));
        return at + 4;
      }
      Emit(std::string(rtf_.substr(at, control.length)));
      return at + control.length;
    }
    Flush();
    if (control.word == "f" && control.has_number) font_ = control.number;
    // No font entry has a negative number, so text after \plain is read with the Windows table
    // until the next \f.
    if (control.word == "plain") font_ = -1;
    Emit(std::string(rtf_.substr(at, control.length)));
    // A word that ended the text without its delimiting blank gets one, so that what follows
    // in the output cannot run into it.
    if (rtf_[at + control.length - 1] != ' ' && at + control.length < rtf_.size()) {
      const char next = rtf_[at + control.length];
      if (next != '\\' && next != '{' && next != '}' && next != '\r' && next != '\n') Emit(" ");
    }
    return at + control.length;
  }

  DisplayFont CurrentTable() const {
    const auto found = tables_.find(font_);
    return found == tables_.end() ? DisplayFont::kWindows : found->second;
  }

  void Flush() {
    if (run_.empty()) return;
    // The run is converted as a whole because Hebrew codes are stored last letter first; byte by
    // byte, the letters would stay reversed.
    const std::u32string text = DecodeUtf8(DisplayToUnicodeText(run_, CurrentTable()));
    run_.clear();
    std::string piece;
    for (char32_t c : text) AppendRtfCodePoint(piece, c);
    Emit(piece);
  }

  // Appends to the output, breaking its line after the first blank past each step.
  void Emit(const std::string& text) {
    for (char c : text) {
      out_.push_back(c);
      ++line_length_;
      // Breaking only after a blank keeps control words whole, and the blank that delimits one is
      // already written. Text without blanks is not broken, however long.
      if (c == ' ' && line_length_ >= kUnicodeRtfLineStep) {
        out_ += "\r\n";
        line_length_ = 0;
      }
    }
  }

  std::string_view rtf_;
  const UnicodeRtfFonts& fonts_;
  std::map<int, DisplayFont> tables_;
  std::vector<int> fonts_stack_;
  int font_ = -1;
  std::string run_;
  std::string out_;
  // Counts only what goes through Emit; the font table is appended to out_ directly and is not
  // broken here.
  size_t line_length_ = 0;
};

}  // namespace

void AppendRtfCodePoint(std::string& out, char32_t code_point) {
  if (code_point == '{' || code_point == '}' || code_point == '\\') {
    out.push_back('\\');
    out.push_back(char(code_point));
  } else if (code_point == '\t') {
    out += "\\tab ";
  } else if (code_point >= 0x20 && code_point < 0x7F) {
    out.push_back(char(code_point));
  } else if (code_point < 0x20) {
    // Control characters are no text in RTF.
  } else if (code_point > 0xFFFF) {
    // For U+1D11E, v is 0xD11E: its upper bits 0x34 give the unit 0xD834 and its low ten bits
    // 0x11E give 0xDD1E.
    const char32_t v = code_point - 0x10000;
    AppendUnit(out, int(0xD800 + (v >> 10)));
    AppendUnit(out, int(0xDC00 + (v & 0x3FF)));
  } else {
    AppendUnit(out, int(code_point));
  }
}

std::string RtfToUnicodeRtf(std::string_view rtf, const UnicodeRtfFonts& fonts) {
  return Converter(rtf, fonts).Run();
}

}  // namespace versara
