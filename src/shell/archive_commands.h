// Utilities: backup of the module kinds (77 to 81) and restore (83).
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallArchiveCommands(TMDIForm& form);

}  // namespace versara::shell
