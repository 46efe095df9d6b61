// A fresh host directory for one test, removed afterwards, with helpers to write files and
// to name it as a DOS path on drive c:.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace versara::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The directory as the store names it with c: mapped to "/": "c:\tmp\...\" (lower case
  // is not applied; the host path is used as it is).
  std::string Dos() const;
  // DOS path of a name inside the directory ("c:\tmp\...\name" with "/" turned to "\").
  std::string Dos(std::string_view relative) const;
  std::filesystem::path Write(std::string_view relative, std::string_view content) const;
  std::filesystem::path WriteBytes(std::string_view relative,
                                   const std::vector<uint8_t>& content) const;
  std::string Read(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace versara::testing
