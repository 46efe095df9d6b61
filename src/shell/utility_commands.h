// Utilities: the calendar (94) and the diagnostics (89, 90, 91, 93).
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallUtilityCommands(TMDIForm& form);
// Command 94: the calendar calculator on today's date, shown modally.
void OpenCalendar(TMDIForm& form);

}  // namespace versara::shell
