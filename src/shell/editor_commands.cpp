#include "shell/editor_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallEditorCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
