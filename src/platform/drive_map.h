// Drive letters of DOS paths mapped to host directories.
#pragma once

#include <filesystem>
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
  // Earlier sources win for a letter; the variable and the file may also remap c:.
  static DriveMap FromEnvironment();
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
  // The letter whose directory holds the host path, preferring the longest match.
  std::optional<char> LetterOf(const std::filesystem::path& host) const;
  const std::map<char, std::filesystem::path>& entries() const { return drives_; }

 private:
  std::map<char, std::filesystem::path> drives_;  // lower-case letters
};

}  // namespace versara
