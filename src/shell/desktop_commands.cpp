#include "shell/desktop_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallDesktopCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
