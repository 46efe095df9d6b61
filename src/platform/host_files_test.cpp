/*
 * Exercises HostFiles on real files: a fixture test builds entries in a temporary folder mapped as
 * e:, queries them through DOS paths that often differ in letter case, and compares the answers
 * with host paths. Each fixture test gets its own folder and HostFiles, so no test depends on what
 * another one wrote. The working directory and one environment variable belong to the whole
 * process, so they are put back after use. Some tests keep names that differ only in case side by
 * side, which needs a case-sensitive file system.
 */
#include "platform/host_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A temporary folder mapped as drive e:, beside the default c: = "/". The process's current
// directory is put back afterwards, since SetCurrentDirectory changes it.
class HostFilesTest : public ::testing::Test {
 protected:
  // The map needs the path of dir_, so files_ is first built with the default drives and then
  // replaced as a whole.
  HostFilesTest() : saved_cwd_(fs::current_path()) {
    DriveMap map;
    map.Set('e', dir_.path());
    files_ = HostFiles(map);
  }
  // The body runs before the members are destroyed, so the process has left the temporary folder
  // by the time dir_ goes away.
  ~HostFilesTest() override { fs::current_path(saved_cwd_); }

  fs::path Host(std::string_view dos) const { return files_.ToHost(dos).value_or("<none>"); }

  // Members are initialised in this order, so the working directory is recorded before anything
  // else in the fixture is set up.
  fs::path saved_cwd_;
  TempDir dir_;
  HostFiles files_;
};

TEST_F(HostFilesTest, ResolvesEveryComponentWithoutRegardToCase) {
  dir_.Write("Fonts.Map", "x");
  dir_.Write("Bible/KJV/Text.Dat", "x");
  EXPECT_EQ(Host(dir_.Dos("FONTS.MAP")), dir_.path() / "Fonts.Map");
  EXPECT_EQ(Host("e:\\fonts.map"), dir_.path() / "Fonts.Map");
  EXPECT_EQ(Host("E:\\BIBLE\\kjv\\TEXT.DAT"), dir_.path() / "Bible/KJV/Text.Dat");
  EXPECT_EQ(Host("e:/bible/kjv/text.dat"), dir_.path() / "Bible/KJV/Text.Dat");
  // Neither the doubled backslash nor the trailing one adds an empty component: the result is the
  // folder path without a slash at its end.
  EXPECT_EQ(Host("e:\\bible\\\\kjv\\"), dir_.path() / "Bible/KJV");
  // From the first missing component on, the spelling is kept, so files can be created.
  EXPECT_EQ(Host("e:\\bible\\NewDir\\Sub\\X.txt"), dir_.path() / "Bible/NewDir/Sub/X.txt");
  EXPECT_TRUE(files_.Exists("e:\\BIBLE\\KJV\\text.dat"));
  EXPECT_FALSE(files_.Exists("e:\\bible\\kjv\\text.da"));
}

TEST_F(HostFilesTest, ExactSpellingWinsAndCaseVariantsPickAStableOne) {
  dir_.Write("a.txt", "lower");
  dir_.Write("A.TXT", "upper");
  EXPECT_EQ(Host("e:\\a.txt"), dir_.path() / "a.txt");
  EXPECT_EQ(Host("e:\\A.TXT"), dir_.path() / "A.TXT");
  // Neither file is spelled "A.txt", so the sorted order decides: "A" (0x41) comes before "a"
  // (0x61), which puts "A.TXT" ahead of "a.txt".
  EXPECT_EQ(Host("e:\\A.txt"), dir_.path() / "A.TXT");  // first in sorted order
  EXPECT_EQ(Host("e:\\a.TXT"), dir_.path() / "A.TXT");
}

