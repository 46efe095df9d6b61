/*
 * Folds case, trims, compares and parses single-byte text without consulting a locale. Lower and
 * Upper use the ANSI mappings, but IEquals folds ASCII letters only, so names differing in an
 * accented capital stay unequal.
 */
#include "store/core/text.h"

#include <charconv>

namespace versara::text {

char AnsiLower(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return char(u + 32);
  // 0xD7, the multiplication sign, sits among the capitals but has no lower case.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return char(u + 32);
  return c;
}

char AnsiUpper(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return char(u - 32);
  // 0xFF stays as it is: 32 less would give 0xDF, which is not its capital.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return char(u - 32);
  return c;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AnsiLower(c);
  return r;
}

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AnsiUpper(c);
  return r;
}

std::string Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0, e = s.size();
  while (b < e && space(s[b])) ++b;
  while (e > b && space(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string WithBackslash(std::string_view s) {
  std::string r(s);
  if (!r.empty() && r.back() != '\\') r.push_back('\\');
  return r;
}

bool ParseInt(std::string_view s, long& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  s.remove_prefix(i);
  // from_chars takes a minus sign but refuses a plus, so a plus is dropped first.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Text left over fails the parse: "12a" returns false with value already set to 12.
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace versara::text
