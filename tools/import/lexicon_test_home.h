// Test support of the resource importers: the resource store over a temporary home with the
// common-canon version (testing::ResourceTest), the importers' fixtures, and the built
// versara tool run on that home.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "import/sword_module.h"
#include "store/messages/message_catalog.h"
#include "store/resources/resources_test_fixture.h"
#include "testing/tool_runner.h"

namespace versara::import::testing {

inline std::string Fixture(const std::string& relative) {
  return std::string(VERSARA_IMPORT_TESTDATA) + "/" + relative;
}

// Whether mod2imp and the named module are installed (the integration tests need both).
inline bool HaveSwordModule(const char* name) {
  return std::system("command -v mod2imp >/dev/null 2>&1") == 0 && FindSwordModule(name);
}

// The texts between the highlight marks of a line: what a double-click reads as a link.
inline std::vector<std::string> LinksOf(const std::string& line) {
  std::vector<std::string> links;
  const std::regex link(R"(\\\\(.*?)\\\\)");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), link); it != std::sregex_iterator();
       ++it)
    links.push_back((*it)[1].str());
  return links;
}

class ImportTest : public versara::testing::ResourceTest {
 protected:
  // Bible.Win and a message file for the tool, with the version and the resource folders
  // the store fixture uses.
  void WriteToolHome() {
    const std::string bible = Home() + "bible";
    dir.Write("Bible.Win", "; Versara configuration\r\n; VsrVersion=703\r\n2d=\"" + dir.Dos("kjv") +
                               "|KJV\"\r\n l=\"" + bible + "\"\r\n t=\"" + bible +
                               "\\topics\"\r\n");
    dir.Write("MESSAGES.ENG", MessageCatalog::Seal("$$001 text Test messages\r\n(Rev 00030)\r\n"));
  }

  // versara --home <the temporary folder> ARGS.
  versara::testing::ToolRun Tool(const std::vector<std::string>& args) {
    return versara::testing::RunToolInHome(VERSARA_TOOL_PATH, dir.path(), args);
  }
};

}  // namespace versara::import::testing