// Folder names are kept between lookups; files made, renamed and removed since are still seen.
TEST_F(HostFilesTest, CaseMatchingSeesChangesMadeAfterAFolderWasRead) {
  dir_.Write("KJV/TEXT.DAT", "x");
  // The spelling differs from the one on disk, so the folder names have to be read to find the
  // match; an exact spelling would not put the kept names to the test.
  EXPECT_EQ(Host("e:\\kjv\\text.dat"), dir_.path() / "KJV/TEXT.DAT");
  dir_.Write("KJV/TOKENS.DAT", "x");  // made after the folder was read
  EXPECT_EQ(Host("e:\\kjv\\tokens.dat"), dir_.path() / "KJV/TOKENS.DAT");
  fs::rename(dir_.path() / "KJV/TEXT.DAT", dir_.path() / "KJV/Text.Dat");
  EXPECT_EQ(Host("e:\\kjv\\text.dat"), dir_.path() / "KJV/Text.Dat");
  fs::remove(dir_.path() / "KJV/Text.Dat");
  // ToHost still returns a path for a missing file, so having a result is no proof of existence;
  // that is why Exists is asked separately below.
  EXPECT_EQ(Host("e:\\kjv\\text.dat"), dir_.path() / "KJV/text.dat");  // as spelled: missing
  EXPECT_FALSE(files_.Exists("e:\\kjv\\text.dat"));
  HostFiles copy = files_;  // copies share what was read and still see changes
  dir_.Write("KJV/Xref.Dat", "x");
  EXPECT_EQ(copy.ToHost("e:\\kjv\\XREF.DAT"), dir_.path() / "KJV/Xref.Dat");
}

// A folder whose last change lies far enough back is not read again while it stays as it
// is; an entry made, renamed or removed since changes it, and is seen at once.
TEST_F(HostFilesTest, KeptFolderNamesAnswerUntilTheFolderChanges) {
  // A reference to the object that files_ itself uses, so the settle time set here governs the
  // lookups made through files_ below.
  FolderNames& names = files_.folder_names();
  names.settle_time = std::chrono::nanoseconds(0);
  // Each change is made a few clock ticks after the last reading, as a user would make it.
  auto tick = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
  dir_.Write("KJV/TEXT.DAT", "x");
  tick();
  EXPECT_EQ(Host("e:\\kjv\\text.dat"), dir_.path() / "KJV/TEXT.DAT");
  // Taken after the first lookup has read the folders; the two lookups that follow, one found and
  // one missing, must leave the count as it is.
  const int reads = names.reads();
  EXPECT_EQ(Host("e:\\KJV\\Text.Dat"), dir_.path() / "KJV/TEXT.DAT");
  EXPECT_FALSE(files_.Exists("e:\\kjv\\tokens.dat"));
  EXPECT_EQ(names.reads(), reads);  // answered from the kept names, found or not
  tick();
  dir_.Write("KJV/TOKENS.DAT", "x");  // made by this process after the folder was read
  EXPECT_EQ(Host("e:\\kjv\\tokens.dat"), dir_.path() / "KJV/TOKENS.DAT");
  tick();
  // A rename within one folder changes that folder's modification time though the number of
  // entries stays the same, so comparing counts would not reveal it.
  fs::rename(dir_.path() / "KJV/TEXT.DAT", dir_.path() / "KJV/Text.Dat");
  EXPECT_EQ(Host("e:\\kjv\\TEXT.DAT"), dir_.path() / "KJV/Text.Dat");
  tick();
  fs::remove(dir_.path() / "KJV/Text.Dat");
  EXPECT_FALSE(files_.Exists("e:\\kjv\\text.dat"));
  EXPECT_EQ(Host("e:\\kjv\\text.dat"), dir_.path() / "KJV/text.dat");
}

