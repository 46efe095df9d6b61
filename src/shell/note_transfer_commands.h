// File: import and export of notes, topics and definitions (3 to 5, 8 to 10), and the
// dialog shown for them in the main window's way (the editor's Save As imports its file
// through it).
#pragma once

#include <string>

#include "windows/model/note_transfer_form.h"

namespace versara::shell {

class TMDIForm;

void InstallNoteTransferCommands(TMDIForm& form);

// The import and export dialog over the main window: content type 0 or 1 (definitions),
// 2 (topics) or 4 (verse notes); with source_file (DOS form) that one file is imported.
// range: what the range field starts with (the editor passes its entry). Windows showing an
// entry that was imported are shown anew. False when it was cancelled before it ran.
bool ShowNoteTransfer(TMDIForm& form, int content_type, const std::string& source_file,
                      TransferDirection direction, const std::string& range = "");

}  // namespace versara::shell
