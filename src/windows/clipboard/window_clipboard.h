// The clipboard commands of the study windows' context menu: Clipboard Copy (7), Clipboard
// Append (10), Copy Window to Clipboard (15) and Copy to Clipboard as RTF (20), registered
// with the study windows for every window kind that shows text.
#pragma once

#include <QString>
#include <functional>

#include "windows/clipboard/clipboard.h"
#include "windows/document/rtf_writer.h"
#include "windows/model/window_services.h"

namespace versara {

class MdiChild;
class RtfView;
class StudyWindows;

// The selected text of a study window's control as it leaves the program: paragraph breaks
// as CR LF, the Hebrew runs (which the control holds in display order) in reading order,
// composed.
QString SelectionText(const RtfView& box);

class WindowClipboard {
 public:
  // `printer_fonts` gives the fonts of RTF copies (the main window's printer fonts).
  WindowClipboard(Clipboard& clipboard, WindowServices& services,
                  std::function<DocumentFonts()> printer_fonts);

  // Whether the window offers the commands: verse and note windows.
  static bool Offers(const MdiChild& child);

  // Clipboard Copy (append false) and Clipboard Append.
  void CopyText(MdiChild& child, bool append);
  // Copy to Clipboard (RTF): the verse or entry under the caret; selections are ignored.
  void CopyRtf(MdiChild& child);
  // Copy Window to Clipboard: the whole window as plain text and as RTF; the caret goes back
  // where it was, with no selection.
  void CopyWindow(MdiChild& child);

  // Registers commands 7, 10, 15 and 20 with the study windows.
  void Install(StudyWindows& studies);

 private:
  Clipboard& clipboard_;
  WindowServices& services_;
  std::function<DocumentFonts()> printer_fonts_;
};

}  // namespace versara
