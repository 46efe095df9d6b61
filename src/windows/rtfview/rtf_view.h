// The read-only rich-text view a study window shows its document in (the window's MWPBox).
// It reads our RTF into its text document and speaks in the document's visible characters:
// the caret and selection it reports and accepts are counted as the paragraph buffer counts
// them (a paragraph break is two characters), so ParagraphAtCaret and VisibleOffset work on
// its positions directly.
#pragma once

#include <QString>
#include <QTextEdit>

#include "windows/document/rich_text_target.h"
#include "windows/rtfview/rtf_model.h"

namespace versara {

class ParagraphBuffer;

class RtfView : public QTextEdit, public RichTextTarget {
  Q_OBJECT

 public:
  explicit RtfView(QWidget* parent = nullptr);

  // RichTextTarget: show the RTF document, or the document's raw characters.
  void SetRtf(std::string_view rtf, ColourRef background) override;
  void SetRawText(std::string_view text, ColourRef background) override;

  // The code page of the version shown, which gives the display table of \f5 (negative:
  // read \f5 by its font name). Applies to the next SetRtf.
  void set_script_type(int script_type) { script_type_ = script_type; }
  int script_type() const { return script_type_; }

  // The caret (the start of the selection) and the selection's length, in visible
  // characters.
  int CaretPosition() const;
  int SelectionLength() const;
  void SetCaretPosition(int visible);
  void Select(int start, int length);
  // The selected text, paragraph breaks as "\n".
  QString SelectedText() const;
  // Copies the caret and the selection into the buffer, as a click does.
  void CopyCaretTo(ParagraphBuffer& buffer) const;

  // Scrolls so that the line holding the visible position is the top line (as far as the
  // document reaches below it).
  void ScrollToTop(int visible);
  // Puts the caret at the start of a paragraph of the buffer and scrolls it to the top.
  void ShowParagraphAtTop(const ParagraphBuffer& buffer, int paragraph);
  // The visible position of the first character of the top line.
  int TopPosition() const;

  const RtfDocument& model() const { return model_; }
  const CaretMap& caret_map() const { return model_.caret_map; }
  bool raw() const { return raw_; }

 protected:
  // A new size lays the lines out anew; the line that was the top line stays on top.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show(RtfDocument model, ColourRef background, bool raw);

  RtfDocument model_;
  int script_type_ = -1;
  bool raw_ = false;
};

}  // namespace versara