// Sizes, kinds and times come with the lookup: a name in another letter case answers alike.
TEST_F(HostFilesTest, StatusQueriesFollowCaseVariantsAndLinks) {
  dir_.Write("Data/Size.Dat", "12345");
  fs::create_directory_symlink(dir_.path() / "Data", dir_.path() / "Link");
  EXPECT_EQ(files_.FileSize("e:\\data\\size.dat"), 5);
  EXPECT_EQ(files_.FileSize("e:\\link\\SIZE.DAT"), 5);
  EXPECT_TRUE(files_.IsFile("e:\\LINK\\size.dat"));
  // The link is followed to Data, so it counts as a directory, and its size is -1 as for any other
  // folder.
  EXPECT_FALSE(files_.IsFile("e:\\link"));
  EXPECT_TRUE(files_.IsDirectory("e:\\link"));
  EXPECT_EQ(files_.FileSize("e:\\link"), -1);
  EXPECT_FALSE(files_.IsFile("e:\\link\\missing.dat"));
  // The link's own name is an entry of the folder, so case matching finds it; Exists follows it to
  // a target that is not there and answers false.
  fs::create_symlink(dir_.path() / "nowhere", dir_.path() / "Dangling");
  EXPECT_EQ(Host("e:\\dangling"), dir_.path() / "Dangling");
  EXPECT_FALSE(files_.Exists("e:\\dangling"));
}

TEST_F(HostFilesTest, DotComponentsDriveRootsAndBadPaths) {
  dir_.Write("Fonts.Map", "x");
  dir_.Write("Bible/KJV/Text.Dat", "x");
  // Step by step: "." adds nothing, the first ".." drops kjv, the second drops bible, and
  // fonts.map is then looked up in the drive's root.
  EXPECT_EQ(Host("e:\\bible\\.\\kjv\\..\\..\\fonts.map"), dir_.path() / "Fonts.Map");
  EXPECT_EQ(Host("e:\\..\\..\\fonts.map"), dir_.path() / "Fonts.Map");  // not above the root
  EXPECT_EQ(Host("e:\\"), dir_.path());
  EXPECT_FALSE(files_.ToHost("q:\\x"));  // unmapped drive
  EXPECT_FALSE(files_.ToHost(""));
  // The length is given because a plain literal would end at the NUL and pass the valid path
  // "e:\a"; the six characters are e, colon, backslash, a, NUL and b.
  EXPECT_FALSE(files_.ToHost(std::string_view("e:\\a\0b", 6)));
}

TEST_F(HostFilesTest, RelativePathsFollowTheCurrentDirectory) {
  dir_.Write("Bible/KJV/Text.Dat", "x");
  // An assertion that stops the test, because the relative lookups below mean nothing if the
  // change failed.
  ASSERT_TRUE(files_.SetCurrentDirectory("e:\\BIBLE"));
  EXPECT_EQ(files_.CurrentDirectory(), "e:\\bible\\");
  // The system reports the working directory with symbolic links resolved, so this comparison
  // relies on the temporary folder's path containing none.
  EXPECT_EQ(fs::current_path(), dir_.path() / "Bible");
  EXPECT_EQ(Host("kjv\\text.dat"), dir_.path() / "Bible/KJV/Text.Dat");
  // A drive letter with no backslash after it continues from the current directory, not from the
  // drive's root.
  EXPECT_EQ(Host("e:kjv\\text.dat"), dir_.path() / "Bible/KJV/Text.Dat");
  EXPECT_EQ(Host("..\\x"), dir_.path() / "x");
  EXPECT_EQ(Host("\\x"), dir_.path() / "x");  // root of the current drive
  EXPECT_EQ(Host("c:\\etc"), fs::path("/etc"));
  // A failed change must leave the old directory in force, as the next line confirms.
  EXPECT_FALSE(files_.SetCurrentDirectory("e:\\missing"));
  EXPECT_EQ(files_.CurrentDirectory(), "e:\\bible\\");
}

TEST_F(HostFilesTest, WithoutChangingTheProcessDirectoryOnlyDosPathsMove) {
  dir_.Write("Bible/KJV/Text.Dat", "x");
  const fs::path before = fs::current_path();
  // The flag is consulted by SetCurrentDirectory, so it has to be cleared before the call.
  files_.change_process_directory = false;
  ASSERT_TRUE(files_.SetCurrentDirectory("e:\\bible"));
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(files_.CurrentDirectory(), "e:\\bible\\");
  EXPECT_EQ(Host("kjv\\text.dat"), dir_.path() / "Bible/KJV/Text.Dat");
}

