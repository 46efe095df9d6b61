// The preferences dialog as data: the four choices its check boxes show, and what its OK
// changes in the program, step by step, so that the main window only carries them out.
#pragma once

namespace versara {

struct PreferenceChoices {
  bool word_wrap = true;     // note windows wrap their lines
  bool show_hints = true;    // hints on the function-key buttons and study windows
  bool show_toolbar = true;  // the function-key bar is shown
  bool one_row = false;      // the function keys in one row of twelve (else two rows of six)
  friend bool operator==(const PreferenceChoices&, const PreferenceChoices&) = default;
};

// The tool bar's new shape, when OK changes it.
enum class ToolbarChange { kNone, kOneRow, kTwoRows };

// What OK does, from the values the dialog opened with and the boxes as they are checked.
struct PreferencesOutcome {
  PreferenceChoices stored;
  // Word wrap changed: windows that show user notes render again.
  bool rerender_user_notes = false;
  ToolbarChange toolbar = ToolbarChange::kNone;
  // The bar is shown or hidden and all windows are retiled.
  bool toolbar_visibility_changed = false;
};

// One row is offered only in module-author mode; elsewhere the box shows the shape and stays
// as it is.
PreferencesOutcome PreferencesOk(const PreferenceChoices& before, const PreferenceChoices& checked);

}  // namespace versara
