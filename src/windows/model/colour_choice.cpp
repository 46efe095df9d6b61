/*
 * Holds the three colour indexes in range by clamping wherever one is set, and leaves turning an
 * index into a colour to a function the caller passes in.
 */
#include "windows/model/colour_choice.h"

#include <algorithm>

namespace versara {

DocumentColours ClampedColours(const DocumentColours& c) {
  return {std::clamp(c.text, 0, kLastTextColour),
          std::clamp(c.background, 0, kLastBackgroundColour),
          std::clamp(c.highlight, 0, kLastTextColour)};
}

void ColourChoice::SetText(int index) {
  colours_.text = std::clamp(index, 0, kLastTextColour);
}

void ColourChoice::SetHighlight(int index) {
  colours_.highlight = std::clamp(index, 0, kLastTextColour);
}

void ColourChoice::SetBackground(int index) {
  colours_.background = std::clamp(index, 0, kLastBackgroundColour);
}

ColourSamples ColourChoice::Samples(const std::function<ColourRef(int)>& colour_of) const {
  // The order is that of ColourSamples, background first; all three have one type, so a swap would
  // still compile.
  return {colour_of(colours_.background), colour_of(colours_.text), colour_of(colours_.highlight)};
}

}  // namespace versara
