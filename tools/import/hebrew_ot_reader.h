// Reads the Hebrew Old Testament of the Open Scriptures morphology (OSIS, one file per book,
// <w lemma="b/7225"> words) into a script version: the words with their Strong's numbers,
// the maqaf and sof pasuq joined to their words. Notes (and the readings in them) and the
// section marks (pe, samekh) are not text and are left out and counted.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/script_version_source.h"

namespace versara::import {

struct HebrewOtReport {
  int book_files = 0;                 // books read
  std::vector<std::string> problems;  // one line per file that could not be read
  long words = 0;
  long numbered_words = 0;                 // words with a Strong's number
  std::map<std::string, long> unnumbered;  // lemmas without a Strong's number, with counts
  long notes = 0;                          // notes left out
  long section_marks = 0;                  // pe and samekh marks left out
};

// The Strong's numbers of a lemma ("c/d/776" gives 776, "1254 a" 1254, "l" none).
std::vector<int> HebrewLemmaNumbers(const std::string& lemma);

// Reads one book file into `book`; false with `problem` when it is not a readable book.
bool ReadHebrewBook(const std::string& source, bool from_memory, ScriptBook& book,
                    HebrewOtReport& report, std::vector<std::string>& header_lines,
                    std::string& problem);

// Reads every book file of `folder` (*.xml) into `version` (books in canon order), with the
// licence lines of the package's description and the OSIS header. False with `error` when
// the folder cannot be read or holds no book.
bool ReadHebrewOt(const std::filesystem::path& folder, ScriptVersion& version,
                  HebrewOtReport& report, std::string& error);

}  // namespace versara::import
