// The references of a verse list: the same texts as VerseToRef, in any order.
#include "store/refs/ref_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "store/refs/refs_test_fixture.h"

namespace versara {
namespace {

// Every verse in `order`, both styles, against VerseToRef.
void ExpectSameAsVerseToRef(References& refs, const std::vector<int>& order) {
  for (int style : {0, 1}) {
    RefSequence sequence(refs, style);
    for (int v : order) ASSERT_EQ(sequence.Ref(v), refs.VerseToRef(v, style)) << v << " " << style;
  }
}

TEST(RefSequenceTest, AscendingShuffledAndInvalidVersesReadAsVerseToRef) {
  testing::RefsFixture canon(testing::CanonForReferences());
  ASSERT_EQ(canon.selected, 0);
  const int n = canon.refs.NumberOfVerses();
  std::vector<int> order;
  for (int v = 0; v <= n + 1; ++v) order.push_back(v);
  ExpectSameAsVerseToRef(canon.refs, order);  // every verse, with 0 and n + 1 around them

  // Ascending with gaps, back again, repeats and verses outside the version in between.
  std::vector<int> jumps = {5, 5, 1000, 999, 31102, -3, 23146, 23145, 23146, 1, n, n + 7};
  std::mt19937 random(26);
  std::vector<int> shuffled = order;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  jumps.insert(jumps.end(), shuffled.begin(), shuffled.begin() + 2000);
  ExpectSameAsVerseToRef(canon.refs, jumps);

  testing::RefsFixture three(testing::ThreeBookVersion());  // a chapter of 300 verses
  ASSERT_EQ(three.selected, 0);
  ExpectSameAsVerseToRef(three.refs, {1, 3, 4, 303, 304, 307, 308, 310, 312, 313, 2});
}

}  // namespace
}  // namespace versara
