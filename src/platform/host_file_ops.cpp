// File operations on DOS paths: queries, times, free space, directories, removal, renaming
// and wildcard listings.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host_files.h"

namespace versara {

namespace fs = std::filesystem;

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string LowerString(std::string s) {
  for (char& c : s) c = Lower(c);
  return s;
}

// Glob match: "?" one character, "*" any run, letters without regard to case.
bool Glob(std::string_view pattern, std::string_view name) {
  // On a mismatch the search returns to the last "*" and lets it swallow one more character. "*ab"
  // against "aab" first matches "a" at 0, fails on "b" at 1, restarts with mark 1 and then matches
  // "ab". A later "*" replaces the remembered one, since earlier runs never need to be widened
  // again.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool HostFiles::WildcardMatch(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // As DOS does: "name.*" and "*." also match names without an extension.
  if (name.find('.') != std::string_view::npos) return false;
  // "readme.*" fails against "readme" at the dot, so it is tried again as "readme". Likewise "*."
  // becomes "*", which can only meet names without a dot here.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  if (!pattern.empty() && pattern.back() == '.')
    return Glob(pattern.substr(0, pattern.size() - 1), name);
  return false;
}

bool HostFiles::Exists(std::string_view dos) const {
  struct stat st;
  bool found = false;
  // Locate follows links for the status, so a link whose target is missing counts as not found.
  // The same holds for the other queries built on it.
  Locate(dos, st, found);
  return found;
}

bool HostFiles::IsDirectory(std::string_view dos) const {
  struct stat st;
  bool found = false;
  Locate(dos, st, found);
  return found && S_ISDIR(st.st_mode);
}

bool HostFiles::IsFile(std::string_view dos) const {
  struct stat st;
  bool found = false;
  Locate(dos, st, found);
  // Whatever is not a folder counts as a file, so a device or pipe passes here although FileSize
  // gives -1 for it.
  return found && !S_ISDIR(st.st_mode);
}

int64_t HostFiles::FileSize(std::string_view dos) const {
  struct stat st;
  bool found = false;
  Locate(dos, st, found);
  if (!found || !S_ISREG(st.st_mode)) return -1;
  return int64_t(st.st_size);
}

unsigned HostFiles::Attributes(std::string_view dos) const {
  struct stat st;
  bool found = false;
  auto host = Locate(dos, st, found);
  if (!found) return 0;
  unsigned bits = 0;
  if (S_ISDIR(st.st_mode)) bits |= attr::kDirectory;
  if (S_ISREG(st.st_mode)) bits |= attr::kArchive;
  // Read-only means that this process may not write the path, as access reports it, whatever the
  // permission bits say for others.
  if (::access(host->c_str(), W_OK) != 0) bits |= attr::kReadOnly;
  std::string name = host->filename().string();
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") bits |= attr::kHidden;
  return bits;
}

std::optional<int64_t> HostFiles::FileTime(std::string_view dos) const {
  struct stat st;
  bool found = false;
  Locate(dos, st, found);
  if (!found) return std::nullopt;
  return int64_t(st.st_mtim.tv_sec);
}

bool HostFiles::SetFileTime(std::string_view dos, int64_t seconds) const {
  auto host = ToHost(dos);
  if (!host) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // access time unchanged
  times[1].tv_sec = time_t(seconds);
  times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, host->c_str(), times, 0) == 0;
}

int64_t HostFiles::FreeSpace(std::string_view dos) const {
  auto host = ToHost(dos);
  if (!host) return -1;
  // The path may not exist yet: ask about the nearest existing folder above it.
  fs::path probe = *host;
  for (;;) {
    struct statvfs vfs;
    if (::statvfs(probe.c_str(), &vfs) == 0) return int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
    if (errno != ENOENT && errno != ENOTDIR) return -1;
    fs::path parent = probe.parent_path();
    // With only /srv present, /srv/a/b is asked about first, then /srv/a, then /srv, which
    // answers. The root is its own parent, which ends the climb.
    if (parent == probe || parent.empty()) return -1;
    probe = parent;
  }
}

