#include "store/search/verse_list_ops.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace versara {

namespace {

inline int Abs(int16_t v) {
  return v < 0 ? -v : v;
}

bool ByVerse(int16_t entry, int verse) {
  return Abs(entry) < verse;
}

// A list much shorter than the other is looked up entry by entry (binary search); lists of
// similar length are walked side by side.
constexpr size_t kLookupRatio = 16;

}  // namespace

void MarkCommon(std::span<int16_t> marked, std::span<const int16_t> other) {
  if (marked.empty() || other.empty()) return;
  if (other.size() * kLookupRatio < marked.size()) {
    auto from = marked.begin();
    for (int16_t o : other) {
      const int v = Abs(o);
      from = std::lower_bound(from, marked.end(), v, ByVerse);
      if (from == marked.end()) return;
      if (Abs(*from) == v) *from = int16_t(-v);
    }
    return;
  }
  if (marked.size() * kLookupRatio < other.size()) {
    auto from = other.begin();
    for (int16_t& e : marked) {
      const int v = Abs(e);
      from = std::lower_bound(from, other.end(), v, ByVerse);
      if (from == other.end()) return;
      if (Abs(*from) == v) e = int16_t(-v);
    }
    return;
  }
  size_t j = 0;
  for (int16_t& e : marked) {
    const int v = Abs(e);
    while (j < other.size() && Abs(other[j]) < v) ++j;
    if (j == other.size()) return;
    if (Abs(other[j]) == v) e = int16_t(-v);
  }
}

void MarkNear(std::span<int16_t> marked, std::span<const int16_t> other, int distance) {
  size_t j = 0;
  for (int16_t& e : marked) {
    const int v = Abs(e);
    while (j < other.size() && Abs(other[j]) < v - distance) ++j;
    if (j == other.size()) return;
    if (Abs(other[j]) <= v + distance) e = int16_t(-v);
  }
}

size_t KeepMarked(std::span<int16_t> list) {
  size_t kept = 0;
  for (int16_t e : list)
    if (e < 0) list[kept++] = int16_t(-e);
  return kept;
}

std::span<int16_t> CutToRange(std::span<int16_t> verses, int from, int to) {
  if (to < from) return {};
  auto first =
      std::lower_bound(verses.begin(), verses.end(), from, [](int16_t e, int v) { return e < v; });
  auto last = std::upper_bound(first, verses.end(), to, [](int v, int16_t e) { return v < e; });
  return {first, last};
}

void Intersect(VerseList& result, std::span<const int16_t> group) {
  size_t kept = 0;
  size_t j = 0;
  for (int16_t r : result) {
    while (j < group.size() && Abs(group[j]) < r) ++j;
    if (j == group.size()) break;
    if (Abs(group[j]) == r) result[kept++] = r;
  }
  result.resize(kept);
}

void Subtract(VerseList& result, std::span<const int16_t> group) {
  size_t kept = 0;
  size_t j = 0;
  for (int16_t r : result) {
    while (j < group.size() && Abs(group[j]) < r) ++j;
    if (j < group.size() && Abs(group[j]) == r) continue;
    result[kept++] = r;
  }
  result.resize(kept);
}

bool Unite(VerseList& result, std::span<int16_t> group) {
  MarkCommon(group, result);
  const size_t added =
      size_t(std::count_if(group.begin(), group.end(), [](int16_t e) { return e > 0; }));
  const size_t total = result.size() + added;
  if (total > size_t(kMaxVersionVerses)) return false;
  ptrdiff_t i = ptrdiff_t(result.size()) - 1;
  ptrdiff_t j = ptrdiff_t(group.size()) - 1;
  result.resize(total);
  ptrdiff_t k = ptrdiff_t(total) - 1;
  // From the back, so that the result is merged in place.
  while (j >= 0) {
    if (group[size_t(j)] < 0) {
      --j;
    } else if (i >= 0 && result[size_t(i)] > group[size_t(j)]) {
      result[size_t(k--)] = result[size_t(i--)];
    } else {
      result[size_t(k--)] = group[size_t(j--)];
    }
  }
  return true;
}

