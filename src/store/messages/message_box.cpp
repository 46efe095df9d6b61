#include "store/messages/message_box.h"

namespace versara {

BoxStyle DecodeBoxStyle(int style) {
  BoxStyle result;
  int rest = style;
  for (int ignored : {4096, 512, 256}) {
    if (rest >= ignored) rest -= ignored;
  }
  // Each kind is taken when the remainder still holds it; the largest one found names the
  // dialog.
  bool kind_found = false;
  for (int kind :
       {box_kind::kInformation, box_kind::kWarning, box_kind::kConfirmation, box_kind::kError}) {
    if (rest >= kind) {
      rest -= kind;
      if (!kind_found) result.kind = kind;
      kind_found = true;
    }
  }
  result.buttons = rest >= 0 && rest <= box_buttons::kRetryCancel ? rest : box_buttons::kOk;
  return result;
}

int BoxResult(int seam_answer) {
  switch (seam_answer) {
    case box::kAnswerOk:
      return box_result::kOk;
    case box::kAnswerCancel:
      return box_result::kCancel;
    case box_result::kAbort:  // the seam's abort, retry, ignore, yes and no keep their codes
    case box_result::kRetry:
    case box_result::kIgnore:
    case box_result::kYes:
    case box_result::kNo:
      return seam_answer;
    default:
      return box_result::kOk;
  }
}

int ShowNumberedMessage(MessageCatalog& messages, UiServices& ui, int n, std::string_view extra) {
  NumberedMessage m = messages.ComposeNumberedMessage(n, extra);
  ui.SetBusyCursor(false);
  return BoxResult(ui.ShowMessageBox(m.body, m.style, m.title));
}

}  // namespace versara
