/*
 * Looks for evidence on disk that a configured module exists. Note sets are settled by their map
 * file; other kinds are searched by entry number from 0 to LastNumberOf, testing the folder of
 * each candidate file until one exists.
 */
#include "shell/module_presence.h"

#include <algorithm>

#include "store/store.h"

namespace versara::shell {

namespace {

// The highest entry number of a kind of numbered entries.
int LastNumberOf(int kind) {
  switch (kind) {
    case resource_kind::kGreek:
      return kGreekLast;
    case resource_kind::kHebrew:
      return kHebrewLast;
    case resource_kind::kTopics:
      return kTopicLast;
    case resource_kind::kImage:
      return kPictureLast;
    default:
      // With -1 the search loop does not run at all, so an unlisted kind counts as absent.
      return -1;
  }
}

std::string FolderOf(const std::string& file) {
  const size_t cut = file.rfind('\\');
  return cut == std::string::npos ? std::string() : file.substr(0, cut);
}

}  // namespace

bool ResourceModulePresent(Store& store, int kind, int sub) {
  const Configuration& config = store.config;
  if (config.ResourceDirectory(kind, sub).empty()) return false;
  ResourceStore& resources = store.resources;
  if (kind == resource_kind::kNotes) {
    const std::string map = resources.NoteMapPath(sub);
    return !map.empty() && store.io.FileExists(map);
  }
  const ResourceKind& k = config.resource_kinds[size_t(kind)];
  // At least 1, as the value is a divisor below.
  const int per_folder = std::max(1, config.resource_dirs[size_t(k.base + sub)].largest_file);
  // One valid entry of each folder's block of numbers names that folder.
  for (int n = 0; n <= LastNumberOf(kind);) {
    if (!resources.ResourceValid(kind, sub, n)) {
      ++n;
      continue;
    }
    for (const std::string& file : resources.ResourceFileCandidates(kind, sub, n)) {
      const std::string folder = FolderOf(file);
      if (!folder.empty() && store.host.IsDirectory(folder)) return true;
    }
    // Jumps to the next folder's first number: with 100 per folder, 37 leads to 100.
    n = (n / per_folder + 1) * per_folder;
  }
  return false;
}

}  // namespace versara::shell
