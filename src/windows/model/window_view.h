// What a study window's model asks of the widget that shows it. The Qt view implements it;
// models work without one (every call then does nothing), and tests record the calls.
#pragma once

#include <string_view>

#include "windows/document/rich_text_target.h"

namespace versara {

// A window's place in the frame's client area, in pixels.
struct Rect {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ShowState { kNormal, kMinimised, kMaximised };

// The passage window's scroll bar: positions 0 and maximum are the edges.
struct ScrollBarState {
  int minimum = 0;
  int maximum = 0;
  int position = 0;
  int large_change = 5;
  int small_change = 1;
  bool enabled = false;
  bool visible = false;
  friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

class WindowView : public RichTextTarget {
 public:
  // Geometry and arrangement.
  virtual Rect geometry() const { return {}; }
  // Moves the window; only the coordinates that differ from the current ones are set.
  virtual void SetGeometry(const Rect& rect) {}
  virtual ShowState show_state() const { return ShowState::kNormal; }
  virtual void RestoreNormal() {}
  virtual void SendToBack() {}
  virtual void BringToFront() {}

  // Content.
  void SetRtf(std::string_view document, ColourRef background) override {}
  void SetRawText(std::string_view document, ColourRef background) override {}
  virtual void SetCaption(std::string_view caption) {}
  virtual void SetScrollBar(const ScrollBarState& bar) {}
  // Word wrap of the text control (no horizontal scroll bar when on).
  virtual void SetWordWrap(bool wrap) {}
  // The caret at a visible offset of the document; with to_top the control first goes to
  // the end of the document and then to the offset, so that its line becomes the top line.
  virtual void PlaceCaret(int offset, bool to_top) {}
  // The window and its text control take the focus.
  virtual void TakeFocus() {}
  // The 300 ms timer after which the window is brought to the front and shown.
  virtual void StartShowTimer() {}
};

}  // namespace versara
