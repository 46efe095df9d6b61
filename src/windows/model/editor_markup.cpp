/*
 * Reflows one paragraph of note markup, and checks all lines for bad characters, unclosed codes
 * and unreadable links. Both operations decode the UTF-8 lines first, so widths and columns count
 * characters and not bytes. A code is a backslash and one more character, and the same code opens
 * and closes its run, which is why the state of a run is a flag that flips or a count that must be
 * even. Formatting hides the spaces of protected runs behind a placeholder while it looks for line
 * breaks.
 */
#include "windows/model/editor_markup.h"

#include <algorithm>
#include <array>

#include "store/core/text.h"
#include "store/versions/display_unicode.h"

namespace versara {

namespace {

// A space inside a marked run while Format works (no line breaks there).
constexpr char32_t kProtectedSpace = 0x01;

// The two-character codes, in the order Check reports them.
constexpr std::array<char32_t, 6> kCodes = {U'\\', U'@', U'%', U'_', U'~', U'^'};
// The codes whose runs Format keeps on one line.
bool ProtectsSpaces(char32_t code) {
  // The percent code is the one member of kCodes missing here, so lines may break inside its runs.
  return code == U'@' || code == U'\\' || code == U'^' || code == U'_' || code == U'~';
}

bool IsCode(char32_t c) {
  return std::find(kCodes.begin(), kCodes.end(), c) != kCodes.end();
}

std::u32string Trimmed(const std::u32string& text) {
  const size_t first = text.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

// Spaces inside the protected runs become kProtectedSpace.
void ProtectRuns(std::u32string& text) {
  // One flag per code, indexed by the code character itself; the codes are all ASCII, so 128
  // entries are enough. Separate flags let runs of different codes overlap.
  std::array<bool, 128> open{};
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == U'\\' && k + 1 < text.size() && IsCode(text[k + 1])) {
      if (ProtectsSpaces(text[k + 1])) open[text[k + 1]] = !open[text[k + 1]];
      // Steps over the second character as well. Otherwise the second backslash of a double one
      // could be taken for the start of another code.
      ++k;
      continue;
    }
    // One open run is enough to protect a space, so a run that is never closed protects everything
    // up to the end of the paragraph.
    if (text[k] == U' ' && std::any_of(open.begin(), open.end(), [](bool b) { return b; }))
      text[k] = kProtectedSpace;
  }
}

}  // namespace

int FormatParagraph(EditorLines& lines, int line) {
  if (line < 0 || size_t(line) >= lines.size()) return 0;
  // The paragraph: lines up to an empty one, at most 4,096 characters.
  size_t end = size_t(line);
  size_t collected = 0;
  std::u32string joined;
  std::u32string first;
  // The limit is tested before a line is added and lines are taken whole, so the last one may
  // carry the total past it.
  while (end < lines.size() && !text::Trim(lines[end]).empty() &&
         collected < size_t(kFormatCollectLimit)) {
    const std::u32string raw = DecodeUtf8(lines[end]);
    // The untrimmed first line is kept because its leading spaces set the indent of an unquoted
    // paragraph.
    if (end == size_t(line)) first = raw;
    collected += raw.size();
    const std::u32string piece = Trimmed(raw);
    if (!joined.empty()) joined += U' ';
    joined += piece;
    ++end;
  }
  if (end == size_t(line)) return 0;

  const size_t indent_length = first.find_first_not_of(U' ');
  const bool quoted = joined.starts_with(U"``");
  const int width = quoted ? kQuotedFormatWidth : kFormatWidth;
  const std::u32string first_indent(quoted ? kQuotedFirstIndent : indent_length, U' ');
  const std::u32string next_indent(quoted ? kQuotedNextIndent : indent_length, U' ');
  // Done on the joined text, so that a run spread over several source lines is protected as one.
  ProtectRuns(joined);

  EditorLines out;
  std::u32string rest = joined;
  while (!rest.empty()) {
    const std::u32string& indent = out.empty() ? first_indent : next_indent;
    // At least 1 even when the indent uses up the whole width, so each pass has room for a
    // character.
    size_t room = size_t(std::max(width - int(indent.size()), 1));
    if (rest.substr(0, room).find(U'\\') != std::u32string::npos)
      room = std::max<size_t>(room - 4, 1);
    size_t cut = rest.size();
    if (rest.size() > room) {
      // The search includes index room itself: with room 72, a space at index 72 still allows a
      // piece of exactly 72 characters. Without a usable space the cut moves to the first space
      // further on, so a long word or protected run exceeds the width instead of being split.
      const size_t space = rest.rfind(U' ', room);
      cut = space == std::u32string::npos || space == 0 ? rest.find(U' ') : space;
      if (cut == std::u32string::npos) cut = rest.size();
    }
    std::u32string piece = indent + rest.substr(0, cut);
    std::replace(piece.begin(), piece.end(), kProtectedSpace, U' ');
    out.push_back(EncodeUtf8(piece));
    // Trimming drops the spaces at the break. The rest thus never begins with a space, so cut is
    // at least 1 and the loop ends.
    rest = cut < rest.size() ? Trimmed(rest.substr(cut)) : std::u32string();
  }
  lines.erase(lines.begin() + line, lines.begin() + long(end));
  lines.insert(lines.begin() + line, out.begin(), out.end());
  return int(out.size());
}

