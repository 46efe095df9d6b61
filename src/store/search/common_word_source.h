// The verse bitmaps of the common words of the selected version, for the search engine:
// taken from the file beside the module, else from the user's cache, else made once from
// the module's text and kept in the cache for the next process. Files that do not match the
// module's files are passed over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/search/common_word_bitmaps.h"
#include "store/search/common_word_files.h"

namespace versara {

class CommonWordSource {
 public:
  // The bitmaps of the version selected in `versions`, whose module lies in the DOS folder
  // `dos_folder`; nullptr when the module files cannot be looked at.
  const CommonWordBitmaps* For(std::string_view dos_folder, VersionRegistry& versions,
                               References& refs, ModuleReader& reader, VerseDecoder& decoder);

  // The cache folder (VersaraCacheFolder() until set); empty: nothing is cached on disk.
  void set_cache_folder(std::filesystem::path folder) {
    cache_folder_ = std::move(folder);
    cache_folder_set_ = true;
    loaded_.reset();
  }

 private:
  // The module files of folder_, found once for the folder; stamped at every search.
  std::optional<ModuleStamps> Stamps(const HostFiles& host, const std::string& folder);

  std::filesystem::path cache_folder_;
  std::string found_folder_;
  ModuleFilePaths files_;
  bool cache_folder_set_ = false;
  // The bitmaps last given, with what they were given for.
  std::string folder_;
  ModuleStamps stamps_;
  int verses_ = -1;
  std::optional<CommonWordBitmaps> loaded_;
};

}  // namespace versara
