#include "windows/model/desktop_file.h"

#include <fstream>
#include <sstream>

#include "platform/file_lock.h"
#include "windows/model/desktop_writer.h"

namespace versara {

FileStatus SaveDesktopFile(const std::filesystem::path& path, DesktopData& data,
                           const DesktopNames& names) {
  // The lock keeps two programs on one home folder from writing the desktop at once, and
  // taking it removes the temporary files of saves that were killed.
  const FileLock lock(path);
  if (!lock.held()) return lock.status();
  ++data.RunNumber;
  FileStatus status = WriteFileReplacing(path, WriteDesktop(data, names));
  if (!status.ok()) --data.RunNumber;
  return status;
}

DesktopReadResult LoadDesktopFile(const std::filesystem::path& path, const DesktopNames& names,
                                  const DesktopData& current, bool merge) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || in.bad()) {
    DesktopReadResult result;
    result.data = current;
    result.problem = DesktopProblem::kCannotOpen;
    result.message = "cannot read " + path.string();
    return result;
  }
  return ReadDesktop(bytes.str(), names, current, merge);
}

}  // namespace versara
