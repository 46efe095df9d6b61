/*
 * Produces the text, the icon and the folder for a desktop menu entry, but writes nothing itself;
 * the wizard does that. MenuEntryText puts the command line through ExecArgument and the icon path
 * through StringValue, since the two keys follow different escaping rules.
 */
#include "install/installer_menu_entry.h"

#include <cstdlib>

#include "platform/host_files.h"

namespace versara::install {

namespace {

// One argument of the Exec key: always quoted, with the characters the quoting reserves
// escaped; then the whole value escaped as a desktop-entry string (backslashes doubled).
std::string ExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  // The second pass covers the backslashes the first one added: a$b becomes "a\$b" and then
  // "a\\$b", and one backslash in a path ends up as four.
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// A plain string value: no line breaks, backslashes escaped.
std::string StringValue(const std::string& text) {
  std::string value;
  for (char c : text) {
    // A line break would end the key, and the rest would be read as another line of the entry.
    if (c == '\n' || c == '\r') continue;
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

// The text starts right after the opening bracket because an XML declaration must be the very
// first thing in a file.
constexpr char kIcon[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <rect x="8" y="6" width="48" height="52" rx="4" fill="#6b2a1a"/>
  <rect x="12" y="10" width="40" height="44" rx="2" fill="#8c3b24"/>
  <rect x="29" y="16" width="6" height="30" fill="#e8c66a"/>
  <rect x="21" y="23" width="22" height="6" fill="#e8c66a"/>
  <rect x="8" y="52" width="48" height="6" rx="2" fill="#f3ead2"/>
</svg>
)";

}  // namespace

std::filesystem::path ApplicationsFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over, as the XDG rules ask, and the folder under the
  // user's home is used.
  if (data_home != nullptr && data_home[0] == '/')
    return std::filesystem::path(data_home) / "applications";
  return HostFiles::HomeFolder() / ".local" / "share" / "applications";
}

std::string MenuEntryText(const std::filesystem::path& program, const std::filesystem::path& home,
                          const std::filesystem::path& icon) {
  // The --home switch stays outside the quotes, so the program receives it and the folder as two
  // arguments.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=Versara\n"
         "GenericName=Bible study\n"
         "Comment=Read, compare and search Bible versions, lexicons and notes\n"
         "Exec=" +
         ExecArgument(program.string()) + " --home " + ExecArgument(home.string()) +
         "\n"
         "Icon=" +
         StringValue(icon.string()) +
         "\n"
         "Terminal=false\n"
         "Categories=Education;Literature;\n";
}

std::string_view IconSvg() {
  return kIcon;
}

}  // namespace versara::install
