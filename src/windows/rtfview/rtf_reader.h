// Reads the RTF our writer produces (doc/formats/rtf-document.md) into an RtfDocument: the
// font table with \fcharset and \fprq, the colour table, \par, \pard, \plain, \li, \fi, \cf,
// \f, \fs, \b, \i, \ul, \ql, \qc, \qr, escaped braces and backslashes and \'hh. Text bytes are
// display codes of the font in effect and become Unicode through the font's display table;
// runs in a right-to-left script are put inside a left-to-right override, since they arrive
// in display order. Other control words are skipped, and so are the groups of the
// destinations marked "\*". The caret map counts as the paragraph buffer counts.
#pragma once

#include <string_view>

#include "windows/rtfview/rtf_model.h"

namespace versara {

struct RtfReadOptions {
  // The code page (script type) of the version the document shows, which gives the display
  // table of \f5; negative when not known (\f5 is then read by its name).
  int script_type = -1;
};

RtfDocument ReadRtf(std::string_view rtf, const RtfReadOptions& options = {});

// The document shown as plain text (the diagnostic raw view): every byte counts one visible
// character, CR LF is one paragraph break counting two.
RtfDocument ReadRawText(std::string_view text);

}  // namespace versara
