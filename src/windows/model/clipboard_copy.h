// What the clipboard commands of a study window copy when nothing is selected: the verse
// under the caret of a verse window, or the whole entry of a note window, as plain text
// (Unicode, see clipboard_text.h) or as an RTF document in the printer's fonts. The RTF keeps
// the display codes of the screen; the clipboard turns it into Unicode RTF as it leaves.
#pragma once

#include <string>

#include "windows/model/study_window.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr size_t kRtfCopyLimit = 32767;   // bytes of the RTF copy buffer
inline constexpr int kFullReferenceStyle = 1;    // the verse line labelled "Genesis 1:1"
inline constexpr int kUnlabelledStyle = 3;       // no label, no paragraph mark
inline constexpr int kPlainNoteTranslation = 0;  // the note line translations of the copies
inline constexpr int kRtfNoteTranslation = 2;

// Selects the window's version with its flags; false when it cannot be selected.
bool SelectWindowVersion(Store& store, const WindowState& state);

// The verse line of v in the selected version as plain text; the result of GetVerseText.
// The markup rows and the render mode are left as they were.
int PlainVerseText(WindowServices& services, int v, int style, std::string& out);
// The same line under the print mode's rows (display codes with RTF control words).
int PrintVerseText(WindowServices& services, int v, int style, std::string& out);
// The header of a copied document: BuildRtfHeader with the printer fonts.
std::string PrintHeader(const RtfWriter& writer, const DocumentFonts& printer);

// Clipboard Append of a verse window: the full-referenced line of v in the window's
// version; empty when there is no such verse.
std::string VerseCopyText(WindowServices& services, const WindowState& state, int v);
// Copy to Clipboard (RTF) of a verse window: header, the line of v, CR LF and "}"; empty
// when there is no such verse.
std::string VerseCopyRtf(WindowServices& services, const WindowState& state, int v,
                         const DocumentFonts& printer);

// Clipboard Append of a note window without a selection: every line of its entry as plain
// text followed by CR LF, at most kClipboardTextLimit characters; empty when the entry cannot
// be opened.
std::string NoteCopyText(WindowServices& services, const WindowState& state);
// Copy to Clipboard (RTF) of a note window: header, the entry's lines as the print mode
// writes them, "}"; empty when the entry cannot be opened.
std::string NoteCopyRtf(WindowServices& services, const WindowState& state,
                        const DocumentFonts& printer);

}  // namespace versara
