// Damaged and crafted archives: each ends with a message that says what failed, and the
// installed module stays exactly as it was.
#include <gtest/gtest.h>

#include <functional>

#include "install/archive_format.h"
#include "install/backup_module.h"
#include "install/install_test_fixture.h"
#include "install/restore_archive.h"

namespace versara::install {
namespace {

// Layout of the raw one-volume archive of a.dat (1000 bytes) and b.dat (2000 bytes).
constexpr size_t kSecondHeader = 12 + 5 + 1000 + 2;
// The offsets hold only while a.dat is stored before b.dat and both names have five letters: the
// check value of a.dat starts at 1017 and the second header at 1019.
constexpr size_t kFirstCheck = 12 + 5 + 1000;
// This is offset 1031. The header in front fixes the name's length at five, so a name patched in
// here needs five characters too.
constexpr size_t kSecondName = kSecondHeader + 12;

// An empty message_word is found in whatever text is shown, so it leaves the wording open for
// damage that several checks may notice.
struct DamageCase {
  const char* label;
  bool multi_volume;  // the compressed archive of several volumes, else the raw one-volume one
  std::function<void(const std::filesystem::path& out)> damage;
  const char* message_word;  // a word of the box that reports it
  const char* failed_file;   // the file named as failed, when there is one
};

void Truncate(const std::filesystem::path& file, size_t size) {
  std::filesystem::resize_file(file, size);
}
// Opening for reading and writing together keeps the rest of the file; opening for writing alone
// would empty it first.
void Patch(const std::filesystem::path& file, size_t at, std::string_view bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(std::streamoff(at));
  f.write(bytes.data(), std::streamsize(bytes.size()));
}
// Inverts one bit, so the byte is sure to change whatever random value it holds. The get moves the
// position on, hence the second seek before the put.
void Flip(const std::filesystem::path& file, size_t at) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(std::streamoff(at));
  char c = 0;
  f.get(c);
  f.seekp(std::streamoff(at));
  f.put(char(c ^ 0x40));
}

// In the raw archive a cut at 1024 leaves five bytes of the second header, a cut at 2000 leaves
// 964 of b.dat's 2000 bytes, and byte 500 is data byte 483 of a.dat. Offset 3 of a header is the
// descriptor's high byte, so 0x09 there gives kind code 9 with the compressed bit clear.
const DamageCase kCases[] = {
    {"VolumeMissing", true, [](const auto& out) { std::filesystem::remove(out / "ver.102"); },
     "volume", ""},
    {"CutInHeader", false, [](const auto& out) { Truncate(out / "ver.801", kSecondHeader + 5); },
     "header", ""},
    {"CutInData", false, [](const auto& out) { Truncate(out / "ver.801", 2000); }, "ends", ""},
    {"CutInChunk", true,
     [](const auto& out) {
       // The cut is in the last volume, behind which no other is looked for, so the read runs out
       // instead of asking for a volume.
       Truncate(out / "ver.803", std::filesystem::file_size(out / "ver.803") - 100);
     },
     "ends", ""},
    {"LastVolumeCutInChunkOfMiddle", true,
     [](const auto& out) {
       // The reader takes a volume's length from the file itself, so it goes on into ver.803 seven
       // bytes early and takes misplaced bytes for chunk data.
       Truncate(out / "ver.102", std::filesystem::file_size(out / "ver.102") - 7);
     },
     "", ""},
    {"FlippedDataByte", false, [](const auto& out) { Flip(out / "ver.801", 500); }, "differs",
     "a.dat"},
    {"FlippedChunkByte", true, [](const auto& out) { Flip(out / "ver.101", 200000); }, "", ""},
    {"WrongCheckValue", false, [](const auto& out) { Flip(out / "ver.801", kFirstCheck); },
     "differs", "a.dat"},
    {"UnknownKindCode", false,
     [](const auto& out) { Patch(out / "ver.801", kSecondHeader + 3, "\x09"); }, "kind", ""},
    {"TraversalName", false, [](const auto& out) { Patch(out / "ver.801", kSecondName, "..\\ab"); },
     "created", ""},
    {"NameWithSeparator", false,
     [](const auto& out) { Patch(out / "ver.801", kSecondName, "x/abc"); }, "created", ""},
    {"AbsoluteName", false, [](const auto& out) { Patch(out / "ver.801", kSecondName, "\\abcd"); },
     "created", ""},
};

class ArchiveDamageTest : public InstallTest, public ::testing::WithParamInterface<DamageCase> {};

// Backs up a module, puts older files in its place, damages the archive and tries to restore it.
// In the raw cases that damage only b.dat, a.dat is still readable; the equal snapshots show that
// it was not installed alone.
TEST_P(ArchiveDamageTest, EndsWithItsMessageAndChangesNothingInstalled) {
  const DamageCase& c = GetParam();
  if (c.multi_volume) {
    // Random bytes hardly compress, so 900000 of them need more than two volumes (2 x 361446 =
    // 722892) and make three.
    WriteFile("ver/a.dat", RandomBytes(500000, 1));
    WriteFile("ver/b.dat", RandomBytes(400000, 2));
  } else {
    WriteFile("ver/a.dat", RandomBytes(1000, 1));
    WriteFile("ver/b.dat", RandomBytes(2000, 2));
  }
  ModuleBackup backup(store);
  const BackupResult written =
      backup.BackupModule({ModuleKind::kVersions, 0, "", c.multi_volume, Out()});
  ASSERT_TRUE(written.written);
  ASSERT_EQ(written.volumes.size(), c.multi_volume ? 3u : 1u);
  // The installed module is an older one.
  WriteFile("ver/a.dat", "old a", 12345);
  WriteFile("ver/b.dat", "old b", 12345);
  const auto before = Snapshot("ver");
  c.damage(home.path() / "out");

  // Drops what the backup showed, so that only boxes of the restore are searched.
  ui.boxes.clear();
  ArchiveRestore restore(store);
  const RestoreResult result =
      restore.RestoreArchive(Out() + (c.multi_volume ? "ver.101" : "ver.801"));
  EXPECT_FALSE(result.installed);
  EXPECT_FALSE(result.failure.empty());
  EXPECT_TRUE(Snapshot("ver") == before) << "the installed module changed";
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".restore-ver"));
  // Where "..\ab" would land if it were joined to a folder inside home, or to home itself.
  EXPECT_FALSE(std::filesystem::exists(home.path() / "ab"));
  EXPECT_FALSE(std::filesystem::exists(home.path().parent_path() / "ab"));
  std::string shown;
  for (const auto& box : ui.boxes) shown += box.text + "\n";
  EXPECT_NE(shown.find(c.message_word), std::string::npos) << shown << result.failure;
  // Only the damaged entry may be listed; b.dat, intact behind it, must not appear.
  if (*c.failed_file) {
    EXPECT_EQ(result.check_failed, std::vector<std::string>{c.failed_file});
    EXPECT_NE(shown.find(c.failed_file), std::string::npos) << shown;
  }
}

// The labels become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Archives, ArchiveDamageTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace versara::install
