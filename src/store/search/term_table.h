// The search terms of the last search: one record per matched range of token values,
// chained in the order of the query, in a table of fixed capacity. The saved form lets a
// window keep the terms of its search and give them back later (SRCHLOAD).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace versara {

inline constexpr int kTermTableCapacity = 4096;
inline constexpr uint16_t kChainEnd = 0xFFFF;

// Operators of the query; a record carries the one that stands before its group.
namespace search_op {
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kAnd = 1;   // &
inline constexpr uint8_t kOr = 2;    // |
inline constexpr uint8_t kNot = 3;   // ~
inline constexpr uint8_t kNear = 4;  // @n
}  // namespace search_op

namespace term_kind {
inline constexpr uint8_t kWord = 0;        // dictionary or hot tokens low..high
inline constexpr uint8_t kHebrew = 1;      // a Strong's number, in Old Testament verses only
inline constexpr uint8_t kGreek = 2;       // a Strong's number, in New Testament verses only
inline constexpr uint8_t kEveryVerse = 3;  // "*" or "...": matches every verse, no token
// Dictionary or hot tokens low..high of which one is too frequent to have its verses listed
// (the module builder leaves such lists empty): the term restricts no verse, and the verses
// found are verified in their text.
inline constexpr uint8_t kUnlisted = 4;
}  // namespace term_kind

struct SearchTerm {
  uint16_t low = 0;  // token values low..high
  uint16_t high = 0;
  uint16_t group = 0;  // group of the query, from 0
  uint16_t word = 0;   // the term's place in its group, from 0; records of one term share it
  uint8_t op = search_op::kNone;
  uint8_t kind = term_kind::kWord;
  uint16_t count = 0;  // verse entries read for the term (at most 65535)
  uint16_t next = kChainEnd;
};

// A term of the query with all its records: records first..end of the table.
struct TermSpan {
  uint16_t group = 0;
  uint16_t word = 0;
  uint16_t first = 0;
  uint16_t end = 0;
  bool every_verse = false;
  bool unlisted = false;
};

// A group with its terms: terms first..end of the term list.
struct GroupSpan {
  uint8_t op = search_op::kNone;
  uint16_t first = 0;
  uint16_t end = 0;
};

// Saved form, 16-bit values: the phrase flag, the number of records n, the index of the
// first record of the chain, then n records of 7 values (low, high, group, word,
// op + 256 * kind, count, next), where next is the index of the following record among
// the n, or 0xFFFF at the end of the chain.
using SavedSearch = std::vector<uint16_t>;
inline constexpr int kSavedHeader = 3;
inline constexpr int kSavedRecord = 7;

class TermTable {
 public:
  TermTable();

  void Clear();
  // Appends a record to the chain; false when the table is full.
  bool Add(const SearchTerm& term);
  int size() const { return int(records_.size()); }
  const SearchTerm& operator[](int i) const { return records_[size_t(i)]; }

  SavedSearch Save() const;
  // Takes a saved chain, re-linked in chain order. False (the table unchanged) when the
  // chain does not end within the stored records or its records are out of query order.
  bool Load(std::span<const uint16_t> saved);

  // The terms and groups of the chain (rebuilt by Add and Load).
  const std::vector<TermSpan>& terms() const { return terms_; }
  const std::vector<GroupSpan>& groups() const { return groups_; }
  // Changes with every Clear and Add: what was built from the table is stale when it does.
  uint64_t generation() const { return generation_; }

  bool phrase = false;

 private:
  void Index(const SearchTerm& term, int at);
  static bool InOrder(const SearchTerm& before, const SearchTerm& after);

  std::vector<SearchTerm> records_;
  std::vector<TermSpan> terms_;
  std::vector<GroupSpan> groups_;
  std::vector<SearchTerm> loading_;
  uint64_t generation_ = 0;
};

}  // namespace versara
