// The plain text the clipboard commands put on the clipboard: the copy buffer and its limit,
// and verse lines as Unicode text. Text that leaves the program is UTF-8, composed (NFC), with
// Hebrew in reading order; the limits count characters (code points), never bytes, so that a
// cut never splits a character.
#pragma once

#include <string>
#include <string_view>

#include "store/render/replacements.h"

namespace versara {

inline constexpr size_t kClipboardTextLimit = 32766;  // characters of the plain-text copy
inline constexpr size_t kSelectionCopyLimit = 4096;   // characters of a note window's selection

// At most `limit` characters of UTF-8 text (whole characters only).
std::string CutCharacters(std::string_view utf8, size_t limit);
size_t CharacterCount(std::string_view utf8);

// What Clipboard Append puts on the clipboard: with `append`, the current text (cut at the
// limit) first; then `text`; the whole cut at the limit and followed by two spaces.
std::string AppendedClipboardText(std::string_view current, std::string_view text, bool append);

// A verse or note line as plain text. `line` holds display codes with its markup (rendered
// with no replacement row active); each stretch between font switches goes through the plain
// rows (markup_group::kPlain) and is then converted to Unicode through the font it is shown in:
// the display font, the Greek or Hebrew font of a run, the version's own font after "\=".
// The switches into the version's own script mark nothing and vanish; other switches become
// what their plain row says. Blanks at both ends are dropped; line breaks stay.
std::string PlainLineText(std::string line, Replacements& replacements, int code_page);

}  // namespace versara
