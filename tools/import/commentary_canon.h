// The verse numbering of the common canon (66 books, 1189 chapters, 31102 verses, the New
// Testament from verse 23146), in which note sets number their notes: verse numbers and the
// New-Testament-first note numbers of the note maps (CanonOrder).
#pragma once

namespace versara::import {

inline constexpr int kCanonVerses = 31102;
inline constexpr int kCanonFirstNewTestamentVerse = 23146;

// Verses of chapter `chapter` (from 1) of book `book` (canon index 0..65); 0 outside.
int CanonVersesIn(int book, int chapter);
// The absolute verse (1..31102) of book, chapter and verse; 0 when there is no such verse.
int CanonVerse(int book, int chapter, int verse);
// The note number of an absolute verse: the New Testament first (Matthew 1:1 is 1).
int CanonNoteNumber(int verse);

}  // namespace versara::import
