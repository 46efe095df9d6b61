// Where the verse bitmaps of the common words of a module are kept: beside the module (the
// module builder writes them there) or, for a module built elsewhere, in the user's cache
// folder, in a file of that module's own. Both are checked against the module files before
// they are used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file_writer.h"
#include "platform/host_files.h"
#include "store/search/common_word_bitmaps.h"

namespace versara {

// The file beside the module files; the rest of the system does not look at it.
inline constexpr const char* kCommonWordsFile = "CmnWords.Dat";

// The host paths of the stamped module files of a folder (a DOS path ending in a
// backslash), and their sizes and dates; nullopt when one of them is missing.
using ModuleFilePaths = std::array<std::filesystem::path, kStampedFiles>;
std::optional<ModuleFilePaths> FindModuleFiles(const HostFiles& host, std::string_view folder);
std::optional<ModuleStamps> StampFiles(const ModuleFilePaths& files);
std::optional<ModuleStamps> StampModule(const HostFiles& host, std::string_view folder);

// $XDG_CACHE_HOME/versara (an absolute XDG_CACHE_HOME only), else ~/.cache/versara; empty
// when neither can be had.
std::filesystem::path VersaraCacheFolder();
// The cache file of the module in the host folder `module_folder`: its name is made from the
// folder's absolute path, which the file also holds and is checked against.
std::filesystem::path CommonWordCacheFile(const std::filesystem::path& cache_folder,
                                          const std::string& module_folder);

std::optional<CommonWordBitmaps> ReadCommonWordFile(const std::filesystem::path& file,
                                                    const ModuleStamps& stamps,
                                                    std::string_view folder, int verses);
// Written in one step (AtomicFileWriter); the cache folder is made when it is missing.
FileStatus WriteCommonWordFile(const std::filesystem::path& file, const CommonWordBitmaps& bitmaps,
                               const ModuleStamps& stamps, std::string_view folder);

}  // namespace versara
