#include "builder/module_staging.h"

#include <gtest/gtest.h>

#include <string>

namespace versara {
namespace {

// The staging folder lies beside the destination and is never longer than it, so that it
// fits wherever the destination fits.
TEST(ModuleStaging, TheFolderBesideTheDestination) {
  // Parents of 61 and 62 characters: the destinations below have 64.
  const std::string parent_61 = "c:\\" + std::string(57, 'p') + "\\";
  const std::string parent_62 = "c:\\" + std::string(58, 'p') + "\\";
  struct Case {
    std::string destination;
    std::string folder;
  };
  const Case cases[] = {
      {"c:\\bible\\kjv\\", "c:\\bible\\~kjv\\"},
      {"c:\\bible\\KJV", "c:\\bible\\~kjv\\"},
      {"c:\\bible\\kjvstrongs\\", "c:\\bible\\~kjvstro\\"},
      {parent_61 + "ab\\", parent_61 + "~a\\"},
      {parent_62 + "a\\", parent_62 + "~\\"},
      {"c:\\", "c:\\~build\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModuleStaging::FolderFor(c.destination), c.folder) << c.destination;
    EXPECT_LE(ModuleStaging::FolderFor(c.destination).size(), 64u) << c.destination;
  }
}

}  // namespace
}  // namespace versara
