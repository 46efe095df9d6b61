#include "shell/clipboard_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallClipboardCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
