// How desktop files name modules and commands: a module by the short name of its kind's
// list, so a desktop survives installing other modules; a function key by its command's
// short name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "windows/model/desktop_format.h"

namespace versara {

// Module n of kind k as written: its short name; the kind's first short name when n is past
// the last module; n in decimal when k is no module kind, n is -1 or the kind has no modules.
std::string WriteModuleReference(const DesktopNames& names, int32_t kind, int32_t n);
// The reverse: -1 for an empty value; for a module kind the position of the first short
// name equal to the value (case matters); otherwise the value as a decimal number, -1 when
// it is none.
int32_t ReadModuleReference(const DesktopNames& names, int32_t kind, std::string_view value);

// A function key's line value: the command's short name, or "0" for an unbound key or a
// command without one.
std::string WriteFunctionKey(const DesktopNames& names, int32_t command);
// A decimal command number or a command's short name; nothing when neither matches.
std::optional<int32_t> ReadFunctionKey(const DesktopNames& names, std::string_view value);

// A whole decimal number with an optional sign, nothing for anything else (also when it
// does not fit 32 bits).
std::optional<int32_t> ParseDesktopInteger(std::string_view value);

}  // namespace versara
