#include "shell/note_transfer_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallNoteTransferCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
