// The keyboard histories: request codes, pushing and recalling.
#include "windows/model/keyboard_history.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

TEST(KeyboardHistoryTest, RequestCodesNameTheHistories) {
  for (int code : {211, 221, 312, 314}) EXPECT_EQ(KeyboardHistory::HistoryOf(code), 0);
  EXPECT_EQ(KeyboardHistory::HistoryOf(271), 1);
  EXPECT_EQ(KeyboardHistory::HistoryOf(261), 2);
  for (int code : {241, 251, 231, 25, 0}) EXPECT_EQ(KeyboardHistory::HistoryOf(code), 3);
}

TEST(KeyboardHistoryTest, RecallWalksFromNewestToOldestThenGivesEmptyTexts) {
  KeyboardHistory h;
  EXPECT_EQ(h.RecallHistory(241), "");  // a fresh history
  h.ResetHistoryPositions();
  h.PushHistory("ge 1", 241);
  h.PushHistory("ex 2", 241);
  h.PushHistory("ge 1", 241);  // already there: not moved to the front
  h.PushHistory("", 241);
  h.PushHistory("other", 261);
  EXPECT_EQ(h.RecallHistory(241), "ex 2");
  EXPECT_EQ(h.RecallHistory(241), "ge 1");
  EXPECT_EQ(h.RecallHistory(241), "");
  h.PushHistory("le 3", 241);
  EXPECT_EQ(h.RecallHistory(241), "");  // stays at the end until the next reset
  EXPECT_EQ(h.RecallHistory(261), "other");
  h.ResetHistoryPositions();
  EXPECT_EQ(h.position(3), -1);
  EXPECT_EQ(h.RecallHistory(241), "le 3");
}

TEST(KeyboardHistoryTest, EightEntriesOfEightyCharacters) {
  KeyboardHistory h;
  for (int i = 0; i < 10; ++i) h.PushHistory("t" + std::to_string(i), 271);
  EXPECT_EQ(h.entry(1, 0), "t9");
  EXPECT_EQ(h.entry(1, 7), "t2");  // t0 and t1 are lost
  for (int i = 0; i < 8; ++i) EXPECT_EQ(h.RecallHistory(271), "t" + std::to_string(9 - i));
  EXPECT_EQ(h.RecallHistory(271), "");
  h.PushHistory(std::string(100, 'x'), 211);
  EXPECT_EQ(h.entry(0, 0).size(), kHistoryEntryCapacity);
  EXPECT_EQ(h.entry(4, 0), "");  // never addressed
}

}  // namespace
}  // namespace versara
