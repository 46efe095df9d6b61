// The medium: Copy CD Files to Disk (75) and Verify CD (92).
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallMediumCommands(TMDIForm& form);

}  // namespace versara::shell
