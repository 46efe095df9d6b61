/*
 * Lays out a home folder on disk, using each version's folder twice: as the host path its module
 * is written to and as the DOS path in Bible.Win.
 */
#include "testing/test_home.h"

namespace versara::testing {

FixtureModule OneVerseVersion(uint8_t code_page, int verse, std::string_view text) {
  FixtureModule base = CanonModule();
  base.code_page = code_page;
  return WordModule(base).Verse(verse, text).Build();
}

void WriteTestHome(const TempDir& home, const std::vector<HomeVersion>& versions,
                   std::string_view more_lines) {
  std::string bible_win = "; Versara configuration\r\n; VsrVersion=703\r\n";
  for (const HomeVersion& version : versions) {
    WriteModule(home.path() / version.folder, version.module);
    // Folder "a" with name "B" gives 2d="c:\...\a|B".
    bible_win += "2d=\"" + home.Dos(version.folder) + "|" + version.name + "\"\r\n";
  }
  bible_win += more_lines;
  home.Write("Bible.Win", bible_win);
  home.Write("MESSAGES.ENG", "0 message file of the test home folder\r\n");
}

}  // namespace versara::testing
