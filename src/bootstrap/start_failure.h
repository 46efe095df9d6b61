// Starting the installer: posix_spawn's error numbers as the codes below 32 that a failed
// program start reports, and the message each code shows.
#pragma once

#include <string>
#include <string_view>

namespace versara::bootstrap {

// A start that succeeded gives a code of 32 or more.
inline constexpr int kStartSucceeded = 32;
// An error number without a closer code.
inline constexpr int kStartFailedOther = 31;

namespace start_code {
inline constexpr int kOutOfMemory = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kSharingError = 5;
inline constexpr int kInsufficientMemory = 8;
inline constexpr int kInvalidExecutable = 11;
}  // namespace start_code

// The start code for an error number of posix_spawn or exec.
int StartCodeOfErrno(int error);

// The message for a failed start; temp_folder ends with a backslash.
std::string StartFailureMessage(int code, std::string_view temp_folder);

}  // namespace versara::bootstrap
