// Where new windows appear, and the rules of the three-pane layout.
#include "windows/model/window_placement.h"

#include <gtest/gtest.h>

#include "windows/model/model_settings.h"
#include "windows/model/window_kinds.h"

namespace versara {
namespace {

TEST(WindowPlacementTest, CreationGeometry) {
  const ArrangementArea area{500, 700};
  CreationGeometry g = CreationGeometryOf(wkPassage, 768, 1024, area, kTileHorizontal, {}, false);
  EXPECT_EQ(g.height, 500);  // 576 clipped to the area
  EXPECT_EQ(g.width, 700);
  EXPECT_EQ(g.top, 0);
  g = CreationGeometryOf(wkNote, 600, 800, area, kTileVertical, {}, false);
  EXPECT_EQ(g.height, 450);
  EXPECT_EQ(g.width, 600);
  EXPECT_EQ(g.top, 25);
  EXPECT_EQ(g.left, 50);
  g = CreationGeometryOf(wkImage, 600, 800, area, kTileVertical, {}, false);
  EXPECT_EQ(g.height, 500);
  EXPECT_EQ(g.width, 700);
  g = CreationGeometryOf(wkNote, 600, 800, area, kTileNone, {}, false);
  EXPECT_EQ(g.height, 300);
  EXPECT_FALSE(g.top);
  g = CreationGeometryOf(wkEditor, 600, 800, area, kTileVertical, {}, false);
  EXPECT_EQ(g.height, 333);
  EXPECT_EQ(g.width, 583);
  EXPECT_EQ(g.left, 58);
  EXPECT_FALSE(g.top);
  g = CreationGeometryOf(wkEditor, 600, 800, area, kTileNone, {10, 20, 300, 200}, false);
  EXPECT_EQ(g.top, 10);
  EXPECT_EQ(g.width, 300);
  g = CreationGeometryOf(wkNote, 600, 800, area, kTileVertical, {}, true);
  EXPECT_EQ(g.top, 0);
  EXPECT_EQ(g.left, 0);
}

TEST(WindowPlacementTest, ThreePaneReuseRules) {
  EXPECT_EQ(ThreePaneReuse(wkSearch)->becomes, wkSearch);
  EXPECT_EQ(ThreePaneReuse(wkSearch)->a, wkCrossReference);
  EXPECT_EQ(ThreePaneReuse(wkCrossReference)->becomes, wkCrossReference);
  EXPECT_EQ(ThreePaneReuse(wkPassage)->b, wkPassage);
  EXPECT_FALSE(ThreePaneReuse(wkEditor));
  EXPECT_FALSE(ThreePaneReuse(wkImage));
}

TEST(WindowPlacementTest, ChoosingTheThreePaneLayoutKeepsTheLastOfEachGroup) {
  // Two passages, three notes, a picture: the last passage and the last note stay.
  std::vector<TileWindow> w = {{5}, {4}, {5}, {4}, {3}, {4}};
  EXPECT_EQ(SurplusForThreePane(w), (std::vector<size_t>{0, 1, 3, 4}));
  // Cross references and search results are one group; an editor always closes.
  w = {{6}, {7}, {9}, {5}};
  EXPECT_EQ(SurplusForThreePane(w), (std::vector<size_t>{0, 2}));
  w = {{5}, {5}, {3}};
  EXPECT_EQ(SurplusForThreePane(w), (std::vector<size_t>{0, 2}));
}

TEST(WindowPlacementTest, PaneSizes) {
  EXPECT_EQ(InitialPanes({601, 1001}).height, 200);
  EXPECT_EQ(InitialPanes({601, 1001}).width, 500);
  const ArrangementArea area{600, 1000};
  const VsrPanes panes{200, 500};
  EXPECT_EQ(PanesAfterResize(wkNote, {0, 0, 1000, 450}, area, true, panes)->height, 150);
  EXPECT_EQ(PanesAfterResize(wkNote, {0, 0, 1000, 580}, area, true, panes)->height, 100);
  const VsrPanes passage = *PanesAfterResize(wkPassage, {0, 0, 900, 250}, area, true, panes);
  EXPECT_EQ(passage.width, 160);
  EXPECT_EQ(passage.height, 250);
  const VsrPanes list = *PanesAfterResize(wkSearch, {0, 0, 400, 250}, area, false, panes);
  EXPECT_EQ(list.width, 400);
  EXPECT_EQ(list.height, 200);
  EXPECT_FALSE(PanesAfterResize(wkImage, {}, area, true, panes));
}

}  // namespace
}  // namespace versara
