// Which desktop files a home folder holds, and which of them the program opens at start-up:
// the one whose title was asked for, or else the one saved last (the greatest run number).
// Nothing here changes or deletes a file: a file that is not a current desktop is passed
// over and stays where it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versara {

inline constexpr int kFirstUserDesktop = 1;
inline constexpr int kLastUserDesktop = 100;
inline constexpr size_t kDesktopListCapacity = 101;  // "DeskTop.000" and 001 to 100

// The first three lines of a desktop file: "RunNumber=", "DeskTop=" and "VsrVersion=".
struct DesktopHead {
  int32_t run_number = 0;  // 0 when line 1 holds no number
  std::string title;       // line 2 from its ninth character
  int32_t format = 0;      // 0 when line 3 holds no number
};
DesktopHead ReadDesktopHead(std::string_view bytes);

// One desktop file of the home folder.
struct DesktopFileEntry {
  std::string name;  // the file name in lower case, e.g. "desktop.007"
  std::filesystem::path path;
};

// The files named "desktop.*" (in any letter case) in folder, names beginning with "." left
// out, sorted by their lower-case names.
std::vector<DesktopFileEntry> ListDesktopFiles(const std::filesystem::path& folder);

// Whether a listed name ends in three decimal digits ("desktop.000" to "desktop.999").
bool NumberedDesktopName(std::string_view lower_name);

struct StartupDesktop {
  std::optional<DesktopFileEntry> file;  // nothing: the default desktop becomes current
  int32_t run_number = 0;
};

// The start-up choice among the listed files: numbered files of format 703 or later are
// visited in order; one whose title equals `requested_title` (compared in lower case) is
// chosen at once, otherwise the one with the greatest run number (the first of equals).
StartupDesktop ChooseStartupDesktop(const std::filesystem::path& folder,
                                    std::string_view requested_title);

// The file a new desktop gets: "Desktop." and the first number from 001 to 100 that no file
// of the folder has (in any letter case); nothing when all hundred exist.
std::optional<std::string> NewDesktopFileName(const std::filesystem::path& folder);

}  // namespace versara
