/*
 * Builds the new content in a uniquely named file beside the target and puts it in place with one
 * rename. The constructor opens that file, Write appends to it, and Commit flushes, closes and
 * renames, in that order. The steps share status_: once Fail has recorded an error, Write adds
 * nothing more and Commit goes straight to the clean-up. A temporary_ that is not empty names a
 * file still to be removed, which Discard does for a failed Commit or for the destructor.
 */
#include "platform/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace versara {

namespace fs = std::filesystem;

namespace {

constexpr int kCreateAttempts = 100;
constexpr std::string_view kTemporarySuffix = ".tmp";

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
  return true;
}

// A bare name such as "Bible.Win" has an empty parent path, which cannot be opened as a folder, so
// "." takes its place.
fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// "." + name + "." : what every temporary file of the target begins with.
std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".";
}

// The unique part of a temporary name: process, a counter of this process and the clock,
// in hexadecimal digits and hyphens only (so that the temporaries of "a.b" are never taken
// for those of "a").
std::string UniquePart() {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char part[64];
  std::snprintf(part, sizeof part, "%x-%x-%llx", unsigned(::getpid()), counter++,
                static_cast<unsigned long long>(ticks) & 0xffffffffULL);
  return part;
}

bool IsUniquePart(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
  return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(fs::path target) : target_(std::move(target)) {
  const fs::path folder = FolderOf(target_);
  if (target_.filename().empty()) {
    Fail(EISDIR, "cannot write", target_);
    return;
  }
  // The new file takes over the permissions of the one it replaces.
  struct stat old;
  // lstat looks at a link itself, so a link at the target is not a regular file and its new file
  // keeps the mode that open gave it.
  const bool replacing = ::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    fs::path candidate =
        folder / (TemporaryPrefix(target_) + UniquePart() + std::string(kTemporarySuffix));
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = std::move(candidate);
      break;
    }
    // Only a name already in use is worth another try, since UniquePart gives a different one each
    // time.
    if (errno != EEXIST) {
      Fail(errno, "cannot create", candidate);
      return;
    }
  }
  if (fd_ < 0) {
    Fail(EEXIST, "cannot create a temporary file beside", target_);
    return;
  }
  // The umask reduces the 0666 given to open, but not the bits set by fchmod, so the old mode is
  // taken over exactly.
  if (replacing && ::fchmod(fd_, old.st_mode & 07777) != 0) Fail(errno, "cannot set", temporary_);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!committed_) Discard();
}

void AtomicFileWriter::Fail(int error, std::string_view step, const fs::path& file) {
  // The first error stays. The value must not be 0, which ok() takes for success; that is why
  // Write passes EIO when write returns 0.
  if (!status_.ok()) return;
  status_.error = error;
  status_.message = std::string(step) + " " + file.string() + ": " + std::strerror(error);
}

// May run twice, from a failed Commit and then from the destructor: the reset members make the
// second run do nothing.
void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!status_.ok() || committed_) return status_.ok();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO, "cannot write", temporary_);
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

FileStatus AtomicFileWriter::Commit() {
  if (committed_) return status_;
  // The content must be on the disk before the rename, or a crash could leave the target's name on
  // a file whose data never arrived.
  if (status_.ok() && ::fsync(fd_) != 0) Fail(errno, "cannot flush", temporary_);
  if (status_.ok()) {
    const int fd = fd_;
    // Cleared before close is called, so that Discard does not close the same number again when
    // close reports an error.
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno, "cannot write", temporary_);
  }
  if (status_.ok() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail(errno, "cannot replace", target_);
  if (!status_.ok()) {
    Discard();
    return status_;
  }
  committed_ = true;
  temporary_.clear();
  // The rename itself reaches the disk with the folder.
  int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return status_;
}

void AtomicFileWriter::RemoveLeftovers(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Leaves room for at least one unique character and keeps the subtraction below from wrapping:
    // ".Bible.Win.tmp" has 14 characters, but prefix and suffix together have 15, because they
    // would share a dot.
    if (name.size() <= prefix.size() + kTemporarySuffix.size()) continue;
    if (!StartsWithNoCase(name, prefix) || !name.ends_with(kTemporarySuffix)) continue;
    std::string_view unique(name);
    unique = unique.substr(prefix.size(), unique.size() - prefix.size() - kTemporarySuffix.size());
    if (IsUniquePart(unique)) ::unlink(it->path().c_str());
  }
}

FileStatus WriteFileReplacing(const fs::path& target, std::string_view bytes) {
  AtomicFileWriter writer(target);
  // The result can be dropped here, because Commit returns the stored first error and discards the
  // temporary file.
  writer.Write(bytes);
  return writer.Commit();
}

}  // namespace versara
