/*
 * Builds the index that TermLookup::ForEachRecord reads. The ends of all record ranges cut the
 * token values into segments, which become the leaves of a binary tree, and each record is listed
 * at the few nodes that cover its segments. A lookup then climbs from a value's leaf to the root.
 * The steps depend on each other's results and must keep their order.
 */
#include "store/search/term_lookup.h"

#include <algorithm>

namespace versara {

namespace {

constexpr uint32_t kValues = 0x10000;  // token values 0..0xFFFF

}  // namespace

void TermLookup::Build(const TermTable& table) {
  const int count = table.size();
  // Starting at 0 gives every value a segment; a lone range 5..5 yields the bounds 0, 5 and 6.
  bounds_.assign(1, 0);
  for (int r = 0; r < count; ++r) {
    const SearchTerm& t = table[r];
    if (t.low > t.high) continue;
    bounds_.push_back(t.low);
    if (uint32_t(t.high) + 1 < kValues) bounds_.push_back(uint32_t(t.high) + 1);
  }
  std::sort(bounds_.begin(), bounds_.end());
  bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
  const uint32_t segments = uint32_t(bounds_.size());
  // A power of two puts leaf s at node width_ + s and every parent at node >> 1.
  width_ = 1;
  while (width_ < segments) width_ <<= 1;

  leaf_of_.resize(kValues);
  for (uint32_t s = 0; s < segments; ++s) {
    const uint32_t end = s + 1 < segments ? bounds_[s + 1] : kValues;
    std::fill(leaf_of_.begin() + bounds_[s], leaf_of_.begin() + end, uint16_t(s));
  }

  // The leaves first..end-1 of a record's range.
  auto leaves = [&](const SearchTerm& t, uint32_t& first, uint32_t& end) {
    first = uint32_t(std::lower_bound(bounds_.begin(), bounds_.end(), t.low) - bounds_.begin());
    end = uint32_t(std::lower_bound(bounds_.begin(), bounds_.end(), uint32_t(t.high) + 1) -
                   bounds_.begin());
  };
  // Two passes: the number of records of each node, then the records.
  auto for_each_cover = [&](auto&& visit) {  // visit(node, record) for every covering node
    for (int r = 0; r < count; ++r) {
      const SearchTerm& t = table[r];
      if (t.low > t.high) continue;
      uint32_t first = 0;
      uint32_t end = 0;
      leaves(t, first, end);
      ForEachCoveringNode(first, end, [&](uint32_t node) { visit(node, r); });
    }
  };
  start_.assign(size_t(2) * width_ + 1, 0);
  // Counted one place ahead, so that the running sum turns counts into start offsets.
  for_each_cover([&](uint32_t node, int) { ++start_[node + 1]; });
  for (size_t n = 1; n < start_.size(); ++n) start_[n] += start_[n - 1];
  records_.resize(start_.back());
  // Write positions are a copy, because start_ must survive the second pass.
  fill_.assign(start_.begin(), start_.end() - 1);
  for_each_cover([&](uint32_t node, int r) { records_[fill_[node]++] = uint16_t(r); });

  // A leaf is covered when it or a node above it lists a record.
  covered_.assign(size_t(2) * width_, 0);
  // Ascending order settles each parent before its children.
  for (uint32_t node = 1; node < 2 * width_; ++node) {
    covered_[node] = start_[node + 1] > start_[node] || (node > 1 && covered_[node >> 1]);
  }
  // Keeps the leaf half, so that covered_ is indexed by leaf.
  covered_.erase(covered_.begin(), covered_.begin() + width_);

  term_of_.assign(size_t(count), 0);
  const std::vector<TermSpan>& terms = table.terms();
  for (size_t t = 0; t < terms.size(); ++t) {
    for (int r = terms[t].first; r < terms[t].end; ++r) term_of_[size_t(r)] = uint16_t(t);
  }
}

}  // namespace versara
