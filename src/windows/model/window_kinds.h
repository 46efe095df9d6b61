// The kinds of study window (FormId), the content types a window shows (NoteType), and the
// help context of each kind.
#pragma once

namespace versara {

// Window kinds; the number is what desktop files store.
enum WindowKind : int {
  wkImage = 3,
  wkNote = 4,
  wkPassage = 5,
  wkCrossReference = 6,
  wkSearch = 7,
  wkEditor = 9,
};

// Content types, also the module kinds 0 to 5 of the module lists.
enum ContentType : int {
  ctGreek = 0,
  ctHebrew = 1,
  ctTopic = 2,
  ctImage = 3,
  ctNote = 4,
  ctVersion = 5,
  ctCrossReference = 6,
  ctSearch = 7,
  ctTextFile = 8,
};

inline constexpr int kModuleKinds = 6;  // content types 0..5 have module lists

// The help context F1 opens for a window kind; 0 for a number that is no kind.
constexpr int HelpIdOf(int kind) {
  switch (kind) {
    case wkImage:
      return 99;
    case wkNote:
      return 93;
    case wkPassage:
      return 92;
    case wkCrossReference:
      return 91;
    case wkSearch:
      return 90;
    case wkEditor:
      return 39;
    default:
      return 0;
  }
}

// Windows of kinds 4 to 7 are arranged by the tiling modes.
constexpr bool IsTiledKind(int kind) {
  return kind >= wkNote && kind <= wkSearch;
}
// Passage, cross-reference and search windows show verses of a version.
constexpr bool ShowsVerses(int kind) {
  return kind >= wkPassage && kind <= wkSearch;
}

}  // namespace versara
