/*
 * Decides for one verse after another whether a query holds, from the words and phrases reported
 * for it. Build prepares the lookups once per query; each verse then takes StartVerse, the
 * reports, and Matches. Counters are valid only where their stamp equals the current one, so
 * nothing is cleared between verses. StartVerse must precede the first report, because after Build
 * all stamps equal stamp_ and would pass for found.
 */
#include "store/search/verse_verdict.h"

#include <algorithm>

namespace versara {

void VerseVerdict::Build(const TermTable& table, const std::vector<uint8_t>& phrase_group) {
  const std::vector<GroupSpan>& groups = table.groups();
  const std::vector<TermSpan>& terms = table.terms();
  runs_.clear();
  run_of_.assign(groups.size(), 0);
  words_of_.assign(groups.size(), 0);
  group_of_.assign(terms.size(), -1);
  phrase_of_.assign(terms.size(), -1);
  has_phrases_ = false;
  has_words_ = false;
  for (size_t g = 0; g < groups.size(); ++g) {
    const bool phrase = phrase_group[g] != 0;
    (phrase ? has_phrases_ : has_words_) = true;
    for (int t = groups[g].first; t < groups[g].end; ++t) {
      if (terms[size_t(t)].every_verse) continue;
      if (!phrase) {
        group_of_[size_t(t)] = int32_t(g);
        ++words_of_[g];
      } else if (words_of_[g]++ == 0) {
        // Only the first term that is not in every verse opens the phrase. words_of_ merely serves
        // to spot it and goes back to 0 below.
        phrase_of_[size_t(t)] = int32_t(g);
      }
    }
    if (phrase) words_of_[g] = 0;

    RunKind kind = RunKind::kFirst;
    if (g > 0) {
      switch (groups[g].op) {
        case search_op::kOr:
        case search_op::kNear:  // the other side lies nearby; this verse holds one of the two
          kind = RunKind::kAny;
          break;
        case search_op::kNot:
          kind = RunKind::kNone;
          break;
        default:
          kind = RunKind::kAll;
          break;
      }
    }
    // The first group has a run to itself: a | b | c & d gives kFirst {a}, kAny {b, c}, kAll {d}.
    if (runs_.empty() || kind == RunKind::kFirst || runs_.back().kind != kind)
      runs_.push_back({kind});
    run_of_[g] = uint16_t(runs_.size() - 1);
    ++runs_.back().groups;
    // With no word to wait for, WordFound could never complete this group, so it counts as found
    // beforehand.
    if (!phrase && words_of_[g] == 0) ++runs_.back().always;
  }
  stamp_ = 0;
  term_stamp_.assign(terms.size(), 0);
  group_stamp_.assign(groups.size(), 0);
  count_stamp_.assign(groups.size(), 0);
  words_found_.assign(groups.size(), 0);
  run_stamp_.assign(runs_.size(), 0);
  run_found_.assign(runs_.size(), 0);
  candidate_stamp_.assign(groups.size(), 0);
  candidates_.clear();
}

void VerseVerdict::StartVerse() {
  candidates_.clear();
  if (++stamp_ != 0) return;
  // The stamps went round: none may look like the new verse's.
  for (auto* stamps : {&term_stamp_, &group_stamp_, &count_stamp_, &run_stamp_, &candidate_stamp_})
    std::fill(stamps->begin(), stamps->end(), 0);
  // Zero is what the cleared entries hold, so the count resumes at 1.
  stamp_ = 1;
}

void VerseVerdict::PhraseWordFound(int t) {
  const int32_t p = phrase_of_[size_t(t)];
  if (p < 0 || candidate_stamp_[size_t(p)] == stamp_) return;
  candidate_stamp_[size_t(p)] = stamp_;
  candidates_.push_back(uint16_t(p));
}

void VerseVerdict::WordFound(int t) {
  const int32_t g = group_of_[size_t(t)];
  // A repeated word must not count twice, or a group of two words would be complete with one of
  // them.
  if (g < 0 || term_stamp_[size_t(t)] == stamp_) return;
  term_stamp_[size_t(t)] = stamp_;
  if (count_stamp_[size_t(g)] != stamp_) {
    count_stamp_[size_t(g)] = stamp_;
    words_found_[size_t(g)] = 0;
  }
  if (++words_found_[size_t(g)] == words_of_[size_t(g)]) GroupFound(g);
}

void VerseVerdict::GroupFound(int g) {
  // Each group counts once per verse; the kAll test compares this count with the number of groups.
  if (group_stamp_[size_t(g)] == stamp_) return;
  group_stamp_[size_t(g)] = stamp_;
  const uint16_t r = run_of_[size_t(g)];
  if (run_stamp_[r] != stamp_) {
    run_stamp_[r] = stamp_;
    run_found_[r] = 0;
  }
  ++run_found_[r];
}

bool VerseVerdict::Matches() const {
  if (runs_.empty()) return true;
  // Strictly left to right, without precedence: a | b & c is (a | b) & c.
  bool value = false;
  for (size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    const int found = run.always + (run_stamp_[r] == stamp_ ? run_found_[r] : 0);
    switch (run.kind) {
      case RunKind::kFirst:
        value = found > 0;
        break;
      case RunKind::kAny:
        value = value || found > 0;
        break;
      case RunKind::kAll:
        value = value && found == run.groups;
        break;
      case RunKind::kNone:
        value = value && found == 0;
        break;
    }
  }
  return value;
}

}  // namespace versara
