// OK of the version and note-set selection dialogs, over the dialog's selection list: the
// selections are rebuilt from the selected positions, the current module chosen, and the
// modules selected for the first time this dialog was open are reported (their copyright
// notice or introduction is due). What follows in the main window (the desktop, the status
// line, the windows' menus, the current window) is the caller's.
#pragma once

#include <functional>
#include <string>

#include "windows/model/selection_list.h"
#include "windows/model/window_services.h"

namespace versara {

// A module selected now that was not selected when the dialog opened.
using NewlySelected = std::function<void(int module)>;

struct VersionChoice {
  int current = 0;      // the current version, 0 when nothing was selected
  bool failed = false;  // a version could not be opened (message 955 was shown)
};

// Every slot of VersionSelection is emptied; each selected position p, from 0 upward, is
// selected with the default display options (failure: message 955 naming `caption` and the
// version), reported when it is new, and moved to the front of the selection. The chosen
// position (the highest click order) becomes the default version and is selected.
VersionChoice ApplyVersionSelection(const SelectionList& list, WindowServices& services,
                                    const std::string& caption, const NewlySelected& newly);

struct NoteSetChoice {
  int current = 0;         // the current note set
  int last_selected = -1;  // the last selected position in list order, -1 for none
};

// The topic module and the two lexicons become the selected modules of their kinds; then
// as for versions, over NoteSetSelection, without opening anything.
NoteSetChoice ApplyNoteSetSelection(const SelectionList& list, ModelSettings& settings, int topic,
                                    int greek, int hebrew, const NewlySelected& newly);

}  // namespace versara
