#include "store/versions/unicode_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <vector>

namespace versara {

namespace {

constexpr char32_t kPilcrow = 0x00B6;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr uint8_t kParagraphCode = 20;

// How a character takes part in the ordering of a right-to-left line, after its bidi class.
enum class Flow {
  kRight,       // Hebrew letters and punctuation
  kLeft,        // Latin and other left-to-right letters
  kNumber,      // digits
  kSeparator,   // "," "." ":" "/" "+" "-": part of a number between two digits
  kTerminator,  // "%" "#" "$" and the like: part of a number they touch
  kMark,        // combining marks: part of the character before them
  kBlank,
  kNeutral,  // other punctuation and symbols
};

Flow FlowOf(char32_t c) {
  switch (utf8proc_get_property(utf8proc_int32_t(c))->bidi_class) {
    case UTF8PROC_BIDI_CLASS_R:
    case UTF8PROC_BIDI_CLASS_AL:
      return Flow::kRight;
    case UTF8PROC_BIDI_CLASS_L:
      return Flow::kLeft;
    case UTF8PROC_BIDI_CLASS_EN:
    case UTF8PROC_BIDI_CLASS_AN:
      return Flow::kNumber;
    case UTF8PROC_BIDI_CLASS_ES:
    case UTF8PROC_BIDI_CLASS_CS:
      return Flow::kSeparator;
    case UTF8PROC_BIDI_CLASS_ET:
      return Flow::kTerminator;
    case UTF8PROC_BIDI_CLASS_NSM:
      return Flow::kMark;
    case UTF8PROC_BIDI_CLASS_WS:
      return Flow::kBlank;
    default:
      return Flow::kNeutral;
  }
}

// The bracket that reads the same way on the other side of a right-to-left text.
char32_t Mirrored(char32_t c) {
  static constexpr char32_t kPairs[][2] = {{'(', ')'}, {'[', ']'},       {'{', '}'},
                                           {'<', '>'}, {0x00AB, 0x00BB}, {0x2039, 0x203A}};
  for (const auto& pair : kPairs) {
    if (c == pair[0]) return pair[1];
    if (c == pair[1]) return pair[0];
  }
  return c;
}

// One character with the combining marks that follow it.
struct Unit {
  size_t begin = 0, end = 0;
  Flow flow = Flow::kNeutral;
};

std::vector<Unit> UnitsOf(std::u32string_view line) {
  std::vector<Unit> units;
  for (size_t i = 0; i < line.size(); ++i) {
    const Flow flow = FlowOf(line[i]);
    if (flow == Flow::kMark && !units.empty()) {
      units.back().end = i + 1;
    } else {
      units.push_back({i, i + 1, flow == Flow::kMark ? Flow::kNeutral : flow});
    }
  }
  return units;
}

// Whether the units [from, to) are all of one flow (true when there are none).
bool AllOf(const std::vector<Unit>& units, size_t from, size_t to, Flow flow) {
  for (size_t k = from; k < to; ++k)
    if (units[k].flow != flow) return false;
  return true;
}

// The last unit of the left-to-right span that begins at units[first]: Latin words with the
// blanks and numbers between them, or a number with its separators and terminators. These
// keep their order inside a right-to-left line; the spans and the units between them are
// what the line reverses.
size_t SpanEnd(const std::vector<Unit>& units, size_t first, size_t limit) {
  bool letters = units[first].flow == Flow::kLeft;
  size_t last = first;
  for (size_t k = first + 1; k < limit; ++k) {
    const Flow flow = units[k].flow;
    if (flow == Flow::kRight) break;
    const bool adjacent = k == last + 1;
    const bool last_is_number = units[last].flow == Flow::kNumber;
    bool joins = false;
    if (flow == Flow::kLeft) {
      joins = adjacent || letters;  // a blank between a number and a word parts them
      letters = true;
    } else if (flow == Flow::kNumber) {
      joins = adjacent || letters ||
              (k == last + 2 && units[last + 1].flow == Flow::kSeparator && last_is_number) ||
              (last_is_number && AllOf(units, last + 1, k, Flow::kTerminator));
    } else if (flow == Flow::kTerminator) {
      joins = adjacent && last_is_number;
      if (!joins) continue;
    } else {
      continue;  // a gap, joined when something on its far side joins
    }
    if (!joins) break;
    last = k;
  }
  return last;
}

// Whether units[k] opens a span: a letter, a digit, or terminators just before a digit.
bool OpensSpan(const std::vector<Unit>& units, size_t k, size_t limit) {
  if (units[k].flow == Flow::kLeft || units[k].flow == Flow::kNumber) return true;
  if (units[k].flow != Flow::kTerminator) return false;
  while (k < limit && units[k].flow == Flow::kTerminator) ++k;
  return k < limit && units[k].flow == Flow::kNumber;
}

// One line of right-to-left text from display order into reading order.
void AppendReadingOrder(std::u32string_view line, std::u32string& out) {
  const std::vector<Unit> units = UnitsOf(line);
  size_t first = 0, limit = units.size();
  while (first < limit && units[first].flow == Flow::kBlank) ++first;
  while (limit > first && units[limit - 1].flow == Flow::kBlank) --limit;

  // Items of the line between its edges: a span of units [a, b] or one unit (a == b).
  struct Item {
    size_t a, b;
    bool span;
  };
  std::vector<Item> items;
  for (size_t k = first; k < limit; ++k) {
    if (OpensSpan(units, k, limit)) {
      const size_t end = SpanEnd(units, k, limit);
      items.push_back({k, end, true});
      k = end;
    } else {
      items.push_back({k, k, false});
    }
  }

  auto append = [&](size_t from, size_t to) { out.append(line.substr(from, to - from)); };
  if (items.empty()) {
    out.append(line);
    return;
  }
  append(0, units[first].begin);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const Unit& head = units[it->a];
    if (it->span) {
      append(head.begin, units[it->b].end);
    } else {
      out.push_back(Mirrored(line[head.begin]));
      append(head.begin + 1, head.end);
    }
  }
  append(units[limit - 1].end, line.size());
}

}  // namespace

