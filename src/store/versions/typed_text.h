// Text typed on a Unicode keyboard (a search query, a word chosen from a list) in the code
// page of a version's files, as the search engine takes it, and the way back for showing a
// stored search text in a text box.
#pragma once

#include <string>
#include <string_view>

#include "store/versions/char_tables.h"

namespace versara {

// Typed text (UTF-8) in the code page of the version's files: each character as the display
// code that shows it, then through the version's display-to-file table. A character the
// version's files cannot hold (its file byte would show as another character, as a curly
// quote would become a letter of the DOS code page) becomes "?", which no word holds. Greek
// and Hebrew letters are first taken apart into letter and marks, as the files hold them; a
// reverse-text Hebrew version holds each letter after its points.
std::string TypedToVersionText(std::string_view utf8, int code_page, const CharTables& tables,
                               bool reverse);

// A typed query as the search engine takes it: TypedToVersionText, and for a reverse-text
// version turned around, since the engine reads right-to-left text as it was typed from the
// right while a Unicode text box (and a shell) holds it in reading order.
std::string TypedToSearchText(std::string_view utf8, int code_page, const CharTables& tables,
                              bool reverse);

// The way back: a search text of the version (as TypedToSearchText gives it) as UTF-8 in
// reading order, composed (NFC). Bytes through the file-to-display table and the display font
// of the code page.
std::string SearchTextToTyped(std::string_view text, int code_page, const CharTables& tables,
                              bool reverse);

// Typed text (UTF-8) in the Windows code page of message boxes; "?" for what it lacks.
std::string TypedToWindowsText(std::string_view utf8);

}  // namespace versara
