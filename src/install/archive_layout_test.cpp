// The byte layout of written archives: volume names and sizes, headers that never span two
// volumes, data split exactly at the capacity, chunks per 4096-byte piece.
#include <gtest/gtest.h>

#include "install/archive_format.h"
#include "install/backup_module.h"
#include "install/install_test_fixture.h"
#include "install/restore_archive.h"
#include "store/core/bytes.h"

namespace versara::install {
namespace {

class ArchiveLayoutTest : public InstallTest {
 protected:
  BackupResult BackUpVersion(bool compress) {
    ModuleBackup backup(store);
    return backup.BackupModule({ModuleKind::kVersions, 0, "", compress, Out()});
  }
  std::vector<std::string> VolumeFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(home.path() / "out"))
      names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. Sorting gives the reading order, as the 8 puts the
    // last volume behind those that begin with 1.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Walks the entries of the volumes (concatenated) and records each header's offset
  // within its volume and the chunk lengths of compressed entries.
  struct Walk {
    std::vector<std::pair<size_t, size_t>> headers;  // volume index, offset in it
    std::vector<std::vector<uint16_t>> chunks;
  };
  // Steps over header, stored name, data and check value of each entry without expanding anything.
  // The names must come in volume order, because entries run on from one volume into the next in
  // the joined bytes.
  Walk WalkVolumes(const std::vector<std::string>& names) const {
    std::string all;
    std::vector<size_t> starts;
    for (const std::string& n : names) {
      starts.push_back(all.size());
      all += home.Read("out/" + n);
    }
    Walk walk;
    const auto* p = reinterpret_cast<const uint8_t*>(all.data());
    size_t at = 0;
    while (at < all.size()) {
      // upper_bound finds the first volume that starts behind this offset, and the one before it
      // holds the header. A header right at a volume's start counts for that volume, with offset
      // 0.
      const size_t volume =
          size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
      walk.headers.emplace_back(volume, at - starts[volume]);
      const EntryHeader h = DecodeHeader(p + at);
      // A negative number is minus the name's length, so -5 skips 12 + 5 bytes.
      at += kHeaderBytes + (h.number < 0 ? size_t(-h.number) : 0);
      walk.chunks.emplace_back();
      if (!h.compressed()) {
        at += h.size;
      } else {
        // Chunks until the entry's check value: the reader's job, here only lengths.
        uint32_t produced = 0;
        while (produced < h.size) {
          // The two length bytes do not count themselves. Each chunk stands for at most 4096
          // uncompressed bytes, so a file of 5000 has two chunks, for 4096 and 904.
          const uint16_t length = bytes::Get16(p + at);
          walk.chunks.back().push_back(length);
          at += 2 + length;
          produced += std::min<uint32_t>(h.size - produced, uint32_t(kPieceBytes));
        }
      }
      // The check value, which follows the data even when the size is 0.
      at += 2;
    }
    // A wrong length anywhere would most likely carry the walk past the end or stop it elsewhere.
    EXPECT_EQ(at, all.size());
    return walk;
  }
};

TEST_F(ArchiveLayoutTest, SeveralVolumesAreNamedInOrderAndHeadersNeverSpan) {
  // 12 header + 5 name + 361415 data + 2 check bytes = 361434. The 12 bytes left would just hold a
  // header, yet the writer is expected to begin a new volume.
  WriteFile("ver/a.dat", RandomBytes(kVolumeCapacity - 12 - 5 - 2 - 12, 1));  // ends 12 bytes short
  WriteFile("ver/b.dat", RandomBytes(600000, 2));
  WriteFile("ver/c.dat", RandomBytes(10, 3));
  const BackupResult result = BackUpVersion(false);
  ASSERT_TRUE(result.written) << result.failure;
  EXPECT_EQ(VolumeFiles(), (std::vector<std::string>{"ver.101", "ver.102", "ver.803"}));
  // a.dat ends 12 bytes short of the capacity: b.dat's header opens volume 102.
  const Walk walk = WalkVolumes(VolumeFiles());
  ASSERT_EQ(walk.headers.size(), 3u);
  EXPECT_EQ(walk.headers[0], (std::pair<size_t, size_t>{0, 0}));
  EXPECT_EQ(walk.headers[1], (std::pair<size_t, size_t>{1, 0}));
  EXPECT_EQ(std::filesystem::file_size(home.path() / "out/ver.101"), kVolumeCapacity - 12);
  // b.dat's data is split exactly at the capacity.
  EXPECT_EQ(std::filesystem::file_size(home.path() / "out/ver.102"), kVolumeCapacity);
  // After its 17 bytes of header and name, b.dat puts 361429 data bytes into ver.102 and the other
  // 238571 into ver.803. The header of c.dat therefore starts at 238573 there, behind the check
  // value.
  for (const auto& [volume, offset] : walk.headers)
    EXPECT_LE(offset + kHeaderBytes, kVolumeCapacity);
}

TEST_F(ArchiveLayoutTest, OneVolumeIs801AndARepeatedBackupReplacesTheOldVolumes) {
  WriteFile("ver/x.dat", TextBytes(8192, 1));
  ASSERT_TRUE(BackUpVersion(false).written);
  EXPECT_EQ(VolumeFiles(), (std::vector<std::string>{"ver.801"}));
  // Both files share the base name, but only the one with volume digits may be removed by the next
  // backup.
  home.Write("out/ver.102", "stale");
  home.Write("out/ver.txt", "not a volume");
  const BackupResult again = BackUpVersion(true);
  ASSERT_TRUE(again.written);
  EXPECT_EQ(VolumeFiles(), (std::vector<std::string>{"ver.801", "ver.txt"}));
  // 8192 bytes make two chunks.
  const Walk walk = WalkVolumes({"ver.801"});
  ASSERT_EQ(walk.chunks.size(), 1u);
  EXPECT_EQ(walk.chunks[0].size(), 2u);
  // Removed first, so that the bytes read below can only come from the archive.
  std::filesystem::remove(home.path() / "ver/x.dat");
  ArchiveRestore restore(store);
  ASSERT_TRUE(restore.RestoreArchive(Out() + "ver.801").installed);
  EXPECT_EQ(home.Read("ver/x.dat"), TextBytes(8192, 1));
}

TEST_F(ArchiveLayoutTest, CompressedChunksSplitAcrossVolumesRestore) {
  WriteFile("ver/big.dat", RandomBytes(900000, 5));  // random bytes grow when compressed
  WriteFile("ver/text.dat", TextBytes(300000, 6));
  const BackupResult result = BackUpVersion(true);
  ASSERT_TRUE(result.written);
  ASSERT_GE(result.volumes.size(), 3u);
  // The last volume is left out because it may be of any size. The others must have between 361434
  // bytes, where only a header's room is left, and 361450, four more than the capacity.
  for (size_t i = 0; i + 1 < result.volumes.size(); ++i) {
    const auto size = std::filesystem::file_size(*store.host.ToHost(result.volumes[i]));
    EXPECT_GE(size, kVolumeCapacity - kHeaderBytes);
    EXPECT_LE(size, kVolumeCapacity + 4);
  }
  // With the whole folder gone, the restore has to create it again as well as the files.
  std::filesystem::remove_all(home.path() / "ver");
  ArchiveRestore restore(store);
  // Only the first volume is named; the restore has to find the others by counting on.
  const RestoreResult restored = restore.RestoreArchive(Out() + "ver.101");
  ASSERT_TRUE(restored.installed) << restored.failure;
  EXPECT_TRUE(home.Read("ver/big.dat") == RandomBytes(900000, 5));
  EXPECT_TRUE(home.Read("ver/text.dat") == TextBytes(300000, 6));
}

// This call takes a folder and a base name instead of a volume path. The file was backed up from
// ver but comes out directly in home.
TEST_F(ArchiveLayoutTest, RestoreArchiveSetUnpacksIntoTheHomeFolder) {
  WriteFile("ver/install.msg", TextBytes(5000, 1));
  ASSERT_TRUE(BackUpVersion(true).written);
  ArchiveRestore restore(store);
  // A base without volumes gives false.
  EXPECT_FALSE(restore.RestoreArchiveSet(Out(), "absent"));
  EXPECT_TRUE(restore.RestoreArchiveSet(Out(), "ver"));
  EXPECT_EQ(home.Read("install.msg"), TextBytes(5000, 1));
}

}  // namespace
}  // namespace versara::install
