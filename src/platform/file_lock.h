// An exclusive advisory lock that serialises the writers of one file across processes, for
// a read-modify-write: take the lock, read the file, change it, replace it with
// AtomicFileWriter, release the lock.
//
// Contract:
// - The lock is flock(2) on a lock file beside the target: "." + the target's name in
//   lower case + ".lock" (lower case, because the store names files without regard to
//   case). It is created when missing and never removed, since a removed lock file would
//   let two processes lock two different files. The target itself cannot carry the lock:
//   it is replaced by a rename, and a lock on the old file would not stop a writer that
//   opens the new one.
// - The constructor blocks until the lock is held (or fails: status() says why, and
//   held() is false; a writer that cannot lock cannot write the folder either).
// - The lock belongs to the process: a second FileLock on the same target while the first
//   is held does not block but shares it, and the lock is released with the last of them.
//   So a routine that holds the lock may call one that takes it again. (Threads of one
//   process are not serialised by it; all file work runs on one thread.)
// - Taking the lock removes the temporary files that killed writers left beside the
//   target (AtomicFileWriter::RemoveLeftovers): while it is held no writer is active.
// - A process that ends, however it ends, releases its locks with its descriptors.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "platform/atomic_file_writer.h"

namespace versara {

class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& target);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  const FileStatus& status() const { return status_; }

  // The lock file of target.
  static std::filesystem::path LockPath(const std::filesystem::path& target);

 private:
  bool held_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  FileStatus status_;
};

}  // namespace versara
