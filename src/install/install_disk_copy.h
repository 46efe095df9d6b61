// Backup Install Disk: the installation files of the medium copied to a folder. The files
// are those of the medium's "winstall\" folder when it holds the installer ("setup1.ex_"),
// else the installation files at the root of the CD folder's drive: the bootstrapper, the
// installer, the compressed program, the installation messages, the archive sets Install and
// Lang*, and the read-me.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "store/io/iolib.h"

namespace versara::install {

// The folder the installation files are taken from (DOS path with a trailing backslash;
// empty without a CD folder).
std::string InstallFilesFolder(const HostFiles& host, std::string_view cd_path);

// Whether the medium carries an installation: the compressed program at the root of the CD
// folder's drive ("setup2.ex_", or "versawin.ex_" on older media) or "winstall\setup1.ex_" in
// the CD folder. False without a CD folder.
bool InstallDiskAvailable(const HostFiles& host, std::string_view cd_path);

// Whether the 32-bit installer is there: "setup2.ex_" in the installation files folder.
bool Win32InstallAvailable(const HostFiles& host, std::string_view cd_path);

// The names (lower case, sorted) to copy from folder. In the drive root only the
// installation files are taken. Skipped: with win32 the 16-bit installer's files
// ("setup1.ex_", "bivbx11.dl_", "_atx40h.vb_"), without it "setup2.ex_"; a "lang" file whose
// next letters are not the language code (lower case).
std::vector<std::string> InstallDiskFiles(const HostFiles& host, std::string_view folder,
                                          bool win32, std::string_view language);

struct InstallDiskCopy {
  bool ok = true;
  int copied = 0;
  std::string failed;  // the name of the file that could not be copied
};

// Copies the files from folder to destination (DOS folders with trailing backslashes), each
// keeping its name as the medium spells it and its date; file_begun is told each name before its
// copy. Stops at the first copy that fails; the files copied so far stay.
InstallDiskCopy CopyInstallDisk(IoLib& io, std::string_view folder,
                                const std::vector<std::string>& files, std::string_view destination,
                                const std::function<void(std::string_view)>& file_begun);

}  // namespace versara::install
