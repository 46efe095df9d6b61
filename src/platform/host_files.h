// The file system as the store sees it: DOS paths ("c:\bible\kjv\text.dat") resolved through
// the drive map to host paths, every component matched without regard to letter case.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_map.h"
#include "platform/folder_names.h"

namespace versara {

// File attribute bits, numbered as DOS numbers them.
namespace attr {
inline constexpr unsigned kReadOnly = 0x01;
inline constexpr unsigned kHidden = 0x02;
inline constexpr unsigned kSystem = 0x04;
inline constexpr unsigned kDirectory = 0x10;
inline constexpr unsigned kArchive = 0x20;
inline constexpr unsigned kAnyFile = 0x3F;
}  // namespace attr

class HostFiles {
 public:
  explicit HostFiles(DriveMap drives = DriveMap());

  const DriveMap& drives() const { return drives_; }
  DriveMap& drives() { return drives_; }

  // The host path of a DOS path. Each existing component is matched case-insensitively (an
  // exact match wins, else the first case variant in sorted order); the components from the
  // first missing one on keep their spelling. "." and ".." apply, never above the drive's
  // root. A path without a drive letter is taken relative to the current directory. A path
  // on an unmapped drive, an empty path or one holding a NUL byte yields nullopt.
  std::optional<std::filesystem::path> ToHost(std::string_view dos) const;
  // ToHost, and in *status what the host path names, symbolic links followed; false in
  // *found when nothing is there. Costs one status call for a path that exists as spelled.
  std::optional<std::filesystem::path> Locate(std::string_view dos, struct stat& status,
                                              bool& found) const;
  // The DOS form of a host path: drive letter, backslashes, lower case; a trailing backslash
  // when it names an existing directory. Empty when no drive holds the path.
  std::string ToDos(const std::filesystem::path& host) const;

  // Whether the file or folder `dos`, with every symbolic link on its way followed, lies in
  // the folder `root` with its links followed alike (root itself counts as inside). A name
  // that does not exist yet is judged by the part of its path that does. False when either
  // cannot be resolved.
  bool ResolvesWithin(std::string_view dos, std::string_view root) const;

  bool Exists(std::string_view dos) const;
  bool IsDirectory(std::string_view dos) const;
  bool IsFile(std::string_view dos) const;          // exists and is no directory
  int64_t FileSize(std::string_view dos) const;     // -1 when missing or not a file
  unsigned Attributes(std::string_view dos) const;  // 0 when missing
  // Modification time as seconds since 1970; nullopt when missing.
  std::optional<int64_t> FileTime(std::string_view dos) const;
  bool SetFileTime(std::string_view dos, int64_t seconds) const;
  int64_t FreeSpace(std::string_view dos) const;     // bytes free on the volume, -1 unknown
  bool MakeDirectories(std::string_view dos) const;  // all missing levels; true if it exists
  bool Remove(std::string_view dos) const;           // one file
  bool Rename(std::string_view from, std::string_view to) const;  // fails if `to` exists

  // Names (lower case, no directory) in the pattern's directory that match its last
  // component with "?" and "*" (case-insensitively); names beginning with "." are skipped.
  // `attributes` selects: directories are listed only when it has attr::kDirectory.
  std::vector<std::string> List(std::string_view dos_pattern, unsigned attributes) const;

  // The current directory in DOS form (with trailing backslash), and changing it. With
  // change_process_directory the process's working folder follows (the program's file
  // dialogs and helpers start there); without it only the DOS paths of this object are
  // resolved against the new directory, and host paths keep meaning what they meant to the
  // user who started the process (the command-line tool's file arguments).
  std::string CurrentDirectory() const;
  bool SetCurrentDirectory(std::string_view dos);
  bool change_process_directory = true;

  // Folders that stand in for the Windows and system directories: the settings
  // VERSARA_WINDOWS_DIR and VERSARA_SYSTEM_DIR, else ~/.config/versara/windows and
  // ~/.config/versara/windows/system. DOS form; empty when no drive holds them.
  std::string WindowsDirectory() const;
  std::string SystemDirectory() const;

  // The names of the folders read while matching letter case, shared by copies.
  FolderNames& folder_names() const { return *folders_; }

  // Splits a DOS pattern match ("?" one character, "*" any run), case-insensitive.
  static bool WildcardMatch(std::string_view pattern, std::string_view name);

  // The user's home folder: $HOME, else the password database; empty when neither knows.
  static std::filesystem::path HomeFolder();

 private:
  struct DosPath {
    std::string root;                     // host directory the components start from
    std::vector<std::string> components;  // after "." and ".." were applied
  };
  std::optional<DosPath> Split(std::string_view dos) const;
  // ToDos without the trailing backslash of a folder; *normal gets the normal host path.
  std::string DosName(const std::filesystem::path& host, std::filesystem::path& normal) const;
  // The host directory and the name pattern of a listing pattern.
  std::optional<std::filesystem::path> PatternDirectory(std::string_view dos_pattern,
                                                        std::string* name_pattern) const;

  // The host path as a string; *status and *found as Locate gives them when status is set.
  std::optional<std::string> Resolve(std::string_view dos, struct stat* status, bool* found) const;

  DriveMap drives_;
  std::filesystem::path current_;
  std::shared_ptr<FolderNames> folders_ = std::make_shared<FolderNames>();
};

}  // namespace versara
