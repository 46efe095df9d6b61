// Where new windows appear, and the rules of the three-pane layout.
#include "windows/model/window_placement.h"

#include <gtest/gtest.h>

#include "windows/model/model_settings.h"
#include "windows/model/window_kinds.h"

namespace versara {
namespace {

TEST(WindowPlacementTest, CreationGeometry) {
  const ArrangementArea area{500, 700};
  // Arguments and area both give height before width. Three quarters of 1024 is 768, so the width
  // too is cut to the area's 700.
  CreationGeometry g =
      CreationGeometryOf(WindowKind::kPassage, 768, 1024, area, kTileHorizontal, {}, false);
  EXPECT_EQ(g.height, 500);  // 576 clipped to the area
  EXPECT_EQ(g.width, 700);
  EXPECT_EQ(g.top, 0);
  g = CreationGeometryOf(WindowKind::kNote, 600, 800, area, kTileVertical, {}, false);
  // A note under tiling gets three quarters of 600 by 800, which is 450 by 600, and is centred:
  // (500 - 450) / 2 = 25 from the top and (700 - 600) / 2 = 50 from the left.
  EXPECT_EQ(g.height, 450);
  EXPECT_EQ(g.width, 600);
  EXPECT_EQ(g.top, 25);
  EXPECT_EQ(g.left, 50);
  g = CreationGeometryOf(WindowKind::kImage, 600, 800, area, kTileVertical, {}, false);
  EXPECT_EQ(g.height, 500);
  EXPECT_EQ(g.width, 700);
  g = CreationGeometryOf(WindowKind::kNote, 600, 800, area, kTileNone, {}, false);
  // Without tiling the note's height is half of 600, and top stays unset, which is different from
  // a top of 0.
  EXPECT_EQ(g.height, 300);
  EXPECT_FALSE(g.top);
  g = CreationGeometryOf(WindowKind::kEditor, 600, 800, area, kTileVertical, {}, false);
  // The editor is measured from the area: 333 is two thirds of 500 and 583 is five sixths of 700,
  // leaving 58 on the left.
  EXPECT_EQ(g.height, 333);
  EXPECT_EQ(g.width, 583);
  EXPECT_EQ(g.left, 58);
  EXPECT_FALSE(g.top);
  g = CreationGeometryOf(WindowKind::kEditor, 600, 800, area, kTileNone, {10, 20, 300, 200}, false);
  EXPECT_EQ(g.top, 10);
  EXPECT_EQ(g.width, 300);
  g = CreationGeometryOf(WindowKind::kNote, 600, 800, area, kTileVertical, {}, true);
  EXPECT_EQ(g.top, 0);
  EXPECT_EQ(g.left, 0);
}

TEST(WindowPlacementTest, ThreePaneReuseRules) {
  EXPECT_EQ(ThreePaneReuse(WindowKind::kSearch)->becomes, WindowKind::kSearch);
  EXPECT_EQ(ThreePaneReuse(WindowKind::kSearch)->a, WindowKind::kCrossReference);
  EXPECT_EQ(ThreePaneReuse(WindowKind::kCrossReference)->becomes, WindowKind::kCrossReference);
  EXPECT_EQ(ThreePaneReuse(WindowKind::kPassage)->b, WindowKind::kPassage);
  EXPECT_FALSE(ThreePaneReuse(WindowKind::kEditor));
  EXPECT_FALSE(ThreePaneReuse(WindowKind::kImage));
}

TEST(WindowPlacementTest, ChoosingTheThreePaneLayoutKeepsTheLastOfEachGroup) {
  // Two passages, three notes, a picture: the last passage and the last note stay.
  using K = WindowKind;
  std::vector<TileWindow> w = {{K::kPassage}, {K::kNote},  {K::kPassage},
                               {K::kNote},    {K::kImage}, {K::kNote}};
  // Indexes 2 and 5 survive as the last passage and the last note; the picture at 4 goes although
  // it is the only one.
  EXPECT_EQ(SurplusForThreePane(w), (std::vector<size_t>{0, 1, 3, 4}));
  // Cross references and search results are one group; an editor always closes.
  w = {{K::kCrossReference}, {K::kSearch}, {K::kEditor}, {K::kPassage}};
  EXPECT_EQ(SurplusForThreePane(w), (std::vector<size_t>{0, 2}));
  w = {{K::kPassage}, {K::kPassage}, {K::kImage}};
  EXPECT_EQ(SurplusForThreePane(w), (std::vector<size_t>{0, 2}));
}

TEST(WindowPlacementTest, PaneSizes) {
  // Integer division drops the remainder: 601 / 3 = 200 and 1001 / 2 = 500.
  EXPECT_EQ(InitialPanes({601, 1001}).height, 200);
  EXPECT_EQ(InitialPanes({601, 1001}).width, 500);
  const ArrangementArea area{600, 1000};
  const VsrPanes panes{200, 500};
  // A note 450 high leaves 600 - 450 = 150 for the pane height. At 580 only 20 would be left, so
  // the result stops at 100.
  EXPECT_EQ(PanesAfterResize(WindowKind::kNote, {0, 0, 1000, 450}, area, true, panes)->height, 150);
  EXPECT_EQ(PanesAfterResize(WindowKind::kNote, {0, 0, 1000, 580}, area, true, panes)->height, 100);
  const VsrPanes passage =
      *PanesAfterResize(WindowKind::kPassage, {0, 0, 900, 250}, area, true, panes);
  // The passage leaves 1000 - 900 = 100 of width, which is raised to 160, while its own height of
  // 250 becomes the pane height.
  EXPECT_EQ(passage.width, 160);
  EXPECT_EQ(passage.height, 250);
  const VsrPanes list =
      *PanesAfterResize(WindowKind::kSearch, {0, 0, 400, 250}, area, false, panes);
  EXPECT_EQ(list.width, 400);
  EXPECT_EQ(list.height, 200);
  EXPECT_FALSE(PanesAfterResize(WindowKind::kImage, {}, area, true, panes));
}

}  // namespace
}  // namespace versara
