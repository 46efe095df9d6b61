// Resource entries written to their numbered files, as the store finds them
// (doc/formats/resource-files.md): the files of a resource directory D lie in D's parent, in
// folders named after the first 6 characters of D's name and two digits; each file holds the
// entries of F consecutive numbers in ascending order, each a header line that begins with
// the 5-digit number, then its text lines (each beginning with a space). Lines end in CR LF.
// The lexicon, topic and commentary importers all write through this.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace versara::import {

struct ResourceFolder {
  std::filesystem::path directory;  // as Bible.Win names it: ".../greek", ".../topics"
  char letter = 'g';                // the kind's letter: g, h, t, v
  int per_file = 50;                // F: consecutive numbers per file
  int per_folder = 3000;            // G: numbers per folder
};

// The folder that holds the file of entry `number` (D's parent + prefix + two digits).
std::filesystem::path EntryFolder(const ResourceFolder& folder, int number);
// The file of entry `number`.
std::filesystem::path EntryFilePath(const ResourceFolder& folder, int number);
// The first 6 characters of a directory's last name, the stem of its folders.
std::string FolderPrefix(const std::filesystem::path& directory);

class EntryFileWriter {
 public:
  explicit EntryFileWriter(ResourceFolder folder) : folder_(std::move(folder)) {}

  // One entry: its number 0..99999, what follows the 5 digits on its header line, and its
  // text lines. A number given twice keeps the later entry.
  void Add(int number, std::string header_rest, std::vector<std::string> lines);
  bool Has(int number) const { return entries_.count(number) != 0; }
  size_t size() const { return entries_.size(); }

  // Writes every file (replacing files of the same name). False with a message when a
  // folder or file cannot be written or a line is longer than the store reads.
  bool Write(std::string& error);
  size_t files_written() const { return files_written_; }

 private:
  struct Entry {
    std::string header_rest;
    std::vector<std::string> lines;
  };
  ResourceFolder folder_;
  std::map<int, Entry> entries_;
  size_t files_written_ = 0;
};

}  // namespace versara::import
