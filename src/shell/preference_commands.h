// Options: colours (51), preferences (52) and the function-key dialog.
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallPreferenceCommands(TMDIForm& form);

}  // namespace versara::shell
