// The first ordinary start after an installation: the installer's temporary files named in
// SETUP.DEL go, the user folders are made, a font package in the home folder is installed,
// and Bible.Win is written from the modules that are installed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace versara::install {

inline constexpr char kFontPackage[] = "Fonts.Win";
inline constexpr int kHeaderMessage = 442;

struct FirstStart {
  // Set when the home folder held a font package or Bible.Win is missing or empty.
  bool first_run = false;
  // The user's font folder (~/.local/share/fonts) and how fontconfig is told of new fonts.
  std::filesystem::path font_folder;
  std::function<void(const std::filesystem::path& folder)> refresh_fonts;
};

// The user's font folder: ${XDG_DATA_HOME:-$HOME/.local/share}/fonts.
std::filesystem::path UserFontFolder();
// Runs "fc-cache -f folder" and waits for it.
void RefreshFontCache(const std::filesystem::path& folder);

// SETUP.DEL (only the installer's own "Setup1.Exe" and "TMP.BMP" are deleted from it), the
// note set "notes" and the user folders, Fonts.Win, and the first-run flag.
void FirstStartTasks(Store& store, FirstStart& start);

// The fonts of one package: each file written into the home folder with the package's date,
// then, unless its registry name holds "nofont", moved into the font folder. Returns the
// number of fonts installed; a damaged record ends the package.
int InstallFontPackage(Store& store, std::string_view package, const FirstStart& start);

// Bible.Win from the installed modules when the first-run flag is set. On a failure the
// message "Fatal Error No. " + the step's number is shown and the old file is kept; the
// result says whether the file was written.
bool WriteConfiguration(Store& store, const FirstStart& start);

// The module lines (exposed for tests): lexicon, topic and picture folders, one version line
// per version folder of the home folder, the note sets.
std::vector<std::string> ModuleLines(Store& store, std::string_view preferred_abbreviation);

}  // namespace versara::install
