/*
 * Gives the bitmaps for a module folder from the nearest place that has them: memory, the file
 * beside the module, the cache file, and last the module's text. Each call stamps the module files
 * first, and the stamps, the folder and the verse count together decide whether the bitmaps in
 * memory still hold. The pointer returned leads into this object, so it must not be used after a
 * later call that loads other bitmaps or after the cache folder is set.
 */
#include "store/search/common_word_source.h"

#include <algorithm>
#include <system_error>

#include "platform/host_files.h"
#include "store/core/text.h"
#include "store/core/verse_limits.h"
#include "store/refs/references.h"
#include "store/search/common_word_files.h"
#include "store/versions/version_registry.h"

namespace versara {

namespace fs = std::filesystem;

const CommonWordBitmaps* CommonWordSource::For(std::string_view dos_folder,
                                               VersionRegistry& versions, References& refs,
                                               ModuleReader& reader, VerseDecoder& decoder) {
  const std::string folder = text::WithBackslash(dos_folder);
  const HostFiles& host = versions.io().host();
  const std::optional<ModuleStamps> stamps = Stamps(host, folder);
  if (!stamps) return nullptr;
  const int verses = std::clamp(refs.NumberOfVerses(), 0, kMaxVersionVerses);
  if (loaded_ && folder_ == folder && stamps_ == *stamps && verses_ == verses) return &*loaded_;
  // Dropped before the key fields change, so that the early return below cannot leave old bitmaps
  // standing under a new key.
  loaded_.reset();
  const std::optional<fs::path> module = host.ToHost(folder);
  if (!module) return nullptr;
  folder_ = folder;
  stamps_ = *stamps;
  verses_ = verses;

  if (const std::optional<fs::path> beside = host.ToHost(folder_ + kCommonWordsFile)) {
    loaded_ = ReadCommonWordFile(*beside, stamps_, "", verses);
    if (loaded_) return &*loaded_;
  }
  const fs::path cache = cache_folder_set_ ? cache_folder_ : VersaraCacheFolder();
  std::error_code error;
  // Normalized, so that a path with "." or ".." in it leads to the same cache file as the plain
  // one. Symbolic links are not resolved.
  const std::string absolute = fs::absolute(*module, error).lexically_normal().string();
  const fs::path file = cache.empty() ? fs::path() : CommonWordCacheFile(cache, absolute);
  if (!file.empty()) {
    loaded_ = ReadCommonWordFile(file, stamps_, absolute, verses);
    if (loaded_) return &*loaded_;
  }
  // The stamps were taken before the text is read: if a module file is replaced meanwhile, the
  // next call finds other stamps and does not use this result.
  loaded_ = ComputeCommonWordBitmaps(versions, refs, reader, decoder);
  // Kept for the next process; a cache that cannot be written costs only the time.
  if (!file.empty()) WriteCommonWordFile(file, *loaded_, stamps_, absolute);
  return &*loaded_;
}

std::optional<ModuleStamps> CommonWordSource::Stamps(const HostFiles& host,
                                                     const std::string& folder) {
  if (found_folder_ == folder)
    if (std::optional<ModuleStamps> stamps = StampFiles(files_)) return stamps;
  // A new folder, or its files were replaced (perhaps by ones spelled otherwise).
  found_folder_.clear();
  // found_folder_ is empty during the look-up and set only after it succeeds, so files_ is not
  // taken for a folder whose files were not found.
  const std::optional<ModuleFilePaths> files = FindModuleFiles(host, folder);
  if (!files) return std::nullopt;
  files_ = *files;
  found_folder_ = folder;
  return StampFiles(files_);
}

}  // namespace versara
