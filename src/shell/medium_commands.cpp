#include "shell/medium_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallMediumCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
