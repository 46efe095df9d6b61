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
  const fs::path* root = nullptr;
  if (rest.size() >= 2 && rest[1] == ':' && IsLetter(rest[0])) {
    root = drives_.Find(rest[0]);
    if (!root) return std::nullopt;
    rest.remove_prefix(2);
  } else if (auto letter = drives_.LetterOf(current_)) {
    root = drives_.Find(*letter);
  } else {
    if (IsSeparator(rest[0])) return std::nullopt;
    out.root = current_.native();
  }
  if (root) {
    out.root = root->native();
    // "c:name" and "name" are relative to the current directory when it lies on the drive.
    if (rest.empty() || !IsSeparator(rest[0])) {
      if (auto below = ComponentsBelow(*root, current_)) out.components = std::move(*below);
    }
  }
  AppendComponents(rest, out.components);
  return out;
}

// The longest leading part of the path that exists as it is spelled needs no matching (most
// paths exist whole); from there each component is looked up in its folder's names.
std::optional<std::string> HostFiles::Resolve(std::string_view dos, struct stat* status,
                                              bool* found) const {
  auto split = Split(dos);
  if (!split) return std::nullopt;
  const std::vector<std::string>& parts = split->components;
  std::string host = std::move(split->root);
  const size_t root_length = host.size();
  std::vector<size_t> ends;  // the length of the path up to and with each component
  ends.reserve(parts.size());
  for (const std::string& part : parts) {
    if (host.back() != '/') host += '/';
    host += part;
    ends.push_back(host.size());
  }
  auto prefix = [&](size_t n) { return host.substr(0, n == 0 ? root_length : ends[n - 1]); };

  struct stat st;
  size_t exact = parts.size();
  bool st_valid = false;  // st holds the lstat of prefix(exact)
  for (; exact > 0; --exact) {
    if (::lstat(exact == parts.size() ? host.c_str() : prefix(exact).c_str(), &st) == 0) {
      st_valid = true;
      break;
    }
  }
  if (exact == parts.size()) {
    if (status) {
      *found = st_valid ? (!S_ISLNK(st.st_mode) || ::stat(host.c_str(), &st) == 0)
                        : ::stat(host.c_str(), &st) == 0;
      *status = st;
    }
    return host;
  }

  std::string out = prefix(exact);
  // The status of the folder the next component is looked up in, links followed.
  bool folder_ok = st_valid ? (!S_ISLNK(st.st_mode) || ::stat(out.c_str(), &st) == 0)
                            : ::stat(out.c_str(), &st) == 0;
  folder_ok = folder_ok && S_ISDIR(st.st_mode);
  bool resolving = true;
  for (size_t i = exact; i < parts.size(); ++i) {
    if (resolving && folder_ok) {
      if (auto spelling = folders_->Find(out, st, parts[i], i == exact)) {
        if (out.back() != '/') out += '/';
        out += *spelling;
        if (i + 1 < parts.size()) folder_ok = ::stat(out.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        continue;
      }
    }
    resolving = false;
    if (out.back() != '/') out += '/';
    out += parts[i];
  }
  if (status) {
    *found = resolving && ::stat(out.c_str(), &st) == 0;
    *status = st;
  }
  return out;
}

std::optional<fs::path> HostFiles::ToHost(std::string_view dos) const {
  auto host = Resolve(dos, nullptr, nullptr);
  if (!host) return std::nullopt;
  return fs::path(std::move(*host));
}

std::optional<fs::path> HostFiles::Locate(std::string_view dos, struct stat& status,
                                          bool& found) const {
  found = false;
  auto host = Resolve(dos, &status, &found);
  if (!host) return std::nullopt;
  return fs::path(std::move(*host));
}

std::string HostFiles::ToDos(const fs::path& host) const {
  fs::path normal;
  std::string dos = DosName(host, normal);
  struct stat st;
  if (!dos.empty() && dos.back() != '\\' && ::stat(normal.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    dos += '\\';
  return dos;
}

std::string HostFiles::DosName(const fs::path& host, fs::path& normal) const {
  if (host.empty()) return {};
  normal = (host.is_absolute() ? host : current_ / host).lexically_normal();
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  auto letter = drives_.LetterOf(normal);
  if (!letter) return {};
  // The drive's folder holds the path: what follows it are the components below.
  const std::string& drive = drives_.Find(*letter)->native();
  std::string_view below = normal.native();
  below.remove_prefix(drive == "/" ? 0 : drive.size());
  while (!below.empty() && below.front() == '/') below.remove_prefix(1);
  std::string dos{*letter, ':', '\\'};
  for (char c : below) dos += c == '/' ? '\\' : Lower(c);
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
  fs::path normal;
  std::string dos = DosName(current_, normal);
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

bool HostFiles::SetCurrentDirectory(std::string_view dos) {
  struct stat st;
  bool found = false;
  auto host = Locate(dos, st, found);
  if (!found || !S_ISDIR(st.st_mode)) return false;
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