TEST_F(HostFilesTest, ResolvesWithinFollowsLinksOutOfTheFolder) {
  // A second temporary folder gives the links a target that really lies outside e:.
  TempDir outside;
  outside.Write("secret", "x");
  dir_.Write("lib/notes/a", "x");
  fs::create_symlink(outside.path() / "secret", dir_.path() / "lib/out-file");
  fs::create_symlink(outside.path(), dir_.path() / "lib/out-folder");
  fs::create_symlink(dir_.path() / "lib/notes/a", dir_.path() / "lib/in-file");
  // Links to files not made yet: a write through them would create the file where they point.
  fs::create_symlink(outside.path() / "new", dir_.path() / "lib/dangling-out");
  // A relative link target counts from the folder holding the link, so this one means lib/notes/b
  // and stays inside, although b does not exist.
  fs::create_symlink("notes/b", dir_.path() / "lib/dangling-in");
  struct Case {
    const char* dos;
    bool within;
  };
  // The missing new-file is judged by lib, the part of its path that exists, and passes.
  // "e:\lib\..\other" begins like the root but comes down to e:\other, so comparing text prefixes
  // would wrongly accept it. The unmapped q: cannot be resolved and counts as outside.
  for (const Case& c : {Case{"e:\\lib\\notes\\a", true}, Case{"e:\\lib\\new-file", true},
                        Case{"e:\\lib\\in-file", true}, Case{"e:\\lib", true},
                        Case{"e:\\lib\\out-file", false}, Case{"e:\\lib\\out-folder\\new", false},
                        Case{"e:\\lib\\..\\other", false}, Case{"q:\\x", false},
                        Case{"e:\\lib\\dangling-out", false}, Case{"e:\\lib\\dangling-in", true}}) {
    SCOPED_TRACE(c.dos);
    EXPECT_EQ(files_.ResolvesWithin(c.dos, "e:\\lib\\"), c.within);
  }
}

TEST_F(HostFilesTest, ToDosUsesTheLongestDriveAndRoundTrips) {
  dir_.Write("Bible/KJV/Text.Dat", "x");
  // Both c: ("/") and e: hold this path; the drive with the longer host folder wins, giving the
  // short e: name.
  EXPECT_EQ(files_.ToDos(dir_.path() / "Bible/KJV/Text.Dat"), "e:\\bible\\kjv\\text.dat");
  EXPECT_EQ(files_.ToDos(dir_.path() / "Bible/KJV"), "e:\\bible\\kjv\\");
  EXPECT_EQ(files_.ToDos(dir_.path()), "e:\\");
  EXPECT_EQ(files_.ToDos(dir_.path() / "Missing"), "e:\\missing");
  EXPECT_EQ(files_.ToDos("/etc"), "c:\\etc\\");
  EXPECT_EQ(files_.ToDos("/"), "c:\\");
  for (const char* name : {"Bible/KJV/Text.Dat", "Bible/KJV", "Bible"}) {
    fs::path host = dir_.path() / name;
    EXPECT_EQ(files_.ToHost(files_.ToDos(host)), host) << name;
  }
  HostFiles only_e{DriveMap()};
  // The default c: covers the whole host tree, so it has to go before a path can be left without a
  // drive.
  only_e.drives().Remove('c');
  EXPECT_EQ(only_e.ToDos("/etc"), "");
}

