// Verse lines as plain text for the terminal: the plain-text rows of the replacement table,
// and the conversion of a line's display codes to UTF-8 through the fonts the screen would
// show them in, composed (NFC) and with Hebrew in reading order (DisplayToUnicodeText).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/render/replacements.h"
#include "store/versions/char_tables.h"

namespace versara::tool {

// Registers the plain-text rows (group kPlain), in the order the study windows register
// them: "||" and "\_" (removed), "\\" (as "'"), "\~" (as "~"), "\^" (as "^"), "\n" (as a
// space), "\m", "\=", "\+" and "\-" (removed). Earlier plain rows are cleared first.
void InstallPlainTextRows(Replacements& replacements);

// A verse line as GetVerseText builds it before ApplyMarkup, as UTF-8 with its markup kept:
// Greek and Hebrew runs converted to their fonts' codes and shown through the Greek and
// Hebrew tables, text after "\=" through the version's own font, other text through the
// version's file-to-display table and the Windows code page. In code page 3 backslashes are
// text, so the whole line is one run of the version's text.
std::string MarkedLineToUtf8(std::string_view line, int code_page, const CharTables& tables);

// The same line as plain text: each stretch between font switches goes through the plain
// rows (the rows of kPlain) before it is converted, and each switch is replaced as its row
// says. Line breaks inside the verse become spaces and the spaces at both ends are dropped,
// so that one verse gives one line. The active mask is left as it was.
std::string PlainLineToUtf8(std::string_view line, Replacements& replacements, int code_page,
                            const CharTables& tables);

}  // namespace versara::tool
