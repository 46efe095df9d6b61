/*
 * Gathers entries in a map sorted by number, then writes them out one file per group of
 * neighbouring numbers. Folder and file names both come from rounding the number down to a
 * multiple of the group size, so the path alone tells where a file's entries end. Nothing reaches
 * the disk before Write, which stops at the first failure and leaves the files already written in
 * place.
 */
#include "import/lexicon_entry_files.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "import/lexicon_lines.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

constexpr size_t kPrefixLength = 6;
constexpr int kLargestNumber = 99999;

std::string FiveDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05d", n);
  return buffer;
}

}  // namespace

std::string FolderPrefix(const fs::path& directory) {
  std::string name = directory.filename().string();
  if (name.empty()) name = directory.parent_path().filename().string();  // "dir/"
  return name.substr(0, kPrefixLength);
}

fs::path EntryFolder(const ResourceFolder& folder, int number) {
  // Zero or less counts as 1, which keeps the division below defined.
  const int per_folder = folder.per_folder > 0 ? folder.per_folder : 1;
  const std::string digits = FiveDigits(number / per_folder * per_folder);
  // With 3000 per folder, 3056 rounds to "03000" and gives "03"; with 500, 1700 rounds to "01500"
  // and gives "15", as smaller groups need the hundreds digit.
  const std::string two = per_folder >= 1000 ? digits.substr(0, 2) : digits.substr(1, 2);
  fs::path directory = folder.directory;
  // A trailing slash would make parent_path return the directory itself.
  if (directory.filename().empty()) directory = directory.parent_path();
  return directory.parent_path() / (FolderPrefix(directory) + two);
}

fs::path EntryFilePath(const ResourceFolder& folder, int number) {
  const int per_file = folder.per_file > 0 ? folder.per_file : 1;
  return EntryFolder(folder, number) /
         (std::string(1, folder.letter) + FiveDigits(number / per_file * per_file));
}

void EntryFileWriter::Add(int number, std::string header_rest, std::vector<std::string> lines) {
  entries_[number] = Entry{std::move(header_rest), std::move(lines)};
}

bool EntryFileWriter::Write(std::string& error) {
  files_written_ = 0;
  auto it = entries_.begin();
  while (it != entries_.end()) {
    if (it->first < 0 || it->first > kLargestNumber) {
      error = "entry number " + std::to_string(it->first) + " has no 5-digit key";
      return false;
    }
    const fs::path path = EntryFilePath(folder_, it->first);
    // The file's content is checked whole before the file is opened, so a bad entry cannot leave
    // it half written.
    std::string content;
    // The entries of one file are consecutive in the map.
    for (; it != entries_.end() && EntryFilePath(folder_, it->first) == path; ++it) {
      const std::string header = FiveDigits(it->first) + it->second.header_rest;
      if (header.size() > kEntryLineLimit) {
        error = "the header of entry " + std::to_string(it->first) + " is too long";
        return false;
      }
      content += header + "\r\n";
      for (const std::string& line : it->second.lines) {
        if (line.empty() || line[0] != ' ' || line.size() > kEntryLineLimit) {
          error = "entry " + std::to_string(it->first) + " has a line the store cannot read";
          return false;
        }
        content += line + "\r\n";
      }
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    out.close();
    // Tested after close, since buffered bytes may fail only then; a folder that could not be
    // created shows up here too.
    if (!out) {
      error = "cannot write " + path.string();
      return false;
    }
    ++files_written_;
  }
  return true;
}

}  // namespace versara::import
