// The kinds of study window (FormId), the content types a window shows (NoteType), and the
// help context of each kind. Both are stored as 32-bit numbers in the window state and in
// desktop files; WindowKindOf/KindNumber and ContentTypeOf/TypeNumber convert.
#pragma once

#include <cstdint>

namespace versara {

// Window kinds; the number is what desktop files store.
enum class WindowKind : int32_t {
  kNone = 0,  // no window yet: the state of a window before InitialiseWindow
  kImage = 3,
  kNote = 4,
  kPassage = 5,
  kCrossReference = 6,
  kSearch = 7,
  kEditor = 9,
};

// Content types, also the module kinds 0 to 5 of the module lists.
enum class ContentType : int32_t {
  kGreek = 0,
  kHebrew = 1,
  kTopic = 2,
  kImage = 3,
  kNote = 4,
  kVersion = 5,
  kCrossReference = 6,
  kSearch = 7,
  kTextFile = 8,
};

// The kind of a stored number; numbers that name no kind match none of them.
constexpr WindowKind WindowKindOf(int32_t stored) {
  return static_cast<WindowKind>(stored);
}
constexpr int32_t KindNumber(WindowKind kind) {
  return static_cast<int32_t>(kind);
}
// The content type of a stored number; numbers above 8 match none of them.
constexpr ContentType ContentTypeOf(int32_t stored) {
  return static_cast<ContentType>(stored);
}
constexpr int32_t TypeNumber(ContentType type) {
  return static_cast<int32_t>(type);
}

inline constexpr int kModuleKinds = 6;  // content types 0..5 have module lists

// The help context F1 opens for a window kind; 0 for a number that is no kind.
constexpr int HelpIdOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::kImage:
      return 99;
    case WindowKind::kNote:
      return 93;
    case WindowKind::kPassage:
      return 92;
    case WindowKind::kCrossReference:
      return 91;
    case WindowKind::kSearch:
      return 90;
    case WindowKind::kEditor:
      return 39;
    default:
      return 0;
  }
}

// Windows of kinds 4 to 7 (note, passage, cross-reference, search) are arranged by the
// tiling modes.
constexpr bool IsTiledKind(WindowKind kind) {
  return kind >= WindowKind::kNote && kind <= WindowKind::kSearch;
}
// Passage, cross-reference and search windows show verses of a version.
constexpr bool ShowsVerses(WindowKind kind) {
  return kind >= WindowKind::kPassage && kind <= WindowKind::kSearch;
}
// Content types 5 to 7 (version, cross-reference, search) show verses.
constexpr bool ShowsVerses(ContentType type) {
  return type >= ContentType::kVersion && type <= ContentType::kSearch;
}
// Lexicons and topics: content types 0 to 2.
constexpr bool IsResource(ContentType type) {
  return type >= ContentType::kGreek && type <= ContentType::kTopic;
}

}  // namespace versara
