// The topic stack of a note window: twelve slots of visited entries, slot 12 the most
// recent, and the depth count NoteStack (pushes minus pops, never below 0; it may pass 12
// while only the twelve newest entries remain).
#pragma once

#include <cstdint>

#include "windows/model/window_state.h"

namespace versara {

inline constexpr int kEmptyTopicType = -1;
inline constexpr int16_t kEmptyTopicItem = -1;
inline constexpr uint8_t kEmptyTopicModule = 255;

// Every slot emptied (type -1, item -1, module 255, line 0) and the depth 0: a fresh window.
void ClearTopicStack(WindowState& state);
// Whether the slot holds no entry.
bool IsEmptyTopic(const TopicEntry& slot);
// The window's current entry goes on top with the caret position `caret`, unless the top
// slot already holds it (type, item and module); the oldest slot is lost.
void PushTopic(WindowState& state, uint16_t caret);
// The top slot, taken off: the others move up and slot 1 becomes topic 0 of the first
// topic module, line 0; the depth drops by one, not below 0.
TopicEntry PopTopic(WindowState& state);

}  // namespace versara
