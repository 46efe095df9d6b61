// The verdict of a query on one verse: which of its groups the verse holds, and the
// query's operators applied to them left to right. Consecutive groups joined by the same
// kind of operator are taken together (a run of "|" asks whether any is found, a run of
// "&" whether all are), so a verse costs the words and groups found in it and the runs of
// operators, not every group of a long query.
#pragma once

#include <cstdint>
#include <vector>

#include "store/search/term_table.h"

namespace versara {

class VerseVerdict {
 public:
  // Takes the groups and terms of the table; phrase_group[g] marks the groups that are
  // looked for as phrases, found through GroupFound only.
  void Build(const TermTable& table, const std::vector<uint8_t>& phrase_group);

  // A new verse: nothing found yet.
  void StartVerse();
  // A word of the verse is term t: a word of a group that is no phrase, found once (repeats
  // ignored); the group is found when all its words are. Other terms are ignored.
  void WordFound(int t);
  // A word of the verse as shown is term t: when it opens a phrase group, the group becomes
  // a candidate to look for. Other terms are ignored.
  void PhraseWordFound(int t);
  // A group found in the verse (a phrase found in sequence).
  void GroupFound(int g);
  // The phrase groups whose first word the verse holds, since StartVerse.
  const std::vector<uint16_t>& phrase_candidates() const { return candidates_; }

  // The query's operators over the groups found.
  bool Matches() const;

  // Whether some group is a phrase, and whether some group is none.
  bool has_phrases() const { return has_phrases_; }
  bool has_words() const { return has_words_; }

 private:
  enum class RunKind : uint8_t { kFirst, kAny, kAll, kNone };
  struct Run {
    RunKind kind = RunKind::kFirst;
    uint16_t groups = 0;
    uint16_t always = 0;  // groups without a word: found in every verse
  };

  bool has_phrases_ = false;
  bool has_words_ = false;
  std::vector<Run> runs_;
  std::vector<uint16_t> run_of_;    // per group
  std::vector<uint16_t> words_of_;  // per group: words a verse must hold, 0 for a phrase
  std::vector<int32_t> group_of_;   // per term: its group when it counts as a word, else -1
  std::vector<int32_t> phrase_of_;  // per term: the phrase group it opens, else -1

  // Per verse, valid where the stamp is the verse's.
  uint32_t stamp_ = 0;
  std::vector<uint32_t> term_stamp_;
  std::vector<uint32_t> group_stamp_;  // the group is found
  std::vector<uint32_t> count_stamp_;  // words_found_ is the verse's
  std::vector<uint16_t> words_found_;
  std::vector<uint32_t> run_stamp_;
  std::vector<uint16_t> run_found_;
  std::vector<uint32_t> candidate_stamp_;
  std::vector<uint16_t> candidates_;
};

}  // namespace versara
