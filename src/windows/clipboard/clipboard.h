// The system clipboard as the study windows and the export dialog use it: plain text as
// UTF-8, and RTF under "text/rtf" and under the name "Rich Text Format". RTF given to it in
// our display codes leaves as Unicode RTF (rtf_unicode_export.h).
#pragma once

#include <string>
#include <string_view>

#include "windows/document/rtf_unicode_export.h"

class QClipboard;

namespace versara {

inline constexpr char kRtfMimeType[] = "text/rtf";
inline constexpr char kRtfFormatName[] = "Rich Text Format";

// The fonts of a document of a version of `script_type` (its code page; negative: not
// known) as exported RTF names them: the Unicode fonts the screen shows the legacy script
// fonts' text in.
UnicodeRtfFonts ExportRtfFonts(int script_type);
// Our RTF document (display codes) as Unicode RTF.
std::string ExportRtf(std::string_view rtf, int script_type);

class Clipboard {
 public:
  // The application's clipboard unless another is given.
  explicit Clipboard(QClipboard* clipboard = nullptr);

  // With append, the clipboard's current text (up to 32,766 characters) first, otherwise the
  // clipboard is cleared; then `text` (UTF-8), the whole cut at 32,766 characters and
  // followed by two spaces, as plain text.
  void ClipboardAppendText(std::string_view text, bool append);
  // Clears the clipboard and places the RTF document (already Unicode RTF) under both RTF
  // names, with `plain` as its plain-text form when given. Nothing happens for an empty text.
  void ClipboardPutRtf(std::string_view rtf, std::string_view plain = {});
  void ClipboardClear();

  // The clipboard's plain text as UTF-8 (empty when it holds none).
  std::string CurrentText() const;
  QClipboard& qt() { return *clipboard_; }

 private:
  QClipboard* clipboard_;
};

}  // namespace versara
