// Backing a module up and restoring it into a home folder from which it was removed gives
// every file back, bytes and dates, for every module kind, compressed or not.
#include <gtest/gtest.h>

#include "builder/codec/chunk_codec.h"
#include "install/archive_format.h"
#include "install/backup_module.h"
#include "install/install_test_fixture.h"
#include "install/restore_archive.h"

namespace versara::install {
namespace {

// One module kind to take through the round trip. `index` is the module's position in
// BackupChoices, so the first Hebrew module is 2, after the two Greek places. `base` names the
// archive the test opens, and `folders` are the ones compared and deleted.
struct KindCase {
  const char* label;
  ModuleKind kind;
  int index;
  const char* base;
  std::vector<std::string> files;  // relative to the home folder
  std::vector<std::string> folders;
};

// The numbered names follow the folder arithmetic of the backup: g05950 lies in 5950 / 3000 * 3 =
// greek03, t22650 in 22650 / 3000 * 3 = topics21 and i00200 in 200 / 200 * 2 = image02.
const KindCase kCases[] = {
    {"greek",
     ModuleKind::kGreek,
     0,
     "greek",
     {"greek00/g00000", "greek00/g00050", "greek03/g05950"},
     {"greek00", "greek03"}},
    {"hebrew",
     ModuleKind::kHebrew,
     2,
     "hebrew",
     {"hebrew00/h00000", "hebrew06/h08850"},
     {"hebrew00", "hebrew03", "hebrew06"}},
    {"topics",
     ModuleKind::kTopics,
     0,
     "topics",
     {"topics00/t00000", "topics21/t22650"},
     {"topics00", "topics21"}},
    {"pictures",
     ModuleKind::kPictures,
     0,
     "image",
     {"image00/i00000", "image02/i00200"},
     {"image00", "image02"}},
    {"notes",
     ModuleKind::kNotes,
     0,
     "notes",
     {"notes00/v00000", "notes00/v00050", "notes30/v31100"},
     {"notes00", "notes30"}},
    {"version",
     ModuleKind::kVersions,
     0,
     "ver",
     {"ver/text.dat", "ver/version.dat", "ver/empty.dat"},
     {"ver"}},
};

class ArchiveRoundTripTest : public InstallTest,
                             public ::testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  using FileMap = std::map<std::string, std::pair<std::string, int64_t>>;
  FileMap Files(const std::vector<std::string>& folders) const {
    FileMap files;
    for (const std::string& folder : folders) files.merge(Snapshot(folder));
    return files;
  }
  static std::vector<std::string> Names(const FileMap& files) {
    std::vector<std::string> names;
    for (const auto& [name, file] : files) names.push_back(name);
    return names;
  }
};

// The text counts from 1 while the file number counts from 0: NoteFile(50) holds a note on 51.
std::string NoteFile(int first) {
  return std::to_string(first + 1) + "\r\n a note on " + std::to_string(first + 1) + "\r\n";
}

// The snapshot is taken before the backup, and the folders are deleted before the restore; a file
// left in place would pass the comparison without having been restored.
TEST_P(ArchiveRoundTripTest, EveryFileComesBack) {
  const KindCase& c = kCases[std::get<0>(GetParam())];
  const bool compress = std::get<1>(GetParam());
  if (c.kind == ModuleKind::kNotes) {
    // The bitmap is all zeros although the case has notes, and the map is deleted before the
    // restore, so the 0x80 expected at the end shows that it was rebuilt from the notes. The two
    // bytes appended carry the radix, without which the backup refuses the set.
    std::string map(3888, '\0');
    map += {char(0x80), char(0)};
    home.Write("notes.map", map);
  }
  unsigned seed = 1;
  for (const std::string& f : c.files) {
    // text.dat joins 400,000 random bytes to 500,000 of text, while empty.dat gives an entry with
    // no data between its name and its check value. The other files grow with the seed, the first
    // having 8192 + 1000 = 9192 bytes.
    std::string bytes = c.kind == ModuleKind::kNotes ? NoteFile(std::stoi(f.substr(f.size() - 5)))
                        : f == "ver/text.dat"  ? RandomBytes(400000, seed) + TextBytes(500000, seed)
                        : f == "ver/empty.dat" ? std::string()
                                               : TextBytes(8192 + seed * 1000, seed);
    WriteFile(f, bytes, 900000000 + seed * 7);
    ++seed;
  }
  if (c.kind == ModuleKind::kVersions) WriteFile("ver/.ver.lock", "hidden");
  auto before = Files(c.folders);
  // The lock file must stay out of the archive, so it is not expected back. For the other kinds
  // the key is absent and erase does nothing.
  before.erase("ver/.ver.lock");

  ModuleBackup backup(store);
  const BackupResult written = backup.BackupModule({c.kind, c.index, "", compress, Out()});
  ASSERT_TRUE(written.written) << written.failure;
  EXPECT_EQ(written.files, int(c.files.size()));
  for (const std::string& folder : c.folders) std::filesystem::remove_all(home.path() / folder);
  std::filesystem::remove(home.path() / "notes.map");

  ArchiveRestore restore(store);
  // A single volume is also the last one, so Finish has renamed it to .801; a longer set still
  // begins with .101.
  const std::string first =
      written.volumes.size() == 1 ? Out() + c.base + ".801" : Out() + c.base + ".101";
  const RestoreResult result = restore.RestoreArchive(first);
  ASSERT_TRUE(result.installed) << result.failure;
  const auto after = Files(c.folders);
  // This has to stop the test on a difference, since at() below throws for a name that did not
  // come back.
  ASSERT_EQ(Names(after), Names(before));
  for (const auto& [name, file] : before) {
    // Comparing inside EXPECT_TRUE makes a failure print the file's name instead of both contents,
    // up to 900,000 bytes each.
    EXPECT_TRUE(after.at(name).first == file.first) << name << " differs";
    EXPECT_EQ(after.at(name).second, file.second) << name << " has another date";
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() / ("." + std::string("restore-") + c.base)));
  // The folders the kind always has are there.
  if (c.kind == ModuleKind::kHebrew) {
    // No file of the case lies in hebrew03 and the folder was deleted above if it existed, so the
    // restore must create it.
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "hebrew03"));
  }
  if (c.kind == ModuleKind::kNotes) {
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "notes15"));
    EXPECT_EQ(home.Read("notes.map").size(), 3890u);      // rebuilt with its radix code
    EXPECT_EQ(uint8_t(home.Read("notes.map")[0]), 0x80);  // the note on verse 1
  }
  if (c.kind == ModuleKind::kVersions) {
    EXPECT_TRUE(std::filesystem::exists(home.path() / "_ver.bat"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "ver/.ver.lock"));
  }
}

