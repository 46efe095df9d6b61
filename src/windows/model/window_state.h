// What every study window holds for its lifetime: the state fields desktops save and
// restore, its topic stack and verse list, and the guard flags of its handlers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/model/window_kinds.h"

namespace versara {

inline constexpr size_t kLanguageCapacity = 3;
inline constexpr size_t kFileNameCapacity = 64;
inline constexpr size_t kSearchTextCapacity = 90;
inline constexpr int kTopicStackDepth = 12;
inline constexpr char kWindowSignature[] = "MdiChild";

// One entry of a note window's topic stack.
struct TopicEntry {
  std::string TopicLang;  // at most 3 characters
  int32_t TopicType = 0;
  uint8_t TopicPtr = 0;
  int16_t TopicNmbr = 0;
  uint16_t TopicLine = 0;
};

// The state fields of a window, named as desktop files name them.
struct WindowState {
  int32_t FormId = 0;
  int32_t HelpId = 0;
  std::string NoteLang;  // at most 3 characters
  int32_t NoteType = 0;
  uint8_t NotePtr = 0;
  int16_t NoteNmbr = 0;
  int32_t NoteLine = 0;
  int32_t NoteChar = 0;
  int32_t NoteStack = 0;  // depth of the topic stack, 0 = empty
  std::array<TopicEntry, kTopicStackDepth> topic_stack;
  int32_t VersionId = 0;
  std::string FileName;  // at most 64 characters
  uint8_t StrongsFlg = 0;
  uint8_t VariantsFlg = 0;
  uint8_t FootNotesFlg = 0;
  uint8_t ChildWordWrap = 1;
  uint8_t DebugFlg = 0;
  int32_t VertPosn = 0;
  // Entry 0 the count n, entries 1..n verse numbers; a search window's list continues
  // with a second count and its entries.
  std::vector<int16_t> verse_list;
  int32_t SearchPtr = 1;
  std::string SearchText;  // at most 90 characters
  int16_t XrefVerseNo = 0;

  // The byte size of the verse list as it is stored with it.
  size_t VerseListBytes() const { return verse_list.size() * sizeof(int16_t); }
};

// The guards of a window's handlers: each handler of one window may call into the others
// while content is being built, and these say which handling must not run now.
struct WindowFlags {
  bool creating = true;           // until the first layout: no key, mouse, resize, scroll handling
  bool initialising = false;      // while the content is first built: no scroll-bar handling
  bool closing = false;           // close has begun: skipped by every enumeration
  bool closed_by_system = false;  // the program closes it: no retiling afterwards
  bool thumb_tracking = false;    // the scroll-bar thumb is being dragged
  int32_t last_scroll_position = -1;
};

// The arguments of InitialiseWindow.
struct InitialiseArgs {
  WindowKind kind = WindowKind::kNone;
  int help_id = 0;
  std::string language;
  ContentType content_type = ContentType::kGreek;
  int module = 0;
  int item = 0;
  std::string file_name;
  int version = 0;
  std::vector<int16_t> verse_list;
  int line = 0;
  int character = 0;
  bool restoring = false;
};

// Fills the state fields from the arguments, cutting the file name to 64 and the language
// to 3 characters, and sets the flags for the first build of the content.
void ApplyInitialiseArgs(const InitialiseArgs& args, WindowState& state, WindowFlags& flags);

}  // namespace versara
