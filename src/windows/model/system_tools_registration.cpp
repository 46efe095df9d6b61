/*
 * Makes a freshly built module folder usable without a restart. RegisterBuiltVersion normalises
 * the path, then takes one of two routes: a folder that already has a slot only gets its open
 * files closed, while a new one is offered to Bible.Win and then given the next slot in memory.
 * The checks for a free slot and a usable name come before any change, so a refused folder returns
 * directory -1 and alters nothing.
 */
#include "windows/model/system_tools_registration.h"

#include "store/core/text.h"

namespace versara {

namespace {

constexpr size_t kNameLength = 8;

std::string FolderName(std::string_view folder) {
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  const size_t cut = folder.find_last_of("\\:");
  if (cut != std::string_view::npos) folder.remove_prefix(cut + 1);
  return text::Upper(text::Cut(folder, kNameLength));
}

// The comparison is exact, so the path must come in lower case with its trailing backslash, the
// form in which new slots are stored. last_directory is itself a used index, hence the inclusive
// bound.
int ConfiguredSlot(const Configuration& config, const std::string& directory) {
  for (int i = 0; i <= config.last_directory; ++i)
    if (config.directory_list[size_t(i)] == directory) return i;
  return -1;
}

}  // namespace

BuiltVersion RegisterBuiltVersion(Store& store, std::string_view destination) {
  Configuration& config = store.config;
  const std::string directory = text::Lower(text::WithBackslash(destination));
  BuiltVersion built;
  built.directory = ConfiguredSlot(config, directory);
  if (built.directory >= 0) {
    built.name = config.name_lists[0][size_t(built.directory)];
    VersionRegistry& versions = store.versions;
    if (versions.is_open(built.directory)) {
      // Noted before the close so that a different selected version can be selected again
      // afterwards.
      const int selected = versions.selected();
      versions.CloseVersion(built.directory);
      // The next SetVOpt of this version opens the new files.
      if (selected != built.directory) versions.SelectVersion(selected);
    }
    return built;
  }
  if (config.last_directory + 1 >= kMaxDirectories) return built;
  built.name = FolderName(directory);
  if (built.name.empty()) return built;

  const std::string folder = directory.substr(0, directory.size() - 1);
  const std::string line = "2d=\"" + folder + "|" + built.name + "\"";
  const std::string key = BibleCtl::LineKey(line);
  // Bible.Win as it is now, under its lock; a line of the same name is the user's and stays.
  store.bible_ctl.Update(config.hd_path, [&](BibleCtl& ctl) {
    for (const std::string& existing : ctl.lines)
      if (BibleCtl::LineKey(existing) == key) return false;
    ctl.InsertLine(line);
    return true;
  });

  built.directory = ++config.last_directory;
  built.added = true;
  config.directory_list[size_t(built.directory)] = directory;
  config.name_lists[0][size_t(built.directory)] = built.name;
  for (size_t k = 1; k < 3; ++k) config.name_lists[k][size_t(built.directory)].clear();
  // A name already listed, or a full list, adds no entry here, but the new slot remains.
  if (config.FindVersionName(built.name) < 0 && int(config.version_names.size()) < kMaxVersionNames)
    config.version_names.push_back({built.name, built.directory, 1});
  return built;
}

}  // namespace versara
