// The note markup as the editor works on it: Format reflows the paragraph at the caret to
// the note width without breaking inside a marked run, Check finds characters that the
// Greek and Hebrew fonts do not have, codes opened and not closed, and links that do not
// read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "windows/model/editor_text.h"

namespace versara {

inline constexpr int kFormatWidth = 72;
inline constexpr int kQuotedFormatWidth = 70;  // a paragraph that begins with "``"
inline constexpr int kQuotedFirstIndent = 3;
inline constexpr int kQuotedNextIndent = 5;
inline constexpr int kFormatCollectLimit = 4096;  // characters one Format collects

// Messages of Check.
inline constexpr int kCheckBadCharacter = 995;  // [the character]
inline constexpr int kCheckUnclosedCode = 996;  // [the code]
inline constexpr int kCheckBadLink = 947;       // [the parser's detail]

// Format: the lines from `line` up to the next empty line (or the end) reflowed in place.
// Returns the number of lines the paragraph has now (0 when `line` is outside the text).
int FormatParagraph(EditorLines& lines, int line);

// What Check stopped at.
struct MarkupProblem {
  int message = 0;
  std::string detail;
  LinePlace place;
};

// Reads a link (the text between a pair of "\\" codes, with "#"); false with the parser's
// detail when it does not read.
using LinkCheck = std::function<bool(std::string_view link, std::string& detail)>;

// Check over every line in turn; nullopt when all lines pass. Links written with a quoted
// text and no "#" become "#" and the quoted part (the lines change then).
std::optional<MarkupProblem> CheckMarkup(EditorLines& lines, const LinkCheck& link_reads);

}  // namespace versara
