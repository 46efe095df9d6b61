// The verse numbering of the common canon (66 books, 1189 chapters, kCanonVerses verses, the
// New Testament from verse kCanonFirstNewTestament), in which note sets number their notes:
// verse numbers and the New-Testament-first note numbers of the note maps (CanonOrder).
#pragma once

#include "store/core/verse_limits.h"

namespace versara::import {

// Verses of chapter `chapter` (from 1) of book `book` (canon index 0..65); 0 outside.
int CanonVersesIn(int book, int chapter);
// The absolute verse (1..kCanonVerses) of book, chapter and verse; 0 when there is none.
int CanonVerse(int book, int chapter, int verse);
// The note number of an absolute verse: the New Testament first (Matthew 1:1 is 1).
int CanonNoteNumber(int verse);

}  // namespace versara::import
