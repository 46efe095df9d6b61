/*
 * Maps drive letters to host folders and finds the letter for a host path. Entries come from three
 * sources in falling order of precedence: the environment text, a file, and the mounted media,
 * which get letters still free from d: on. The environment is parsed at once, while the other two
 * wait as the readers file_ and mounts_ until a lookup needs them. Complete runs each reader once
 * and clears it, even from const methods, and only adds letters not yet present, so an answer
 * given early still holds after the rest is read.
 */
#include "platform/drive_map.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/host_files.h"

namespace versara {

namespace fs = std::filesystem;

namespace {

char LowerLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A directory as the map holds it: absolute, lexically normal, no trailing separator.
std::optional<fs::path> NormalDirectory(std::string_view text) {
  std::string s(text);
  // Only "~" and "~/..." are expanded; a form such as "~name" stays as it is and is refused below
  // as not absolute.
  if (s == "~" || s.rfind("~/", 0) == 0) {
    fs::path home = HostFiles::HomeFolder();
    if (home.empty()) return std::nullopt;
    s = home.string() + s.substr(1);
  }
  fs::path p(s);
  if (!p.is_absolute()) return std::nullopt;
  p = p.lexically_normal();
  // A normal path without a file name ends in a separator. The root is the exception that must
  // keep it.
  if (p.has_filename() || p == p.root_path()) return p;
  return p.parent_path();  // "/srv/bible/" -> "/srv/bible"
}

// Undoes the octal escapes (\040 for a space) of the mount table.
std::string UnescapeMountField(std::string_view s) {
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
      // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
      out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += s[i];
  }
  return out;
}

// The folders removable media are mounted below.
constexpr std::string_view kMediaRoots[] = {"/media", "/run/media", "/mnt"};

// True only for a path below one of the roots: "/media/usb" counts, "/media" itself and
// "/mnt2/usb" do not.
bool IsMediaMount(const fs::path& mount) {
  const std::string& s = mount.native();
  for (std::string_view root : kMediaRoots) {
    if (s.size() > root.size() && s.compare(0, root.size(), root) == 0 && s[root.size()] == '/')
      return true;
  }
  return false;
}

// Whether the folder `dir` (normal, without a trailing separator) holds the normal path
// `path`: whole components only, "/srv/bible" holds "/srv/bible/kjv" but not "/srv/bibles".
bool Holds(std::string_view dir, std::string_view path) {
  // The root needs its own case: it ends in the separator, so the test below would look for a
  // second one at path[1] and refuse "/srv".
  if (dir == "/") return !path.empty() && path[0] == '/';
  return path.size() >= dir.size() && path.compare(0, dir.size(), dir) == 0 &&
         (path.size() == dir.size() || path[dir.size()] == '/');
}

// The whole content of a file, read without streams (a start-up reads two of them); empty
// when it cannot be read.
std::string ReadWholeFile(const fs::path& p) {
  std::string text;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[16384];
  // Reads until the end instead of asking for the size first, since files under /proc report a
  // size of 0.
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, size_t(n));
  }
  ::close(fd);
  return text;
}

}  // namespace

DriveMap::DriveMap() {
  drives_['c'] = "/";
}

DriveMap DriveMap::FromSources(std::string_view environment, std::string_view file,
                               std::string_view mounts) {
  DriveMap map = FromReaders(
      environment, [text = std::string(file)] { return text; },
      [text = std::string(mounts)] { return text; });
  map.Complete(true);
  return map;
}

DriveMap DriveMap::FromReaders(std::string_view environment, std::function<std::string()> file,
                               std::function<std::string()> mounts) {
  DriveMap map;
  // The default c: goes, so that the file can still name another folder for it; Complete puts "/"
  // back if neither source has a c: entry.
  map.drives_.clear();
  map.AddEntries(environment);
  // The readers are set only after AddEntries, which calls Complete(true) and would otherwise run
  // them both at once.
  map.file_ = std::move(file);
  map.mounts_ = std::move(mounts);
  return map;
}

// Reads the file if that is still to be done and, when mounts is true, the mount table after it.
// The file must come first, or a medium could take a letter that the file assigns.
void DriveMap::Complete(bool mounts) const {
  if (file_) {
    DriveMap from_file;
    from_file.drives_.clear();
    from_file.AddEntries(file_());
    file_ = nullptr;
    // emplace leaves an existing letter alone, so the environment wins over the file, and either
    // wins over the default c: below.
    for (const auto& [letter, dir] : from_file.drives_) drives_.emplace(letter, dir);
    drives_.emplace('c', fs::path("/"));
  }
  if (mounts && mounts_) {
    const std::string table = mounts_();
    mounts_ = nullptr;
    AddMounts(table);
  }
}

void DriveMap::AddMounts(std::string_view mount_table) const {
  for (const fs::path& mount : MediaMounts(mount_table)) {
    // A medium that already has a letter gets no second one. With e: on /media/usb, the mounts
    // /media/cd and /media/usb add only d: for /media/cd.
    bool taken = std::any_of(drives_.begin(), drives_.end(),
                             [&](const auto& e) { return e.second == mount; });
    if (taken) continue;
    // emplace fails on a letter in use and the next is tried; when d: to z: are all taken, the
    // medium is left out.
    for (char letter = 'd'; letter <= 'z'; ++letter) {
      if (drives_.emplace(letter, mount).second) break;
    }
  }
}

