/*
 * Holds the document as one NUL-terminated text, with two parallel tables giving each paragraph's
 * RTF length and visible length. Positions are not stored: they are summed from the tables, so
 * inserting and deleting must shift text and tables together. Reset comes first, because it puts
 * in place the header and trailer that content goes between. The caret functions work the other
 * way, walking the visible lengths to find a paragraph and then a position in its RTF.
 */
#include "windows/document/paragraph_buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "windows/document/visible_length.h"

namespace versara {

ParagraphBuffer::ParagraphBuffer(const RtfWriter& writer, UiServices& ui)
    : writer_(writer), ui_(ui) {}

bool ParagraphBuffer::Reset(bool pad) {
  std::fill(rtf_lengths_.begin(), rtf_lengths_.end(), 0);
  std::fill(visible_lengths_.begin(), visible_lengths_.end(), 0);
  // Must precede the header's insertion, since ParaInsert accepts index 0 only while last_ is
  // negative.
  last_ = -1;
  total_ = 1;
  text_[0] = 0;
  header_ = writer_.DisplayHeader();
  ParaInsert(0, header_);
  // Replaces the length ParaInsert has just measured, so that paragraph 1 starts at visible offset
  // 0.
  visible_lengths_[0] = 0;
  return ParaInsert(1, RtfWriter::BuildRtfTrailer(pad));
}

// CR LF after the first space at or after characters 200, 400, ... (positions from 1, in
// the text as it grows), so that the document's lines stay short.
void ParagraphBuffer::BreakLines(std::string& paragraph, size_t text_length) {
  // A 600-character text gets 4 tries, from indexes 199, 399, 599 and 799; the last lies past the
  // end and stops the loop.
  const size_t n = text_length / kLineBreakStep + 1;
  for (size_t k = 1; k <= n; ++k) {
    const size_t from = k * kLineBreakStep - 1;
    if (from >= paragraph.size()) break;
    const size_t space = paragraph.find(' ', from);
    if (space == std::string::npos) break;
    paragraph.insert(space + 1, "\r\n");
  }
}

// Callers read the result in two ways: with a target beyond the paragraph it is the visible
// length, with one inside it is a position in the RTF.
int ParagraphBuffer::ParagraphVisibleLength(std::string_view paragraph, int target) const {
  if (raw_view) return int(std::min(paragraph.size(), size_t(std::max(target, 0))));
  return VisibleLength(paragraph, paragraph.size(), target);
}

bool ParagraphBuffer::ParaInsert(int index, std::string_view text) {
  if (last_ >= kMaxParagraphIndex) return false;
  // Paragraph 0 is the header; it is only ever the first paragraph of an empty buffer.
  if (index < 0 || (index == 0 && last_ >= 0)) return false;
  if (index > last_) index = last_ + 1;

  paragraph_.assign(text);
  paragraph_ += "\r\n";
  if (index != 0 && text.size() >= kLineBreakThreshold) BreakLines(paragraph_, text.size());

  const size_t used = size_t(total_) - 1;
  // Tested after line breaking, which adds characters, and before the tables or text change, so a
  // refusal leaves the document intact. A sum of 31,997 passes and makes total_ 31,998 with the
  // NUL.
  if (used + paragraph_.size() >= kDocumentTextLimit) {
    ui_.ShowMessageBox(kTruncationWarning, box::kOk | box::kIconWarning, kTruncationCaption);
    return false;
  }

  // Runs from the end down so that no length is overwritten before it is copied.
  for (int i = last_; i >= index; --i) {
    rtf_lengths_[size_t(i) + 1] = rtf_lengths_[size_t(i)];
    visible_lengths_[size_t(i) + 1] = visible_lengths_[size_t(i)];
  }
  // Raised before RtfOffset is called, which returns 0 for an index above last_; an appended
  // paragraph would otherwise land at the start of the text.
  ++last_;
  const size_t at = size_t(RtfOffset(index));
  const size_t length = paragraph_.size();
  // The text from the insertion point on, its NUL included, moves up to make room.
  std::memmove(text_.data() + at + length, text_.data() + at, size_t(total_) - at);
  std::memcpy(text_.data() + at, paragraph_.data(), length);
  total_ = uint16_t(total_ + length);
  rtf_lengths_[size_t(index)] = uint16_t(length);
  visible_lengths_[size_t(index)] =
      uint16_t(ParagraphVisibleLength(paragraph_, int(kDocumentCapacity)));
  return true;
}

void ParagraphBuffer::ParaDelete(int index) {
  if (index < 1 || index >= last_) return;
  const size_t at = size_t(RtfOffset(index));
  const size_t length = rtf_lengths_[size_t(index)];
  // The count includes the NUL, so the shortened text stays terminated.
  std::memmove(text_.data() + at, text_.data() + at + length, size_t(total_) - at - length);
  total_ = uint16_t(total_ - length);
  for (int i = index; i < last_; ++i) {
    rtf_lengths_[size_t(i)] = rtf_lengths_[size_t(i) + 1];
    visible_lengths_[size_t(i)] = visible_lengths_[size_t(i) + 1];
  }
  rtf_lengths_[size_t(last_)] = 0;
  visible_lengths_[size_t(last_)] = 0;
  --last_;
}

int ParagraphBuffer::RtfOffset(int i) const {
  if (i < 1 || i > last_) return 0;
  int sum = 0;
  for (int k = 0; k < i; ++k) sum += rtf_lengths_[size_t(k)];
  return sum;
}

int ParagraphBuffer::VisibleOffset(int i) const {
  if (i < 1 || i >= last_) return 0;
  int sum = 0;
  for (int k = 0; k < i; ++k) sum += visible_lengths_[size_t(k)];
  return sum;
}

// The view points into text_, so a later insert, delete or reset can change what it shows.
std::string_view ParagraphBuffer::Paragraph(int i) const {
  if (!InRange(i)) return {};
  int at = 0;
  for (int k = 0; k < i; ++k) at += rtf_lengths_[size_t(k)];
  return document().substr(size_t(at), rtf_lengths_[size_t(i)]);
}

ParagraphBuffer::CaretPlace ParagraphBuffer::ParagraphAtCaret() const {
  // The trailer holds no content: a caret in it, or past everything, is taken to be in the
  // last content paragraph.
  int remaining = caret;
  for (int i = 0; i < last_; ++i) {
    const int length = visible_lengths_[size_t(i)];
    // With visible lengths 0, 21, 21 and caret 23, 2 remain at paragraph 2, giving offset 3. A
    // caret of exactly 21 belongs to paragraph 2, at offset 1.
    if (length > remaining) return {i, remaining + 1};
    remaining -= length;
  }
  const int paragraph = std::max(last_ - 1, 0);
  // This offset may exceed the paragraph's visible length; TextAroundCaret then moves it to the
  // end.
  return {paragraph, caret - VisibleOffset(paragraph) + 1};
}

ParagraphBuffer::CaretText ParagraphBuffer::TextAroundCaret(int delta) const {
  const CaretPlace place = ParagraphAtCaret();
  const int c = place.paragraph + delta;
  if (!InRange(c)) return {};
  const std::string_view paragraph = Paragraph(c);
  const size_t length = paragraph.size();
  size_t p = size_t(ParagraphVisibleLength(paragraph, place.offset));
  // A caret past the paragraph's visible text stands at its end.
  if (!raw_view && ParagraphVisibleLength(paragraph, INT_MAX) < place.offset) p = length;
  p = std::min(p, length);

  const size_t start = p > kCaretContext ? p - kCaretContext : 0;
  const size_t stop = std::min(length, p + kCaretContext);
  const std::string_view near = paragraph.substr(start, stop - start);
  const size_t caret_in_near = p - start;
  CaretText out;
  bool caret_placed = false;
  for (size_t j = 0; j < near.size();) {
    // Checked before a CR LF is skipped, and with >= because the skip can jump over the caret's
    // position. The recorded caret counts only characters kept.
    if (!caret_placed && j >= caret_in_near) {
      out.caret = int(out.text.size());
      caret_placed = true;
    }
    if (near[j] == '\r' && j + 1 < near.size() && near[j + 1] == '\n') {
      j += 2;  // the line breaks of the document are not part of the text
      continue;
    }
    out.text.push_back(near[j]);
    ++j;
  }
  if (!caret_placed) out.caret = int(out.text.size());
  if (out.text.size() > kCaretTextCapacity) out.text.resize(kCaretTextCapacity);
  return out;
}

}  // namespace versara
