// versara messages, run as the built tool: the catalogue in data/ passes its check, and
// seal and check work on a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using testing::ToolRun;

// `versara messages args...`, its standard error mixed into its output.
ToolRun Messages(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "messages");
  return testing::RunToolMerged(VERSARA_TOOL_PATH, arguments);
}

const std::filesystem::path kCatalogue =
    std::filesystem::path(VERSARA_SOURCE_DIR) / "data/MESSAGES.ENG";

TEST(MessagesCommandTest, TheEnglishCatalogueIsSealed) {
  ToolRun run = Messages({"check", kCatalogue.string()});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.rfind("ok ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" messages\n"), std::string::npos) << run.out;
}

TEST(MessagesCommandTest, SealAfterAnEditAndCheckReportsTheStatus) {
  testing::TempDir dir;
  std::ifstream in(kCatalogue, std::ios::binary);
  std::string catalogue(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(catalogue.empty());
  catalogue[catalogue.find("Nothing Found")] = 'n';
  const auto file = dir.Write("MESSAGES.ENG", catalogue);

  ToolRun changed = Messages({"check", file.string()});
  EXPECT_EQ(changed.status, 3);
  EXPECT_NE(changed.out.find("status 3: check number"), std::string::npos) << changed.out;

  ToolRun sealed = Messages({"seal", file.string()});
  EXPECT_EQ(sealed.status, 0) << sealed.out;
  EXPECT_EQ(Messages({"check", file.string()}).status, 0);
  EXPECT_EQ(dir.Read("MESSAGES.ENG").size(), catalogue.size());

  // A file without an end marker gets one; messages out of order are warned about.
  const auto unsealed = dir.Write("MESSAGES.NEW", "$$002 text B\r\n$$001 text A\r\n");
  ToolRun warned = Messages({"seal", unsealed.string()});
  EXPECT_EQ(warned.status, 4);
  EXPECT_NE(warned.out.find("warning: message 1 follows message 2"), std::string::npos)
      << warned.out;
  EXPECT_NE(dir.Read("MESSAGES.NEW").find("\r\n$$999 "), std::string::npos);

  EXPECT_EQ(Messages({"check", (dir.path() / "missing").string()}).status, 1);
  EXPECT_EQ(Messages({"check"}).status, 2);
  EXPECT_EQ(Messages({"stamp", file.string()}).status, 2);
  dir.Write("BIG.MSG", std::string(70000, 'x'));
  EXPECT_EQ(Messages({"seal", (dir.path() / "BIG.MSG").string()}).status, 3);
  EXPECT_EQ(dir.Read("BIG.MSG").size(), 70000u);  // left as it was
}

}  // namespace
}  // namespace versara::tool
