/*
 * Takes an exclusive flock on a lock file beside the target and counts how many objects of this
 * process share it. The constructor opens the lock file, identifies it by device and inode, and
 * then either joins the entry in the table behind Held() or waits for the flock and adds an entry.
 * The destructor finds the entry by the same pair and closes its descriptor when the count reaches
 * zero. HeldMutex() guards the table but is not held while waiting for the flock.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace versara {

namespace fs = std::filesystem;

namespace {

// The locks this process holds, by the identity of their lock files: the descriptor that
// carries the flock and how many FileLock objects share it.
struct HeldLock {
  int fd = -1;
  int count = 0;
};

std::mutex& HeldMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::pair<dev_t, ino_t>, HeldLock>& Held() {
  static std::map<std::pair<dev_t, ino_t>, HeldLock> held;
  return held;
}

std::string LowerName(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return name;
}

FileStatus Failure(int error, std::string_view step, const fs::path& file) {
  return FileStatus{error, std::string(step) + " " + file.string() + ": " + std::strerror(error)};
}

int OpenLockFile(const fs::path& path) {
  // O_NOFOLLOW makes the open fail on a symbolic link at this path. O_CLOEXEC keeps a program
  // started by exec from inheriting the descriptor, and the lock with it.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  // An existing lock file in a folder this process may not write still serves.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  return fd;
}

}  // namespace

fs::path FileLock::LockPath(const fs::path& target) {
  return target.parent_path() / ("." + LowerName(target.filename().string()) + ".lock");
}

FileLock::FileLock(const fs::path& target) {
  if (target.filename().empty()) {
    status_ = FileStatus{EINVAL, "cannot lock '" + target.string() + "': it names no file"};
    return;
  }
  const fs::path path = LockPath(target);
  int fd = OpenLockFile(path);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    // The message takes errno first, because the close below may change it.
    status_ = Failure(errno, "cannot open the lock file", path);
    if (fd >= 0) ::close(fd);
    return;
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  {
    std::lock_guard<std::mutex> guard(HeldMutex());
    auto it = Held().find({device_, inode_});
    if (it != Held().end()) {
      // The descriptor just opened has an open file description of its own, so flock on it would
      // wait for the lock this process already holds. Closing it leaves that lock in place.
      ++it->second.count;
      ::close(fd);
      held_ = true;
      return;
    }
  }
  int r;
  do r = ::flock(fd, LOCK_EX);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    status_ = Failure(errno, "cannot lock", path);
    ::close(fd);
    return;
  }
  {
    std::lock_guard<std::mutex> guard(HeldMutex());
    Held()[{device_, inode_}] = HeldLock{fd, 1};
  }
  held_ = true;
  AtomicFileWriter::RemoveLeftovers(target);
}

// The share passes to the new object: the count stays as it is, and the destructor of the emptied
// source returns early.
FileLock::FileLock(FileLock&& other) noexcept
    : held_(std::exchange(other.held_, false)),
      device_(other.device_),
      inode_(other.inode_),
      status_(std::move(other.status_)) {}

FileLock::~FileLock() {
  if (!held_) return;
  std::lock_guard<std::mutex> guard(HeldMutex());
  auto it = Held().find({device_, inode_});
  if (it == Held().end() || --it->second.count > 0) return;
  // Closing the last descriptor of the lock file releases the flock.
  ::close(it->second.fd);
  Held().erase(it);
}

}  // namespace versara
