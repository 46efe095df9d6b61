// Drive letters of DOS paths mapped to host directories.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace versara {

class DriveMap {
 public:
  // Only c: mapped to the host root.
  DriveMap();

  // The map a running program uses: c: = "/", then the letters of the environment variable
  // VERSARA_DRIVES ("d=/media/cdrom;e=/srv/bible"), then those of the file ~/.versara-drives
  // (one "letter=directory" per line, "#" comments), then mounted media (removable mounts
  // under /media, /run/media and /mnt, sorted by mount point) on the free letters from d: on.
  // Earlier sources win for a letter.
  static DriveMap FromEnvironment();

  // Parses "x=/dir" entries separated by ";" or new lines; bad entries are skipped.
  void AddEntries(std::string_view text);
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
