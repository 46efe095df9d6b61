/*
 * Fits a desktop to what its file can hold: whether its fonts can be stored, how a version switch
 * in a verse list is renumbered on the way out and back, and which windows are written in what
 * order. The functions keep no state, and the two verse conversions undo each other for switches
 * below kMaxVersions.
 */
#include "windows/model/desktop_format.h"

#include <algorithm>

#include "store/core/verse_limits.h"

namespace versara {

bool DesktopFontsConsistent(const DesktopFonts& fonts) {
  return fonts.fixed_display.style == fonts.display.style &&
         fonts.fixed_printer.size == fonts.printer.size &&
         fonts.fixed_printer.style == fonts.printer.style &&
         (fonts.printer.style & fonts.display.style) == fonts.display.style;
}

int16_t StoredVerseEntry(int16_t held) {
  if (held >= kVersionSwitchBase && held < kVersionSwitchBase + kMaxVersions)
    return int16_t(kStoredVersionSwitchBase + (held - kVersionSwitchBase));
  return held;
}

int16_t HeldVerseEntry(int32_t stored) {
  if (stored >= kStoredVersionSwitchBase && stored < kStoredVersionSwitchBase + kMaxVersions)
    return int16_t(kVersionSwitchBase + (stored - kStoredVersionSwitchBase));
  return int16_t(stored);
}

std::vector<size_t> DesktopSaveOrder(const std::vector<SavedWindowKey>& windows) {
  std::vector<size_t> tiled, images;
  // The value windows.size() means no active window found yet; a second window marked active is
  // sorted with the others.
  size_t active = windows.size();
  for (size_t i = 0; i < windows.size(); ++i) {
    const int32_t kind = windows[i].kind;
    if (kind >= 4 && kind <= 7) {
      if (windows[i].active && active == windows.size())
        active = i;
      else
        tiled.push_back(i);
    } else if (kind == 3) {
      images.push_back(i);
    }
  }
  const auto by_serial = [&](size_t a, size_t b) { return windows[a].serial < windows[b].serial; };
  // Stable sorting leaves windows of equal serial in their input order.
  std::stable_sort(tiled.begin(), tiled.end(), by_serial);
  std::stable_sort(images.begin(), images.end(), by_serial);
  if (active != windows.size()) tiled.push_back(active);
  tiled.insert(tiled.end(), images.begin(), images.end());
  return tiled;
}

}  // namespace versara
