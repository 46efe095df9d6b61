// The captions of a selection dialog: the first line of its message and the lines after
// it, each falling back on the form's own text when the message file lacks it.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "store/messages/message_catalog.h"

namespace versara::shell {

class DialogCaptionLines {
 public:
  // The caption and the `lines` lines after it.
  DialogCaptionLines(MessageCatalog& messages, int message, int lines);
  QString caption(const char* fallback) const;
  // Line n (0 for the line after the caption).
  QString line(int n, const char* fallback) const;

 private:
  std::string caption_;
  std::vector<std::string> lines_;
};

}  // namespace versara::shell
