// Maintenance: the System Tools form (Build Module, Check Verses, Compress and Expand Images),
// Reconfigure System (87) and Backup Install Disk (82).
#pragma once

namespace versara::shell {

class TMDIForm;

void InstallSystemToolsCommands(TMDIForm& form);

}  // namespace versara::shell
