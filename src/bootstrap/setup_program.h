// The set-up program of the installation medium: picks a temporary folder with room,
// expands the installer SETUP2.EX_ of the medium's source folder into it as SETUP1.EXE and
// starts that with the source folder's DOS path as its only argument, without waiting.
//
// This platform has one installer, the study program itself, so the 32-bit installer is
// always taken: the arguments "16" and "32" are accepted and change nothing, and the
// 16-bit files (SETUP1.EX_ and its two support files) are never looked at.
//
// Every failure shows one message (setup_messages.h) and gives exit status 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bootstrap/setup_messages.h"
#include "platform/host_files.h"

namespace versara::bootstrap {

inline constexpr int64_t kNeededTempSpace = 2048000;
// The free space assumed when it cannot be read.
inline constexpr int64_t kUnknownFreeSpace = 10000000;
inline constexpr const char* kDefaultTempFolder = "/tmp";
inline constexpr const char* kInstallerPacked = "SETUP2.EX_";
inline constexpr const char* kInstallerExpanded = "SETUP1.EXE";

// What the program asks of the system; HostPlatform() gives the real one.
struct SetupPlatform {
  std::filesystem::path program_folder;  // the folder of the running program
  std::string tmpdir;                    // the TMPDIR setting, empty when unset
  HostFiles host;                        // the drive map, for DOS paths
  // Free bytes of the volume holding a folder; -1 when they cannot be read.
  std::function<int64_t(const std::filesystem::path& folder)> free_space;
  // Starts program with one argument in the folder, not waiting; the start code (32 or
  // more when it started, else a code of start_failure.h).
  std::function<int(const std::filesystem::path& program, const std::string& argument,
                    const std::filesystem::path& folder)>
      start;
};

SetupPlatform HostPlatform();

// The steps, for the program and its tests.
struct TempChoice {
  std::filesystem::path folder;
  bool enough = false;
};
TempChoice ChooseTempFolder(const SetupPlatform& platform);
// The program's folder, or its "vsr/winstall/" when that holds setup1.ex_ (any letter case).
std::filesystem::path FindSourceFolder(const std::filesystem::path& program_folder);
// The name of an entry of a folder matched without regard to letter case (an exact match
// first); empty when there is none.
std::filesystem::path FindEntry(const std::filesystem::path& folder, std::string_view name);
// The DOS form of a host folder with its trailing backslash; the host path with a trailing
// "/" when no drive holds it.
std::string DosFolder(const HostFiles& host, const std::filesystem::path& folder);

// The whole run; 0 when the installer was started.
int RunSetup(const std::vector<std::string>& args, SetupPlatform& platform,
             SetupMessages& messages);

}  // namespace versara::bootstrap
