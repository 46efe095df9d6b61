// Fitting a desktop read from a file to the screen it is opened on. A frame that would reach
// past the screen is made smaller (its height to nine tenths of the room left below its top,
// its width to the room left of it) and the three-pane sizes shrink by the same factor in
// tenths; a desktop saved on a screen of another size is then scaled by the ratio of the
// two screens; the study windows are scaled as the frame was, keeping their places in it;
// the note editor is kept narrower and lower than the frame.
#pragma once

#include <cstdint>

#include "windows/model/desktop_format.h"
#include "windows/model/window_view.h"

namespace versara {

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The tenths a fitted length keeps of the old one: 10 - (|old - new| * 10) div old, 10 when
// nothing changed or the old length is 0.
int32_t FittingFactor(int32_t old_length, int32_t new_length);

// Fits d (as read: MdiTop, MdiLeft, MdiWidth, MdiHeight, the pane sizes, ScreenWidth and
// ScreenHeight of the saving screen, the editor and the windows) to `screen`. The screen
// size fields become the current screen's. True when the frame or the windows changed.
bool FitDesktopToScreen(DesktopData& d, ScreenSize screen);

// A window's frame moved and, when it is larger, shrunk so that it lies inside an area of
// the given size with its top left corner at 0, 0.
Rect FitInside(const Rect& frame, int32_t width, int32_t height);

}  // namespace versara
