// Verse-list arithmetic of the searches: linear passes over ascending lists of distinct
// verse numbers, marking entries by sign instead of using extra memory, and the work area
// in which the list of the group being searched is built from the end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "store/core/verse_limits.h"
#include "store/refs/verse_entry.h"

namespace versara {

// One value per verse of the largest version plus one: a group list always fits.
inline constexpr int kWorkAreaSize = kMaxVersionVerses + 1;

// Marks (negates) every entry of `marked` whose verse occurs in `other`. Both ascending by
// their absolute values; entries already marked stay marked.
void MarkCommon(std::span<int16_t> marked, std::span<const int16_t> other);
// Marks every entry of `marked` that lies within `distance` verses of an entry of `other`.
void MarkNear(std::span<int16_t> marked, std::span<const int16_t> other, int distance);
// Moves the marked entries of a list to its front, unmarked again, in order; the new size.
size_t KeepMarked(std::span<int16_t> list);

// The part of an ascending list that lies in from..to.
std::span<int16_t> CutToRange(std::span<int16_t> verses, int from, int to);

// The result list of a search combined with a group's list. `result` has room reserved
// for every verse of a version (kMaxVersionVerses), so these never allocate. Unite and Near mark
// entries of `group`.
void Intersect(VerseList& result, std::span<const int16_t> group);
void Subtract(VerseList& result, std::span<const int16_t> group);
// False when the union would hold more than kMaxVersionVerses verses (lists of one version
// always fit).
bool Unite(VerseList& result, std::span<int16_t> group);
bool Near(VerseList& result, std::span<int16_t> group, int distance);

// The list sort of the verse-list editor: ascending, Shell sort with the gaps n div 2,
// n div 4, ..., 1. Repeated verses are kept.
void SortVerseList(VerseList& list);

// The work area: kWorkAreaSize 16-bit values, allocated once. The list of the group being built
// lies at its end and grows towards its start. When many lists are united into a long
// group list, the area turns into one mark per verse (value v at index v, marked by sign)
// until Finish packs it into a list again, so that each further list costs its own length.
class SearchWorkArea {
 public:
  SearchWorkArea();

  void Reset() {
    size_ = 0;
    dense_ = false;
  }
  // The group list (after Finish, when lists were united).
  std::span<int16_t> list() { return {values_.data() + (values_.size() - size_), size_}; }
  size_t size() const { return size_; }

  // Every verse of from..to.
  void Fill(int from, int to);
  // Adds the verses of an ascending list of verses below kWorkAreaSize that the group list
  // lacks.
  // False when the area cannot hold them.
  bool Unite(std::span<int16_t> verses);
  // The united lists as the group list again.
  void Finish();
  // Keeps the marked entries of the group list (MarkCommon on list()); Unmark keeps all.
  void KeepMarked();
  void Unmark();

  // A group list at least this long turns into marks per verse at the next Unite.
  static constexpr size_t kDenseFrom = 2048;

 private:
  void MakeDense();

  // Left unwritten until used: only the group list and, when dense, the marks are read.
  std::unique_ptr<int16_t[]> storage_;
  std::span<int16_t> values_;
  size_t size_ = 0;
  bool dense_ = false;
};

}  // namespace versara