namespace {

bool GreekAllows(char32_t c) {
  // The backslash must pass because one that starts no known code reaches this test as an ordinary
  // character.
  if (c == U' ' || c == U'\\') return true;
  if (c == U'J' || c == U'j') return false;
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool HebrewAllows(char32_t c) {
  if (c == U' ' || c == U'-' || c == U'\\') return true;
  if (c == U'K' || c == U'L' || c == U'M' || c == U'N' || c == U'P') return true;
  return c >= U'a' && c <= U'z' && c != U'c' && c != U'f' && c != U'i';
}

// Steps 1 and 2 on one line: the code counts, and the first character a script run does not
// allow.
std::optional<MarkupProblem> CheckCodes(const std::u32string& line, int index) {
  std::array<int, kCodes.size()> counts{};
  // Both flags start anew for each line, so a run does not carry over to the next one.
  bool greek = false, hebrew = false;
  for (size_t k = 0; k < line.size(); ++k) {
    if (line[k] == U'\\' && k + 1 < line.size() && IsCode(line[k + 1])) {
      const char32_t code = line[k + 1];
      for (size_t c = 0; c < kCodes.size(); ++c)
        if (kCodes[c] == code) ++counts[c];
      if (code == U'~') greek = !greek;
      if (code == U'^') hebrew = !hebrew;
      ++k;  // the second character of the code is taken with it
      continue;
    }
    const char32_t c = line[k];
    if ((greek && !GreekAllows(c)) || (hebrew && !HebrewAllows(c))) {
      std::string named;
      AppendUtf8(named, c);
      // Returns at once, so a bad character is reported ahead of an unclosed code on the same
      // line. The column is 1-based, the line index is not.
      return MarkupProblem{kCheckBadCharacter, named, {index, int(k) + 1}};
    }
  }
  for (size_t c = 0; c < kCodes.size(); ++c) {
    // An odd count means a run was left open: three "\@" are open, close, open. The report names
    // the first such code in the order of kCodes and points to column 1.
    if (counts[c] % 2 == 0) continue;
    std::string code = "\\";
    AppendUtf8(code, kCodes[c]);
    return MarkupProblem{kCheckUnclosedCode, code, {index, 1}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<MarkupProblem> CheckMarkup(EditorLines& lines, const LinkCheck& link_reads) {
  for (size_t n = 0; n < lines.size(); ++n) {
    std::u32string line = DecodeUtf8(lines[n]);
    if (std::optional<MarkupProblem> problem = CheckCodes(line, int(n))) return problem;
    // Step 4: the links between pairs of "\\".
    bool changed = false;
    for (size_t open = line.find(U"\\\\"); open != std::u32string::npos;) {
      const size_t from = open + 2;
      const size_t close = line.find(U"\\\\", from);
      if (close == std::u32string::npos) break;
      std::u32string link = line.substr(from, close - from);
      const size_t quote = link.find(U'"');
      // A link reading see "John 3" here becomes #John 3; the text around the quotes is dropped.
      // Without a second quote, everything after the first is taken.
      if (quote != std::u32string::npos && link.find(U'#') == std::u32string::npos) {
        const size_t end = link.find(U'"', quote + 1);
        link = U"#" + link.substr(quote + 1, end == std::u32string::npos ? std::u32string::npos
                                                                         : end - quote - 1);
        line.replace(from, close - from, link);
        changed = true;
      }
      // Text that has no "#" even after the rewriting is not checked, and neither is anything when
      // no link_reads was given.
      if (link.find(U'#') != std::u32string::npos && link_reads) {
        std::string detail;
        if (!link_reads(EncodeUtf8(link), detail))
          return MarkupProblem{kCheckBadLink, detail, {int(n), int(from) + 1}};
      }
      // link has its new length here if it was rewritten, so this lands just behind the closing
      // pair and the next pair found is an opening one.
      open = line.find(U"\\\\", from + link.size() + 2);
    }
    if (changed) lines[n] = EncodeUtf8(line);
  }
  return std::nullopt;
}

}  // namespace versara
