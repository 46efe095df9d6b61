// The file moves of the note import and export: an entry's working file to the file it is
// exported to, and a file to import into the working file. A target is always written
// beside itself and moved into place in one rename, so that it holds its old or its new
// content, never a part.
#pragma once

#include <filesystem>

namespace versara {

// Whether two host paths name the same file (also when neither exists yet).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// `target` gets the bytes of `from` (after its own bytes with append); false when that
// cannot be written whole, and the target is then as it was.
bool PlaceFile(const std::filesystem::path& from, const std::filesystem::path& target, bool append);
// Deletes a file; true also when there is none.
bool RemoveFile(const std::filesystem::path& file);

}  // namespace versara
