/*
 * Two tables that turn a failed start into the text the user sees. HostStart uses the first to
 * reduce an error number to a start code, and RunSetup hands that code to the second for its
 * message. The first yields only 2, 3, 5, 8, 11 or 31, while the second takes any number, since a
 * start callback may return other codes.
 */
#include "bootstrap/start_failure.h"

#include <cerrno>

namespace versara::bootstrap {

int StartCodeOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return start_code::kFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return start_code::kPathNotFound;
    case EACCES:
    case EPERM:
    // The program file is still open for writing somewhere, which is closest to a sharing error.
    case ETXTBSY:
      return start_code::kSharingError;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
      return start_code::kInsufficientMemory;
    case ENOEXEC:
    case ELIBBAD:
      return start_code::kInvalidExecutable;
    default:
      // Zero lands here as well and gives 31, a failure, so a caller must test for success before
      // it asks for a code.
      return kStartFailedOther;
  }
}

std::string StartFailureMessage(int code, std::string_view temp_folder) {
  // Joined without a separator, hence the need for the trailing backslash: "c:\tmp\" gives
  // "c:\tmp\SETUP1.EXE". Only codes 2 and 3 show this path.
  const std::string installer = std::string(temp_folder) + "SETUP1.EXE";
  switch (code) {
    case 0:
      return "0-System was out of memory, executable file was corrupt, or relocations were "
             "invalid.";
    case 2:
      return "2-File was not found. " + installer;
    case 3:
      return "3-Path was not found. " + installer;
    case 5:
      return "5-Attempt was made to dynamically link to a task, or there was a sharing or "
             "network-protection error.";
    case 6:
      return "6-Library required separate data segments for each task.";
    case 8:
      return "8-There was insufficient memory to start the application.";
    case 10:
      return "10-Windows version was incorrect.";
    case 11:
      return "11-Executable file was invalid. Either it was not a Windows application or "
             "there was an error in the .EXE image.";
    case 12:
      return "12-Application was designed for a different operating system.";
    case 13:
      return "13-Application was designed for MS-DOS 4.0.";
    case 14:
      return "14-Type of executable file was unknown.";
    case 15:
      return "15-Attempt was made to load a real-mode application (developed for an earlier "
             "version of Windows).";
    case 16:
      return "16-Attempt was made to load a second instance of an executable file containing "
             "multiple data segments that were not marked read-only.";
    case 19:
      return "19-Attempt was made to load a compressed executable file. The file must be "
             "decompressed before it can be loaded.";
    case 20:
      return "20-Dynamic-link library (DLL) file was invalid. One of the DLLs required to run "
             "this application was corrupt.";
    case 21:
      return "21-Application requires 32-bit extensions.";
    default:
      // Keeps the number visible for codes without a text, such as 31.
      return "Failed to run SETUP1.EXE. Error code: " + std::to_string(code);
  }
}

}  // namespace versara::bootstrap
