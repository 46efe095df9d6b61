// Maintenance: the System Tools form (Build Module, Check Verses, Compress and Expand Images),
// Reconfigure System (87) and Backup Install Disk (82).
#pragma once

#include <string>

namespace versara::shell {

class TMDIForm;

void InstallSystemToolsCommands(TMDIForm& form);

// The four System Tools items: the form of tool 0..3, shown modally over the main window.
void OpenSystemTools(TMDIForm& form, int tool);
void OpenReconfigure(TMDIForm& form);
void OpenBackupInstallDisk(TMDIForm& form);

// What a rebuild of the configuration keeps of the old one: Bible.Win copied as Bible.Bak
// beside it (the main window deletes Bible.Win at shutdown). False when there was nothing
// to keep or the copy failed.
bool KeepConfigurationBackup(TMDIForm& form);
inline constexpr char kConfigurationBackup[] = "Bible.Bak";

}  // namespace versara::shell
