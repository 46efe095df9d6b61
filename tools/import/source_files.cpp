/*
 * Writes builder files byte for byte, makes wrapped CR LF text from paragraphs and reads the
 * filled lines of a text file.
 */
#include "import/source_files.h"

#include <fstream>

#include "import/bible_writer.h"

namespace versara::import {

bool WriteSourceFile(const std::filesystem::path& path, const std::string& content,
                     std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), std::streamsize(content.size()));
  out.close();
  // Closing flushes the buffer, so this one check after it catches a failed open, write or flush.
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::string WrappedTextFile(const std::vector<std::string>& paragraphs, size_t width) {
  std::string content;
  for (const std::string& paragraph : paragraphs)
    for (const std::string& line : WrapText(paragraph, width)) content += line + "\r\n";
  return content;
}

std::vector<std::string> NonEmptyLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // The CR goes first, so that a blank line of a CR LF file counts as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace versara::import
