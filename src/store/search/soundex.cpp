#include "store/search/soundex.h"

namespace versara {

namespace {

constexpr int kDigits = 3;
constexpr char kSeparator = ' ';

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The class of a lower-cased character: a digit, the separator, or 0 when it has none.
char ClassOf(char c) {
  switch (c) {
    case '\'':
    case ':':
    case '-':
    case ' ':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'h':
    case 'w':
    case 'y':
      return kSeparator;
    case 'b':
    case 'f':
    case 'p':
    case 'v':
      return '1';
    case 'c':
    case 'g':
    case 'j':
    case 'k':
    case 'q':
    case 's':
    case 'z':
    case 'x':
      return '2';
    case 'd':
    case 't':
      return '3';
    case 'l':
      return '4';
    case 'm':
    case 'n':
      return '5';
    case 'r':
      return '6';
    default:
      return 0;
  }
}

}  // namespace

uint16_t Soundex(std::string_view word, const CharTables& tables) {
  size_t i = 0;
  while (i < word.size() && !IsAsciiLetter(word[i])) ++i;
  if (i == word.size()) return 0;
  auto lower = [&](size_t at) { return char(tables.lower[uint8_t(word[at])]); };
  const char first = lower(i);
  if (first < 'a' || first > 'z') return 0;
  unsigned code = unsigned(first - 'a' + 1);
  int digits = 0;
  // A character outside the table keeps itself as its class: it takes no digit, and the
  // letter after it differs from it ("b.b" takes the second b).
  char previous = ClassOf(first) ? ClassOf(first) : first;
  for (++i; i < word.size() && digits < kDigits; ++i) {
    const char c = lower(i);
    const char cls = ClassOf(c);
    if (cls != 0 && cls != kSeparator && cls != previous) {
      code = code * 8 + unsigned(cls - '0');
      ++digits;
    }
    previous = cls ? cls : c;
  }
  for (; digits < kDigits; ++digits) code *= 8;
  return uint16_t(code);
}

}  // namespace versara
