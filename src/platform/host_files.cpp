// DOS paths and host paths: resolution through the drive map, case-insensitive matching of
// every existing component, the current directory and the stand-in system folders.
#include "platform/host_files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace versara {

namespace fs = std::filesystem;

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool HasLetter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), IsLetter);
}

// Appends the components of a DOS path, applying "." and ".." (never above the start).
void AppendComponents(std::string_view rest, std::vector<std::string>& components) {
  while (!rest.empty()) {
    size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view part = rest.substr(0, end);
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.emplace_back(part);
  }
}

// The components of `dir` below `root`, or nullopt when `root` does not hold it.
std::optional<std::vector<std::string>> ComponentsBelow(const fs::path& root, const fs::path& dir) {
  fs::path rel = dir.lexically_normal().lexically_relative(root);
  if (rel.empty()) return std::nullopt;
  std::vector<std::string> out;
  for (const fs::path& part : rel) {
    std::string s = part.string();
    if (s == "..") return std::nullopt;
    if (s.empty() || s == ".") continue;
    out.push_back(s);
  }
  return out;
}

bool ExistsAsSpelled(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The names of a folder, sorted; empty when it cannot be read.
std::vector<std::string> ReadFolder(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> CaseVariantIn(const std::vector<std::string>& names,
                                         const std::string& name) {
  for (const std::string& candidate : names)
    if (IEquals(candidate, name)) return candidate;
  return std::nullopt;
}

std::string DosFolder(const HostFiles& files, const char* variable, const fs::path& fallback) {
  const char* value = std::getenv(variable);
  fs::path dir = value && *value ? fs::path(value) : fallback;
  if (dir.empty()) return {};
  std::string dos = files.ToDos(dir);
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

}  // namespace

HostFiles::HostFiles(DriveMap drives) : drives_(std::move(drives)) {
  std::error_code ec;
  current_ = fs::current_path(ec);
  if (ec) current_ = "/";
}

std::optional<HostFiles::DosPath> HostFiles::Split(std::string_view dos) const {
  if (dos.empty() || dos.find('\0') != std::string_view::npos) return std::nullopt;
  DosPath out;
  std::string_view rest = dos;
  if (rest.size() >= 2 && rest[1] == ':' && IsLetter(rest[0])) {
    auto dir = drives_.Directory(rest[0]);
    if (!dir) return std::nullopt;
    out.root = *dir;
    rest.remove_prefix(2);
    // "c:name" is relative to the current directory when that lies on the drive.
    if (rest.empty() || !IsSeparator(rest[0])) {
      if (auto below = ComponentsBelow(out.root, current_)) out.components = *below;
    }
  } else {
    auto letter = drives_.LetterOf(current_);
    if (!letter) {
      if (IsSeparator(rest[0])) return std::nullopt;
      out.root = current_;
    } else {
      out.root = *drives_.Directory(*letter);
      if (!IsSeparator(rest[0])) {
        if (auto below = ComponentsBelow(out.root, current_)) out.components = *below;
      }
    }
  }
  AppendComponents(rest, out.components);
  return out;
}

// The spelling of `name` in `dir` that differs only in letter case; the first in sorted order
// when there are several. A folder's names are read once and kept: a name found there is
// checked to be still there, and a name not found reads the folder afresh, so files created
// or removed since are seen.
std::optional<std::string> HostFiles::FindCaseVariant(const fs::path& dir,
                                                      const std::string& name) const {
  if (!HasLetter(name)) return std::nullopt;
  std::lock_guard<std::mutex> hold(folders_->mutex);
  auto& names = folders_->names[dir.string()];
  if (auto known = CaseVariantIn(names, name); known && ExistsAsSpelled(dir / *known)) return known;
  names = ReadFolder(dir);
  return CaseVariantIn(names, name);
}

std::optional<fs::path> HostFiles::ToHost(std::string_view dos) const {
  auto split = Split(dos);
  if (!split) return std::nullopt;
  const std::vector<std::string>& parts = split->components;
  // The longest leading part of the path that exists as it is spelled needs no matching;
  // most paths exist whole.
  size_t exact = parts.size();
  fs::path host;
  for (;; --exact) {
    host = split->root;
    for (size_t i = 0; i < exact; ++i) host /= parts[i];
    if (exact == 0 || ExistsAsSpelled(host)) break;
  }
  bool resolving = true;
  for (size_t i = exact; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (resolving) {
      // The first component after the exact part is known not to exist as spelled.
      if (i > exact && ExistsAsSpelled(host / part)) {
        host /= part;
        continue;
      }
      if (auto variant = FindCaseVariant(host, part)) {
        host /= *variant;
        continue;
      }
      resolving = false;
    }
    host /= part;
  }
  return host;
}

std::string HostFiles::ToDos(const fs::path& host) const {
  if (host.empty()) return {};
  fs::path normal = (host.is_absolute() ? host : current_ / host).lexically_normal();
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  auto letter = drives_.LetterOf(normal);
  if (!letter) return {};
  auto below = ComponentsBelow(*drives_.Directory(*letter), normal);
  if (!below) return {};
  std::string dos{*letter, ':', '\\'};
  for (size_t i = 0; i < below->size(); ++i) {
    if (i) dos += '\\';
    for (char c : (*below)[i]) dos += Lower(c);
  }
  std::error_code ec;
  if (dos.back() != '\\' && fs::is_directory(normal, ec)) dos += '\\';
  return dos;
}

namespace {

// The path a chain of symbolic links at `path` ends in, followed even where it dangles
// (weakly_canonical keeps a dangling link's own name, so a link to a file still to be made
// outside a folder would pass for a file inside it). Gives up after 40 links, as the kernel.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

}  // namespace

bool HostFiles::ResolvesWithin(std::string_view dos, std::string_view root) const {
  const auto host = ToHost(dos);
  const auto folder = ToHost(root);
  if (!host || !folder) return false;
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(FollowLinks(*host), ec);
  if (ec) return false;
  const fs::path real_folder = fs::weakly_canonical(*folder, ec);
  if (ec) return false;
  return real == real_folder || ComponentsBelow(real_folder, real).has_value();
}

std::string HostFiles::CurrentDirectory() const {
  std::string dos = ToDos(current_);
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

bool HostFiles::SetCurrentDirectory(std::string_view dos) {
  auto host = ToHost(dos);
  std::error_code ec;
  if (!host || !fs::is_directory(*host, ec)) return false;
  if (change_process_directory && ::chdir(host->c_str()) != 0) return false;
  current_ = host->lexically_normal();
  if (!current_.has_filename() && current_ != current_.root_path())
    current_ = current_.parent_path();
  return true;
}

fs::path HostFiles::HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::string HostFiles::WindowsDirectory() const {
  fs::path home = HomeFolder();
  return DosFolder(*this, "VERSARA_WINDOWS_DIR",
                   home.empty() ? fs::path() : home / ".config/versara/windows");
}

std::string HostFiles::SystemDirectory() const {
  fs::path home = HomeFolder();
  return DosFolder(*this, "VERSARA_SYSTEM_DIR",
                   home.empty() ? fs::path() : home / ".config/versara/windows/system");
}

}  // namespace versara