bool HostFiles::MakeDirectories(std::string_view dos) const {
  auto host = ToHost(dos);
  if (!host) return false;
  std::error_code ec;
  fs::create_directories(*host, ec);
  // The result depends on what exists afterwards, not on ec, so a folder that was already there
  // counts as success.
  return fs::is_directory(*host, ec);
}

bool HostFiles::Remove(std::string_view dos) const {
  auto host = ToHost(dos);
  struct stat st;
  // lstat looks at the link itself, so a link to a folder can be removed, and unlink takes the
  // link and leaves its target.
  if (!host || ::lstat(host->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(host->c_str()) == 0;
}

bool HostFiles::Rename(std::string_view from, std::string_view to) const {
  auto source = ToHost(from);
  auto target = ToHost(to);
  struct stat st;
  if (!source || !target || ::lstat(source->c_str(), &st) != 0) return false;
  if (::lstat(target->c_str(), &st) == 0) return false;
  // The flag makes the kernel refuse a target that appeared after the check above. Only EINVAL and
  // ENOSYS lead on to the fallback; other errors are final.
  if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace flag: link and unlink keeps the target safe for
  // files; folders fall back to a plain rename after the check above.
  if (!S_ISDIR(st.st_mode) && ::link(source->c_str(), target->c_str()) == 0)
    return ::unlink(source->c_str()) == 0;
  // Files come here too when link failed, as on a file system without hard links. The target is
  // looked for again because a plain rename would replace it.
  if (::lstat(target->c_str(), &st) == 0) return false;
  return ::rename(source->c_str(), target->c_str()) == 0;
}

std::optional<fs::path> HostFiles::PatternDirectory(std::string_view dos_pattern,
                                                    std::string* name_pattern) const {
  size_t cut = std::string_view::npos;
  for (size_t i = dos_pattern.size(); i-- > 0;) {
    if (IsSeparator(dos_pattern[i])) {
      // The separator stays with the folder: "c:\*.txt" splits into "c:\" and "*.txt". Without it,
      // "c:" would mean the current directory when that lies on the drive.
      cut = i + 1;
      break;
    }
  }
  if (cut == std::string_view::npos && dos_pattern.size() >= 2 && dos_pattern[1] == ':') cut = 2;
  if (cut == std::string_view::npos) {
    *name_pattern = std::string(dos_pattern);
    return ToHost(".");
  }
  *name_pattern = std::string(dos_pattern.substr(cut));
  return ToHost(dos_pattern.substr(0, cut));
}

std::vector<std::string> HostFiles::List(std::string_view dos_pattern, unsigned attributes) const {
  std::vector<std::string> names;
  std::string pattern;
  auto dir = PatternDirectory(dos_pattern, &pattern);
  // A path that ends in a separator leaves no name pattern and lists nothing.
  if (!dir || pattern.empty()) return names;
  std::vector<FolderEntry> entries;
  ReadFolderEntries(dir->native(), entries);
  for (FolderEntry& entry : entries) {
    if (entry.name.empty() || entry.name[0] == '.') continue;
    if (!WildcardMatch(pattern, entry.name)) continue;
    // The kernel gives the type of most entries; links and the rest are asked about.
    bool is_dir = entry.type == DT_DIR;
    if (entry.type == DT_LNK || entry.type == DT_UNKNOWN) {
      struct stat st;
      // A link whose target is missing fails here and is listed as a file.
      is_dir = ::stat((*dir / entry.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // kDirectory adds folders to the files; no other bit of attributes has an effect here.
    if (is_dir && !(attributes & attr::kDirectory)) continue;
    names.push_back(LowerString(std::move(entry.name)));
  }
  std::sort(names.begin(), names.end());
  // "Bible.Win" and "BIBLE.WIN" in one folder both become "bible.win" and are listed once. unique
  // drops only neighbours, so the sort must come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace versara
