// File: verses to the clipboard (12), and the study windows' clipboard commands.
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallClipboardCommands(TMDIForm& form);

}  // namespace versara::shell
