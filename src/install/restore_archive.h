// Restoring an archive into the home folder HdPath. Every file of the archive is first
// written into a hidden staging folder of the home folder (".restore-" + base) with its
// date; only when the whole archive has been read and every check value matched are the
// files moved to their places, one rename each. A missing or cut volume, a damaged chunk, a
// wrong check value, an unknown kind code, a stored name that would leave the module's
// folder, or a cancel leave every installed file as it was, and say which file failed.
//
// After a restore the module is usable at once: a note set gets its map rebuilt, a version
// its marker file; both get their Bible.Win line (through BibleCtl::Update) and their place
// in the running configuration (module_registration.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/archive_format.h"
#include "install/archive_reader.h"
#include "store/store.h"

namespace versara::install {

inline constexpr int kFatalMarkerFile = 71;

struct RestoreResult {
  bool installed = false;  // every file is in place
  std::optional<StoredKind> kind;
  std::string base;
  int entries = 0;
  std::vector<std::string> files;         // the restored files where they now are
  std::vector<std::string> check_failed;  // entries whose check value differed
  std::string failure;                    // what stopped the restore; empty when nothing did
  bool cancelled = false;
};

class ArchiveRestore {
 public:
  explicit ArchiveRestore(Store& store);

  // The file being restored, for the status field.
  std::function<void(std::string_view name)> file_begun;
  std::function<void(std::string_view volume, int number)> volume_opened;
  // See ArchiveReader::missing_volume.
  std::function<std::string(std::string_view expected)> missing_volume;
  // Checked between files; true stops the restore (nothing is installed).
  std::function<bool()> cancelled;
  // Shown the entry files read while a note map is rebuilt.
  std::function<void(std::string_view text)> map_status;
  // Without the notices that a restore takes time and that a set was made from the hard disk
  // (the installer unpacks many sets behind its own progress); failures are still reported.
  bool quiet = false;

  // Restores the archive whose first volume (".101" or ".801") is given, into HdPath.
  RestoreResult RestoreArchive(std::string_view first_volume);
  // Unpacks the set name + ".101" (or ".801") of `source_folder` into HdPath, every entry to
  // HdPath + its name. False when the set does not exist or the restore failed.
  bool RestoreArchiveSet(std::string_view source_folder, std::string_view name);

 private:
  RestoreResult Restore(std::string_view first_volume, bool flat);
  // Where an entry goes (DOS path under HdPath); empty with `why` when it may not go anywhere.
  std::string Target(const ArchiveEntry& entry, const std::string& base, bool flat,
                     std::string& why) const;
  std::string NumberedFolder(StoredKind kind, int sub, const std::string& base) const;
  bool Install(const std::vector<std::pair<std::string, std::string>>& moves,
               const ArchiveEntry& first, const std::string& base, bool flat,
               RestoreResult& result);
  void Complain(int message, std::string_view extra);

  Store& store_;
};

}  // namespace versara::install