TEST_F(HostFilesTest, ListMatchesWildcardsAndLowersNames) {
  for (const char* name : {"a.txt", "B.TXT", "ReadMe", "c1.dat", "c22.dat", ".hidden"})
    dir_.Write(name, "x");
  dir_.Write("Sub/inner.txt", "x");
  auto list = [&](std::string_view pattern, unsigned attributes = 0) {
    auto names = files_.List(pattern, attributes);
    // Sorted here so that the expectations do not depend on the order in which List returns names.
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  // As in DOS, "*.*" also takes names without a dot, such as readme. The folder Sub is left out
  // because the attributes lack kDirectory, and .hidden because of its leading dot.
  EXPECT_EQ(list("e:\\*.*"), (Names{"a.txt", "b.txt", "c1.dat", "c22.dat", "readme"}));
  EXPECT_EQ(list("e:\\*.*", attr::kDirectory),
            (Names{"a.txt", "b.txt", "c1.dat", "c22.dat", "readme", "sub"}));
  EXPECT_EQ(list("e:\\*.TXT"), (Names{"a.txt", "b.txt"}));
  EXPECT_EQ(list("e:\\c?.dat"), (Names{"c1.dat"}));
  EXPECT_EQ(list("e:\\c*.dat"), (Names{"c1.dat", "c22.dat"}));
  EXPECT_EQ(list("e:\\README.*"), (Names{"readme"}));
  // A pattern ending in a dot selects names that have no extension.
  EXPECT_EQ(list("e:\\*.", attr::kDirectory), (Names{"readme", "sub"}));
  EXPECT_EQ(list("E:\\SUB\\*.*"), (Names{"inner.txt"}));
  EXPECT_EQ(list("e:\\missing\\*.*"), Names{});
  ASSERT_TRUE(files_.SetCurrentDirectory("e:\\sub"));
  EXPECT_EQ(list("*.txt"), (Names{"inner.txt"}));
}

// Needs no fixture, as the matcher is static and works on text alone. For "a*b*c" against "aXbYbc"
// the second star has to take "Yb": stopping at the first b after X and expecting c next would
// miss the match.
TEST(WildcardMatchTest, DosPatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "readme", true},     {"*.*", "a.b.c", true},
      {"*", "x.y", true},          {"*.dat", "TEXT.DAT", true},
      {"*.dat", "text.da", false}, {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},  {"a*b*c", "aXbYbc", true},
      {"a*b*c", "aXbY", false},    {"text.*", "text", true},
      {"text.*", "texts", false},  {"*.", "noext", true},
      {"*.", "has.ext", false},    {"", "", true},
      {"abc", "ABC", true},        {"desktop.0??", "Desktop.001", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HostFiles::WildcardMatch(c.pattern, c.name), c.match)
        << c.pattern << " vs " << c.name;
}

TEST_F(HostFilesTest, MakeDirectoriesCreatesEveryLevel) {
  dir_.Write("Bible/keep", "x");
  EXPECT_TRUE(files_.MakeDirectories("e:\\BIBLE\\One\\Two\\Three\\"));
  EXPECT_TRUE(fs::is_directory(dir_.path() / "Bible/One/Two/Three"));
  // The existing Bible was matched and extended; a second folder spelled BIBLE would split the
  // tree in two.
  EXPECT_FALSE(fs::exists(dir_.path() / "BIBLE"));
  EXPECT_TRUE(files_.MakeDirectories("e:\\bible\\one"));  // already there
  EXPECT_TRUE(files_.IsDirectory("e:\\bible\\one\\two"));
  EXPECT_FALSE(files_.MakeDirectories("e:\\bible\\keep\\below"));  // a file is in the way
}

TEST_F(HostFilesTest, RenameRefusesAnExistingTargetAndRemoveOnlyFiles) {
  dir_.Write("From.txt", "from");
  dir_.Write("Taken.txt", "taken");
  // The target differs in spelling from Taken.txt but resolves to it, so it counts as existing;
  // the reads below show that neither file was touched.
  EXPECT_FALSE(files_.Rename("e:\\from.txt", "e:\\TAKEN.TXT"));
  EXPECT_EQ(dir_.Read("Taken.txt"), "taken");
  EXPECT_EQ(dir_.Read("From.txt"), "from");
  EXPECT_FALSE(files_.Rename("e:\\missing.txt", "e:\\new.txt"));
  EXPECT_TRUE(files_.Rename("e:\\FROM.TXT", "e:\\new.txt"));
  EXPECT_EQ(dir_.Read("new.txt"), "from");
  EXPECT_FALSE(fs::exists(dir_.path() / "From.txt"));

  ASSERT_TRUE(files_.MakeDirectories("e:\\folder"));
  // The folder is empty, so the refusal comes from its being a folder, not from its contents.
  EXPECT_FALSE(files_.Remove("e:\\folder"));
  EXPECT_TRUE(files_.Remove("e:\\NEW.TXT"));
  EXPECT_FALSE(files_.Exists("e:\\new.txt"));
  EXPECT_FALSE(files_.Remove("e:\\new.txt"));
}

