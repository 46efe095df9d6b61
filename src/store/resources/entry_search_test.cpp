// The cross references of a verse, and stepping to the next topic or note.
#include <gtest/gtest.h>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using namespace resource_kind;
using testing::kMatthew1v1;

class EntrySearchTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    config.resource_kinds[kNotes].extra = 1;
    config.resource_dirs[kNoteSetSlot + 1].directory = Home() + "tsk";
    config.tsk_note_set = 1;
    WriteMap("tsk.map", {2});
    WriteLines("tsk00/v00000",
               {"00002-Mt1.2", " #Ge 5:1", " see also", " #3", " #Ex 3:29, 2:1-3", "00004-Mt1.4"});
  }

  RangeList Xrefs(int v, int sub = kCrossReferenceSet) {
    RangeList list;
    list.kind = kNotes;
    list.number = int16_t(v);
    list.sub_index = uint8_t(sub);
    store.CrossReferences(list, &skipped);
    return list;
  }
  std::vector<std::string> skipped;
};

TEST_F(EntrySearchTest, CrossReferencesOfAVerse) {
  const int16_t genesis5 = int16_t(refs.ParseRef("Ge 5:1"));
  const int16_t exodus2 = int16_t(refs.ParseRef("Ex 2:1"));
  // A line without "#" makes the verse current again: "#3" is Matthew 1:3, not Genesis 5:3.
  // Exodus 3 has 22 verses: 3:29 is passed over and named, the rest of its line kept.
  EXPECT_EQ(Xrefs(kMatthew1v1 + 1).entries,
            (std::vector<int16_t>{genesis5, kMatthew1v1 + 2, exodus2, 0, int16_t(exodus2 + 2)}));
  EXPECT_EQ(skipped, std::vector<std::string>{"Ex 3:29"});
  EXPECT_EQ(Xrefs(kMatthew1v1 + 1, 1).entries.size(), 5u);
  // No entry: the verse alone; an empty entry: nothing.
  EXPECT_EQ(Xrefs(kMatthew1v1 + 4).entries, std::vector<int16_t>{kMatthew1v1 + 4});
  EXPECT_TRUE(Xrefs(kMatthew1v1 + 3).entries.empty());
  EXPECT_TRUE(Xrefs(0).entries.empty());
  EXPECT_EQ(Xrefs(kMatthew1v1 + 1, 0).entries, std::vector<int16_t>{kMatthew1v1 + 1});
}

TEST_F(EntrySearchTest, NextTopicAndNextNote) {
  WriteLines("bible/topics00/t00100",
             {"00101", " Abraham", "00102", " Aaron", "00110", " next 115", "00115", " Fifteen"});
  EXPECT_EQ(store.NextResource(kTopics, 0, 101, 1, 5), 102);
  EXPECT_EQ(store.NextResource(kTopics, 0, 102, 1, 5), -1);  // 103 to 107 do not exist
  EXPECT_EQ(store.NextResource(kTopics, 0, 102, 1, 10), 110);
  EXPECT_EQ(store.NextResource(kTopics, 0, 110, 1, 1), 115);  // the topic names its successor
  EXPECT_EQ(store.NextResource(kTopics, 0, 115, -1, 10), 110);
  EXPECT_EQ(store.NextResource(kTopics, 0, 101, -1, 500), -1);

  WriteMap("notes.map", {1, 5});
  EXPECT_EQ(store.NextResource(kNotes, 0, kMatthew1v1, 1, 500), kMatthew1v1 + 4);
  EXPECT_EQ(store.NextResource(kNotes, 0, kMatthew1v1 + 4, -1, 500), kMatthew1v1);
  EXPECT_EQ(store.NextResource(kNotes, 0, kMatthew1v1 + 4, 1, 500), -1);
  EXPECT_EQ(store.NextResource(kNotes, 0, kMatthew1v1, 1, 3), -1);
  EXPECT_FALSE(store.entry_open());
}

}  // namespace
}  // namespace versara
