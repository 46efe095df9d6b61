#include "shell/system_tools_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallSystemToolsCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
