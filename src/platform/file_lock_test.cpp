/*
 * Checks that FileLock keeps two processes from losing each other's updates, that nested locks in
 * one process share one flock, and that a missing folder is reported as an error. LockedElsewhere
 * probes the lock file from outside the class, through a descriptor of its own.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Whether another holder (a second open file description, which flock treats as another
// owner even in this process) would have to wait for the lock of target.
bool LockedElsewhere(const fs::path& target) {
  int fd = ::open(FileLock::LockPath(target).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB turns waiting into EWOULDBLOCK. A probe that does get the lock gives it up again by
  // closing its descriptor.
  const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

int ReadCounter(const fs::path& file) {
  std::ifstream in(file);
  int n = 0;
  in >> n;
  return n;
}

TEST(FileLockTest, SerialisesReadModifyWriteOfTwoProcesses) {
  TempDir dir;
  const fs::path counter = dir.Write("counter", "0");
  constexpr int kRounds = 60;
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    ASSERT_GE(child, 0);
    // Leaving through _exit keeps the child out of the rest of the test program, and the exit code
    // carries its result to the parent.
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < kRounds; ++i) {
        FileLock lock(counter);
        ok = ok && lock.held();
        ok = ok && WriteFileReplacing(counter, std::to_string(ReadCounter(counter) + 1)).ok();
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Each child adds 1 sixty times, so 120 means that no update was lost. Without the lock both
  // could read 7 and both write 8.
  EXPECT_EQ(ReadCounter(counter), 2 * kRounds);
}

TEST(FileLockTest, NestedLocksOfOneProcessShareTheLock) {
  TempDir dir;
  const fs::path target = dir.path() / "Bible.Win";  // need not exist
  EXPECT_FALSE(LockedElsewhere(target));
  {
    FileLock outer(target);
    ASSERT_TRUE(outer.held()) << outer.status().message;
    {
      // Differently spelt, the same file: taken at once, not waited for.
      FileLock inner(dir.path() / "BIBLE.WIN");
      EXPECT_TRUE(inner.held());
      FileLock moved(std::move(inner));
      EXPECT_TRUE(moved.held());
      EXPECT_FALSE(inner.held());
    }
    // moved took over the share of inner, so the end of the block lowers the count from 2 to 1 and
    // outer still holds the flock.
    EXPECT_TRUE(LockedElsewhere(target));
  }
  EXPECT_FALSE(LockedElsewhere(target));
  EXPECT_FALSE(fs::exists(target));
}

TEST(FileLockTest, FolderThatCannotHoldTheLockFileIsAnError) {
  TempDir dir;
  FileLock lock(dir.path() / "missing" / "Bible.Win");
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.status().error, ENOENT);
  EXPECT_THAT(lock.status().message, ::testing::HasSubstr("missing/.bible.win.lock"));
}

}  // namespace
}  // namespace versara
