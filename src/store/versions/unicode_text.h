// Text that leaves the program as Unicode (the command-line tool's output, the clipboard,
// exported files), so that other programs find the words they search for: composed (NFC),
// and in reading order. The screen alone keeps the display order of the legacy fonts: text
// in the Hebrew font arrives as the letters stand on a left-to-right line (right-to-left
// runs and whole reverse-text verses already turned around), and is turned back here.
#pragma once

#include <string>
#include <string_view>

#include "store/versions/display_unicode.h"

namespace versara {

// Display codes of one font as UTF-8 in reading order, composed (NFC). Each code goes through
// the font's table; a code the font has no character for is U+FFFD, except that character 20
// (a paragraph start that reached the display unmapped) is the pilcrow and other control codes
// are dropped. Tabs and line breaks stay.
//
// Hebrew-font text is read right to left, line by line (a line break ends a line): each
// letter keeps the marks that follow it, numbers ("12", "3:16") and Latin words keep their
// left-to-right order, brackets are mirrored, and blanks at either end of a line stay where
// they are, since they belong to the text around the run.
std::string DisplayToUnicodeText(std::string_view display, DisplayFont font);

// UTF-8 text in NFC; a malformed sequence becomes U+FFFD.
std::string ComposeUtf8(std::string_view utf8);

}  // namespace versara
