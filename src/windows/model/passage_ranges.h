// The arithmetic of a passage window's loaded ranges: which chapter (or 15-verse block)
// holds a verse, the targets of the chapter and book keys, the caption, and word wrap.
#pragma once

#include <string>
#include <string_view>

namespace versara {

class References;
struct VersionRecord;

inline constexpr int kBlockVerses = 15;
inline constexpr size_t kPassageCaptionCapacity = 80;

// One loaded range of verses; -1 when not in use.
struct VerseRange {
  int first = -1;
  int last = -1;
  bool used() const { return first >= 0; }
  int size() const { return used() ? last - first + 1 : 0; }
  bool Contains(int v) const { return used() && v >= first && v <= last; }
  friend bool operator==(const VerseRange&, const VerseRange&) = default;
};

// Block mode: versions named "KORAN" and versions of script type 4 load 15-verse blocks.
bool IsBlockMode(std::string_view short_name, int script_type);

// The range that holds verse v in the selected version: its block of 15 verses, or its
// chapter. A verse the version does not have gives the range (v, v).
VerseRange RangeOfVerse(References& refs, int v, bool block_mode);

// Targets of the chapter and book keys from verse v; 0 when the key does nothing.
// Ctrl+PgUp: the first verse of v's chapter, or of the previous chapter when v is already
// the first one.
int ChapterStartBack(References& refs, int v);
// Ctrl+PgDn: the first verse of the next chapter.
int NextChapterStart(References& refs, int v);
// Alt+PgUp: the first verse of the previous book.
int PreviousBookStart(References& refs, int v);
// Alt+PgDn: the first verse of the book after the book holding verse v + 1.
int BookAfterNextVerseStart(References& refs, int v);

// " {" then "#" (Strong's numbers), "+" (footnotes), "=" (variants), then "} "; empty when
// no flag is set.
std::string FlagsSuffix(bool strongs, bool footnotes, bool variants);

// Word wrap of passage, cross-reference and search windows: on for script type 1, and for
// versions that are neither of script type 3 nor right-to-left.
bool PassageWordWrap(const VersionRecord& record);

}  // namespace versara
