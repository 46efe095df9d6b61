// The records of a term table that hold a given token value: an interval-stabbing index
// over the records' ranges, built once per set of terms. Matching a verse's tokens through
// it costs the tokens and the records they hit, not every record for every token.
#pragma once

#include <cstdint>
#include <vector>

#include "store/search/term_table.h"

namespace versara {

class TermLookup {
 public:
  // Indexes the ranges low..high of the table's records; a record with low above high
  // holds no token.
  void Build(const TermTable& table);

  // Calls visit(record) for every record whose range holds `value`, in no set order.
  template <typename Visit>
  void ForEachRecord(uint16_t value, Visit&& visit) const {
    if (width_ == 0) return;
    const uint32_t leaf = leaf_of_[value];
    if (!covered_[leaf]) return;
    for (uint32_t node = leaf + width_; node > 0; node >>= 1) {
      for (uint32_t i = start_[node]; i < start_[node + 1]; ++i) visit(int(records_[i]));
    }
  }
  // The term (index into TermTable::terms()) of a record.
  int TermOf(int record) const { return term_of_[size_t(record)]; }

 private:
  // Calls add(node) for the nodes of the tree that together cover leaves first..end-1.
  template <typename Add>
  void ForEachCoveringNode(uint32_t first, uint32_t end, Add&& add) const {
    for (first += width_, end += width_; first < end; first >>= 1, end >>= 1) {
      if (first & 1) add(first++);
      if (end & 1) add(--end);
    }
  }

  // Token values are cut into segments at the ends of the ranges; each segment is a leaf
  // of a tree of width_ leaves, and a record is listed at the O(log) nodes covering its
  // segments, so that the index stays linear in the records whatever their overlaps.
  std::vector<uint32_t> bounds_;   // first value of each segment, ascending
  std::vector<uint16_t> leaf_of_;  // segment of each token value
  uint32_t width_ = 0;
  std::vector<uint32_t> start_;    // records of node n: records_[start_[n] .. start_[n + 1])
  std::vector<uint16_t> records_;  // record indexes, by node
  std::vector<uint8_t> covered_;   // per leaf: some record holds its values
  std::vector<uint16_t> term_of_;  // per record
  std::vector<uint32_t> fill_;     // scratch of Build
};

}  // namespace versara
