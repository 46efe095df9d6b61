// The names of host folders, read once per process and kept for case-insensitive lookups.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace versara {

// One entry of a folder as the kernel lists it.
struct FolderEntry {
  std::string name;
  unsigned char type = 0;  // DT_DIR, DT_REG, DT_LNK, ... or DT_UNKNOWN
};

// The entries of a folder without "." and "..", in the order the kernel gives them. With
// status, the folder's own status, taken before the first entry was read. False when the
// folder cannot be read.
bool ReadFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries,
                       struct stat* status = nullptr);

// A kept listing is trusted as it stands while the folder keeps its identity and change time
// (adding, removing or renaming an entry sets the change time). File times are coarse,
// though: a listing read within settle_time of the folder's last change may miss an entry
// made in the same tick, so such a listing is used as the first guess only: a name found in
// it is checked to be still there, and a name not found reads the folder afresh.
class FolderNames {
 public:
  // The spelling of `name` in `folder` (whose status the caller has just taken): the name
  // itself when the folder holds it, else the first variant in sorted order that differs
  // from it only in letter case; nullopt when none. known_missing: the caller has just
  // found the name itself missing, so it need not be looked for again.
  std::optional<std::string> Find(const std::string& folder, const struct stat& status,
                                  const std::string& name, bool known_missing);

  // How many times a folder was read, for tests of the caching rules.
  int reads() const { return reads_; }
  std::chrono::nanoseconds settle_time = std::chrono::seconds(2);

 private:
  struct Folder {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t changed = 0;             // change time in nanoseconds
    bool trusted = false;            // read settle_time or more after that change
    std::vector<std::string> names;  // sorted
  };
  bool Read(const std::string& folder, Folder& into);

  std::mutex mutex_;
  std::unordered_map<std::string, Folder> folders_;
  int reads_ = 0;
};

}  // namespace versara
