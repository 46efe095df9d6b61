// The document of one study window held as a list of paragraphs: the header first, the
// trailer last, content paragraphs (one verse or list entry each) between them, so that
// single paragraphs can be added or dropped at either end while the user scrolls. Also maps
// the caret of the control back to a paragraph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui_services.h"
#include "store/io/iolib.h"
#include "windows/document/rich_text_target.h"
#include "windows/document/rtf_writer.h"

namespace versara {

inline constexpr int kMaxParagraphIndex = 1500;      // at most 1,501 paragraphs
inline constexpr size_t kDocumentCapacity = 31999;   // bytes, the terminating NUL included
inline constexpr size_t kDocumentTextLimit = 31998;  // text that reaches this is refused
inline constexpr size_t kLineBreakThreshold = 257;   // longer paragraphs are broken
inline constexpr size_t kLineBreakStep = 200;        // characters between line breaks
inline constexpr size_t kCaretContext = 100;         // TextAroundCaret: characters each side
inline constexpr size_t kCaretTextCapacity = 255;

inline constexpr char kTruncationWarning[] = "Note truncated, too large too load.";
inline constexpr char kTruncationCaption[] = "MWPBox_ParaInsert";
inline constexpr char kDiagnosticDocumentFile[] = "readme.rtf";
inline constexpr char kDiagnosticLogFile[] = "debug.dat";

class ParagraphBuffer {
 public:
  ParagraphBuffer(const RtfWriter& writer, UiServices& ui);
  ParagraphBuffer(const ParagraphBuffer&) = delete;
  ParagraphBuffer& operator=(const ParagraphBuffer&) = delete;

  // Empties the buffer, then inserts the header built from the display fonts as paragraph 0
  // (visible length 0) and the trailer as paragraph 1. Whether the trailer fitted.
  bool Reset(bool pad);
  // Inserts text (CR LF is added, long text broken into lines) as paragraph index; an index
  // above last goes after everything. Fails silently when 1,501 paragraphs are held, with
  // the truncation warning when the document text would reach 31,998 characters; the
  // buffer is unchanged then. Index 0 is only the header of an empty buffer.
  bool ParaInsert(int index, std::string_view text);
  // Removes a content paragraph (1 <= index < last); the header and trailer stay.
  void ParaDelete(int index);

  // Sum of the RTF lengths of paragraphs 0..i-1 for 1 <= i <= last, else 0.
  int RtfOffset(int i) const;
  // Sum of the visible lengths of paragraphs 0..i-1 for 1 <= i < last, else 0.
  int VisibleOffset(int i) const;

  struct CaretPlace {
    int paragraph = 0;
    int offset = 1;  // 1-based, in visible characters
  };
  // The paragraph under the caret; a caret past the content is in the last content one.
  CaretPlace ParagraphAtCaret() const;

  struct CaretText {
    std::string text;  // RTF of the paragraph near the caret, CR LF removed
    int caret = 0;     // the caret's position in text
  };
  // The RTF of paragraph (caret paragraph + delta) within 100 characters either side of the
  // caret; empty when there is no such paragraph.
  CaretText TextAroundCaret(int delta) const;

  // Shows the document in the control. The diagnostic raw view (raw_view) counts every
  // character as visible, writes the document to readme.rtf and a start line to debug.dat
  // in the folder `directory`, and shows the raw text.
  void LoadIntoBox(RichTextTarget& box, IoLib* io = nullptr, std::string_view directory = {});

  int last() const { return last_; }
  // The document text without its terminating NUL.
  std::string_view document() const { return {text_.data(), size_t(total_ - 1)}; }
  // The length the buffer counts, the terminating NUL included (1 when empty).
  int total_length() const { return total_; }
  std::string_view Paragraph(int i) const;
  int rtf_length(int i) const { return InRange(i) ? rtf_lengths_[size_t(i)] : 0; }
  int visible_length(int i) const { return InRange(i) ? visible_lengths_[size_t(i)] : 0; }
  const std::string& header() const { return header_; }

  // Copied from the control on each mouse click: visible characters before the caret, and
  // the length of the selection.
  uint16_t caret = 0;
  uint16_t selection_length = 0;
  // The window's diagnostic raw view (DebugFlg): the control shows the raw text.
  bool raw_view = false;

 private:
  bool InRange(int i) const { return i >= 0 && i <= last_; }
  int ParagraphVisibleLength(std::string_view paragraph, int target) const;
  static void BreakLines(std::string& paragraph, size_t text_length);

  const RtfWriter& writer_;
  UiServices& ui_;
  int16_t last_ = -1;
  uint16_t total_ = 1;
  std::array<uint16_t, kMaxParagraphIndex + 1> rtf_lengths_{};
  std::array<uint16_t, kMaxParagraphIndex + 1> visible_lengths_{};
  std::string header_;
  std::array<char, kDocumentCapacity> text_{};
  std::string paragraph_;  // ParaInsert's work copy of the text
};

}  // namespace versara
