// Folder listings read straight from the kernel, and the per-process cache of folder names.
#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace versara {

namespace {

// Folds ASCII letters only. The bytes of an accented UTF-8 letter stay as they are, so names that
// differ in the case of such a letter count as different.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool IEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool HasLetter(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

int64_t Nanoseconds(const timespec& t) {
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool Present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Child(const std::string& folder, const std::string& name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path + name;
}

}  // namespace

bool ReadFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries,
                       struct stat* status) {
  entries.clear();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  if (status && ::fstat(fd, status) != 0) {
    ::close(fd);
    return false;
  }
  // The kernel packs records of varying length into this buffer, so it is aligned for the record
  // type and the loop below steps by d_reclen.
  alignas(struct dirent64) char buffer[32768];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero marks the end of the folder, a negative count an error. Entries gathered before an
      // error stay in the vector.
      ok = n == 0;
      break;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      entries.push_back({name, entry->d_type});
    }
  }
  ::close(fd);
  return ok;
}

bool FolderNames::Read(const std::string& folder, Folder& into) {
  ++reads_;
  // The clock is read before the folder, so the time the listing takes cannot make the last change
  // look older than it was.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::vector<FolderEntry> entries;
  struct stat status;
  into = Folder();
  if (!ReadFolderEntries(folder, entries, &status)) return false;
  into.device = status.st_dev;
  into.inode = status.st_ino;
  into.changed = Nanoseconds(status.st_ctim);
  // With the default of 2 s, a folder changed at 10.0 s and read at 11.5 s gives 1.5 s and is not
  // trusted; read at 12.0 s it is.
  into.trusted = Nanoseconds(now) - into.changed >= settle_time.count();
  into.names.reserve(entries.size());
  for (FolderEntry& entry : entries) into.names.push_back(std::move(entry.name));
  std::sort(into.names.begin(), into.names.end());
  return true;
}

std::optional<std::string> FolderNames::Find(const std::string& folder, const struct stat& status,
                                             const std::string& name, bool known_missing) {
  // A name without letters has no variants.
  if (!HasLetter(name)) {
    if (known_missing || !Present(Child(folder, name))) return std::nullopt;
    return name;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  // A folder asked for the first time gets an empty record, and "added" keeps its zero fields from
  // being compared as a real identity.
  auto [it, added] = folders_.try_emplace(folder);
  Folder& kept = it->second;
  const bool same = !added && kept.device == status.st_dev && kept.inode == status.st_ino &&
                    kept.changed == Nanoseconds(status.st_ctim);
  // The exact spelling wins over its variants. Capitals sort first, so with "BIBLE" and "Bible"
  // kept, a search for "bible" gives "BIBLE".
  auto look_up = [&]() -> std::optional<std::string> {
    if (std::binary_search(kept.names.begin(), kept.names.end(), name)) return name;
    for (const std::string& candidate : kept.names)
      if (IEquals(candidate, name)) return candidate;
    return std::nullopt;
  };
  if (same && kept.trusted) return look_up();
  if (same) {
    // A recent listing: what it holds is checked, what it lacks is read again.
    if (!known_missing && Present(Child(folder, name))) return name;
    auto guess = look_up();
    if (guess && Present(Child(folder, *guess))) return guess;
  }
  // Reached for a new folder, a changed one, or a recent listing that could not confirm the name.
  // A failed read drops the old names as well.
  if (!Read(folder, kept)) return std::nullopt;
  return look_up();
}

}  // namespace versara
