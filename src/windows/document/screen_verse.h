// The conversion of a verse line's text to display codes, used when a verse is rendered as
// a passage window's paragraph (RtfWriter::RenderScreenVerse).
#pragma once

#include <string>

#include "store/versions/char_tables.h"

namespace versara {

inline constexpr int kScreenVerseStyle = 0;  // labelled with the verse number alone
inline constexpr char kParagraphSign = char(182);

// The stored-to-display step on a verse line before its markup is applied: every byte
// through the version's file-to-display table except the markup (a backslash and the key
// character after it, and the "|" of the verse marks). In code page 3 backslashes are text
// and are converted too.
void LineToDisplayCodes(std::string& line, int code_page, const CharTables& tables);

// How many times the line switches to the version's own font ("\=" keys).
int OwnFontSwitches(const std::string& line, int code_page);

}  // namespace versara
