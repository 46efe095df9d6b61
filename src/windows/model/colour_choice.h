// The colour dialog as data: the three colour indexes the dialog's scroll bars move, each
// kept in its range (text and highlight 0..15, background 0..36), the colours its two samples
// show, and the reset to the default colours that a click on either sample makes.
#pragma once

#include <functional>

#include "windows/document/colour_table.h"

namespace versara {

inline constexpr int kLastTextColour = kPaletteColours - 1;         // 15
inline constexpr int kLastBackgroundColour = kColourTableSize - 1;  // 36

// Background 21 (the system window colour), text 0 (black), highlight 2 (green).
constexpr DocumentColours DefaultColours() {
  return DocumentColours{};
}

// The indexes clamped to their ranges, as a hand-edited desktop may give any number.
DocumentColours ClampedColours(const DocumentColours& colours);

// What the two samples show: both on the background colour; the first in the text colour,
// the second in the highlight colour.
struct ColourSamples {
  ColourRef background = 0;
  ColourRef text = 0;       // of the first sample
  ColourRef highlight = 0;  // of the second sample
  friend bool operator==(const ColourSamples&, const ColourSamples&) = default;
};

class ColourChoice {
 public:
  explicit ColourChoice(const DocumentColours& current) : colours_(ClampedColours(current)) {}

  void SetText(int index);
  void SetHighlight(int index);
  void SetBackground(int index);
  // A click on either sample: all three indexes back to DefaultColours.
  void ResetToDefaults() { colours_ = DefaultColours(); }

  const DocumentColours& colours() const { return colours_; }
  // colour_of: a table entry's colour as the program resolves it (RtfWriter::Colour).
  ColourSamples Samples(const std::function<ColourRef(int)>& colour_of) const;

 private:
  DocumentColours colours_;
};

}  // namespace versara
