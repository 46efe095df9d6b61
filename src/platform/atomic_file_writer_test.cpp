/*
 * Runs the writer on real files in a temporary folder and checks what the target holds and which
 * names are left beside it, so that a forgotten temporary file shows up as an extra name. The
 * cases go from a normal commit through an abandoned writer and a write that fails part-way to the
 * clean-up that comes with taking the FileLock.
 */
#include "platform/atomic_file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "platform/file_lock.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TempDir;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(AtomicFileWriterTest, TargetChangesOnlyAtCommit) {
  TempDir dir;
  const fs::path target = dir.Write("Bible.Win", "old");
  {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Write("ne"));
    ASSERT_TRUE(writer.Write("w"));
    // Both writes have gone to the temporary file by now; the target changes only with the rename
    // in Commit.
    EXPECT_EQ(dir.Read("Bible.Win"), "old");
    EXPECT_TRUE(writer.Commit().ok());
    EXPECT_EQ(dir.Read("Bible.Win"), "new");
  }
  // A new file, and no temporary file left either way.
  EXPECT_TRUE(WriteFileReplacing(dir.path() / "other", "x").ok());
  EXPECT_EQ(dir.Read("other"), "x");
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"Bible.Win", "other"}));
}

TEST(AtomicFileWriterTest, AbandonedWriterLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir.Write("map", "old");
  {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.status().ok()) << writer.status().message;
    writer.Write("half of the new");
    EXPECT_EQ(Names(dir.path()).size(), 2u);  // the target and the temporary file
  }
  // The scope ended without a Commit, so the destructor has discarded the temporary file.
  EXPECT_EQ(dir.Read("map"), "old");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"map"});
}

TEST(AtomicFileWriterTest, KeepsThePermissionsOfTheReplacedFile) {
  TempDir dir;
  const fs::path target = dir.Write("notes.map", "old");
  // Under the common umask of 022 a new file would get 0644, so 0640 shows that the old mode was
  // copied.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileReplacing(target, "new").ok());
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFileWriterTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  TempDir dir;
  const fs::path target = dir.Write("Bible.Win", "old content");
  // A file-size limit makes the write fail part-way, as a full disk does.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The size limit holds for the whole process, so it is set in a child and cannot disturb the
  // other tests.
  if (child == 0) {
    // SIGXFSZ ends a process by default; when it is ignored, write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Of the 100 bytes the first write stores 16, and the next one, for the remaining 84, fails.
    struct rlimit limit = {16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileStatus status = WriteFileReplacing(target, std::string(100, 'n'));
    // The child reports through its exit code, which the parent checks. The message must name the
    // temporary file, since that is where the write failed.
    const bool told = status.error == EFBIG && status.message.find("cannot write") == 0 &&
                      status.message.find(".Bible.Win.") != std::string::npos;
    ::_exit(told ? 0 : 1);
  }
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
  EXPECT_EQ(dir.Read("Bible.Win"), "old content");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"Bible.Win"});

  // The folder "no" does not exist, so the temporary file cannot be created; ENOENT is not retried
  // as EEXIST is.
  FileStatus missing = WriteFileReplacing(dir.path() / "no" / "such", "x");
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_THAT(missing.message, HasSubstr("/no/"));
}

TEST(AtomicFileWriterTest, TakingTheLockRemovesOnlyTheTargetsLeftovers) {
  TempDir dir;
  const fs::path target = dir.Write("Bible.Win", "old");
  // The first two go: the prefix matches in either case, and "1f-2-abc" and "4-5-6" are
  // hexadecimal digits and hyphens. The others stay: "x.1-2-3" is no unique part, ".Bible.Win.tmp"
  // has none, and the last lacks the leading dot.
  for (const char* name : {".Bible.Win.1f-2-abc.tmp", ".BIBLE.WIN.4-5-6.tmp",
                           ".Bible.Win.x.1-2-3.tmp", ".Bible.Win.tmp", "Bible.Win.1-2-3.tmp"})
    dir.Write(name, "debris");
  { FileLock lock(target); }
  EXPECT_EQ(Names(dir.path()),
            (std::set<std::string>{"Bible.Win", ".bible.win.lock", ".Bible.Win.x.1-2-3.tmp",
                                   ".Bible.Win.tmp", "Bible.Win.1-2-3.tmp"}));
  EXPECT_EQ(dir.Read("Bible.Win"), "old");
}

}  // namespace
}  // namespace versara
