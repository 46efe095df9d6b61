// Texts between the store's 8-bit display codes and Qt's Unicode strings, through the display
// tables of the fonts the codes are meant for.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "store/versions/display_unicode.h"

namespace versara {

QString FromDisplay(std::string_view display, DisplayFont font = DisplayFont::kWindows);
// Characters the font has no display code for become "?".
std::string ToDisplay(const QString& text, DisplayFont font = DisplayFont::kWindows);

}  // namespace versara
