// The bytes of a desktop file: lines ending in CR LF, the global keys in their fixed order,
// the keyboard-history section, then one block per window in the order of data.windows.
#pragma once

#include <string>

#include "windows/model/desktop_format.h"

namespace versara {

// Booleans appear only when they differ from their default; module references are short
// names. A CR or LF inside a string value is written as a space, so no value can start a
// line of its own.
std::string WriteDesktop(const DesktopData& data, const DesktopNames& names);

}  // namespace versara