bool Near(VerseList& result, std::span<int16_t> group, int distance) {
  MarkNear(result, group, distance);
  MarkNear(group, result, distance);
  result.resize(KeepMarked(result));
  return Unite(result, group.first(KeepMarked(group)));
}

void SortVerseList(VerseList& list) {
  const ptrdiff_t n = ptrdiff_t(list.size());
  for (ptrdiff_t gap = n / 2; gap > 0; gap /= 2) {
    for (ptrdiff_t i = gap; i < n; ++i) {
      for (ptrdiff_t j = i - gap; j >= 0 && list[size_t(j)] > list[size_t(j + gap)]; j -= gap)
        std::swap(list[size_t(j)], list[size_t(j + gap)]);
    }
  }
}

SearchWorkArea::SearchWorkArea()
    : storage_(std::make_unique_for_overwrite<int16_t[]>(kWorkAreaSize)),
      values_(storage_.get(), kWorkAreaSize) {}

void SearchWorkArea::Fill(int from, int to) {
  size_ = 0;
  dense_ = false;
  if (to < from) return;
  size_ = std::min(size_t(to - from + 1), values_.size());
  int16_t* out = values_.data() + (values_.size() - size_);
  for (size_t i = 0; i < size_; ++i) out[i] = int16_t(from + int(i));
}

void SearchWorkArea::MakeDense() {
  const size_t n = values_.size();
  const size_t start = n - size_;
  std::fill(values_.begin(), values_.begin() + ptrdiff_t(start), int16_t(0));
  // Each verse v of the list marks index v by sign; an index inside the list keeps its
  // value (read with its sign dropped), an index before it holds 0 and takes the lowest
  // value as its mark.
  for (size_t i = start; i < n; ++i) {
    const int v = Abs(values_[i]);
    int16_t& mark = values_[size_t(v)];
    mark = mark == 0 ? INT16_MIN : mark > 0 ? int16_t(-mark) : mark;
  }
  for (int16_t& value : values_) value = value < 0 ? -1 : 0;
  dense_ = true;
}

void SearchWorkArea::Finish() {
  if (!dense_) return;
  // From the back, so that every verse is written at or after the index it is read from.
  size_t write = values_.size();
  for (size_t v = values_.size(); v-- > 1;)
    if (values_[v] < 0) values_[--write] = int16_t(v);
  size_ = values_.size() - write;
  dense_ = false;
}

bool SearchWorkArea::Unite(std::span<int16_t> verses) {
  if (!dense_ && size_ >= kDenseFrom) MakeDense();
  if (dense_) {
    for (int16_t v : verses)
      if (v > 0 && size_t(v) < values_.size()) values_[size_t(v)] = -1;
    return true;
  }
  std::span<int16_t> group = list();
  MarkCommon(verses, group);
  const size_t added =
      size_t(std::count_if(verses.begin(), verses.end(), [](int16_t e) { return e > 0; }));
  if (size_ + added > values_.size()) return false;
  // The merged list starts `added` entries before the group list and is written forwards:
  // every write lands at or before the group entry still to be read.
  int16_t* out = group.data() - added;
  size_t i = 0;
  size_t j = 0;
  size_t k = 0;
  while (j < verses.size()) {
    if (verses[j] < 0) {
      ++j;
    } else if (i < group.size() && group[i] < verses[j]) {
      out[k++] = group[i++];
    } else {
      out[k++] = verses[j++];
    }
  }
  while (i < group.size()) out[k++] = group[i++];
  size_ += added;
  return true;
}

void SearchWorkArea::Unmark() {
  for (int16_t& e : list()) e = int16_t(Abs(e));
}

void SearchWorkArea::KeepMarked() {
  std::span<int16_t> group = list();
  size_t write = group.size();
  // From the back, so that the kept entries stay at the end of the area.
  for (size_t i = group.size(); i-- > 0;)
    if (group[i] < 0) group[--write] = int16_t(-group[i]);
  size_ = group.size() - write;
}

}  // namespace versara
