// versara szdd-expand, run as the built tool.
#include <gtest/gtest.h>

#include "install/szdd_test_fixture.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;
using versara::testing::RunTool;
using versara::testing::TempDir;

TEST(CmdSzddTest, ExpandsAndRefusesWhatIsNotWholeSzdd) {
  TempDir dir;
  // At 70000 bytes the text is longer than a 16-bit count can hold (65535), so the size printed
  // and the bytes written are checked beyond that limit.
  const std::string text(70000, 'v');
  const auto packed =
      install::testing::MsCompress(dir, "program", std::vector<uint8_t>(text.begin(), text.end()));
  if (!packed) GTEST_SKIP() << "mscompress not installed";
  const fs::path out = dir.path() / "out";
  auto run =
      RunTool(VERSARA_TOOL_PATH, {"szdd-expand", (dir.path() / "program_").string(), out.string()});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, out.string() + ": 70000 bytes\n");
  EXPECT_EQ(dir.Read("out"), text);

  // The good output goes first; otherwise the exists check in the loop would find it and prove
  // nothing about the failed runs.
  fs::remove(out);
  // One byte short of the whole packed file, so the signature still matches and the failure has to
  // come from the expansion itself.
  dir.WriteBytes("cut", std::vector<uint8_t>(packed->begin(), packed->end() - 1));
  for (const char* name : {"cut", "program", "missing"}) {
    SCOPED_TRACE(name);
    run = RunTool(VERSARA_TOOL_PATH, {"szdd-expand", (dir.path() / name).string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors.rfind("versara szdd-expand: ", 0), 0u) << run.errors;
    EXPECT_FALSE(fs::exists(out));
  }
  // The argument count is checked before a file is opened, hence 2 for usage and not 1.
  EXPECT_EQ(RunTool(VERSARA_TOOL_PATH, {"szdd-expand", "one"}).status, 2);
}

}  // namespace
}  // namespace versara::tool
