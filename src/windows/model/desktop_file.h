// Saving and loading desktop files. A save writes the whole desktop into a new file beside
// the old one and renames it over the old one, so a crash or a full disk during the save
// leaves the last good desktop in place. A load never changes or deletes the file it reads:
// a desktop that cannot be read is reported, and the caller tells the user and keeps it.
#pragma once

#include <filesystem>

#include "platform/atomic_file_writer.h"
#include "windows/model/desktop_reader.h"

namespace versara {

// Increments data.RunNumber and writes the desktop to path, holding the path's FileLock
// (which also clears what killed saves left beside it). On failure the run number is put
// back and the file at path is as it was.
FileStatus SaveDesktopFile(const std::filesystem::path& path, DesktopData& data,
                           const DesktopNames& names);

// Reads the desktop at path onto `current` (see ReadDesktop); kCannotOpen when the file
// cannot be read.
DesktopReadResult LoadDesktopFile(const std::filesystem::path& path, const DesktopNames& names,
                                  const DesktopData& current, bool merge);

}  // namespace versara
