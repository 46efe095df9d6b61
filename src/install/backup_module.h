// BackupModule: the files of one installed module (a lexicon, topic set, picture set, note
// set or Bible version) within a typed range, into an archive in a destination folder.
// The module's files are found where the running configuration says its folders are; hidden
// files (names beginning with ".": locks, temporary files, imports in progress) are never
// archived. A destination inside the module's own folders is refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install/archive_format.h"
#include "store/store.h"

namespace versara::install {

struct BackupRequest {
  ModuleKind kind = ModuleKind::kNotes;
  int index = 0;      // the module's place in BackupChoices (lexicons: Greek first)
  std::string range;  // typed range; empty for the whole module
  bool compress = true;
  std::string destination;  // DOS folder
};

struct BackupResult {
  bool written = false;  // an archive was made (its last volume renamed)
  std::vector<std::string> volumes;
  int files = 0;
  bool cancelled = false;
  std::string failure;  // why no archive, or why it is incomplete
};

// The modules the backup offers for a kind, in their configured order: for lexicons the
// two Greek then the two Hebrew folders; for versions the names of the version folders.
std::vector<std::string> BackupChoices(const Store& store, ModuleKind kind);

class ModuleBackup {
 public:
  explicit ModuleBackup(Store& store);

  // The number of files the backup will archive, once it knows them.
  std::function<void(int files)> files_planned;
  std::function<void(std::string_view name)> file_begun;
  std::function<void(std::string_view volume)> volume_begun;
  // Checked between files: true stops the walk; the archive is finished normally.
  std::function<bool()> cancelled;
  // The free-space prompt; null for the message box 511/513.
  std::function<bool()> ask_for_space;
  std::function<int64_t(std::string_view folder)> free_space;

  BackupResult BackupModule(const BackupRequest& request);

 private:
  struct Plan;
  bool PlanNumbered(const BackupRequest& request, Plan& plan, BackupResult& result);
  bool PlanVersion(const BackupRequest& request, Plan& plan, BackupResult& result);
  bool ParseBounds(const BackupRequest& request, Plan& plan, BackupResult& result);
  void Refuse(BackupResult& result, int message, std::string_view extra, std::string why);

  Store& store_;
};

}  // namespace versara::install
