// The messages of the module selection and note-set dialogs (the captions of each dialog
// follow its first line in the order its form names them).
#pragma once

namespace versara::selection_message {

inline constexpr int kNoteSetDialog = 400;     // caption, then 4 prompts and 3 buttons
inline constexpr int kVersionDialog = 410;     // caption, prompt, 3 unused lines, 4 buttons
inline constexpr int kNewNoteSetDialog = 450;  // caption, 2 labels, 4 radix buttons, 4 buttons
inline constexpr int kVersionNotOpened = 955;  // [caption "name"]
inline constexpr int kNoteSetNameInUse = 969;  // [the name]
inline constexpr int kNoteSetNotMade = 971;    // [what could not be written]

}  // namespace versara::selection_message
