/*
 * Makes a freshly restored note set or version known to the program, on disk and in memory. It
 * first prepares what the module needs beside its own files (a rebuilt note map or a marker file),
 * then adds a line to Bible.Win unless one there already covers it, and last enters the folder in
 * the running Configuration. Kinds for which ConfigurationLine gives an empty string stop before
 * the second step.
 */
#include "install/module_registration.h"

#include "install/restore_archive.h"
#include "store/config/note_set_directory.h"
#include "store/config/startup.h"
#include "store/core/text.h"

namespace versara::install {

namespace {

// Whether some line of Bible.Win already names the folder (as its path, up to a "|" or
// the closing quote).
bool NamesFolder(const std::vector<std::string>& lines, const std::string& folder) {
  const std::string wanted = text::Lower(folder);
  for (const std::string& line : lines) {
    const std::string lower = text::Lower(line);
    const size_t at = lower.find(wanted);
    if (at == std::string::npos) continue;
    // The folder name must end here: a search for c:\hd\study does not accept a line with
    // c:\hd\study2, because '2' follows the match.
    const size_t end = at + wanted.size();
    if (end == lower.size() || lower[end] == '"' || lower[end] == '|' || lower[end] == '\\')
      return true;
  }
  return false;
}

void AddVersionDirectory(Configuration& config, const std::string& folder,
                         const std::string& name) {
  // Lower case with a closing backslash is the form the list is compared and stored in, so a plain
  // == finds a folder that is already there.
  const std::string directory = text::Lower(text::WithBackslash(folder));
  for (int i = 0; i <= config.last_directory; ++i)
    if (config.directory_list[size_t(i)] == directory) return;
  if (config.last_directory + 1 >= kMaxDirectories) return;
  const int slot = ++config.last_directory;
  config.directory_list[size_t(slot)] = directory;
  config.name_lists[0][size_t(slot)] = name;
  // The slot may hold names from an earlier use, so the other two lists are emptied for it.
  for (int k = 1; k < 3; ++k) config.name_lists[size_t(k)][size_t(slot)].clear();
  if (config.FindVersionName(name) < 0 && int(config.version_names.size()) < kMaxVersionNames)
    config.version_names.push_back({name, slot, 1});
}

}  // namespace

std::string ConfigurationLine(StoredKind kind, const std::string& folder, const std::string& base) {
  if (kind == StoredKind::kNotes) return "2n=\"" + folder + "\"";
  if (kind == StoredKind::kNamedFiles)
    return "2d=\"" + folder + "|" + text::Upper(text::Cut(base, kMaxVersionName)) + "\"";
  return "";
}

void RegisterRestoredModule(Store& store, StoredKind kind, int sub, const std::string& base,
                            const std::function<void(std::string_view)>& status) {
  const std::string& hd = store.config.hd_path;
  const std::string folder = hd + base;
  if (kind == StoredKind::kNotes) {
    store.note_sets.RebuildNoteMap(
        base, sub, status ? status : [](std::string_view) {}, hd);
    store.resources.ForgetNoteMaps();
  }
  if (kind == StoredKind::kNamedFiles) {
    IoFile* marker = nullptr;
    store.io.IoFatal(kFatalMarkerFile,
                     store.io.VBOpen(hd + "_" + base + ".bat", io_kind::kBinaryCreate, marker));
    store.io.VBClose(marker);
  }
  const std::string line = ConfigurationLine(kind, folder, base);
  // Past this point the kind is kNotes or kNamedFiles, so the final else can only mean a version.
  if (line.empty()) return;
  // The change is made to Bible.Win as it is now, under its lock.
  // A line that names the folder, or another line of the same key (which InsertLine would
  // replace: the user's configuration of that name is kept), leaves the file as it is.
  const std::string key = BibleCtl::LineKey(line);
  store.bible_ctl.Update(hd, [&](BibleCtl& ctl) {
    if (NamesFolder(ctl.lines, folder)) return false;
    for (const std::string& existing : ctl.lines)
      if (!key.empty() && BibleCtl::LineKey(existing) == key) return false;
    ctl.InsertLine(line);
    return true;
  });
  if (kind == StoredKind::kNotes) {
    // Runs whether or not the callback above added a line; a negative result means there is no
    // slot to set up.
    const int set = AddNoteSetDirectory(store.config, store.io, folder);
    if (set >= 0) {
      ResourceSlot& slot =
          store.config
              .resource_dirs[size_t(store.config.resource_kinds[resource_kind::kNotes].base + set)];
      // A radix of zero or less leaves the slot's files_per_subdirectory unchanged.
      const int radix = Startup::ReadNoteSetRadix(store.io, folder);
      if (radix > 0) slot.files_per_subdirectory = radix;
    }
  } else {
    AddVersionDirectory(store.config, folder, text::Upper(text::Cut(base, kMaxVersionName)));
  }
}

}  // namespace versara::install
