// An RtfDocument laid into a QTextDocument: one block per paragraph with its indents and
// alignment, always laid out left to right; one fragment per run with its font, size,
// style and colour. Text of the legacy script fonts is shown in the Unicode fonts named by
// UnicodeFamilies (the first one installed), never in the legacy font itself.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include "windows/rtfview/rtf_model.h"

class QTextDocument;

namespace versara {

struct TextDocumentStyle {
  double dots_per_inch = 96;  // screen pixels per inch, for the indents given in twips
  QString fallback_family;    // for runs before any font was chosen; empty: the default
  double fallback_points = 10;
};

// The families a run is shown in, best first.
QStringList FamiliesOf(const RtfDocument& doc, int font, DisplayFont table);
QTextCharFormat CharFormatOf(const RtfDocument& doc, const RtfCharFormat& format, DisplayFont table,
                             const TextDocumentStyle& style);

// Replaces the content of `out` by the document. Positions in `out` are those of the
// document's caret map.
void FillTextDocument(const RtfDocument& doc, QTextDocument& out,
                      const TextDocumentStyle& style = {});

}  // namespace versara