std::string DisplayToUnicodeText(std::string_view display, DisplayFont font) {
  auto each_shown = [&](auto&& take) {
    for (char c : display) {
      const uint8_t code = static_cast<uint8_t>(c);
      const char32_t point = DisplayCodePoint(code, font);
      if (point != 0) {
        take(point);
      } else if (code == kParagraphCode) {
        take(kPilcrow);
      } else if (code >= 32) {
        take(kReplacementCharacter);
      }
    }
  };

  std::string utf8;
  utf8.reserve(display.size() * 2);
  if (font != DisplayFont::kHebrew) {
    each_shown([&](char32_t point) { AppendUtf8(utf8, point); });
    // Windows-1252 has no combining marks and no character that NFC changes: its text is
    // composed already (most of what the tool prints, so the work is saved).
    return font == DisplayFont::kWindows ? utf8 : ComposeUtf8(utf8);
  }

  std::u32string shown;
  shown.reserve(display.size());
  each_shown([&](char32_t point) { shown.push_back(point); });
  std::u32string ordered;
  ordered.reserve(shown.size());
  size_t start = 0;
  while (start <= shown.size()) {
    size_t end = shown.find_first_of(U"\r\n", start);
    if (end == std::u32string::npos) end = shown.size();
    AppendReadingOrder(std::u32string_view(shown).substr(start, end - start), ordered);
    if (end < shown.size()) ordered.push_back(shown[end]);
    start = end + 1;
  }
  utf8 += EncodeUtf8(ordered);
  return ComposeUtf8(utf8);
}

std::string ComposeUtf8(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
  if (ascii) return std::string(utf8);

  // utf8proc refuses malformed text as a whole: such text is first made well-formed.
  const std::string clean = EncodeUtf8(DecodeUtf8(utf8));

  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(clean.data()),
                   static_cast<utf8proc_ssize_t>(clean.size()), &composed,
                   utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return clean;  // out of memory: the text as it was
  std::string out(reinterpret_cast<const char*>(composed), size_t(length));
  std::free(composed);
  return out;
}

}  // namespace versara
