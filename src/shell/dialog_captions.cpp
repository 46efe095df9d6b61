/*
 * Reads a dialog's texts from the message catalogue once, at construction, and hands them out
 * converted for display, or the caller's fallback where a text is empty.
 */
#include "shell/dialog_captions.h"

#include "store/core/text.h"
#include "windows/study/display_text.h"

namespace versara::shell {

DialogCaptionLines::DialogCaptionLines(MessageCatalog& messages, int message, int lines) {
  caption_ = text::Trim(messages.GetMessage(message));
  // Continues from the message just fetched, so GetMessage must come first.
  for (int n = 0; n < lines; ++n) lines_.push_back(text::Trim(messages.NextMessageLine()));
}

QString DialogCaptionLines::caption(const char* fallback) const {
  return caption_.empty() ? QString(fallback) : FromDisplay(caption_);
}

QString DialogCaptionLines::line(int n, const char* fallback) const {
  // An index out of range gets the fallback too.
  if (n < 0 || n >= int(lines_.size()) || lines_[size_t(n)].empty()) return QString(fallback);
  return FromDisplay(lines_[size_t(n)]);
}

}  // namespace versara::shell
