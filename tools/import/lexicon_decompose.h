// Canonical decomposition (Unicode NFD) of the precomposed letters the public lexicons and
// indexes spell their words with: Latin with accents (U+00C0..U+024F, U+1E00..U+1EFF), Greek
// with accents and breathings (U+0370..U+03FF, U+1F00..U+1FFF) and the Hebrew presentation
// forms with points (U+FB1D..U+FB4F). The script fonts show accents and points as combining
// marks after their letter, so words are decomposed before they are looked up there.
#pragma once

#include <string>
#include <string_view>

namespace versara::import {

// The canonical decomposition of one code point (itself when it has none in the ranges).
std::u32string Decompose(char32_t c);
// Every code point of the text decomposed.
std::u32string DecomposeText(std::u32string_view text);
// The precomposed letter of a base letter and one combining mark, as the ranges hold it
// (0 when there is none): "e" and U+0301 give U+00E9.
char32_t Compose(char32_t base, char32_t mark);

}  // namespace versara::import
