// File utilities of the iolib layer: sizes, dates, copying, renaming, deleting by pattern,
// directories, and the one directory listing of the process.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>

#include "store/core/text.h"
#include "store/io/iolib.h"

namespace versara {

namespace {

constexpr size_t kMaxName = 64;
constexpr size_t kCopyBufferSize = 30721;

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  bool Close() {
    int f = fd;
    fd = -1;
    return f < 0 || ::close(f) == 0;
  }
};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The directory part of a pattern: everything up to its last backslash (or drive colon).
std::string DirectoryOf(std::string_view pattern) {
  size_t at = pattern.find_last_of("\\:");
  return at == std::string_view::npos ? std::string() : std::string(pattern.substr(0, at + 1));
}

}  // namespace

int64_t IoLib::FileSizeOf(std::string_view name) {
  return host_.FileSize(name);
}

bool IoLib::FileExists(std::string_view name) {
  return host_.IsFile(name);
}

bool IoLib::CopyFileKeepDate(std::string_view source, std::string_view target) {
  auto from_path = host_.ToHost(source);
  auto to_path = host_.ToHost(target);
  if (!from_path || !to_path) return false;
  Fd from{::open(from_path->c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st;
  if (from.fd < 0 || fstat(from.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Copying a file onto itself would truncate it first; it is already its own copy.
  if (SameFile(*from_path, *to_path)) return true;
  // An existing target is opened for writing, which keeps the file itself (and its
  // permissions), and is truncated so that none of its old bytes stay behind the copy.
  const bool exists = host_.Exists(target);
  Fd to{
      ::open(to_path->c_str(), O_WRONLY | O_CLOEXEC | (exists ? O_TRUNC : O_CREAT | O_EXCL), 0666)};
  if (to.fd < 0) return false;
  auto buffer = GetMemOrNull(kCopyBufferSize);
  if (!buffer) return false;

  bool ok = true;
  for (;;) {
    ssize_t n = ::read(from.fd, buffer.get(), kCopyBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    ssize_t put = 0;
    while (put < n) {
      ssize_t w = ::write(to.fd, buffer.get() + put, size_t(n - put));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      put += w;
    }
    if (put < n) {
      ok = false;
      break;
    }
  }
  from.Close();
  ok = to.Close() && ok;
  // A failed copy keeps its own date, so that it never passes for an up-to-date copy.
  if (ok) {
    if (auto date = host_.FileTime(source)) host_.SetFileTime(target, *date);
  }
  return ok;
}

bool IoLib::RenameFile(std::string_view source, std::string_view target, bool replace) {
  auto from_path = host_.ToHost(source);
  auto to_path = host_.ToHost(target);
  if (!from_path || !to_path || !host_.Exists(source)) return false;
  // Names that differ only in letter case are one file here.
  if (SameFile(*from_path, *to_path)) return true;
  // The target goes only once the source is known to exist, so a failed rename never
  // costs the target.
  if (replace && host_.Exists(target)) host_.Remove(target);
  return host_.Rename(source, target);
}

bool IoLib::DeleteFile(std::string_view name) {
  return host_.Remove(name);
}

// The names come from a listing of their own, so that a ListFiles listing the caller is
// walking stays intact.
void IoLib::DeleteFiles(std::string_view pattern) {
  std::string directory = DirectoryOf(pattern);
  for (const std::string& name : host_.List(pattern, attr::kAnyFile & ~attr::kDirectory))
    host_.Remove(directory + name);
}

unsigned IoLib::FileAttributes(std::string_view name) {
  return host_.Attributes(name);
}

bool IoLib::MakeDirectory(std::string_view path) {
  return host_.MakeDirectories(path);
}

// The host has no separate short names: the short form of a path is the path itself.
std::string IoLib::ShortLowerPath(std::string_view path) {
  return text::Cut(text::Lower(path), kMaxName);
}

std::string IoLib::WindowsDirectory() {
  return host_.WindowsDirectory();
}

std::string IoLib::SystemDirectory() {
  return host_.SystemDirectory();
}

// Names longer than a name field (64 characters) are left out of the listing: cut short,
// they would name a different file.
std::string IoLib::ListFiles(std::string_view pattern, unsigned attributes, bool first) {
  if (first) {
    listing_ = host_.List(pattern, attributes);
    std::erase_if(listing_, [](const std::string& name) {
      return name.empty() || name[0] == '.' || name.size() > kMaxName;
    });
    for (std::string& name : listing_) name = text::Lower(name);
    // Kept in reverse order, so that the next name is taken from the back.
    std::sort(listing_.begin(), listing_.end(), std::greater<>());
  }
  if (listing_.empty()) {
    listing_.clear();
    listing_.shrink_to_fit();
    return std::string();
  }
  std::string next = std::move(listing_.back());
  listing_.pop_back();
  return next;
}

std::optional<int64_t> IoLib::FileDate(std::string_view name) {
  return host_.FileTime(name);
}

bool IoLib::SetFileDate(std::string_view name, int64_t date) {
  return host_.SetFileTime(name, date);
}

std::unique_ptr<uint8_t[]> IoLib::GetMemOrNull(size_t size) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

}  // namespace versara
