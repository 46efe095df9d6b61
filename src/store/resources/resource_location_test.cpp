// Which resources exist, where their files lie and how their working files are named.
#include <gtest/gtest.h>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using namespace resource_kind;
using testing::kGenesis1v1;
using testing::kMatthew1v1;

class ResourceLocationTest : public testing::ResourceTest {};

// The rows stand on both sides of each limit: the Greek gaps at 2717 and 3203 to 3302, the last
// number of a kind, and the last sub-resource. Note rows depend on the selected version, since
// ResourceValid asks refs_ whether the verse exists; 31102 is its last one.
TEST_F(ResourceLocationTest, ValidNumbersByKind) {
  ASSERT_EQ(selected, 0);
  const struct {
    int kind, sub, number;
    bool valid;
  } cases[] = {
      {kGreek, 0, 0, true},      {kGreek, 0, 2716, true},  {kGreek, 0, 2717, false},
      {kGreek, 0, 3203, false},  {kGreek, 0, 3302, false}, {kGreek, 0, 3303, true},
      {kGreek, 0, 5999, true},   {kGreek, 0, 6000, false}, {kGreek, 1, 10, true},
      {kGreek, 2, 10, false},    {kHebrew, 0, 8853, true}, {kHebrew, 0, 8854, false},
      {kTopics, 0, 32767, true}, {kTopics, 1, 5, true},    {kTopics, 2, 5, false},
      {kTopics, 0, -1, false},   {kImage, 0, 1999, true},  {kImage, 0, 2000, false},
      {kNotes, 0, 0, false},     {kNotes, 0, 1, true},     {kNotes, 0, 31102, true},
      {kNotes, 0, 31103, false}, {kNotes, 1, 1, false},    {5, 0, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(store.ResourceValid(c.kind, c.sub, c.number), c.valid)
        << c.kind << "/" << c.sub << "/" << c.number;
}

TEST_F(ResourceLocationTest, FileFolderAndKeyOfAnEntry) {
  const std::string bible = Home() + "bible\\";
  // 12 numbers a file and 3000 a folder: topic 25 lies in file 25 / 12 * 12 = 24 and in folder 00.
  config.resource_dirs[6] = {bible + "3topics", 12, 3000};
  // 4 numbers a file and 1000 a folder: topic 5401 lies in file 5400 and in folder 05.
  config.resource_dirs[7] = {bible + "4topics", 4, 1000};
  // Makes subs 0 to 3 valid, so that slots 6 and 7 are reached as subs 2 and 3, while sub 4 gives
  // the empty path checked at the end.
  config.resource_kinds[kTopics].extra = 3;
  const struct {
    int kind, sub, number;
    std::string path, key;
  } cases[] = {
      {kGreek, 0, 5900, bible + "greek03\\g05900", "05900"},
      {kGreek, 0, 5901, bible + "greek03\\g05900", "05901"},
      {kHebrew, 1, 7225, bible + "2hebre06\\h07200", "07225"},  // the folder name is cut to 6
      {kTopics, 0, 0, bible + "topics00\\t00000", "00000"},
      {kTopics, 2, 25, bible + "3topic00\\t00024", "00025"},
      {kTopics, 3, 5401, bible + "4topic05\\t05400", "05401"},
      {kImage, 0, 0, bible + "image00\\i00000", "00000"},
      // The picture folder's digits are the second and third of 00400.
      {kImage, 0, 450, bible + "image04\\i00450", "00450"},
      // Notes are numbered New Testament first: Matthew 1:1 is note 1.
      {kNotes, 0, kMatthew1v1, Home() + "notes00\\v00000", "00001"},
      {kNotes, 0, kGenesis1v1, Home() + "notes06\\v07950", "07958"},
  };
  // Path and key are checked apart because neighbours share a file: Greek 5900 and 5901 both lie
  // in g05900 and differ only in their keys.
  for (const auto& c : cases) {
    ResourceLocation location = store.ResourceFile(c.kind, c.sub, c.number);
    EXPECT_EQ(location.path, c.path) << c.number;
    EXPECT_EQ(location.key, c.key) << c.number;
  }
  // The reference keeps the case of the book table here; EntryFileName is what raises it to
  // capitals.
  EXPECT_EQ(store.ResourceFile(kNotes, 0, kMatthew1v1).note_ref, "Mt1.1");
  EXPECT_EQ(store.ResourceFile(kNotes, 0, 0).key, "00000");  // the set's introduction
  EXPECT_TRUE(store.ResourceFile(kTopics, 4, 1).path.empty());
}

TEST_F(ResourceLocationTest, RelativeDirectoriesAndShortenedCdFolders) {
  // Without a drive or backslash the name is taken below dp_directory, and "lexgreek" is cut to
  // "lexgre" before the digits 03 are added.
  config.resource_dirs[0].directory = "lexgreek";
  config.dp_directory = "d:\\work\\";
  EXPECT_EQ(store.ResourceFile(kGreek, 0, 3056).path, "d:\\work\\lexgre03\\g03050");

  // On a CD that carries _cdsize.bat an 8-character folder below CdPath is also tried cut
  // to 5 characters, and the candidate that exists is the one used.
  config.cd_path = Home() + "cd\\";
  config.cd_has_size_file = true;
  // "2hebrew" is cut to "2hebre" and gets the digits 00, which makes exactly the 8 characters that
  // call for a shortened second candidate.
  config.resource_dirs[3].directory = Home() + "cd\\2hebrew";
  const std::vector<std::string> candidates = store.ResourceFileCandidates(kHebrew, 1, 1);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], Home() + "cd\\2hebre00\\h00000");
  EXPECT_EQ(candidates[1], Home() + "cd\\2hebr\\h00000");
  // Neither file exists yet, so the first candidate stands. Writing the short one below changes
  // the answer without any change to the configuration.
  EXPECT_EQ(store.ResourceFile(kHebrew, 1, 1).path, candidates[0]);
  dir.Write("cd/2hebr/h00000", "00001\r\n text\r\n");
  EXPECT_EQ(store.ResourceFile(kHebrew, 1, 1).path, candidates[1]);
  // Opening must follow the same choice as ResourceFile, since the entry exists only in the
  // shortened folder.
  EXPECT_TRUE(store.OpenEntry(kHebrew, 1, 1));

  // Without the size file the short folder is no longer offered, even though it still exists on
  // disk.
  config.cd_has_size_file = false;
  EXPECT_EQ(store.ResourceFileCandidates(kHebrew, 1, 1).size(), 1u);
}