// Six kinds, each raw and compressed, make twelve tests with names such as "greekCompressed" and
// "versionRaw".
INSTANTIATE_TEST_SUITE_P(Kinds, ArchiveRoundTripTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCases))),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // wants each name once, so a new label must be unique and free of
                           // spaces.
                           return std::string(kCases[std::get<0>(info.param)].label) +
                                  (std::get<1>(info.param) ? "Compressed" : "Raw");
                         });

}  // namespace
}  // namespace versara::install

namespace versara::install {
namespace {

// Compressed pictures keep their ".vsr" (the image window reads them by it); bitmaps and
// other pictures come back under their number alone.
TEST_F(InstallTest, CompressedPicturesGetTheirExtensionBack) {
  const std::string bitmap = "BM" + TextBytes(3000, 4);
  const std::vector<uint8_t> stream =
      builder::CompressBytes({reinterpret_cast<const uint8_t*>(bitmap.data()), bitmap.size()});
  // The stream is preceded by its length in two bytes, low byte first: 1500 bytes would give DC
  // 05.
  std::string vsr = {char(stream.size() & 0xFF), char(stream.size() >> 8)};
  vsr.append(stream.begin(), stream.end());
  // The archive keeps just the number 1 for this picture, not its extension, so the restore has to
  // recognise the contents; it writes the extension in lower case.
  WriteFile("image00/i00001.VSR", vsr);
  WriteFile("image00/i00002", bitmap);
  WriteFile("image00/i00003", TextBytes(100, 5));
  ModuleBackup backup(store);
  ASSERT_EQ(backup.BackupModule({ModuleKind::kPictures, 0, "", true, Out()}).files, 3);
  std::filesystem::remove_all(home.path() / "image00");
  ArchiveRestore restore(store);
  ASSERT_TRUE(restore.RestoreArchive(Out() + "image.801").installed);
  EXPECT_EQ(home.Read("image00/i00001.vsr"), vsr);
  EXPECT_EQ(home.Read("image00/i00002"), bitmap);
  EXPECT_EQ(home.Read("image00/i00003"), TextBytes(100, 5));
}

}  // namespace
}  // namespace versara::install
