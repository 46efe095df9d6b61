// File: printing (14 to 19), Options: printer options (44), and Print Window in the study windows.
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallPrintCommands(TMDIForm& form);

}  // namespace versara::shell
