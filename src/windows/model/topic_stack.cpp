/*
 * Keeps the visited entries in a fixed array whose last slot is the newest: a push shifts the
 * slots down, a pop shifts them up, and both adjust the separate depth count.
 */
#include "windows/model/topic_stack.h"

#include <algorithm>

#include "windows/model/window_kinds.h"

namespace versara {

namespace {

constexpr size_t kTop = kTopicStackDepth - 1;

}  // namespace

void ClearTopicStack(WindowState& state) {
  for (TopicEntry& slot : state.topic_stack)
    slot = {"", kEmptyTopicType, kEmptyTopicModule, kEmptyTopicItem, 0};
  state.NoteStack = 0;
}

bool IsEmptyTopic(const TopicEntry& slot) {
  return slot.TopicType == kEmptyTopicType;
}

void PushTopic(WindowState& state, uint16_t caret) {
  auto& stack = state.topic_stack;
  const TopicEntry& top = stack[kTop];
  if (top.TopicType == state.NoteType && top.TopicNmbr == state.NoteNmbr &&
      top.TopicPtr == state.NotePtr)
    return;
  // The rotation brings the oldest slot to the top, where the next line overwrites it.
  std::rotate(stack.begin(), stack.begin() + 1, stack.end());
  stack[kTop] = {state.NoteLang, state.NoteType, state.NotePtr, state.NoteNmbr, caret};
  ++state.NoteStack;
}

TopicEntry PopTopic(WindowState& state) {
  auto& stack = state.topic_stack;
  // A copy is needed, as the rotation carries this slot to index 0, which is then overwritten.
  const TopicEntry top = stack[kTop];
  std::rotate(stack.rbegin(), stack.rbegin() + 1, stack.rend());
  stack[0] = {"", TypeNumber(ContentType::kTopic), 0, 0, 0};
  state.NoteStack = std::max(state.NoteStack - 1, 0);
  return top;
}

}  // namespace versara
