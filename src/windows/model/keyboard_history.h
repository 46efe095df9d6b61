// The keyboard histories the reference, search and export dialogs recall typed texts from:
// five histories of eight entries, each with its own recall position, addressed by the
// dialogs' request codes. Desktops store all forty entries.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "store/messages/message_numbers.h"

namespace versara {

// The request codes that address histories 0 to 2; every other code addresses history 3.
// An input dialog's code is its message number + 1.
namespace history_code {
inline constexpr int kPhraseSearch = 211;  // the search dialog (message 210)
inline constexpr int kWordSearch = 221;    // its word mode (message 220)
inline constexpr int kDefinition = message_number::kDefinitionDialog + 1;    // 261
inline constexpr int kTopic = message_number::kTopicDialog + 1;              // 271
inline constexpr int kEditorSearch = message_number::kEditorSearchDialog;    // 312
inline constexpr int kEditorReplace = message_number::kEditorReplaceDialog;  // 314
}  // namespace history_code

inline constexpr int kHistories = 5;
inline constexpr int kHistoryDepth = 8;
inline constexpr size_t kHistoryEntryCapacity = 80;

class KeyboardHistory {
 public:
  KeyboardHistory() { positions_.fill(-1); }

  // Which history a request code names: the searches (211, 221, 312, 314) history 0,
  // topics (271) history 1, definitions (261) history 2, any other code history 3.
  // History 4 is never addressed.
  static int HistoryOf(int code);

  // All recall positions become -1 (a dialog that offers recall has opened).
  void ResetHistoryPositions();
  // Puts text first in the code's history, the others moving down one place (the eighth
  // is lost); an empty text, or one equal to an entry already there, changes nothing.
  void PushHistory(std::string_view text, int code);
  // The next older entry of the code's history: successive recalls walk from the newest
  // entry to the oldest, then give empty texts (also after the first empty entry) until the
  // next reset.
  std::string RecallHistory(int code);

  // Entry `depth` (0 the newest) of history h, as desktops write and read them.
  const std::string& entry(int h, int depth) const { return entries_[size_t(h)][size_t(depth)]; }
  void set_entry(int h, int depth, std::string_view text);
  int position(int h) const { return positions_[size_t(h)]; }

 private:
  std::array<std::array<std::string, kHistoryDepth>, kHistories> entries_;
  std::array<int, kHistories> positions_;
};

}  // namespace versara
