// Small helpers for the store's byte strings: fixed capacities, ASCII case, trimming.
#pragma once

#include <string>
#include <string_view>

namespace versara::text {

// The first `capacity` bytes of s: values longer than a field are cut, not refused.
inline std::string Cut(std::string_view s, size_t capacity) {
  return std::string(s.substr(0, capacity));
}
inline char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
inline char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
// Windows code page lower/upper case (ANSI): ASCII letters and the Latin-1 letters.
char AnsiLower(char c);
char AnsiUpper(char c);
std::string Lower(std::string_view s);  // ANSI
std::string Upper(std::string_view s);  // ANSI
std::string Trim(std::string_view s);   // spaces, tabs, CR and LF at both ends
bool StartsWith(std::string_view s, std::string_view prefix);
bool IEquals(std::string_view a, std::string_view b);  // ASCII case-insensitive
// Appends a backslash unless s is empty or already ends with one.
std::string WithBackslash(std::string_view s);
// Whole decimal number (optional leading spaces and sign); false on anything else/overflow.
bool ParseInt(std::string_view s, long& value);

}  // namespace versara::text
