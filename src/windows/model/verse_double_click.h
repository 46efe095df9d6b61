// What a double click in a study window's text leads to: on a verse number (or a list
// entry's reference) the user's note on the verse, or the editor for a new one; on a word or
// a Strong's number its definition, read as a link. Opening the window is the caller's.
#pragma once

#include <string>
#include <string_view>

#include "windows/document/paragraph_buffer.h"
#include "windows/model/model_settings.h"
#include "windows/model/window_state.h"

namespace versara {

class Store;

inline constexpr char kScreenVerseStart[] = "\\li360\\fi-360 ";
inline constexpr char kDefinitionLink[] = "see definition ";
inline constexpr size_t kDoubleClickWordLimit = 64;

struct DoubleClickTarget {
  enum class Action {
    kNone,        // nothing to open
    kOpenNote,    // OpenNoteWindow(language, content type, module, item)
    kOpenEditor,  // OpenEditorWindow(4, 0, 0, 0, no file, item): a new note in note set 0
  };
  Action action = Action::kNone;
  bool verse_number = false;  // the verse number (or reference) was clicked
  std::string language;
  ContentType content_type = ContentType::kGreek;
  int module = 0;
  int item = 0;
};

// VerseDoubleClick for windows of kinds 4 to 7 and 9. `verse_under_caret` is the window's
// verse at the caret (its VerseUnderCaret). Selects the window's version to look notes up.
DoubleClickTarget VerseDoubleClick(const ParagraphBuffer& buffer, const WindowState& state,
                                   int verse_under_caret, Store& store,
                                   const ModelSettings& settings);

// The word at caret position p of text as a double click takes it: from p left to a space,
// double quote, apostrophe, "(" or "<", then right to a space or one of ! " ' ) , . : ; > ?
// and backslash. Empty when either end is not found. `after` is the delimiter behind it.
std::string WordAtCaret(std::string_view text, int p, char* after = nullptr);

}  // namespace versara
