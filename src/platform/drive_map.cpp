#include "platform/drive_map.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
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
  if (s == "~" || s.rfind("~/", 0) == 0) {
    fs::path home = HostFiles::HomeFolder();
    if (home.empty()) return std::nullopt;
    s = home.string() + s.substr(1);
  }
  fs::path p(s);
  if (!p.is_absolute()) return std::nullopt;
  p = p.lexically_normal();
  if (p.has_filename() || p == p.root_path()) return p;
  return p.parent_path();  // "/srv/bible/" -> "/srv/bible"
}

// Undoes the octal escapes (\040 for a space) of the mount table.
std::string UnescapeMountField(std::string_view s) {
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
      out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += s[i];
  }
  return out;
}

bool IsMediaMount(const fs::path& mount) {
  static constexpr std::string_view kRoots[] = {"/media", "/run/media", "/mnt"};
  const std::string& s = mount.native();
  for (std::string_view root : kRoots) {
    if (s.size() > root.size() && s.compare(0, root.size(), root) == 0 && s[root.size()] == '/')
      return true;
  }
  return false;
}

// Number of components of `dir` when it holds `host`, else -1.
int MatchLength(const fs::path& dir, const fs::path& host) {
  auto d = dir.begin();
  auto h = host.begin();
  int n = 0;
  for (; d != dir.end(); ++d, ++h, ++n) {
    if (d->empty()) continue;  // a trailing separator
    if (h == host.end() || *d != *h) return -1;
  }
  return n;
}

std::string ReadWholeFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

DriveMap::DriveMap() {
  drives_['c'] = "/";
}

DriveMap DriveMap::FromSources(std::string_view environment, std::string_view file,
                               std::string_view mounts) {
  DriveMap from_env, from_file;
  from_env.drives_.clear();
  from_file.drives_.clear();
  from_env.AddEntries(environment);
  from_file.AddEntries(file);
  DriveMap map;
  map.drives_ = from_env.drives_;
  for (const auto& [letter, dir] : from_file.drives_) map.drives_.emplace(letter, dir);
  map.drives_.emplace('c', fs::path("/"));
  for (const fs::path& mount : MediaMounts(mounts)) {
    bool taken = std::any_of(map.drives_.begin(), map.drives_.end(),
                             [&](const auto& e) { return e.second == mount; });
    if (taken) continue;
    for (char letter = 'd'; letter <= 'z'; ++letter) {
      if (map.drives_.emplace(letter, mount).second) break;
    }
  }
  return map;
}

DriveMap DriveMap::FromEnvironment() {
  const char* env = std::getenv("VERSARA_DRIVES");
  std::string file;
  fs::path home = HostFiles::HomeFolder();
  if (!home.empty()) file = ReadWholeFile(home / ".versara-drives");
  return FromSources(env ? env : "", file, ReadWholeFile("/proc/mounts"));
}

std::vector<fs::path> DriveMap::MediaMounts(std::string_view mount_table) {
  std::vector<fs::path> mounts;
  std::istringstream lines{std::string(mount_table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mount;
    if (!(fields >> device >> mount)) continue;
    auto dir = NormalDirectory(UnescapeMountField(mount));
    if (dir && IsMediaMount(*dir)) mounts.push_back(*dir);
  }
  std::sort(mounts.begin(), mounts.end());
  mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
  return mounts;
}

void DriveMap::AddEntries(std::string_view text) {
  while (!text.empty()) {
    size_t end = text.find_first_of(";\n");
    std::string_view entry = TrimView(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (entry.empty() || entry.front() == '#') continue;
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
  letter = LowerLetter(letter);
  if (letter < 'a' || letter > 'z') return;
  if (auto dir = NormalDirectory(directory.string())) drives_[letter] = *dir;
}

void DriveMap::Remove(char letter) {
  drives_.erase(LowerLetter(letter));
}

std::optional<fs::path> DriveMap::Directory(char letter) const {
  auto it = drives_.find(LowerLetter(letter));
  if (it == drives_.end()) return std::nullopt;
  return it->second;
}

std::optional<char> DriveMap::LetterOf(const fs::path& host) const {
  fs::path normal = host.lexically_normal();
  std::optional<char> best;
  int best_length = -1;
  for (const auto& [letter, dir] : drives_) {
    int n = MatchLength(dir, normal);
    if (n > best_length) {
      best_length = n;
      best = letter;
    }
  }
  return best;
}

}  // namespace versara
