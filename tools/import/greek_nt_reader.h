// Reads the Greek New Testament of the SBL edition (sblgnt.xml: <book>, <verse-number
// id="Matthew 1:1">, <w>, <prefix>, <suffix>) into a script version. Strong's numbers come
// from the package itself when it has them: the lemma of each word (morphgnt/*.txt, word by
// word in the same order) joined to the Greek form of the entries of sblgnt/strongsgreek.xml.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/script_version_source.h"

namespace versara::import {

struct GreekNtReport {
  long words = 0;
  int verses = 0;                         // verse numbers read
  std::vector<std::string> problems;      // what could not be read (the rest goes on)
  bool strongs_source = false;            // lemmas and the Strong's entries were found
  long lemma_words = 0;                   // words with a lemma
  long matched = 0;                       // words whose lemma has a Strong's number
  std::map<std::string, long> unmatched;  // lemmas without an entry, with counts
  long apparatus_numbers = 0;             // digits of the apparatus signs, left out
  long misaligned_verses = 0;             // verses whose lemma list does not fit the words
};

// The Strong's numbers of the dictionary's Greek forms (NFC), read from strongsgreek.xml.
bool ReadGreekStrongs(const std::filesystem::path& file, std::map<std::string, int>& numbers);

// The lemmas of the words of every verse, from the morphgnt files of `folder`:
// key canon * 1000000 + chapter * 1000 + verse.
bool ReadMorphLemmas(const std::filesystem::path& folder,
                     std::map<long, std::vector<std::string>>& lemmas);

// Reads sblgnt.xml (`source`, or its text with from_memory) into `version`. With `numbers`
// and `lemmas` not empty, the words get Strong's numbers. False with `error` when the file
// cannot be read at all.
bool ReadGreekNt(const std::string& source, bool from_memory,
                 const std::map<std::string, int>& numbers,
                 const std::map<long, std::vector<std::string>>& lemmas, ScriptVersion& version,
                 GreekNtReport& report, std::string& error);

// The matched share of the words with a lemma that makes the numbers worth keeping.
inline constexpr double kStrongsMatchNeeded = 0.95;

}  // namespace versara::import
