// The numbered message box and the parts of a message-box style, as the program's dialogs
// use them. Showing is left to the UI seam; this is what the seam is asked to show.
#pragma once

#include <string_view>

#include "platform/ui_services.h"
#include "store/messages/message_catalog.h"

namespace versara {

// Dialog kinds and button sets of a style number.
namespace box_kind {
inline constexpr int kError = 16;
inline constexpr int kConfirmation = 32;
inline constexpr int kWarning = 48;
inline constexpr int kInformation = 64;
}  // namespace box_kind

namespace box_buttons {
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
}  // namespace box_buttons

// The answers callers of ShowMessageBox compare with.
namespace box_result {
inline constexpr int kOk = 0;  // also a close without a button
inline constexpr int kCancel = 1;
inline constexpr int kAbort = 3;
inline constexpr int kRetry = 4;
inline constexpr int kIgnore = 5;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace box_result

struct BoxStyle {
  int kind = box_kind::kWarning;  // one of box_kind; a warning when the style names none
  int buttons = box_buttons::kOk;
};

// Takes the parts from the largest down by subtraction: 4096, 512 and 256 are ignored,
// then 64, 48, 32 or 16 the kind, and the remainder, when it is 0..5, the button set (OK
// otherwise).
BoxStyle DecodeBoxStyle(int style);

// The answer of the UI seam (box::kAnswer*, the classic button identifiers) as the
// program's result code: OK 0, Cancel 1, Abort 3, Retry 4, Ignore 5, Yes 6, No 7; 0 for
// anything else (a box closed without a button).
int BoxResult(int seam_answer);

// Composes message n with its extra text and has the seam show it; returns the result
// code. The seam is asked for the normal cursor while the box is up.
int ShowNumberedMessage(MessageCatalog& messages, UiServices& ui, int n, std::string_view extra);

}  // namespace versara
