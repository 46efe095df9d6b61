// The medium: Copy CD Files to Disk (75) and Verify CD (92). Copy is available when a CD
// folder is configured and Bible.Win names a module on it; Verify when the CD folder holds
// a check-value file that is not empty.
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallMediumCommands(TMDIForm& form);
// The two dialogs, shown modally in the main window's way.
void OpenCopyToDisk(TMDIForm& form);
void OpenVerifyCd(TMDIForm& form);

}  // namespace versara::shell
