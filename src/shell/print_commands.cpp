#include "shell/print_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallPrintCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
