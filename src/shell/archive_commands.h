// Utilities: backup of the module kinds (77 to 81) and restore (83).
#pragma once

#include "install/archive_format.h"

namespace versara::shell {

class TMDIForm;

// The backup dialog of a module kind and the restore dialog, shown modally by the main
// window.
void OpenBackup(TMDIForm& form, install::ModuleKind kind);
void OpenRestore(TMDIForm& form);

void InstallArchiveCommands(TMDIForm& form);

}  // namespace versara::shell
