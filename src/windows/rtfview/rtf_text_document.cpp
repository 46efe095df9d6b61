/*
 * Lays an RtfDocument into a QTextDocument, one block per paragraph and one text insertion per run
 * that has text. FillTextDocument drives it: BlockFormatOf converts indents and alignment, and
 * CharFormatOf converts a run's format with the families that FamiliesOf picks. Text goes in unit
 * for unit with one block separator between paragraphs, so positions in the Qt document match
 * those of the caret map.
 */
#include "windows/rtfview/rtf_text_document.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "windows/rtfview/script_fonts.h"

namespace versara {

namespace {

QFont::StyleHint HintOf(RtfFamily family) {
  switch (family) {
    case RtfFamily::kRoman:
      return QFont::Serif;
    case RtfFamily::kSwiss:
      return QFont::SansSerif;
    case RtfFamily::kModern:
      return QFont::Monospace;
    case RtfFamily::kScript:
      return QFont::Cursive;
    case RtfFamily::kDecor:
      return QFont::Decorative;
    default:
      return QFont::AnyStyle;
  }
}

QTextBlockFormat BlockFormatOf(const RtfParagraphFormat& format, double dots_per_inch) {
  QTextBlockFormat block;
  // A twip is 1/1440 inch: at 96 dots per inch, 360 twips become 24 dots. A first indent of -360
  // becomes -24, which hangs the first line out to the left.
  block.setLeftMargin(format.left_indent * dots_per_inch / 1440.0);
  block.setTextIndent(format.first_indent * dots_per_inch / 1440.0);
  switch (format.alignment) {
    case RtfAlignment::kCentre:
      // AlignAbsolute stops Qt from mirroring left and right by layout direction.
      block.setAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
      break;
    case RtfAlignment::kRight:
      block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
      break;
    case RtfAlignment::kJustify:
      block.setAlignment(Qt::AlignJustify);
      break;
    default:
      block.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
      break;
  }
  // Text arrives in display order: no paragraph takes its direction from its letters.
  block.setLayoutDirection(Qt::LeftToRight);
  return block;
}

}  // namespace

// Text from a script font is already Unicode, so the document's own font, made for display codes,
// is replaced by Unicode families. Only Windows text keeps the named font; the result is empty
// when that has no entry or no name.
QStringList FamiliesOf(const RtfDocument& doc, int font, DisplayFont table) {
  QStringList families;
  if (table != DisplayFont::kWindows) {
    for (const std::string& family : UnicodeFamilies(table)) {
      families << QString::fromStdString(family);
    }
    return families;
  }
  if (const RtfFont* entry = doc.Font(font)) {
    const std::string utf8 = DisplayToUtf8(entry->name, DisplayFont::kWindows);
    if (!utf8.empty()) families << QString::fromStdString(utf8);
  }
  return families;
}

QTextCharFormat CharFormatOf(const RtfDocument& doc, const RtfCharFormat& format, DisplayFont table,
                             const TextDocumentStyle& style) {
  QTextCharFormat chr;
  QStringList families = FamiliesOf(doc, format.font, table);
  if (families.isEmpty() && !style.fallback_family.isEmpty()) families << style.fallback_family;
  if (!families.isEmpty()) chr.setFontFamilies(families);
  // The hint guides Qt's choice when the named font is not installed. It is left out for script
  // text, which does not use that font.
  if (const RtfFont* entry = doc.Font(format.font); entry && table == DisplayFont::kWindows) {
    chr.setFontStyleHint(HintOf(entry->family));
    if (entry->pitch == 1) chr.setFontFixedPitch(true);
  }
  // Text still in the initial format, such as that of ReadRawText, takes the fallback size.
  // Otherwise half points are halved: \fs20 gives 10 points.
  chr.setFontPointSize(format.font < 0 && format.half_points == RtfCharFormat{}.half_points
                           ? style.fallback_points
                           : format.half_points / 2.0);
  chr.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  chr.setFontItalic(format.italic);
  chr.setFontUnderline(format.underline);
  // Without a colour no foreground is set, and the text keeps the view's own colour.
  if (std::optional<ColourRef> colour = doc.Colour(format.colour)) {
    chr.setForeground(QColor(RedOf(*colour), GreenOf(*colour), BlueOf(*colour)));
  }
  return chr;
}

void FillTextDocument(const RtfDocument& doc, QTextDocument& out, const TextDocumentStyle& style) {
  out.clear();
  // Filling the document then records no undo steps.
  out.setUndoRedoEnabled(false);
  QTextOption option = out.defaultTextOption();
  option.setTextDirection(Qt::LeftToRight);
  out.setDefaultTextOption(option);
  QTextCursor cursor(&out);
  // Groups all insertions into one edit, so the layout is not updated after each of them.
  cursor.beginEditBlock();
  for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
    const RtfParagraph& paragraph = doc.paragraphs[p];
    const QTextBlockFormat block = BlockFormatOf(paragraph.format, style.dots_per_inch);
    // An empty paragraph is as high as the font in force at its end.
    const RtfFont* end_font = doc.Font(paragraph.end_format.font);
    // The paragraph end has no run to name its table, so the font's entry supplies it.
    const QTextCharFormat end_format =
        CharFormatOf(doc, paragraph.end_format,
                     end_font != nullptr ? end_font->table : DisplayFont::kWindows, style);
    // A cleared document already holds one empty block. The first paragraph takes it over;
    // inserting a block here would leave an extra empty line on top and shift every position by
    // one.
    if (p == 0) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(end_format);
    } else {
      cursor.insertBlock(block, end_format);
    }
    for (const RtfRun& run : paragraph.runs) {
      // ReadRawText gives an empty line a run without text.
      if (run.text.empty()) continue;
      cursor.insertText(QString::fromUtf16(run.text.data(), qsizetype(run.text.size())),
                        CharFormatOf(doc, run.format, run.table, style));
    }
  }
  cursor.endEditBlock();
}

}  // namespace versara
