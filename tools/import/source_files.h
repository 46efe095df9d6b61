// Small file helpers of the builder source writers: a whole file written at once, the
// licence text of Copyrite.Dat, and the text lines of a package's description file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace versara::import {

// Writes `content` as the whole file; false with "cannot write PATH" in `error`.
bool WriteSourceFile(const std::filesystem::path& path, const std::string& content,
                     std::string& error);
// Paragraphs (UTF-8) as code page 0 lines of at most `width` characters, CR LF ended.
std::string WrappedTextFile(const std::vector<std::string>& paragraphs, size_t width = 78);
// The lines of a text file that are not empty, without their line ends (none when the file
// cannot be read).
std::vector<std::string> NonEmptyLines(const std::filesystem::path& path);

}  // namespace versara::import
