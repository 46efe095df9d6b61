// A desktop opened on another screen: the frame fits, the panes shrink with it and the
// windows are scaled with the screen.
#include "windows/model/desktop_fitting.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

struct Frame {
  int32_t top, left, width, height;
  uint16_t pane_height, pane_width;
  friend bool operator==(const Frame&, const Frame&) = default;
};

TEST(DesktopFittingTest, FramesAndPanesFitTheScreen) {
  struct Case {
    const char* name;
    Frame saved;
    ScreenSize saved_on, opened_on;
    Frame expected;
  };
  const Case cases[] = {
      {"same screen, fits",
       {10, 20, 800, 600, 200, 400},
       {1024, 768},
       {1024, 768},
       {10, 20, 800, 600, 200, 400}},
      // 1024 x 768 to 800 x 600, scaled first: width 1000 * 800 / 1024 = 781, pane 500 -> 390;
      // height 740 * 600 / 768 = 578, pane 240 -> 187. The scaled frame fits: no fitting.
      {"smaller screen, full frame",
       {0, 0, 1000, 740, 240, 500},
       {1024, 768},
       {800, 600},
       {0, 0, 781, 578, 187, 390}},
      // Scaled to 800 x 600 it still reaches past the screen: fitted after the scaling.
      // Width 900 * 800 / 1024 = 703, left 200: 903 > 800, so 600, factor 10 - 103 * 10 / 703
      // = 9, pane 400 * 800 / 1024 = 312, then * 9 / 10 = 280.
      {"smaller screen, frame off to the right",
       {0, 200, 900, 500, 100, 400},
       {1024, 768},
       {800, 600},
       {0, 200, 600, 390, 78, 280}},
      {"taller than the screen only",
       {100, 0, 700, 800, 300, 350},
       {1024, 768},
       {1024, 768},
       // (768 - 100) * 9 / 10 = 601; factor 10 - 199 * 10 / 800 = 8: pane 240.
       {100, 0, 700, 601, 240, 350}},
      {"larger screen scales up",
       {0, 0, 800, 600, 200, 400},
       {1024, 768},
       {2048, 1536},
       {0, 0, 1600, 1200, 400, 800}},
      {"corner off the screen",
       {2000, 3000, 640, 480, 100, 100},
       {4000, 3000},
       {4000, 3000},
       // Left 3000 is inside 4000; top 2000 is inside 3000: the frame shrinks to the room.
       {2000, 3000, 640, 480, 100, 100}},
      {"corner off a smaller screen",
       {900, 1400, 500, 300, 100, 100},
       {1920, 1080},
       {1280, 800},
       // Top and left start again at 0; nothing reaches past the screen, so only the
       // scaling: 500 * 1280 / 1920 = 333, 300 * 800 / 1080 = 222.
       {0, 0, 333, 222, 74, 66}},
      {"no saved screen size",
       {0, 0, 600, 400, 100, 200},
       {0, 0},
       {800, 600},
       {0, 0, 600, 400, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopData d;
    d.MdiTop = c.saved.top, d.MdiLeft = c.saved.left;
    d.MdiWidth = c.saved.width, d.MdiHeight = c.saved.height;
    d.VsrStyleHeight = c.saved.pane_height, d.VsrStyleWidth = c.saved.pane_width;
    d.ScreenWidth = c.saved_on.width, d.ScreenHeight = c.saved_on.height;
    FitDesktopToScreen(d, c.opened_on);
    EXPECT_EQ(
        (Frame{d.MdiTop, d.MdiLeft, d.MdiWidth, d.MdiHeight, d.VsrStyleHeight, d.VsrStyleWidth}),
        c.expected)
        << d.MdiTop << " " << d.MdiLeft << " " << d.MdiWidth << " " << d.MdiHeight << " "
        << d.VsrStyleHeight << " " << d.VsrStyleWidth;
    EXPECT_LE(d.MdiTop + d.MdiHeight, c.opened_on.height);
    EXPECT_LE(d.MdiLeft + d.MdiWidth, c.opened_on.width);
    EXPECT_EQ(d.ScreenWidth, c.opened_on.width);
  }
}

TEST(DesktopFittingTest, AFullHdDesktopOpensInsideASmallerScreen) {
  DesktopData d;
  d.ScreenWidth = 1920, d.ScreenHeight = 1080;
  d.MdiTop = 0, d.MdiLeft = 0, d.MdiWidth = 1920, d.MdiHeight = 1050;
  d.VsrStyleHeight = 330, d.VsrStyleWidth = 960;
  d.EditorWidth = 1900, d.EditorHeight = 1000;
  DesktopWindow passage, notes;
  passage.Top = 0, passage.Left = 960, passage.Width = 956, passage.Height = 330;
  notes.Top = 329, notes.Left = 0, notes.Width = 1916, notes.Height = 600;
  d.windows = {passage, notes};
  EXPECT_TRUE(FitDesktopToScreen(d, {1280, 800}));
  EXPECT_LE(d.MdiTop + d.MdiHeight, 800);
  EXPECT_LE(d.MdiLeft + d.MdiWidth, 1280);
  EXPECT_LT(d.EditorWidth, d.MdiWidth);
  EXPECT_LT(d.EditorHeight, d.MdiHeight);
  EXPECT_LE(d.VsrStyleHeight, d.MdiHeight);
  EXPECT_LE(d.VsrStyleWidth, d.MdiWidth);
  for (const DesktopWindow& w : d.windows) {
    EXPECT_LE(w.Left + w.Width, 1280);
    EXPECT_LE(w.Top + w.Height, 800);
  }
  // A frame that filled the old screen's width fills the new one's, and the windows are
  // scaled as the frame was.
  EXPECT_EQ(d.MdiWidth, 1280);
  EXPECT_EQ(d.MdiHeight, 1050 * 800 / 1080);
  EXPECT_EQ(d.windows[0].Left, 960 * 1280 / 1920);
  EXPECT_EQ(d.windows[1].Width, 1916 * 1280 / 1920);
  // Opened again on the screen it now names: nothing changes.
  const DesktopData fitted = d;
  EXPECT_FALSE(FitDesktopToScreen(d, {1280, 800}));
  EXPECT_EQ(d.MdiHeight, fitted.MdiHeight);
}

TEST(DesktopFittingTest, FactorsAndPlacesInsideAnArea) {
  EXPECT_EQ(FittingFactor(0, 100), 10);
  EXPECT_EQ(FittingFactor(500, 500), 10);
  EXPECT_EQ(FittingFactor(1000, 540), 6);
  EXPECT_EQ(FittingFactor(100, 250), -5);  // a fit that grew (never happens in fitting)

  EXPECT_EQ(FitInside({10, 20, 300, 200}, 800, 600), (Rect{10, 20, 300, 200}));
  EXPECT_EQ(FitInside({500, 700, 300, 200}, 800, 600), (Rect{400, 500, 300, 200}));
  EXPECT_EQ(FitInside({-5, -5, 1000, 900}, 800, 600), (Rect{0, 0, 800, 600}));
}

}  // namespace
}  // namespace versara
