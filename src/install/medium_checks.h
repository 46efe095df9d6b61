// The check files of an installation medium, in its CD folder: "Filechk.Lst" (one line per
// file, its path from the medium's root beginning with "\") and "Filechk.CRC" (one 16-bit
// little-endian check value per line, in the same order). The check value of a file is the
// CRC of crc16.h over its lower-case name (at most 12 characters) and then its bytes, folded
// into the range of a DOS time word. The writer lists a medium; the verifier recomputes
// every value and reports each file that is missing, misnamed or changed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/io/iolib.h"

namespace versara::install {

inline constexpr char kCheckListFile[] = "Filechk.Lst";
inline constexpr char kCheckValueFile[] = "Filechk.CRC";
inline constexpr size_t kCheckNameLimit = 12;  // characters of the name in the value
inline constexpr size_t kCheckLineLimit = 64;  // characters of a list line that are read
inline constexpr int kCheckErrorLimit = 101;   // the check stops after this many errors

// r folded into a DOS time word: hours above 23, minutes above 59 and two-second units
// above 29 are brought back into range, each field on its own.
uint16_t FoldToDosTime(uint16_t r);
// The CRC after the file name: lower case, its first 12 characters.
uint16_t NameCrc(std::string_view name);
// The folded check value of a file of that name and those bytes.
uint16_t CheckValue(std::string_view name, std::span<const uint8_t> bytes);
// The folded check value of the file `dos` named `name`, read in blocks; nullopt when it
// cannot be opened (or read).
std::optional<uint16_t> FileCheckValue(IoLib& io, std::string_view dos, std::string_view name);
// Whether a character may appear in a checked path.
bool ValidNameCharacter(unsigned char c);

struct CheckWriteResult {
  bool written = false;
  int files = 0;
  std::string failure;  // why nothing was written
};

// Lists every file below medium_root (a DOS folder) except the two check files and hidden
// names beginning with ".", sorted by path, and writes both check files into cd_folder (a
// DOS folder, usually medium_root + "bible\"). A path longer than a list line can hold, or
// a file that cannot be read, is refused: the verifier could never pass it.
CheckWriteResult WriteMediumChecks(IoLib& io, std::string_view medium_root,
                                   std::string_view cd_folder);

// The six texts of the verification, in their order in the dialog's message.
enum class CheckStatus {
  kAllCorrect,
  kErrorsFound,
  kBadFileName,    // an invalid character in the file name
  kBadFolderName,  // an invalid character in the folder part
  kValueDiffers,
  kCannotOpen,
};

struct CheckError {
  CheckStatus status;
  std::string text;  // "i/count path", or for a missing check file the file it names
};

struct VerifyResult {
  int count = 0;    // files listed in the check-value file
  int checked = 0;  // files looked at
  bool cancelled = false;
  std::vector<CheckError> errors;
  CheckStatus outcome = CheckStatus::kAllCorrect;  // kAllCorrect or kErrorsFound
};

class MediumVerifier {
 public:
  explicit MediumVerifier(IoLib& io);

  // Before each file: its number (from 1), the count and the status text.
  std::function<void(int i, int count, std::string_view text)> file_begun;
  // After each file: the statuses it earned (empty when it is correct).
  std::function<void(int i, std::string_view path, const std::vector<CheckStatus>& statuses)>
      file_checked;
  std::function<void(const CheckError& error)> error_found;
  // Asked after every tenth file and after each error: processes pending input and says
  // whether the check is to stop.
  std::function<bool()> yield;

  // Checks the files listed in cd_folder's check files. The listed paths are read from
  // medium_root (a DOS path without a trailing backslash); empty: the drive of cd_folder,
  // as on a medium mounted as a drive.
  VerifyResult Verify(std::string_view cd_folder, std::string_view medium_root = {});

 private:
  IoLib& io_;
};

}  // namespace versara::install
