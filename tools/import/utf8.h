// UTF-8 to code points and back, for the texts the importers read.
#pragma once

#include <string>
#include <string_view>

namespace versara::import {

// The code points of a UTF-8 text; a byte that starts no valid sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// The capital of a Latin (ASCII, Latin-1, Latin Extended-A) or Greek small letter; any
// other code point as it is.
char32_t UpperCase(char32_t c);

}  // namespace versara::import
