#include "platform/drive_map.h"

#include <gtest/gtest.h>

#include <string>

namespace versara {
namespace {

using std::filesystem::path;

TEST(DriveMapTest, DefaultMapsOnlyCToRoot) {
  DriveMap map;
  ASSERT_EQ(map.entries().size(), 1u);
  EXPECT_EQ(map.Directory('c'), path("/"));
  EXPECT_EQ(map.Directory('C'), path("/"));
  EXPECT_FALSE(map.Directory('d'));
}

TEST(DriveMapTest, AddEntriesParsesLettersAndSkipsBadEntries) {
  DriveMap map;
  map.AddEntries(
      "d=/media/cdrom;E=/srv/bible/\n"
      "# a comment\n"
      "  f: = /opt/versara  \r\n"
      "1=/digit;gg=/two;h=relative;i=;noequals;;j=~\n");
  EXPECT_EQ(map.Directory('d'), path("/media/cdrom"));
  EXPECT_EQ(map.Directory('e'), path("/srv/bible"));
  EXPECT_EQ(map.Directory('f'), path("/opt/versara"));
  EXPECT_FALSE(map.Directory('g'));
  EXPECT_FALSE(map.Directory('h'));
  EXPECT_FALSE(map.Directory('i'));
  EXPECT_EQ(map.entries().count('1'), 0u);
  EXPECT_TRUE(map.Directory('j'));  // the home folder
  map.Remove('D');
  EXPECT_FALSE(map.Directory('d'));
}

TEST(DriveMapTest, LetterOfPrefersLongestWholeComponentMatch) {
  DriveMap map;
  map.AddEntries("d=/srv;e=/srv/bible");
  EXPECT_EQ(map.LetterOf("/srv/bible/kjv/text.dat"), 'e');
  EXPECT_EQ(map.LetterOf("/srv/bible"), 'e');
  EXPECT_EQ(map.LetterOf("/srv/bibles/x"), 'd');  // not a string prefix match
  EXPECT_EQ(map.LetterOf("/srv/bible/../other"), 'd');
  EXPECT_EQ(map.LetterOf("/etc/passwd"), 'c');
  map.Remove('c');
  EXPECT_FALSE(map.LetterOf("/etc/passwd"));
}

TEST(DriveMapTest, SourcesInOrderThenMediaOnFreeLetters) {
  const char* mounts =
      "/dev/sda1 / ext4 rw 0 0\n"
      "/dev/sr0 /run/media/ann/Disk\\040Two iso9660 ro 0 0\n"
      "/dev/sdb1 /mnt/usb vfat rw 0 0\n"
      "/dev/sdc1 /media/ann/CD iso9660 ro 0 0\n"
      "tmpfs /mnt tmpfs rw 0 0\n"
      "/dev/sdd1 /home ext4 rw 0 0\n"
      "/dev/sde1 /srv/bible ext4 rw 0 0\n";
  DriveMap map = DriveMap::FromSources("d=/a;f=/media/ann/CD", "d=/b\ne=/c\n# x\n", mounts);
  EXPECT_EQ(map.Directory('c'), path("/"));
  EXPECT_EQ(map.Directory('d'), path("/a"));  // the variable wins over the file
  EXPECT_EQ(map.Directory('e'), path("/c"));
  EXPECT_EQ(map.Directory('f'), path("/media/ann/CD"));  // already mapped: not repeated
  EXPECT_EQ(map.Directory('g'), path("/mnt/usb"));
  EXPECT_EQ(map.Directory('h'), path("/run/media/ann/Disk Two"));
  EXPECT_EQ(map.entries().size(), 6u);

  DriveMap remapped = DriveMap::FromSources("", "c=/home/ann/dos", "");
  EXPECT_EQ(remapped.Directory('c'), path("/home/ann/dos"));
}

// The drives file is read when a letter the variable does not set is first looked up; the
// mount table only when a letter beyond c: and the set ones is, or a media folder.
TEST(DriveMapTest, FileAndMountTableAreReadOnlyWhenNeeded) {
  int file_reads = 0, mount_reads = 0;
  auto make = [&] {
    return DriveMap::FromReaders(
        "e=/srv/e",
        [&] {
          ++file_reads;
          return std::string("f=/srv/f\n");
        },
        [&] {
          ++mount_reads;
          return std::string("/dev/sr0 /media/cd iso9660 ro 0 0\n");
        });
  };
  DriveMap map = make();
  EXPECT_EQ(map.Directory('e'), path("/srv/e"));
  EXPECT_EQ(file_reads, 0);
  EXPECT_EQ(map.Directory('c'), path("/"));  // the file could remap c:
  EXPECT_EQ(map.Directory('f'), path("/srv/f"));
  EXPECT_EQ(map.LetterOf("/home/ann/bible"), 'c');
  EXPECT_EQ(map.Directory('b'), std::nullopt);  // media never take a: or b:
  EXPECT_EQ(file_reads, 1);
  EXPECT_EQ(mount_reads, 0);
  EXPECT_EQ(map.LetterOf("/media/cd/vsr"), 'd');
  EXPECT_EQ(mount_reads, 1);
  EXPECT_EQ(map.Directory('d'), path("/media/cd"));
  EXPECT_EQ(mount_reads, 1);

  DriveMap other = make();
  EXPECT_EQ(other.Directory('d'), path("/media/cd"));  // a letter beyond the set ones
  EXPECT_EQ(mount_reads, 2);
  // Read late or at once, the map is the same; a change of the map reads what is left first.
  DriveMap changed = make();
  changed.Set('g', "/srv/g");
  EXPECT_EQ(changed.entries(), DriveMap::FromSources("e=/srv/e;g=/srv/g", "f=/srv/f",
                                                     "/dev/sr0 /media/cd iso9660 ro 0 0")
                                   .entries());
}

TEST(DriveMapTest, FromEnvironmentAlwaysHasC) {
  EXPECT_TRUE(DriveMap::FromEnvironment().Directory('c'));
}

}  // namespace
}  // namespace versara
