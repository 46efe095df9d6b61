#include "shell/preference_commands.h"

#include "shell/mdi_form.h"

namespace versara::shell {

void InstallPreferenceCommands(TMDIForm& form) {
  (void)form;
}

}  // namespace versara::shell
