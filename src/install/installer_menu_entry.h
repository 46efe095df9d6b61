// The program's entry in the desktop's application menu (the program group of the
// installer): a freedesktop .desktop file "versara.desktop" in the user's applications
// folder that starts the installed program on its home folder, with the program's icon,
// which the installer writes into the home folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace versara::install {

inline constexpr char kMenuEntryName[] = "versara.desktop";
inline constexpr char kIconName[] = "versara.svg";
inline constexpr char kInstalledProgram[] = "Versawin.exe";

// ${XDG_DATA_HOME:-$HOME/.local/share}/applications
std::filesystem::path ApplicationsFolder();

// The text of the entry for the program `program` run on the home folder `home` with the
// icon file `icon` (all host paths).
std::string MenuEntryText(const std::filesystem::path& program, const std::filesystem::path& home,
                          const std::filesystem::path& icon);

// The program's icon (SVG), the same as data/versara.svg.
std::string_view IconSvg();

}  // namespace versara::install
