// Utilities: the calendar (94) and the diagnostics (89, 90, 91, 93).
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallUtilityCommands(TMDIForm& form);

}  // namespace versara::shell
