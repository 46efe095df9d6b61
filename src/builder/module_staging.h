// Where Build Module writes the new module: a staging folder of its own beside the
// destination, so that the destination keeps its old module, whole and readable, until the
// whole build has succeeded; the new files then go into place one rename each.
//
// - The staging folder is the destination's parent + "~" + the first letters of the
//   destination's name ("c:\bible\kjv\" builds in "c:\bible\~kjv\"): on the same file
//   system, and no longer than the destination, so that it fits the 64 characters of a
//   builder folder.
// - A build holds the staging folder's FileLock (".~kjv.lock" beside it) from start to end,
//   so two builds into one destination run one after the other.
// - The staging folder holds a marker ".building" from its creation. A build that fails,
//   is cancelled or ends in a fatal error removes the folder; the next build removes the
//   folder that a killed one left.
// - Commit flushes every new file to the disk, then writes the plan of the moves (".ready":
//   every file of the staging folder renamed over the destination's file of that name,
//   matched without regard to case, and the module files the build did not make deleted
//   from the destination), then carries it out, version.dat last, and removes the folder.
//   A build killed in those few renames leaves the plan behind: the next build (or any
//   staging of that destination) carries out the rest of it before it starts, so the
//   destination ends up with the whole new module.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "platform/host_files.h"

namespace versara {

class ModuleStaging {
 public:
  // destination: a DOS folder with its trailing backslash.
  ModuleStaging(const HostFiles& host, std::string destination);
  // Removes the staging folder unless the build was committed (or its plan written).
  ~ModuleStaging();
  ModuleStaging(const ModuleStaging&) = delete;
  ModuleStaging& operator=(const ModuleStaging&) = delete;

  // The staging folder of a destination, as a DOS folder with its trailing backslash.
  static std::string FolderFor(std::string_view destination);

  // Takes the lock, completes or removes what an earlier build left, and creates the empty
  // staging folder. False with a log line in `message`.
  bool Open(std::string& message);
  // The staging folder (DOS form, trailing backslash).
  const std::string& folder() const { return folder_; }
  // Puts the built module in place. False with a log line in `message`: before the plan is
  // written the destination is untouched; after it, the next build completes it.
  bool Commit(std::string& message);

 private:
  bool Recover(std::string& message);
  void Discard();

  const HostFiles& host_;
  std::string destination_;  // DOS
  std::string folder_;       // DOS
  std::filesystem::path destination_host_;
  std::filesystem::path folder_host_;
  std::optional<FileLock> lock_;
  bool created_ = false;
  bool planned_ = false;
};

}  // namespace versara
