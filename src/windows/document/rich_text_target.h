// The rich-text control a study window shows its document in, as the paragraph buffer
// drives it. The program implements it with its RTF view; tests record the calls.
#pragma once

#include <string_view>

#include "windows/document/colour_table.h"

namespace versara {

class RichTextTarget {
 public:
  virtual ~RichTextTarget() = default;
  // Normal view: enable the control, give it the background colour, replace its content by
  // the RTF document, make it read-only and put the caret at the start.
  virtual void SetRtf(std::string_view document, ColourRef background) = 0;
  // Diagnostic raw view: show the document's characters as plain text in the memo.
  virtual void SetRawText(std::string_view document, ColourRef background) = 0;
  // The window scrolls with its own scroll bar, so the form's scroll bars are hidden.
  virtual void HideFormScrollBars() {}
};

}  // namespace versara