TEST_F(ResourceLocationTest, WorkingFileNames) {
  // The name comes from the verse reference, not from the note number: Genesis 1:1 is note 7958
  // but is named GE1.1.
  EXPECT_EQ(store.EntryFileName(kNotes, 0, kGenesis1v1), "GE1.1");
  EXPECT_EQ(store.EntryFileName(kNotes, 0, kMatthew1v1 + 2), "MT1.3");
  EXPECT_EQ(store.EntryFileName(kGreek, 0, 5901), "G05901");
  EXPECT_EQ(store.EntryFileName(kHebrew, 0, 7), "H00007");
  EXPECT_EQ(store.EntryFileName(kTopics, 1, 12345), "T12345");
  // Numbers that ResourceValid refuses have no working file. That covers the Greek gap and also
  // the introduction of a note set, which can be read all the same.
  EXPECT_EQ(store.EntryFileName(kGreek, 0, 2717), "");
  EXPECT_EQ(store.EntryFileName(kNotes, 0, 0), "");

  EXPECT_EQ(store.WorkingFilePath(kGreek, 0, 1), Home() + "G00001");
  // Once set, dp_directory takes precedence over hd_path for working files.
  config.dp_directory = "c:\\dp\\";
  EXPECT_EQ(store.WorkingFilePath(kNotes, 0, kMatthew1v1), "c:\\dp\\MT1.1");
  // An empty name must give an empty path and not the folder alone.
  EXPECT_EQ(store.WorkingFilePath(kGreek, 0, 2717), "");
}

