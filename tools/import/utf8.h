// Letter case for the texts the importers read; their UTF-8 decoding and encoding
// (DecodeUtf8, EncodeUtf8) is the store's.
#pragma once

#include "store/versions/display_unicode.h"

namespace versara::import {

// The capital of a Latin (ASCII, Latin-1, Latin Extended-A) or Greek small letter; any
// other code point as it is.
char32_t UpperCase(char32_t c);

}  // namespace versara::import
