/*
 * Translates module numbers and command numbers to the text kept in desktop files, and back again.
 * Module names are looked up in the list that belongs to their kind, command names in one table
 * indexed by command number. The two readers share one strict number parser but order their
 * attempts differently: modules try the name first, function keys the number.
 */
#include "windows/model/desktop_references.h"

#include <charconv>

namespace versara {

std::optional<int32_t> ParseDesktopInteger(std::string_view value) {
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  int32_t number = 0;
  const char* end = value.data() + value.size();
  // from_chars accepts a minus but no plus, hence the removal above. It also stops quietly at the
  // first non-digit, so "12x" is refused only because stop differs from end.
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string WriteModuleReference(const DesktopNames& names, int32_t kind, int32_t n) {
  if (kind < 0 || kind >= kModuleKinds || n == -1) return std::to_string(n);
  const ModuleList& list = names.modules.of(ContentTypeOf(kind));
  if (list.names.empty()) return std::to_string(n);
  if (n < 0 || n >= list.count()) return list.names.front();
  return list.names[size_t(n)];
}

int32_t ReadModuleReference(const DesktopNames& names, int32_t kind, std::string_view value) {
  if (value.empty()) return -1;
  if (kind >= 0 && kind < kModuleKinds) {
    const ModuleList& list = names.modules.of(ContentTypeOf(kind));
    for (int i = 0; i < list.count(); ++i)
      if (list.names[size_t(i)] == value) return i;
  }
  return ParseDesktopInteger(value).value_or(-1);
}

std::string WriteFunctionKey(const DesktopNames& names, int32_t command) {
  if (command < 1 || command > kCommandCount || names.commands[size_t(command)].empty()) return "0";
  return names.commands[size_t(command)];
}

std::optional<int32_t> ReadFunctionKey(const DesktopNames& names, std::string_view value) {
  if (const auto number = ParseDesktopInteger(value)) {
    // 0 passes as the unbound key. A number out of range ends the search here, without a try at
    // the names.
    if (*number >= 0 && *number <= kCommandCount) return number;
    return std::nullopt;
  }
  for (int command = 1; command <= kCommandCount; ++command)
    if (!names.commands[size_t(command)].empty() && names.commands[size_t(command)] == value)
      return command;
  return std::nullopt;
}

}  // namespace versara
