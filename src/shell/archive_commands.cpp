#include "shell/archive_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallArchiveCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
