// The seam through which the core reaches the user interface: message boxes, the status
// line, the busy cursor and event pumping. The program implements it with Qt widgets, the
// command-line tool with standard error, and tests with a scripted double.
#pragma once

#include <string>
#include <string_view>

namespace versara {

// Message box styles and answers, numbered as the classic message-box call numbers them.
namespace box {
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kIconError = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconWarning = 48;
inline constexpr int kIconInformation = 64;

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace box

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows a modal box; style combines a button set and an icon. Returns the answer.
  // Texts are bytes in the Windows code page (1252), as the message file holds them.
  virtual int ShowMessageBox(std::string_view text, int style, std::string_view title) = 0;
  virtual void ShowStatus(std::string_view text) {}
  virtual void SetBusyCursor(bool busy) {}
  virtual void ProcessEvents() {}
  // Asks the main window, when there is one, to close once control returns to it.
  virtual void CloseMainWindow() {}
};

// Writes boxes and status lines to standard error; every box is answered with its default.
// A box is one line: prefix, then "title: text" (the title and its colon left out when
// empty), in UTF-8.
class ConsoleUi : public UiServices {
 public:
  int ShowMessageBox(std::string_view text, int style, std::string_view title) override;
  void ShowStatus(std::string_view text) override;
  bool quiet_status = true;
  // Put before every box, so that the line says who speaks ("versara show: ").
  std::string prefix;
};

}  // namespace versara
