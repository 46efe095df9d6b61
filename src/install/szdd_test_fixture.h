// Test support: SZDD files made by the system's mscompress, for comparing our expander with
// the tool that defines the form. Tests skip themselves when the tool is missing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::install::testing {

inline std::optional<std::filesystem::path> FindTool(const char* name) {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    const std::filesystem::path p = std::filesystem::path(dir) / name;
    if (std::filesystem::exists(p)) return p;
  }
  return std::nullopt;
}

// mscompress of `content` written as `name` in dir; the compressed bytes, or nullopt when
// the tool is missing or failed.
inline std::optional<std::vector<uint8_t>> MsCompress(const versara::testing::TempDir& dir,
                                                      const std::string& name,
                                                      const std::vector<uint8_t>& content) {
  const auto tool = FindTool("mscompress");
  if (!tool) return std::nullopt;
  const std::filesystem::path file = dir.WriteBytes(name, content);
  if (versara::testing::RunTool(*tool, {file.string()}).status != 0) return std::nullopt;
  const std::string packed = dir.Read(name + "_");
  return std::vector<uint8_t>(packed.begin(), packed.end());
}

}  // namespace versara::install::testing
