// Our RTF as plain Unicode text: the document is read by the RTF printer onto a canvas that
// only records, so fonts, the font table and the display tables of Greek and Hebrew runs
// are read exactly as when printing. Each paragraph becomes one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_services.h"

namespace versara {

// The paragraphs of an RTF document (or of a part of one: a few paragraphs under the fonts
// of `header`) as UTF-8 lines. `script_type` as TPrintRTF::SetScriptType.
std::vector<std::string> RtfToPlainLines(std::string_view header, std::string_view body,
                                         int script_type, UiServices& ui);

// A line drawn in display order with its Hebrew spans turned into reading order.
std::string HebrewInReadingOrder(std::string_view line);

}  // namespace versara