// Checks the edges of the ranges, where 5401 still belongs to the first topic range and 5402 does
// not. 9051 is the upper end of a two-number range.
TEST_F(ResourceLocationTest, PreformattedEntries) {
  EXPECT_TRUE(ResourceStore::IsPreformatted(kGreek, 0, 5626));
  EXPECT_FALSE(ResourceStore::IsPreformatted(kGreek, 0, 5625));
  EXPECT_FALSE(ResourceStore::IsPreformatted(kGreek, 1, 5626));
  EXPECT_TRUE(ResourceStore::IsPreformatted(kHebrew, 0, 8999));
  EXPECT_TRUE(ResourceStore::IsPreformatted(kTopics, 0, 5401));
  EXPECT_FALSE(ResourceStore::IsPreformatted(kTopics, 0, 5402));
  EXPECT_TRUE(ResourceStore::IsPreformatted(kTopics, 0, 9051));
  EXPECT_TRUE(ResourceStore::IsPreformatted(kTopics, 0, 23000));
  EXPECT_TRUE(ResourceStore::IsPreformatted(kTopics, 3, 737));
  EXPECT_FALSE(ResourceStore::IsPreformatted(kTopics, 3, 3));
  // Topic 0 is listed for subs 0 and 3, so this row shows that sub 1 consults neither list.
  EXPECT_FALSE(ResourceStore::IsPreformatted(kTopics, 1, 0));
  EXPECT_FALSE(ResourceStore::IsPreformatted(kNotes, 0, 1));
}

// A version numbered otherwise than the common canon (the WEB's extra verses, a New
// Testament alone) reads the notes of the same verses: note sets are numbered by the canon.
TEST_F(ResourceLocationTest, VersionsWithTheirOwnNumberingFindTheCanonsNotes) {
  testing::FixtureModule nt;
  const testing::FixtureModule canon = testing::CanonModule();
  // Leaving out the first 39 books makes Matthew 1:1 the first verse of this version, so its verse
  // numbers differ from the canon's throughout.
  nt.books.assign(canon.books.begin() + 39, canon.books.end());
  testing::WriteModule(dir.path() / "web", testing::WebLikeModule());
  testing::WriteModule(dir.path() / "nt", nt);
  config.directory_list[1] = dir.Dos("web") + "\\";
  config.directory_list[2] = dir.Dos("nt") + "\\";
  config.last_directory = 2;
  config.version_names = {{"KJV", 0, 1}, {"WEB", 1, 1}, {"NT", 2, 1}};
  const struct {
    int name;
    const char* ref;
    const char* key;
  } cases[] = {
      {0, "Ge 1:1", "07958"},   {1, "Ge 1:1", "07958"},  // the WEB's New Testament starts later
      {0, "Joh 3:16", "02992"}, {1, "Joh 3:16", "02992"}, {2, "Joh 3:16", "02992"},
      {0, "Re 22:21", "07957"}, {1, "Re 22:21", "07957"}, {2, "Mt 1:1", "00001"},
      {0, "3Jo 1:14", "07528"}, {1, "3Jo 1:15", "07528"},  // the canon's chapter ends at 14
  };
  for (const auto& c : cases) {
    // The version must be selected before the reference is parsed, because ParseRef returns a
    // verse number in the numbering of the selected version. The same reference may therefore give
    // different numbers but has to end at the same key.
    ASSERT_EQ(versions.SetVOpt(c.name, 0, 0, 0), 0);
    const int v = refs.ParseRef(c.ref);
    ASSERT_GT(v, 0) << c.ref;
    EXPECT_EQ(store.ResourceFile(kNotes, 0, v).key, c.key) << c.name << " " << c.ref;
  }
}

// The last argument limits the search but does not count the gaps: from 3202 a limit of 1 still
// reaches 3303, past 100 unused numbers. The result is -1 when no valid number follows in that
// direction, as after 5999 or before 0, and also when the limit is 0.
TEST_F(ResourceLocationTest, NextNumberSkipsTheGreekGaps) {
  EXPECT_EQ(store.NextResource(kGreek, 0, 2716, 1, 1), 2718);
  EXPECT_EQ(store.NextResource(kGreek, 0, 2718, -1, 1), 2716);
  EXPECT_EQ(store.NextResource(kGreek, 0, 3202, 1, 1), 3303);
  EXPECT_EQ(store.NextResource(kGreek, 0, 5999, 1, 500), -1);
  EXPECT_EQ(store.NextResource(kHebrew, 0, 8852, 1, 5), 8853);
  EXPECT_EQ(store.NextResource(kHebrew, 0, 0, -1, 5), -1);
  EXPECT_EQ(store.NextResource(kImage, 0, 1998, 1, 5), 1999);
  EXPECT_EQ(store.NextResource(kGreek, 0, 10, 1, 0), -1);
}

}  // namespace
}  // namespace versara
