// A home folder for tests that run the command-line tool: version modules in folders of the
// home, a Bible.Win that names them and a message file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testing/module_writer.h"
#include "testing/temp_dir.h"

namespace versara::testing {

struct HomeVersion {
  std::string folder;  // relative to the home folder
  std::string name;    // the version name Bible.Win gives it
  FixtureModule module;
};

// The common canon in the given code page, with the text of one verse: a version of a
// script for the home folder.
FixtureModule OneVerseVersion(uint8_t code_page, int verse, std::string_view text);

// Writes each version's module into its folder, a Bible.Win of configuration revision 703
// with one "2d=" line for each version followed by `more_lines` (each ending in "\r\n"), and
// a MESSAGES.ENG with a single line.
void WriteTestHome(const TempDir& home, const std::vector<HomeVersion>& versions,
                   std::string_view more_lines = {});

}  // namespace versara::testing
