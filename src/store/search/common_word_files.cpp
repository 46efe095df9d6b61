/*
 * Finds the files a module's bitmaps are checked against, takes their sizes and modification times
 * as stamps, and reads or writes the bitmap file made for those stamps. Paths are found first and
 * stamped second, so a caller can keep the paths and stamp them again without another look-up. The
 * stamps and folder text given when a bitmap file is written must be given again when it is read.
 * A missing module file or a bitmap file that cannot be opened gives nullopt.
 */
#include "store/search/common_word_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace versara {

namespace fs = std::filesystem;

namespace {

// Symbolic links are followed, and what they lead to must be a regular file.
std::optional<FileStamp> Stamp(const fs::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Seconds and nanoseconds make one count, 2 s and 5 ns giving 2000000005, so two writes within
  // the same second can still be told apart.
  return FileStamp{int64_t(st.st_size),
                   int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec)};
}

// The value becomes part of a file name and must come out the same in every process, which
// std::hash does not promise.
uint64_t PathHash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

}  // namespace

std::optional<ModuleFilePaths> FindModuleFiles(const HostFiles& host, std::string_view folder) {
  ModuleFilePaths files;
  for (size_t i = 0; i < kStampedFiles; ++i) {
    std::optional<fs::path> file = host.ToHost(std::string(folder) + kStampedFileNames[i]);
    if (!file) return std::nullopt;
    files[i] = std::move(*file);
  }
  return files;
}

std::optional<ModuleStamps> StampFiles(const ModuleFilePaths& files) {
  ModuleStamps stamps;
  for (size_t i = 0; i < kStampedFiles; ++i) {
    const std::optional<FileStamp> s = Stamp(files[i]);
    if (!s) return std::nullopt;
    stamps[i] = *s;
  }
  return stamps;
}

std::optional<ModuleStamps> StampModule(const HostFiles& host, std::string_view folder) {
  const std::optional<ModuleFilePaths> files = FindModuleFiles(host, folder);
  return files ? StampFiles(*files) : std::nullopt;
}

fs::path VersaraCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // An empty variable counts as unset, here and for HOME.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "versara";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".cache" / "versara";
  return {};
}

fs::path CommonWordCacheFile(const fs::path& cache_folder, const std::string& module_folder) {
  char name[48];
  // 13 characters, 16 hex digits and the 4 of the ending make 33, or 34 with the closing zero,
  // within the buffer's 48.
  std::snprintf(name, sizeof name, "common-words-%016llx.dat",
                static_cast<unsigned long long>(PathHash(module_folder)));
  return cache_folder / name;
}

std::optional<CommonWordBitmaps> ReadCommonWordFile(const fs::path& file,
                                                    const ModuleStamps& stamps,
                                                    std::string_view folder, int verses) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return ParseCommonWordBitmaps(bytes, stamps, folder, verses);
}

FileStatus WriteCommonWordFile(const fs::path& file, const CommonWordBitmaps& bitmaps,
                               const ModuleStamps& stamps, std::string_view folder) {
  std::error_code error;
  // With an error code a failure does not throw. The code is not looked at: the caller learns of
  // trouble from the status of the write.
  fs::create_directories(file.parent_path(), error);
  return WriteFileReplacing(file, SerializeCommonWordBitmaps(bitmaps, stamps, folder));
}

}  // namespace versara
