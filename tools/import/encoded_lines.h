// Encoded entry text into entry lines: the runs of another script (from a two-character
// marker such as "\g" to the same marker again) stay whole on a line, and the text around
// them may break at its blanks.
#pragma once

#include <string_view>

#include "import/lexicon_lines.h"

namespace versara::import {

// Adds code page text as ScriptRuns::Encode writes it; an unclosed run goes to the end.
void AddEncodedText(EntryLines& lines, std::string_view encoded);

}  // namespace versara::import
