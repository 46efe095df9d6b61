// The bounds of absolute verse numbers, shared by every layer that holds verses.
//
// A version has its own versification: the common 66-book canon has 31102 verses, but a
// version may have more (the WEB as exported has 31104). Verse numbers are signed 16-bit, and
// range lists mark a version switch with an entry above every verse a version can have, so
// the largest version and the switch codes never meet.
#pragma once

namespace versara {

inline constexpr int kCanonVerses = 31102;             // verses of the common 66-book canon
inline constexpr int kCanonFirstNewTestament = 23146;  // Matthew 1:1 in the common canon
inline constexpr int kCanonChapters = 1189;            // chapters of the common canon
inline constexpr int kCanonBooks = 66;
// The bytes of a map with one bit per verse of the canon (paragraph marks, note maps).
inline constexpr int kCanonMapBytes = (kCanonVerses + 7) / 8;
inline constexpr int kMaxVersionVerses = 32639;  // the most verses a version may have
inline constexpr int kMaxVersions = 100;         // version names in the configuration
// A range-list entry kVersionSwitchBase + k switches the entries after it to version k.
inline constexpr int kVersionSwitchBase = kMaxVersionVerses + 1;
static_assert(kVersionSwitchBase + kMaxVersions <= 32767, "switches fit a signed 16-bit entry");

// Stored lists (the VL= lines of desktop files) write a version switch as 31103 + k; they
// are translated to and from kVersionSwitchBase + k where they are read and written.
inline constexpr int kStoredVersionSwitchBase = kCanonVerses + 1;

}  // namespace versara
