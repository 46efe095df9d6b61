// A UiServices double for tests: records every box and status line and answers boxes from a
// queue (default: the first button).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace versara::testing {

class ScriptedUi : public UiServices {
 public:
  struct Box {
    std::string text;
    int style;
    std::string title;
  };
  int ShowMessageBox(std::string_view text, int style, std::string_view title) override {
    boxes.push_back({std::string(text), style, std::string(title)});
    if (!answers.empty()) {
      int a = answers.front();
      answers.pop_front();
      return a;
    }
    return (style & 0x0F) == box::kYesNo || (style & 0x0F) == box::kYesNoCancel ? box::kAnswerYes
                                                                                : box::kAnswerOk;
  }
  void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
  void CloseMainWindow() override { close_requests++; }

  std::vector<Box> boxes;
  std::vector<std::string> statuses;
  std::deque<int> answers;
  int close_requests = 0;
};

}  // namespace versara::testing
