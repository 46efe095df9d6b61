/*
 * Keeps the records of a search in query order and derives from them, one record at a time, the
 * spans that gather records into terms and terms into groups. Add checks capacity and order, links
 * the record to its predecessor and passes it to Index, which extends the last span or opens a new
 * one. Load refills the table through Clear and Add as well, so links, spans and the generation
 * counter stay in step.
 */
#include "store/search/term_table.h"

namespace versara {

TermTable::TermTable() {
  records_.reserve(kTermTableCapacity);
  terms_.reserve(kTermTableCapacity);
  groups_.reserve(kTermTableCapacity);
  loading_.reserve(kTermTableCapacity);
}

void TermTable::Clear() {
  records_.clear();
  terms_.clear();
  groups_.clear();
  phrase = false;
  ++generation_;
}

bool TermTable::InOrder(const SearchTerm& before, const SearchTerm& after) {
  return after.group > before.group || (after.group == before.group && after.word >= before.word);
}

// Relies on records arriving in query order, since only the last term and the last group can still
// grow. Records with (group, word) of (0,0), (0,0), (0,1), (1,0) give terms 0..2, 2..3, 3..4 and
// groups 0..2, 2..3, each end exclusive.
void TermTable::Index(const SearchTerm& term, int at) {
  const uint16_t index = uint16_t(at);
  const bool new_group = groups_.empty() || terms_.back().group != term.group;
  if (new_group || terms_.back().word != term.word) {
    terms_.push_back({term.group, term.word, index, uint16_t(index + 1),
                      term.kind == term_kind::kEveryVerse, term.kind == term_kind::kUnlisted});
    if (new_group) {
      const uint16_t t = uint16_t(terms_.size() - 1);
      groups_.push_back({term.op, t, uint16_t(t + 1)});
    } else {
      groups_.back().end = uint16_t(terms_.size());
    }
  } else {
    terms_.back().end = uint16_t(index + 1);
    // A term counts as every-verse only while all its records are, but as unlisted as soon as one
    // is.
    terms_.back().every_verse = terms_.back().every_verse && term.kind == term_kind::kEveryVerse;
    terms_.back().unlisted = terms_.back().unlisted || term.kind == term_kind::kUnlisted;
  }
}

bool TermTable::Add(const SearchTerm& term) {
  if (records_.size() >= size_t(kTermTableCapacity)) return false;
  if (!records_.empty() && !InOrder(records_.back(), term)) return false;
  if (!records_.empty()) records_.back().next = uint16_t(records_.size());
  records_.push_back(term);
  records_.back().next = kChainEnd;
  ++generation_;
  Index(records_.back(), int(records_.size()) - 1);
  return true;
}

SavedSearch TermTable::Save() const {
  SavedSearch saved;
  saved.reserve(size_t(kSavedHeader + kSavedRecord * records_.size()));
  saved.push_back(phrase ? 1 : 0);
  saved.push_back(uint16_t(records_.size()));
  saved.push_back(records_.empty() ? kChainEnd : 0);
  for (const SearchTerm& t : records_) {
    saved.insert(saved.end(),
                 {t.low, t.high, t.group, t.word, uint16_t(t.op | (t.kind << 8)), t.count, t.next});
  }
  return saved;
}

bool TermTable::Load(std::span<const uint16_t> saved) {
  if (saved.size() < size_t(kSavedHeader)) return false;
  const size_t n = saved[1];
  if (n > size_t(kTermTableCapacity) || saved.size() < kSavedHeader + kSavedRecord * n)
    return false;
  loading_.clear();
  for (uint16_t at = saved[2]; at != kChainEnd;) {
    // A link outside the stored records, or more links than records (a loop).
    if (at >= n || loading_.size() >= n) return false;
    const uint16_t* r = saved.data() + kSavedHeader + kSavedRecord * size_t(at);
    SearchTerm t;
    t.low = r[0];
    t.high = r[1];
    t.group = r[2];
    t.word = r[3];
    t.op = uint8_t(r[4] & 0xFF);
    t.kind = uint8_t(r[4] >> 8);
    t.count = r[5];
    if (t.op > search_op::kNear || t.kind > term_kind::kUnlisted) return false;
    if (!loading_.empty() && !InOrder(loading_.back(), t)) return false;
    loading_.push_back(t);
    at = r[6];
  }
  // The old records stay untouched until the whole chain has passed the checks. Those cover Add's
  // own tests for capacity and order, so no record is refused below.
  Clear();
  phrase = saved[0] != 0;
  for (const SearchTerm& t : loading_) Add(t);
  return true;
}

}  // namespace versara
