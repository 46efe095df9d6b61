/*
 * Finds the capital of a small Latin or Greek letter by code point arithmetic.
 */
#include "import/utf8.h"

namespace versara::import {

char32_t UpperCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Capitals are even here, so 0x101 becomes 0x100; in the ranges of the next line they are odd,
  // so 0x17E becomes 0x17D.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  // Must precede the range below, which would give 0x3A2, not a letter.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
  return c;
}

}  // namespace versara::import
