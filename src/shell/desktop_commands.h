// The Desktop menu (commands 68 to 72): loading, merging, saving, creating and deleting desktops.
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallDesktopCommands(TMDIForm& form);

}  // namespace versara::shell
