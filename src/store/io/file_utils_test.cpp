/*
 * Exercises the file utilities of IoLib on files in a temporary folder, often under a spelling
 * whose letter case differs from the name on disk. The fixture is built anew for each test, so a
 * listing left inside IoLib does not reach the next one. Within a test that listing is shared
 * state: a ListFiles call with first set replaces it, and the later calls use it up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "store/io/iolib.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

using ::testing::ElementsAre;

class FileUtilsTest : public ::testing::Test {
 protected:
  // Every name of one listing, in the order ListFiles gives them.
  std::vector<std::string> Listing(std::string_view pattern, unsigned attributes) {
    std::vector<std::string> names;
    // An empty string can only mean the end, since ListFiles removes empty names; the later calls
    // ignore pattern and attributes.
    for (std::string n = io.ListFiles(pattern, attributes, true); !n.empty();
         n = io.ListFiles("", 0, false))
      names.push_back(n);
    return names;
  }

  testing::TempDir dir;
  HostFiles host;
  testing::ScriptedUi ui;
  PrintSpool spool;
  // Declared last so that it is destroyed first: its destructor closes open files and may still
  // submit a print job to spool.
  IoLib io{host, ui, spool};
};

constexpr int64_t kJan2000 = 946684800;

TEST_F(FileUtilsTest, CopyKeepsContentAndDate) {
  dir.Write("Source.Dat", "0123456789");
  // An old date is set because a fresh copy could otherwise match its source by chance.
  ASSERT_TRUE(io.SetFileDate(dir.Dos("source.dat"), kJan2000));
  ASSERT_TRUE(io.CopyFileKeepDate(dir.Dos("source.dat"), dir.Dos("Copy.Dat")));
  EXPECT_EQ(dir.Read("Copy.Dat"), "0123456789");
  EXPECT_EQ(io.FileDate(dir.Dos("copy.dat")), kJan2000);

  // Larger than the copy buffer, onto an existing longer file: nothing of it stays behind.
  std::string big(70000, 'b');
  // The copy takes reads of 30721, 30721 and 8558 bytes; the scattered letters would show a chunk
  // written twice or out of place.
  for (size_t i = 0; i < big.size(); i += 97) big[i] = char('a' + i % 26);
  dir.Write("big.dat", big);
  // Without truncation the last 10000 of these bytes would outlive the 70000 copied over them.
  dir.Write("Copy.Dat", std::string(80000, 'z'));
  ASSERT_TRUE(io.CopyFileKeepDate(dir.Dos("big.dat"), dir.Dos("copy.dat")));
  EXPECT_EQ(dir.Read("Copy.Dat"), big);
  EXPECT_EQ(io.FileDate(dir.Dos("copy.dat")), io.FileDate(dir.Dos("big.dat")));
}

TEST_F(FileUtilsTest, CopyFailuresLeaveTargetsAlone) {
  EXPECT_FALSE(io.CopyFileKeepDate(dir.Dos("missing.dat"), dir.Dos("t.dat")));
  EXPECT_FALSE(io.FileExists(dir.Dos("t.dat")));
  // A folder can be opened for reading, so it is the regular-file check that refuses it, before
  // the target is created.
  EXPECT_FALSE(io.CopyFileKeepDate(dir.Dos(), dir.Dos("t.dat")));  // a directory
  EXPECT_FALSE(io.FileExists(dir.Dos("t.dat")));
  // A file copied onto itself (under another spelling) keeps its content.
  dir.Write("self.dat", "keep");
  EXPECT_TRUE(io.CopyFileKeepDate(dir.Dos("self.dat"), dir.Dos("SELF.DAT")));
  EXPECT_EQ(dir.Read("self.dat"), "keep");
}

TEST_F(FileUtilsTest, RenameReplacesOnlyWhenAsked) {
  dir.Write("a.dat", "A");
  dir.Write("b.dat", "B");
  // Without replace, RenameFile does not look at the target itself; the refusal comes from the
  // host's Rename.
  EXPECT_FALSE(io.RenameFile(dir.Dos("a.dat"), dir.Dos("b.dat")));
  EXPECT_EQ(dir.Read("b.dat"), "B");
  EXPECT_TRUE(io.RenameFile(dir.Dos("A.DAT"), dir.Dos("b.dat"), true));
  EXPECT_EQ(dir.Read("b.dat"), "A");
  EXPECT_FALSE(io.FileExists(dir.Dos("a.dat")));
  // A missing source does not cost the target.
  EXPECT_FALSE(io.RenameFile(dir.Dos("a.dat"), dir.Dos("b.dat"), true));
  EXPECT_EQ(dir.Read("b.dat"), "A");
  EXPECT_TRUE(io.RenameFile(dir.Dos("b.dat"), dir.Dos("c.dat")));
  EXPECT_EQ(dir.Read("c.dat"), "A");
  // Replacing a file by itself in another letter case keeps it.
  EXPECT_TRUE(io.RenameFile(dir.Dos("c.dat"), dir.Dos("C.DAT"), true));
  EXPECT_EQ(dir.Read("c.dat"), "A");
}

TEST_F(FileUtilsTest, ListFilesIsSortedAndConsumed) {
  // The folder Sub.dat matches *.dat by its own name, which tells the two attribute masks below
  // apart.
  for (const char* name : {"b.dat", "A.DAT", "c.txt", ".hidden.dat", "Sub.dat/x"})
    dir.Write(name, "x");
  const std::string pattern = dir.Dos("*.dat");
  EXPECT_THAT(Listing(pattern, attr::kAnyFile & ~attr::kDirectory), ElementsAre("a.dat", "b.dat"));
  EXPECT_EQ(io.ListFiles("", 0, false), "");  // released
  EXPECT_THAT(Listing(pattern, attr::kAnyFile), ElementsAre("a.dat", "b.dat", "sub.dat"));
  EXPECT_THAT(Listing(dir.Dos("*.none"), attr::kAnyFile), ElementsAre());

  // A first call starts over and drops what was left of the previous listing.
  EXPECT_EQ(io.ListFiles(pattern, attr::kAnyFile, true), "a.dat");
  EXPECT_EQ(io.ListFiles(dir.Dos("*.txt"), attr::kAnyFile, true), "c.txt");
  // b.dat and sub.dat were still waiting when the second listing began; either one here would mean
  // the listings had mixed.
  EXPECT_EQ(io.ListFiles("", 0, false), "");
}

TEST_F(FileUtilsTest, DeleteFilesByPattern) {
  for (const char* name : {"one.tmp", "TWO.TMP", "keep.dat", "tmp.keep"}) dir.Write(name, "x");
  // A listing the caller is walking survives.
  EXPECT_EQ(io.ListFiles(dir.Dos("*.*"), attr::kAnyFile, true), "keep.dat");
  io.DeleteFiles(dir.Dos("*.TMP"));
  EXPECT_FALSE(io.FileExists(dir.Dos("one.tmp")));
  EXPECT_FALSE(io.FileExists(dir.Dos("two.tmp")));
  EXPECT_TRUE(io.FileExists(dir.Dos("keep.dat")));
  EXPECT_TRUE(io.FileExists(dir.Dos("tmp.keep")));
  // The file is already deleted, but its name still comes: a listing holds names taken at the
  // first call, here keep.dat, one.tmp, tmp.keep, two.tmp.
  EXPECT_EQ(io.ListFiles("", 0, false), "one.tmp");
}

TEST_F(FileUtilsTest, SizesExistenceAndDirectories) {
  dir.Write("f.dat", "12345");
  EXPECT_EQ(io.FileSizeOf(dir.Dos("F.DAT")), 5);
  // -1 keeps a missing file apart from an empty one.
  EXPECT_EQ(io.FileSizeOf(dir.Dos("none.dat")), -1);
  EXPECT_TRUE(io.FileExists(dir.Dos("F.dat")));
  EXPECT_FALSE(io.FileExists(dir.Dos()));
  EXPECT_EQ(io.FileAttributes(dir.Dos("none.dat")), 0u);
  EXPECT_NE(io.FileAttributes(dir.Dos()) & attr::kDirectory, 0u);
  EXPECT_TRUE(io.MakeDirectory(dir.Dos("x\\y\\z")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "x/y/z"));
  EXPECT_TRUE(io.DeleteFile(dir.Dos("F.DAT")));
  EXPECT_FALSE(io.DeleteFile(dir.Dos("F.DAT")));
  EXPECT_FALSE(io.FileDate(dir.Dos("F.DAT")).has_value());
}

TEST_F(FileUtilsTest, ShortLowerPathIsTheLowerCasePathCut) {
  EXPECT_EQ(io.ShortLowerPath("C:\\Bible\\KJV\\Text.DAT"), "c:\\bible\\kjv\\text.dat");
  // The hex escape ends at the r, which is not a hex digit.
  EXPECT_EQ(io.ShortLowerPath("\xC4rger.TXT"), "\xE4rger.txt");  // code page letters too
  EXPECT_EQ(io.ShortLowerPath(std::string(100, 'A')), std::string(64, 'a'));
}

}  // namespace
}  // namespace versara
