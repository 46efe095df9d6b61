// versara import topics: a topical index (a mod2imp export of Nave's, or the installed
// module) into the entry files of a topic directory (t= of Bible.Win): topic 0 describes the
// module, the topics follow as numbers 1, 2, ... in the order of the export, and the index
// that TopicByWord reads: topic 23000 lists the letters, each with the number of its index
// topic (22974 for "a" to 22999 for "z"), and each index topic lists the topics of its
// letter by their first word. See doc/formats/import-topics.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/dos_text.h"
#include "import/lexicon_report.h"

namespace versara::import {

inline constexpr int kLetterIndexTopic = 23000;
inline constexpr int kFirstLetterTopic = 22974;  // "a"; "z" is 22999
inline constexpr int kLastTopicNumber = kFirstLetterTopic - 1;

struct TopicImportOptions {
  std::string source;  // a file of mod2imp output or a module name
  std::string out;     // the topic directory (t= of Bible.Win)
};

// 0 done; 1 with a message when the source cannot be read, holds no topics, or the files
// cannot be written.
int ImportTopics(const TopicImportOptions& options, ImportReport& report, DosText& dos,
                 std::string& error);

// The word a topic is found by: the first word of its name without the punctuation around
// it ("ALPHEUS (ALPHAEUS)" gives ALPHEUS, "ABSTINENCE, TOTAL" gives ABSTINENCE).
std::string IndexWord(std::string_view name);

// Files per folder and numbers per file of a topic directory, by its name (3topics: 12 a
// file; 4topics: 4 a file and 1000 a folder; else 50 and 3000).
void TopicFileNumbers(std::string_view directory_name, int& per_file, int& per_folder);

}  // namespace versara::import
