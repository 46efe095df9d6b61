/*
 * Checks the New-Testament-first numbering at both ends of each testament, and that a map file
 * loads only when it is complete.
 */
#include "store/render/paragraph_map.h"

#include <gtest/gtest.h>

#include "store/render/render_test_harness.h"

namespace versara {
namespace {

TEST(ParagraphMapTest, CanonOrderPutsTheNewTestamentFirst) {
  const struct {
    int v, order;
  } cases[] = {{23146, 1}, {31102, 7957}, {1, 7958}, {23145, 31102}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(CanonOrder(c.v, 23146, 31102), c.order) << c.v;
}

TEST(ParagraphMapTest, LoadsOnlyAWholeMap) {
  testing::RenderHarness h;
  EXPECT_FALSE(h.paragraphs.Load(h.io, h.dir.Dos()));
  EXPECT_FALSE(h.paragraphs.loaded());
  // One byte short of a whole map, so the size alone must get it refused.
  h.dir.WriteBytes("paragrap.map", std::vector<uint8_t>(kParagraphMapBytes - 1, 0xFF));
  EXPECT_FALSE(h.paragraphs.Load(h.io, h.dir.Dos()));
  EXPECT_FALSE(h.paragraphs.loaded());
  std::vector<uint8_t> map(kParagraphMapBytes, 0);
  map[1] = 0x5A;
  // The short file has to go first, or on a case-sensitive file system two names would match.
  std::filesystem::remove(h.dir.path() / "paragrap.map");
  h.dir.WriteBytes("PARAGRAP.MAP", map);  // file names are matched in any case
  ASSERT_TRUE(h.paragraphs.Load(h.io, h.dir.Dos()));
  EXPECT_EQ(h.paragraphs.bits[1], 0x5A);
  EXPECT_EQ(h.io.OpenFileCount(), 0);
}

}  // namespace
}  // namespace versara