TEST_F(HostFilesTest, SizesAttributesTimesAndFreeSpace) {
  dir_.Write("Data.Bin", "12345");
  dir_.Write(".profile", "");
  EXPECT_EQ(files_.FileSize("e:\\data.bin"), 5);
  EXPECT_EQ(files_.FileSize("e:\\missing"), -1);
  EXPECT_EQ(files_.FileSize("e:\\"), -1);
  EXPECT_EQ(files_.Attributes("e:\\data.bin"), attr::kArchive);
  EXPECT_EQ(files_.Attributes("e:\\"), attr::kDirectory);
  // The leading dot of a host name is reported as the hidden bit, in addition to the archive bit
  // that plain files carry.
  EXPECT_EQ(files_.Attributes("e:\\.profile"), attr::kArchive | attr::kHidden);
  EXPECT_EQ(files_.Attributes("e:\\missing"), 0u);
  if (::geteuid() != 0) {  // root may write anything
    ::chmod((dir_.path() / "Data.Bin").c_str(), 0444);
    EXPECT_EQ(files_.Attributes("e:\\data.bin"), attr::kArchive | attr::kReadOnly);
  }

  // The file may be read-only by now; setting explicit times takes ownership of the file, not
  // write permission.
  EXPECT_TRUE(files_.SetFileTime("e:\\DATA.BIN", 946684800));
  EXPECT_EQ(files_.FileTime("e:\\data.bin"), 946684800);
  EXPECT_FALSE(files_.FileTime("e:\\missing"));
  EXPECT_FALSE(files_.SetFileTime("e:\\missing", 0));

  EXPECT_GT(files_.FreeSpace("e:\\"), 0);
  // None of these folders exist, yet the volume that would hold them is known, so space can be
  // checked before anything is created.
  EXPECT_GT(files_.FreeSpace("e:\\not\\yet\\made.txt"), 0);
  EXPECT_EQ(files_.FreeSpace("q:\\"), -1);
}

TEST_F(HostFilesTest, WindowsAndSystemDirectoriesInDosForm) {
  const char* old_windows = std::getenv("VERSARA_WINDOWS_DIR");
  // Copied before setenv, which may invalidate the text getenv returned; afterwards old_windows is
  // only tested for null, to tell an unset variable from an empty one.
  std::string saved = old_windows ? old_windows : "";
  ::setenv("VERSARA_WINDOWS_DIR", (dir_.path() / "Win").c_str(), 1);
  // The test itself never creates Win, yet the name must end in a backslash. A non-fatal
  // expectation lets the variable be restored below even on failure.
  EXPECT_EQ(files_.WindowsDirectory(), "e:\\win\\");
  if (old_windows)
    ::setenv("VERSARA_WINDOWS_DIR", saved.c_str(), 1);
  else
    ::unsetenv("VERSARA_WINDOWS_DIR");
  // The default location applies only while the setting is absent, and it needs a home folder;
  // otherwise this part is skipped.
  if (!std::getenv("VERSARA_SYSTEM_DIR") && !HostFiles::HomeFolder().empty()) {
    std::string system = files_.SystemDirectory();
    EXPECT_EQ(system.substr(0, 3), "c:\\");
    EXPECT_NE(system.find("\\.config\\versara\\windows\\system\\"), std::string::npos) << system;
  }
}

}  // namespace
}  // namespace versara
