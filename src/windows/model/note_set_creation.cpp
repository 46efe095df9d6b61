/*
 * Makes a note set in steps that can be taken back. Make cleans the name, takes the lock on the
 * home folder's Bible.Win, refuses a name in use, then creates the entry folders, writes the map
 * and registers the set. Until registration succeeds, each early return lets MadeFolders remove
 * the folders it recorded. The running configuration is changed last, when there is nothing left
 * to undo.
 */
#include "windows/model/note_set_creation.h"

#include <optional>
#include <system_error>
#include <vector>

#include "store/config/note_set_directory.h"
#include "store/core/text.h"
#include "store/resources/note_maps.h"

namespace versara {

namespace {

// The entry folders made by this run, removed again unless the set is complete.
class MadeFolders {
 public:
  explicit MadeFolders(HostFiles& host) : host_(host) {}
  ~MadeFolders() {
    if (keep_) return;
    for (const std::filesystem::path& folder : made_) {
      std::error_code ignored;
      std::filesystem::remove(folder, ignored);  // only while it is still empty
    }
  }
  // Creates one folder; false when it cannot be created.
  bool Make(IoLib& io, const std::string& folder) {
    const std::optional<std::filesystem::path> host = host_.ToHost(folder);
    // Looked up before MakeDirectory, since afterwards a folder that was already there could not
    // be told from a new one and would be removed on failure.
    const bool existed = host && std::filesystem::exists(*host);
    if (!io.MakeDirectory(folder)) return false;
    if (host && !existed) made_.push_back(*host);
    return true;
  }
  void Keep() { keep_ = true; }

 private:
  HostFiles& host_;
  std::vector<std::filesystem::path> made_;
  bool keep_ = false;
};

}  // namespace

bool NoteSetMaker::NameInUse(const std::string& name) const {
  Store& store = services_.store;
  const std::string& home = store.config.hd_path;
  auto exists = [&](const std::string& path) {
    const std::optional<std::filesystem::path> host = store.host.ToHost(path);
    std::error_code ignored;
    return host && std::filesystem::exists(*host, ignored);
  };
  if (exists(home + name + ".map")) return true;
  // Two sets whose names share the first six characters would share their entry folders.
  const std::string prefix = NoteSets::NoteSetPrefix(name);
  // Typing "commentr" gives the prefix "commen", so an existing "commen00" made for "commentary"
  // refuses it.
  for (std::string_view suffix : kNoteFolderSuffixes)
    if (exists(home + prefix + std::string(suffix))) return true;
  const ModuleList& sets = services_.settings.modules.of(ContentType::kNote);
  for (const std::string& set : sets.names)
    if (text::IEquals(text::Trim(set), name)) return true;
  return false;
}

NoteSetCreation NoteSetMaker::Make(std::string_view typed, int code) {
  Store& store = services_.store;
  NoteSetCreation made;
  made.name = NoteSets::CleanNoteSetName(typed);
  if (made.name.empty()) return made;
  const std::string& home = store.config.hd_path;
  // Held until return, so the name check and the steps after it run under one lock. `folders` is
  // declared later and therefore destroyed first: its cleanup also happens before the lock is
  // released.
  const FileLock lock = store.bible_ctl.Lock(home);
  if (NameInUse(made.name)) {
    made.outcome = NoteSetOutcome::kNameInUse;
    return made;
  }

  MadeFolders folders(store.host);
  const std::string prefix = NoteSets::NoteSetPrefix(made.name);
  for (std::string_view suffix : kNoteFolderSuffixes) {
    const std::string folder = home + prefix + std::string(suffix);
    if (!folders.Make(store.io, folder)) {
      made.outcome = NoteSetOutcome::kNoFolder;
      made.detail = folder;
      return made;
    }
  }

  const std::string map = home + made.name + ".map";
  std::string bytes(kNoteMapBytes, '\0');
  // The radix code follows the zeroed map, low byte first: code 37 adds the bytes 37 and 0, code
  // 300 adds 44 and 1.
  bytes.push_back(char(code & 0xFF));
  bytes.push_back(char((code >> 8) & 0xFF));
  const std::optional<std::filesystem::path> host_map = store.host.ToHost(map);
  if (!host_map || !write_file(*host_map, bytes).ok()) {
    made.outcome = NoteSetOutcome::kNoMap;
    made.detail = map;
    return made;
  }

  // With the map in place the store's CreateNoteSet only adds the set's line to Bible.Win.
  const int registered = store.note_sets.CreateNoteSet(made.name, code, true);
  // Either code means the set is registered. On any other the map is removed here, and the folders
  // go when `folders` is destroyed.
  if (registered != create_note_set::kCreated && registered != create_note_set::kExists) {
    std::error_code ignored;
    std::filesystem::remove(*host_map, ignored);
    made.outcome = NoteSetOutcome::kNotRegistered;
    made.detail = home + "Bible.Win";
    return made;
  }
  folders.Keep();
  made.outcome = NoteSetOutcome::kMade;

  ModelSettings& settings = services_.settings;
  made.set = AddNoteSetDirectory(store.config, store.io, home + made.name);
  // A negative number leaves the outcome at kMade: the set exists on disk and is registered, but
  // is not offered in this run. The module lists are refilled before the selection puts the new
  // set in front.
  if (made.set >= 0) {
    settings.modules.Fill(store.config, store.versions);
    settings.NoteSetSelection.MoveToFront(made.set);
  }
  return made;
}

}  // namespace versara
