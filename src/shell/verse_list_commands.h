// The main window's verse-list commands: Edit > Verse List (the editor), File > Import and
// File > Export > Verse List (the file dialog), and View > Verse List (the current list in
// a cross-reference window).
#pragma once

#include "windows/model/verse_list_transfer.h"

namespace versara::shell {

class TMDIForm;

// Commands 6, 11, 26 and 33.
void InstallVerseListCommands(TMDIForm& form);

// The editor and the file dialog, shown modally in the main window's way.
void OpenVerseListEditor(TMDIForm& form);
void OpenVerseListFile(TMDIForm& form, VerseListDirection direction);

}  // namespace versara::shell
