// Options: colours (51), preferences (52) and the speed keys (53, whose item is hidden and
// is reached through a function key), and what their dialogs' OK does in the main window.
#pragma once

#include "windows/document/colour_table.h"
#include "windows/model/preferences_choice.h"

class QDialog;

namespace versara::shell {

class TMDIForm;

void InstallPreferenceCommands(TMDIForm& form);

// The three dialogs, shown modally in the main window's way.
void SelectColours(TMDIForm& form);
void ShowPreferences(TMDIForm& form);
void SetSpeedKeys(TMDIForm& form);

// The colour dialog's OK: the indexes kept, the desktop saved, the markup table rebuilt and
// every window shown again in the new colours.
void ApplyColours(TMDIForm& form, const DocumentColours& colours);
// The preferences dialog's OK: word wrap, hints, the tool bar's shape and whether it shows,
// then the captions again and the desktop saved.
void ApplyPreferences(TMDIForm& form, const PreferencesOutcome& outcome);
// The choices the preferences dialog opens with.
PreferenceChoices CurrentPreferences(TMDIForm& form);

// Every study window renders its content again (after a colour or display font change),
// and the frame takes the background colour.
void RenderAllWindows(TMDIForm& form);

// Centred over the main window, in the language's look, with the arrow cursor.
int ShowModalDialog(TMDIForm& form, QDialog& dialog);

}  // namespace versara::shell
