/*
 * Compares the boxes before and after OK and reports the differences as work to do, while stored
 * takes the checked values whole; changed hints show up only there.
 */
#include "windows/model/preferences_choice.h"

namespace versara {

PreferencesOutcome PreferencesOk(const PreferenceChoices& before,
                                 const PreferenceChoices& checked) {
  PreferencesOutcome out;
  out.stored = checked;
  out.rerender_user_notes = checked.word_wrap != before.word_wrap;
  // An unchanged box meets neither condition, so toolbar keeps its default kNone.
  if (checked.one_row && !before.one_row) out.toolbar = ToolbarChange::kOneRow;
  if (!checked.one_row && before.one_row) out.toolbar = ToolbarChange::kTwoRows;
  out.toolbar_visibility_changed = checked.show_toolbar != before.show_toolbar;
  return out;
}

}  // namespace versara
