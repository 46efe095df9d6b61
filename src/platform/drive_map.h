// Drive letters of DOS paths mapped to host directories.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versara {

class DriveMap {
 public:
  // Only c: mapped to the host root.
  DriveMap();

  // The map a running program uses: c: = "/", then the letters of the environment variable
  // VERSARA_DRIVES ("d=/media/cdrom;e=/srv/bible"), then those of the file ~/.versara-drives
  // (one "letter=directory" per line, "#" comments), then mounted media (removable mounts
  // under /media, /run/media and /mnt, sorted by mount point) on the free letters from d: on.
  // Earlier sources win for a letter; the variable and the file may also remap c:. The file
  // is read when the first letter the variable does not set is looked up, the mount table
  // only when a letter beyond those of the variable, the file and c: is, or a folder below
  // the media mount points is; the map is the same as if both had been read at once.
  static DriveMap FromEnvironment();
  // FromEnvironment with the readers of the file and of the mount table given.
  static DriveMap FromReaders(std::string_view environment, std::function<std::string()> file,
                              std::function<std::string()> mounts);
  // FromEnvironment over given texts: the variable's value, the file's content and a mount
  // table in the form of /proc/mounts. A letter set by the variable or the file may also
  // replace the default c:.
  static DriveMap FromSources(std::string_view environment, std::string_view file,
                              std::string_view mounts);
  // The removable-media mount points of a mount table, sorted and without duplicates.
  static std::vector<std::filesystem::path> MediaMounts(std::string_view mount_table);

  // Parses "x=/dir" entries separated by ";" or new lines; bad entries are skipped.
  void AddEntries(std::string_view text);
  // The directory must be absolute ("~/" stands for the home folder in entries); other
  // values are ignored.
  void Set(char letter, std::filesystem::path directory);
  void Remove(char letter);
  std::optional<std::filesystem::path> Directory(char letter) const;
  // The same without a copy; null when the letter is not mapped. Valid until the map changes.
  const std::filesystem::path* Find(char letter) const;
  // The letter whose directory holds the host path, preferring the longest match (the first
  // letter of equal ones).
  std::optional<char> LetterOf(const std::filesystem::path& host) const;
  const std::map<char, std::filesystem::path>& entries() const;

 private:
  // Reads the sources still to be read: the file, and with mounts the mount table.
  void Complete(bool mounts) const;
  void AddMounts(std::string_view mount_table) const;

  mutable std::map<char, std::filesystem::path> drives_;  // lower-case letters
  mutable std::function<std::string()> file_;             // set while the file is still to be read
  mutable std::function<std::string()> mounts_;  // set while the mount table is still unread
};

}  // namespace versara
