#include "windows/model/desktop_fitting.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace versara {

namespace {

constexpr int32_t kEditorMargin = 4;

int32_t Scaled(int64_t value, int64_t numerator, int64_t denominator) {
  const int64_t scaled = value * numerator / denominator;
  return int32_t(std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

uint16_t ScaledPane(uint16_t value, int64_t numerator, int64_t denominator) {
  return uint16_t(std::clamp<int64_t>(int64_t(value) * numerator / denominator, 0, 0xFFFF));
}

}  // namespace

int32_t FittingFactor(int32_t old_length, int32_t new_length) {
  if (old_length == 0 || old_length == new_length) return 10;
  const int64_t change = std::llabs(int64_t(old_length) - new_length);
  return int32_t(10 - change * 10 / old_length);
}

bool FitDesktopToScreen(DesktopData& d, ScreenSize screen) {
  if (screen.width <= 0 || screen.height <= 0) return false;
  const DesktopData before = d;
  // A frame whose corner lies off the screen would leave no room at all: it starts at the
  // screen's edge instead.
  if (d.MdiTop >= screen.height) d.MdiTop = 0;
  if (d.MdiLeft >= screen.width) d.MdiLeft = 0;

  // The sizes are first scaled from the screen the desktop was saved on to this one, and
  // only then fitted: fitting first and scaling after would shrink a frame that filled the
  // old screen twice (1920 -> 1280 -> 853 on a 1280 screen).
  // A saved screen size of 0 (a damaged file) is taken as the current one.
  const int32_t saved_width = d.ScreenWidth > 0 ? d.ScreenWidth : screen.width;
  const int32_t saved_height = d.ScreenHeight > 0 ? d.ScreenHeight : screen.height;
  if (saved_width != screen.width || saved_height != screen.height) {
    d.MdiWidth = Scaled(d.MdiWidth, screen.width, saved_width);
    d.VsrStyleWidth = ScaledPane(d.VsrStyleWidth, screen.width, saved_width);
    d.MdiHeight = Scaled(d.MdiHeight, screen.height, saved_height);
    d.VsrStyleHeight = ScaledPane(d.VsrStyleHeight, screen.height, saved_height);
  }
  int32_t height_factor = 10, width_factor = 10;
  if (int64_t(d.MdiTop) + d.MdiHeight > screen.height) {
    const int32_t fitted = (screen.height - d.MdiTop) * 9 / 10;
    height_factor = FittingFactor(d.MdiHeight, fitted);
    d.MdiHeight = fitted;
  }
  if (int64_t(d.MdiLeft) + d.MdiWidth > screen.width) {
    const int32_t fitted = screen.width - d.MdiLeft;
    width_factor = FittingFactor(d.MdiWidth, fitted);
    d.MdiWidth = fitted;
  }
  d.VsrStyleHeight = ScaledPane(d.VsrStyleHeight, height_factor, 10);
  d.VsrStyleWidth = ScaledPane(d.VsrStyleWidth, width_factor, 10);
  d.ScreenWidth = screen.width;
  d.ScreenHeight = screen.height;
  // The windows keep their places within the frame: they are scaled as the frame was.
  const bool scaled = saved_width != screen.width || saved_height != screen.height;
  if (scaled || d.MdiWidth != before.MdiWidth || d.MdiHeight != before.MdiHeight) {
    const int64_t from_width = before.MdiWidth > 0 ? before.MdiWidth : saved_width;
    const int64_t from_height = before.MdiHeight > 0 ? before.MdiHeight : saved_height;
    const int64_t to_width = before.MdiWidth > 0 ? d.MdiWidth : screen.width;
    const int64_t to_height = before.MdiHeight > 0 ? d.MdiHeight : screen.height;
    for (DesktopWindow& w : d.windows) {
      w.Left = Scaled(w.Left, to_width, from_width);
      w.Width = Scaled(w.Width, to_width, from_width);
      w.Top = Scaled(w.Top, to_height, from_height);
      w.Height = Scaled(w.Height, to_height, from_height);
    }
  }

  if (d.EditorWidth >= d.MdiWidth) d.EditorWidth = d.MdiWidth - kEditorMargin;
  if (d.EditorHeight >= d.MdiHeight) d.EditorHeight = d.MdiHeight - kEditorMargin;
  return scaled || d.MdiTop != before.MdiTop || d.MdiLeft != before.MdiLeft ||
         d.MdiWidth != before.MdiWidth || d.MdiHeight != before.MdiHeight;
}

Rect FitInside(const Rect& frame, int32_t width, int32_t height) {
  Rect fitted = frame;
  fitted.width = std::clamp(frame.width, 0, std::max(width, 0));
  fitted.height = std::clamp(frame.height, 0, std::max(height, 0));
  fitted.left = std::clamp(frame.left, 0, std::max(0, width - fitted.width));
  fitted.top = std::clamp(frame.top, 0, std::max(0, height - fitted.height));
  return fitted;
}

}  // namespace versara
