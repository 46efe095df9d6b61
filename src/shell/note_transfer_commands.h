// File: import and export of notes, topics and definitions (3 to 5, 8 to 10).
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallNoteTransferCommands(TMDIForm& form);

}  // namespace versara::shell
