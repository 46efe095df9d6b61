// Note maps: which verses of a set have notes, and the cache of recently used maps.
#include "store/resources/note_maps.h"

#include <gtest/gtest.h>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using testing::kGenesis1v1;
using testing::kMatthew1v1;

class NoteMapTest : public testing::ResourceTest {};

TEST_F(NoteMapTest, BitsFollowTheNewTestamentFirstOrder) {
  WriteMap("notes.map", {1, 7958, 31102});
  EXPECT_TRUE(store.HasNote(0, kMatthew1v1));  // note number 1
  EXPECT_FALSE(store.HasNote(0, kMatthew1v1 + 1));
  EXPECT_TRUE(store.HasNote(0, kGenesis1v1));
  EXPECT_TRUE(store.HasNote(0, kMatthew1v1 - 1));  // Malachi 4:6, the last note number
  EXPECT_FALSE(store.HasNote(0, 0));
  EXPECT_FALSE(store.HasNote(0, 31103));
  EXPECT_FALSE(store.HasNote(1, kMatthew1v1));  // no such set

  // A map rewritten as a whole is read again once the cache is forgotten.
  WriteMap("notes.map", {});
  EXPECT_TRUE(store.HasNote(0, kMatthew1v1));
  store.ForgetNoteMaps();
  EXPECT_FALSE(store.HasNote(0, kMatthew1v1));
}

TEST_F(NoteMapTest, ShortOrMissingMapsReadAsEmpty) {
  dir.WriteBytes("short.map", {0x40});  // note 2 only, and nothing after the first byte
  NoteMaps maps(io);
  EXPECT_TRUE(maps.Bit(dir.Dos("short.map"), 2));
  EXPECT_FALSE(maps.Bit(dir.Dos("short.map"), 1));
  EXPECT_FALSE(maps.Bit(dir.Dos("short.map"), 9));
  EXPECT_FALSE(maps.Bit(dir.Dos("missing.map"), 1));
  EXPECT_FALSE(maps.Bit(dir.Dos("short.map"), kNoteMapBits + 1));
}

TEST_F(NoteMapTest, SettingABitWritesOneByteAndKeepsTheRadixCode) {
  WriteMap("notes.map", {2});
  NoteMaps maps(io);
  const std::string map = Home() + "notes.map";
  ASSERT_TRUE(maps.SetBit(map, 1, true));
  ASSERT_TRUE(maps.SetBit(map, 2, false));
  ASSERT_TRUE(maps.SetBit(map, 31104, true));
  const std::string bytes = dir.Read("notes.map");
  ASSERT_EQ(bytes.size(), kNoteMapBytes + 2);
  EXPECT_EQ(uint8_t(bytes[0]), 0x80);
  EXPECT_EQ(uint8_t(bytes[kNoteMapBytes - 1]), 0x01);
  EXPECT_EQ(uint8_t(bytes[kNoteMapBytes]), 80);  // the radix code stays
  EXPECT_TRUE(maps.Bit(map, 1));
  EXPECT_FALSE(maps.Bit(map, 2));

  // A map file that is gone cannot be updated, and the cached bit stays as it was.
  std::filesystem::remove(dir.path() / "notes.map");
  EXPECT_FALSE(maps.SetBit(map, 3, true));
  EXPECT_FALSE(maps.Bit(map, 3));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "notes.map"));
}

// Two writers that cached the map before either changed it (two processes): the second
// keeps the first's bit in the byte they share.
TEST_F(NoteMapTest, ABitSetElsewhereSinceTheMapWasCachedIsKept) {
  const std::string map = Home() + "notes.map";
  NoteMaps first(io), second(io);
  EXPECT_FALSE(first.Bit(map, 1));
  EXPECT_FALSE(second.Bit(map, 2));
  ASSERT_TRUE(first.SetBit(map, 1, true));
  ASSERT_TRUE(second.SetBit(map, 2, true));
  EXPECT_EQ(uint8_t(dir.Read("notes.map")[0]), 0xC0);
  ASSERT_TRUE(first.SetBit(map, 1, false));
  EXPECT_EQ(uint8_t(dir.Read("notes.map")[0]), 0x40);
}

TEST_F(NoteMapTest, TwentySixMapsAreKeptMostRecentFirst) {
  NoteMaps maps(io);
  auto name = [&](int i) { return text::Lower(dir.Dos("set" + std::to_string(i) + ".map")); };
  for (int i = 0; i < 27; ++i) {
    WriteMap("set" + std::to_string(i) + ".map", {i + 1});
    EXPECT_TRUE(maps.Bit(name(i), i + 1));
  }
  std::vector<std::string> cached = maps.CachedPaths();
  ASSERT_EQ(cached.size(), kCachedNoteMaps);
  EXPECT_EQ(cached.front(), name(26));
  EXPECT_EQ(cached.back(), name(1));  // set 0 was the least recently used

  maps.Bit(name(1), 1);  // used again: to the front
  cached = maps.CachedPaths();
  EXPECT_EQ(cached.front(), name(1));
  EXPECT_EQ(cached.back(), name(2));

  // A map that left the cache is read again from its file.
  WriteMap("set0.map", {5});
  EXPECT_TRUE(maps.Bit(name(0), 5));
  EXPECT_EQ(maps.CachedPaths().back(), name(3));
}

}  // namespace
}  // namespace versara
