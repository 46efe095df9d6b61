// The keys every study window handles before the keys of its kind, and Rotate Carousel.
#pragma once

#include "windows/model/model_settings.h"
#include "windows/model/study_window.h"

namespace versara {

enum class Key {
  kEscape,
  kHome,
  kEnd,
  kF1,
  kF10,
  kUp,
  kDown,
  kLeft,
  kRight,
  kPageUp,
  kPageDown,
  kOther
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

inline constexpr int kHomeKeyHelp = 1019;

enum class SharedKeyAction {
  kNone,         // not a shared key: the kind's own keys follow
  kTopicBack,    // Esc with topics on the stack: Previous
  kClose,        // Esc with an empty stack
  kHomeHelp,     // Home without Ctrl in kinds 4 to 7: help context 1019
  kHelp,         // F1: the window's HelpId
  kContextMenu,  // Shift+F10: the kind's context menu at the mouse
};

// Nothing while the window is still being created.
SharedKeyAction SharedKey(const StudyWindow& window, Key key, Modifiers mods);

// Rotate Carousel (Ctrl+F2): the module the window shows next. Lexicon and topic windows
// take the next module of their kind; note-set windows the next set of the name-sorted
// selection; passage, cross-reference and search windows the next version of the
// name-sorted version selection. The window's NotePtr (and VersionId for verse windows)
// change; false when the window has no carousel (the caller rebuilds on true).
bool RotateCarousel(StudyWindow& window, const ModelSettings& settings);

}  // namespace versara
