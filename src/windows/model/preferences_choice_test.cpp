// What the preferences dialog's OK changes.
#include "windows/model/preferences_choice.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

TEST(PreferencesChoiceTest, OkChangesOnlyWhatWasChanged) {
  // The last initialiser is one_row, so these two differ in the bar's shape alone.
  const PreferenceChoices two_rows{true, true, true, false};
  const PreferenceChoices one_row{true, true, true, true};
  struct Case {
    PreferenceChoices before, checked;
    bool rerender;
    ToolbarChange toolbar;
    bool visibility;
  };
  // The shape is switched in both directions because each has its own ToolbarChange value;
  // visibility is switched both ways too, but reports the same true for hiding and showing. The
  // row that turns off show_hints expects no follow-up work.
  const Case cases[] = {
      {two_rows, two_rows, false, ToolbarChange::kNone, false},
      {two_rows, {false, true, true, false}, true, ToolbarChange::kNone, false},
      {two_rows, {true, false, true, false}, false, ToolbarChange::kNone, false},
      {two_rows, one_row, false, ToolbarChange::kOneRow, false},
      {one_row, two_rows, false, ToolbarChange::kTwoRows, false},
      {one_row, one_row, false, ToolbarChange::kNone, false},
      {two_rows, {true, true, false, false}, false, ToolbarChange::kNone, true},
      {{true, true, false, false}, two_rows, false, ToolbarChange::kNone, true},
  };
  for (const Case& c : cases) {
    const PreferencesOutcome out = PreferencesOk(c.before, c.checked);
    // Compares all four choices through the defaulted operator==, so this is the check that would
    // notice a lost show_hints.
    EXPECT_EQ(out.stored, c.checked);
    EXPECT_EQ(out.rerender_user_notes, c.rerender);
    EXPECT_EQ(out.toolbar, c.toolbar);
    EXPECT_EQ(out.toolbar_visibility_changed, c.visibility);
  }
}

}  // namespace
}  // namespace versara
