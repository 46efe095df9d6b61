#include "shell/utility_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallUtilityCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
