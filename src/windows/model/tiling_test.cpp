// The arrangements of RetileAll and PlaceNewWindow as rectangles.
#include "windows/model/tiling.h"

#include <gtest/gtest.h>

#include "windows/model/model_settings.h"
#include "windows/model/window_kinds.h"

namespace versara {
namespace {

using Windows = std::vector<TileWindow>;
constexpr ShowState kMin = ShowState::kMinimised;
constexpr ShowState kMax = ShowState::kMaximised;

// The order of `kinds` is the order of the windows, so a position in the list is the index used in
// `moves`, `restore` and `z_order`. Tests that need another state set it on the returned windows.
Windows OfKinds(std::initializer_list<int> kinds) {
  Windows w;
  for (int k : kinds) w.push_back({WindowKindOf(k)});
  return w;
}

TEST(TilingTest, AreaLeavesOutTheBarsAndFourPixels) {
  // 600 - 54 - 20 - 4 = 522 rows remain. With the flag false the 54 is not taken off: 600 - 20 - 4
  // = 576. The width loses the four pixels alone.
  EXPECT_EQ(ArrangementAreaOf(600, 800, true, 54, 20).height, 522);
  EXPECT_EQ(ArrangementAreaOf(600, 800, false, 54, 20).height, 576);
  EXPECT_EQ(ArrangementAreaOf(600, 800, false, 54, 20).width, 796);
}

TEST(TilingTest, FourWindowsIn380PixelsTiledHorizontallyStayWhereTheyAre) {
  const TilePlan plan = RetileAll(kTileHorizontal, {380, 800}, OfKinds({5, 4, 6, 7}), {});
  EXPECT_FALSE(plan.moves_any());  // 380 / 4 = 95 rows are below 100 pixels
  // 400 pixels make rows of 100.
  const TilePlan fits = RetileAll(kTileHorizontal, {400, 800}, OfKinds({5, 4, 6, 7}), {});
  // Rect lists top, left, width and height, so the fourth row starts at 3 * 100 = 300. A row of
  // exactly 100 pixels is accepted.
  EXPECT_EQ(fits.moves[3], (Rect{300, 0, 800, 100}));
}

TEST(TilingTest, HorizontalAndVerticalShareTheAreaAmongNormalWindows) {
  const TilePlan one = RetileAll(kTileHorizontal, {500, 700}, OfKinds({5}), {});
  EXPECT_EQ(one.moves[0], (Rect{0, 0, 700, 500}));
  // 500 / 6 = 83 pixels a row is below 100, and then no window moves, not even the first ones that
  // would fit.
  EXPECT_FALSE(RetileAll(kTileHorizontal, {500, 700}, OfKinds({5, 5, 5, 5, 5, 5}), {}).moves_any());

  // A minimised window, an image and an editor take no place; the others share halves.
  Windows w = OfKinds({5, 3, 4, 9, 6});
  w[2].state = kMin;
  // Places are counted among the sharing windows, so window 4 gets the second row although it is
  // fifth in the list. Two rows of 501 div 2 = 250 leave the last pixel row uncovered.
  const TilePlan h = RetileAll(kTileHorizontal, {501, 700}, w, {});
  EXPECT_EQ(h.moves[0], (Rect{0, 0, 700, 250}));
  EXPECT_EQ(h.moves[4], (Rect{250, 0, 700, 250}));  // top 1 * 501 div 2
  EXPECT_FALSE(h.moves[1] || h.moves[2] || h.moves[3]);

  // Each column is 1000 div 3 = 333 wide, so the last one ends at 666 + 333 = 999, one pixel short
  // of the area.
  const TilePlan v = RetileAll(kTileVertical, {500, 1000}, OfKinds({5, 6, 7}), {});
  EXPECT_EQ(v.moves[1], (Rect{0, 333, 333, 500}));
  EXPECT_EQ(v.moves[2], (Rect{0, 666, 333, 500}));
  // Columns need more room than rows: 900 / 6 = 150 pixels each is still refused.
  EXPECT_FALSE(RetileAll(kTileVertical, {500, 900}, OfKinds({5, 5, 5, 5, 5, 5}), {}).moves_any());
}

TEST(TilingTest, MaximisedWindowsAreRestoredAndCountedInModesTwoToFour) {
  Windows w = OfKinds({5, 4, 3});
  w[0].state = kMax;
  w[2].state = kMax;
  const TilePlan plan = RetileAll(kTileHorizontal, {400, 600}, w, {});
  // Window 2 is an image: it is restored along with window 0 but takes no share, which leaves two
  // rows of 400 / 2 = 200.
  EXPECT_EQ(plan.restore, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(plan.moves[0], (Rect{0, 0, 600, 200}));
  EXPECT_EQ(plan.moves[1], (Rect{200, 0, 600, 200}));
  // The three-pane layout leaves maximised windows alone.
  const TilePlan vsr = RetileAll(kTileVsrStyle, {400, 600}, w, {100, 200});
  EXPECT_TRUE(vsr.restore.empty());
  EXPECT_FALSE(vsr.moves[0]);
}

TEST(TilingTest, VerticalAndHorizontalPutsNotesBelowAndVersesAbove) {
  // The two windows of kind 4 split the lower 300 rows into 150 each; kinds 5 and 7 split the 1000
  // columns of the upper half into 500 each. Within a group the list order holds.
  const TilePlan plan = RetileAll(kTileVerticalHorizontal, {600, 1000}, OfKinds({4, 5, 4, 7}), {});
  EXPECT_EQ(plan.moves[0], (Rect{300, 0, 1000, 150}));
  EXPECT_EQ(plan.moves[2], (Rect{450, 0, 1000, 150}));
  EXPECT_EQ(plan.moves[1], (Rect{0, 0, 500, 300}));
  EXPECT_EQ(plan.moves[3], (Rect{0, 500, 500, 300}));
  // One group empty: the horizontal or the vertical arrangement.
  EXPECT_EQ(RetileAll(kTileVerticalHorizontal, {600, 1000}, OfKinds({4, 4}), {}).moves[1],
            (Rect{300, 0, 1000, 300}));
  EXPECT_EQ(RetileAll(kTileVerticalHorizontal, {600, 1000}, OfKinds({5, 6}), {}).moves[1],
            (Rect{0, 500, 500, 600}));
  // Three note windows in 500 pixels would be 83 pixels high: nothing moves.
  EXPECT_FALSE(
      RetileAll(kTileVerticalHorizontal, {500, 1000}, OfKinds({4, 4, 4, 5}), {}).moves_any());
  // Seven verse windows in 1000 pixels would be 142 wide.
  EXPECT_FALSE(
      RetileAll(kTileVerticalHorizontal, {800, 1000}, OfKinds({4, 5, 5, 5, 5, 5, 5, 5}), {})
          .moves_any());
}

TEST(TilingTest, ThreePaneLayout) {
  const VsrPanes panes{200, 300};
  // The note pane starts at 200 - 1 = 199, one row over the upper panes, and is 600 - 200 = 400
  // high. Kind 5 gets the 1000 - 300 = 700 columns on the right. Kinds 6 and 7 get the same left
  // pane, one over the other.
  const TilePlan plan = RetileAll(kTileVsrStyle, {600, 1000}, OfKinds({4, 5, 6, 7}), panes);
  EXPECT_EQ(plan.moves[0], (Rect{199, 0, 1000, 400}));
  EXPECT_EQ(plan.moves[1], (Rect{0, 300, 700, 200}));
  EXPECT_EQ(plan.moves[2], (Rect{0, 0, 300, 200}));
  EXPECT_EQ(plan.moves[3], (Rect{0, 0, 300, 200}));
  // Without a note window the upper panes take the whole height.
  EXPECT_EQ(RetileAll(kTileVsrStyle, {600, 1000}, OfKinds({5, 6}), panes).moves[0],
            (Rect{0, 300, 700, 600}));
}

TEST(TilingTest, ZOrderPassesAfterAnArrangement) {
  Windows w = OfKinds({5, 3, 4, 9});
  w.push_back({WindowKind::kCrossReference, ShowState::kNormal, true});  // closing: left out
  const TilePlan plan = RetileAll(kTileHorizontal, {600, 800}, w, {});
  // The comparison includes the order of the steps. Windows 0 and 2, which have places, go to the
  // back first; then windows 0 to 3 follow in list order, the placed ones to the back, the image
  // and the editor to the front.
  const std::vector<ZStep> expected = {
      {0, ZOrder::kToBack},  {2, ZOrder::kToBack}, {0, ZOrder::kToBack},
      {1, ZOrder::kToFront}, {2, ZOrder::kToBack}, {3, ZOrder::kToFront},
  };
  EXPECT_EQ(plan.z_order, expected);
  EXPECT_TRUE(plan.hide_frame_scroll_bars);
  // The closing window keeps its slot in `moves`, without a rectangle.
  EXPECT_FALSE(plan.moves[4]);
  // No arrangement, no passes; cascading is the platform's.
  EXPECT_TRUE(RetileAll(kTileNone, {600, 800}, w, {}).z_order.empty());
  EXPECT_TRUE(RetileAll(kTileCascade, {600, 800}, w, {}).cascade);
}

TEST(TilingTest, PlaceNewWindowTakesTheFirstPlaceOfItsGroupAndMovesNoOther) {
  const Windows w = OfKinds({5, 4, 6, 4});
  // The height still comes from all four windows, 800 / 4 = 200, but window 2 gets the row at 0,
  // where RetileAll would give it the one at 400.
  const TilePlan h = PlaceNewWindow(kTileHorizontal, {800, 1000}, w, 2, {});
  EXPECT_EQ(h.moves[2], (Rect{0, 0, 1000, 200}));
  EXPECT_FALSE(h.moves[0] || h.moves[1] || h.moves[3]);
  EXPECT_TRUE(h.z_order.empty());
  // Window 3 is the second note window, yet it takes the first note place: the lower half starts
  // at 400 and is shared by two.
  const TilePlan vh = PlaceNewWindow(kTileVerticalHorizontal, {800, 1000}, w, 3, {});
  EXPECT_EQ(vh.moves[3], (Rect{400, 0, 1000, 200}));
  EXPECT_FALSE(PlaceNewWindow(kTileCascade, {800, 1000}, w, 0, {}).moves_any());
  // The limit of 100 pixels holds here too: 380 / 4 = 95.
  EXPECT_FALSE(PlaceNewWindow(kTileHorizontal, {380, 1000}, w, 0, {}).moves_any());
  EXPECT_FALSE(PlaceNewWindow(kTileHorizontal, {800, 1000}, OfKinds({5, 9}), 1, {}).moves_any());
}

}  // namespace
}  // namespace versara