DriveMap DriveMap::FromEnvironment() {
  const char* env = std::getenv("VERSARA_DRIVES");
  return FromReaders(
      env ? env : "",
      [] {
        const fs::path home = HostFiles::HomeFolder();
        return home.empty() ? std::string() : ReadWholeFile(home / ".versara-drives");
      },
      [] { return ReadWholeFile("/proc/mounts"); });
}

std::vector<fs::path> DriveMap::MediaMounts(std::string_view mount_table) {
  std::vector<fs::path> mounts;
  while (!mount_table.empty()) {
    const size_t end = mount_table.find('\n');
    std::string_view line = mount_table.substr(0, end);
    mount_table = end == std::string_view::npos ? std::string_view() : mount_table.substr(end + 1);
    // The second field is the mount point; most are not below a media root.
    auto field = [&line]() {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string_view::npos) return std::string_view();
      line.remove_prefix(start);
      const size_t stop = std::min(line.find_first_of(" \t"), line.size());
      std::string_view word = line.substr(0, stop);
      line.remove_prefix(stop);
      return word;
    };
    if (field().empty()) continue;
    const std::string_view mount = field();
    // A cheap test that spares most lines the unescaping. It also lets "/mediastore" through,
    // which IsMediaMount then drops.
    if (std::none_of(std::begin(kMediaRoots), std::end(kMediaRoots),
                     [mount](std::string_view root) { return mount.starts_with(root); }))
      continue;
    auto dir = NormalDirectory(UnescapeMountField(mount));
    if (dir && IsMediaMount(*dir)) mounts.push_back(*dir);
  }
  // Sorting makes the letters independent of the order of the table and brings equal mount points
  // together, which unique needs in order to drop them.
  std::sort(mounts.begin(), mounts.end());
  mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
  return mounts;
}

// Entries are separated by semicolons or newlines, and a later one replaces an earlier one for the
// same letter. "D: = /srv/bible/" gives the key "D:", the letter d and the folder "/srv/bible"; an
// entry that does not parse is skipped.
void DriveMap::AddEntries(std::string_view text) {
  Complete(true);
  while (!text.empty()) {
    size_t end = text.find_first_of(";\n");
    std::string_view entry = TrimView(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (entry.empty() || entry.front() == '#') continue;
    // The first "=" divides the entry, so the folder's name may contain others.
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = TrimView(entry.substr(0, eq));
    if (key.size() == 2 && key[1] == ':') key.remove_suffix(1);  // "d:=/dir"
    if (key.size() != 1) continue;
    char letter = LowerLetter(key[0]);
    if (letter < 'a' || letter > 'z') continue;
    auto dir = NormalDirectory(TrimView(entry.substr(eq + 1)));
    if (!dir) continue;
    drives_[letter] = *dir;
  }
}

void DriveMap::Set(char letter, fs::path directory) {
  // The pending sources are read before the change, so that media get the same letters whether or
  // not Set is called.
  Complete(true);
  letter = LowerLetter(letter);
  if (letter < 'a' || letter > 'z') return;
  if (auto dir = NormalDirectory(directory.string())) drives_[letter] = *dir;
}

void DriveMap::Remove(char letter) {
  // Without this, a letter known only to the file or the mount table would be missing now and
  // appear again at the next lookup.
  Complete(true);
  drives_.erase(LowerLetter(letter));
}

std::optional<fs::path> DriveMap::Directory(char letter) const {
  const fs::path* dir = Find(letter);
  if (!dir) return std::nullopt;
  return *dir;
}

const fs::path* DriveMap::Find(char letter) const {
  letter = LowerLetter(letter);
  auto it = drives_.find(letter);
  // A letter already present needs no reading. For a: to c: the file is enough, and the mount
  // table stays unread.
  if (it == drives_.end() && (file_ || mounts_)) {
    // Media take the letters from d: on.
    Complete(letter >= 'd');
    it = drives_.find(letter);
  }
  return it == drives_.end() ? nullptr : &it->second;
}

const std::map<char, fs::path>& DriveMap::entries() const {
  Complete(true);
  return drives_;
}

std::optional<char> DriveMap::LetterOf(const fs::path& host) const {
  const fs::path normal = host.lexically_normal();
  Complete(IsMediaMount(normal));  // only a path below the media roots needs the mount table
  std::string_view path = normal.native();
  // Folders are held without a trailing separator, so "/srv/bible/" must lose its own to match
  // "/srv/bible"; "/" alone stays.
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  std::optional<char> best;
  size_t best_length = 0;
  for (const auto& [letter, dir] : drives_) {
    // The longest folder wins, and on a tie the earlier letter. With c: on "/" and d: on
    // "/srv/bible", the path "/srv/bible/kjv" first matches c: with length 1, then d: with length
    // 10.
    if (best && dir.native().size() <= best_length) continue;
    if (Holds(dir.native(), path)) {
      best = letter;
      best_length = dir.native().size();
    }
  }
  return best;
}

}  // namespace versara
