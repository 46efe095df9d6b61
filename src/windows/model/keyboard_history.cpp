/*
 * Stores recently typed texts by request code and hands them back one at a time. A push changes
 * the entries and leaves the recall positions alone, so a push in mid-walk shifts what the
 * following recalls find. ResetHistoryPositions has to run before a new walk can start from the
 * newest entry.
 */
#include "windows/model/keyboard_history.h"

#include <algorithm>

#include "store/core/text.h"

namespace versara {

int KeyboardHistory::HistoryOf(int code) {
  switch (code) {
    case history_code::kPhraseSearch:
    case history_code::kWordSearch:
    case history_code::kEditorSearch:
    case history_code::kEditorReplace:
      return 0;
    case history_code::kTopic:
      return 1;
    case history_code::kDefinition:
      return 2;
    default:
      return 3;
  }
}

void KeyboardHistory::ResetHistoryPositions() {
  positions_.fill(-1);
}

void KeyboardHistory::PushHistory(std::string_view text, int code) {
  if (text.empty()) return;
  // Cut before the search, so the duplicate check compares what is stored: two texts that agree in
  // their first 80 characters count as one entry.
  const std::string entry = text::Cut(text, kHistoryEntryCapacity);
  auto& history = entries_[size_t(HistoryOf(code))];
  if (std::find(history.begin(), history.end(), entry) != history.end()) return;
  std::move_backward(history.begin(), history.end() - 1, history.end());
  history.front() = entry;
}

std::string KeyboardHistory::RecallHistory(int code) {
  const int h = HistoryOf(code);
  int& position = positions_[size_t(h)];
  ++position;
  if (position >= kHistoryDepth) {
    position = kHistoryDepth;  // stays past the end however often recall is asked
    return "";
  }
  const std::string& entry = entries_[size_t(h)][size_t(position)];
  // An empty entry ends the walk: with two texts stored, the third recall reads place 2 and sets
  // the position to 8, where it stays until a reset.
  if (entry.empty()) position = kHistoryDepth;
  return entry;
}

void KeyboardHistory::set_entry(int h, int depth, std::string_view text) {
  if (h < 0 || h >= kHistories || depth < 0 || depth >= kHistoryDepth) return;
  entries_[size_t(h)][size_t(depth)] = text::Cut(text, kHistoryEntryCapacity);
}

}  // namespace versara
