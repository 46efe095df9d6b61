/*
 * Turns the message texts and the function key table into the window title, menu captions and
 * button labels. ReadMenuMessages collects the texts, and ComputeMenuCaptions works from its
 * arguments alone, so captions can be computed without a window. Line i of the command texts,
 * counted from 0, belongs to command i + 1.
 */
#include "shell/menu_captions.h"

#include <QString>
#include <QSysInfo>
#include <cctype>
#include <utility>

#include "store/core/text.h"
#include "store/messages/message_catalog.h"
#include "store/messages/message_lists.h"

namespace versara::shell {

MenuMessages ReadMenuMessages(MessageCatalog& messages) {
  MenuMessages result;
  result.hint = messages.GetMessage(message_number::kHint);
  result.title = messages.GetMessage(message_number::kMainMenu);
  result.lines = MenuCommandLines(messages);
  return result;
}

std::string PlatformName(std::string_view kernel_type) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"linux", "Linux"},     {"winnt", "WIN32"},   {"darwin", "macOS"},
      {"freebsd", "FreeBSD"}, {"netbsd", "NetBSD"}, {"openbsd", "OpenBSD"},
  };
  for (const auto& [kernel, name] : kNames)
    if (kernel == kernel_type) return std::string(name);
  // An unlisted kernel gets a capital first letter: sunos becomes Sunos. The substitute for an
  // empty name also ensures that name[0] exists. The cast is needed because toupper is undefined
  // for negative char values.
  std::string name = kernel_type.empty() ? std::string("unknown") : std::string(kernel_type);
  name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string RunningPlatform() {
  return PlatformName(QSysInfo::kernelType().toStdString());
}

MenuCaptions ComputeMenuCaptions(const MenuMessages& messages, const FunctionKeyTable& keys,
                                 int toolbar_rows, bool show_hints, const std::string& platform) {
  MenuCaptions out;
  // Every button starts as unbound; the loop over the commands then overwrites those whose key has
  // a command.
  for (int k = 1; k <= kFunctionKeys; ++k)
    out.buttons[size_t(k - 1)] = UnboundButton(k, messages.hint);
  out.title = messages.title + kProgramRevision + "/" + platform;
  for (int n = 1; n <= kCommandCount; ++n) {
    // A catalogue with too few lines yields empty captions instead of a read past the end.
    const std::string line =
        size_t(n - 1) < messages.lines.size() ? messages.lines[size_t(n - 1)] : std::string();
    const MenuLine parts = SplitMenuLine(line);
    if (parts.has_short_name) {
      // Key 0 means that none is bound. Buttons are stored from slot 0, so F6 goes to slot 5,
      // whereas captions and shortcut_key are indexed by the command number itself.
      if (int k = KeyBoundTo(keys, n); k != 0) {
        out.buttons[size_t(k - 1)] =
            BoundButton(k, text::Trim(parts.short_name), toolbar_rows, show_hints);
        out.shortcut_key[size_t(n)] = k;
      }
    }
    out.captions[size_t(n)] = parts.caption;
  }
  return out;
}

std::vector<ShortNameEntry> ShortNames(const MenuMessages& messages) {
  std::vector<ShortNameEntry> names;
  for (size_t i = 0; i < messages.lines.size(); ++i) {
    const MenuLine parts = SplitMenuLine(messages.lines[i]);
    if (parts.has_short_name) names.push_back({text::Trim(parts.short_name), int(i) + 1});
  }
  return names;
}

}  // namespace versara::shell
