#include "windows/document/paragraph_buffer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "windows/document/document_test_fixture.h"

namespace versara {
namespace {

using testing::DocumentHarness;
using testing::RecordingBox;

std::string Verse(int n) {
  return "\\li360\\fi-360 " + std::to_string(n) + " In the beginning \\par ";
}

class ParagraphBufferTest : public ::testing::Test {
 protected:
  // The invariants that hold after every operation.
  void ExpectConsistent() {
    const ParagraphBuffer& b = h.buffer;
    int sum = 0;
    std::string joined;
    for (int i = 0; i <= b.last(); ++i) {
      sum += b.rtf_length(i);
      joined += b.Paragraph(i);
      EXPECT_TRUE(b.Paragraph(i).ends_with("\r\n")) << i;
    }
    EXPECT_EQ(sum, b.total_length() - 1);
    EXPECT_EQ(joined, b.document());
    EXPECT_EQ(b.document().data()[b.document().size()], '\0');
  }
  struct Snapshot {
    std::string document;
    int last;
    std::vector<int> rtf, visible;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    Snapshot s{std::string(h.buffer.document()), h.buffer.last(), {}, {}};
    for (int i = 0; i <= kMaxParagraphIndex; ++i) {
      s.rtf.push_back(h.buffer.rtf_length(i));
      s.visible.push_back(h.buffer.visible_length(i));
    }
    return s;
  }

  DocumentHarness h;
};

TEST_F(ParagraphBufferTest, ResetHoldsHeaderAndTrailer) {
  ParagraphBuffer& b = h.buffer;
  EXPECT_EQ(b.last(), -1);
  EXPECT_EQ(b.total_length(), 1);
  ASSERT_TRUE(b.Reset(true));
  EXPECT_EQ(b.last(), 1);
  EXPECT_EQ(b.Paragraph(0), h.writer.DisplayHeader() + "\r\n");
  EXPECT_EQ(b.visible_length(0), 0);
  EXPECT_EQ(b.Paragraph(1), RtfWriter::BuildRtfTrailer(true) + "\r\n");
  EXPECT_EQ(b.visible_length(1), 60);  // thirty paragraph marks
  ExpectConsistent();
  ASSERT_TRUE(b.Reset(false));
  EXPECT_EQ(b.Paragraph(1), "}\r\n");
  EXPECT_EQ(b.visible_length(1), 0);
  ExpectConsistent();
}

TEST_F(ParagraphBufferTest, InsertAndDeleteKeepHeaderAndTrailerAtTheEnds) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(true);
  ASSERT_TRUE(b.ParaInsert(1, Verse(2)));
  ASSERT_TRUE(b.ParaInsert(1, Verse(1)));  // before verse 2
  ASSERT_TRUE(b.ParaInsert(3, Verse(3)));  // at the trailer's index: before it
  EXPECT_EQ(b.last(), 4);
  for (int v = 1; v <= 3; ++v) EXPECT_EQ(b.Paragraph(v), Verse(v) + "\r\n");
  EXPECT_TRUE(b.Paragraph(4).starts_with("\\par "));
  EXPECT_EQ(b.visible_length(1), 21);
  ExpectConsistent();

  const Snapshot before = Take();
  b.ParaDelete(0);
  b.ParaDelete(4);
  b.ParaDelete(5);
  b.ParaDelete(-1);
  EXPECT_EQ(Take(), before);  // the header and the trailer stay

  b.ParaDelete(2);
  EXPECT_EQ(b.last(), 3);
  EXPECT_EQ(b.Paragraph(1), Verse(1) + "\r\n");
  EXPECT_EQ(b.Paragraph(2), Verse(3) + "\r\n");
  EXPECT_EQ(b.rtf_length(4), 0);
  ExpectConsistent();

  // An index above last places the paragraph after everything; index 0 is refused.
  EXPECT_FALSE(b.ParaInsert(0, "x"));
  EXPECT_FALSE(b.ParaInsert(-2, "x"));
  ASSERT_TRUE(b.ParaInsert(99, "after"));
  EXPECT_EQ(b.last(), 4);
  EXPECT_EQ(b.Paragraph(4), "after\r\n");
  ExpectConsistent();
}

TEST_F(ParagraphBufferTest, OffsetsSumTheLengthsBefore) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(true);
  for (int v = 1; v <= 3; ++v) b.ParaInsert(b.last(), Verse(v));
  const int header = b.rtf_length(0);
  const int verse = b.rtf_length(1);
  EXPECT_EQ(b.RtfOffset(0), 0);
  EXPECT_EQ(b.RtfOffset(1), header);
  EXPECT_EQ(b.RtfOffset(3), header + 2 * verse);
  EXPECT_EQ(b.RtfOffset(4), header + 3 * verse);  // the trailer
  EXPECT_EQ(b.RtfOffset(5), 0);
  EXPECT_EQ(b.VisibleOffset(1), 0);
  EXPECT_EQ(b.VisibleOffset(3), 42);
  EXPECT_EQ(b.VisibleOffset(4), 0);  // the trailer has no visible offset
}

TEST_F(ParagraphBufferTest, LongParagraphsAreBrokenIntoLines) {
  std::string words;  // "aaaaaaaaa " sixty times: a space at every tenth position
  for (int i = 0; i < 60; ++i) words += "aaaaaaaaa ";
  ASSERT_EQ(words.size(), 600u);
  // CR LF after the first space at or after positions 200, 400 and 600 of the growing
  // text: positions 200, 402 (from 400) and 604 (from 600).
  std::string broken = words + "\r\n";
  broken.insert(200, "\r\n");
  broken.insert(402, "\r\n");
  broken.insert(604, "\r\n");
  const struct {
    std::string text;
    std::string paragraph;
  } cases[] = {
      {words, broken},
      {words.substr(0, 256), words.substr(0, 256) + "\r\n"},  // left whole
      {words.substr(0, 257), words.substr(0, 200) + "\r\n" + words.substr(200, 57) + "\r\n"},
      {std::string(700, 'x'), std::string(700, 'x') + "\r\n"},  // no space: no break
  };
  for (const auto& c : cases) {
    h.buffer.Reset(true);
    ASSERT_TRUE(h.buffer.ParaInsert(1, c.text));
    EXPECT_EQ(h.buffer.Paragraph(1), c.paragraph) << c.text.size();
    EXPECT_EQ(h.buffer.visible_length(1), int(c.text.size())) << c.text.size();
    ExpectConsistent();
  }
}

TEST_F(ParagraphBufferTest, DocumentFullIsRefusedAndLeavesTheBufferAsItWas) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(false);
  ASSERT_TRUE(b.ParaInsert(1, std::string(20000, 'a')));
  const int used = b.total_length() - 1;
  const int room = 31998 - used;  // a text that brings the document to 31,998 is refused
  const Snapshot before = Take();
  EXPECT_FALSE(b.ParaInsert(1, std::string(size_t(room - 2), 'b')));
  EXPECT_EQ(Take(), before);
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].text, "Note truncated, too large too load.");
  EXPECT_EQ(h.ui.boxes[0].title, "MWPBox_ParaInsert");
  EXPECT_EQ(h.ui.boxes[0].style, box::kOk | box::kIconWarning);

  ASSERT_TRUE(b.ParaInsert(1, std::string(size_t(room - 3), 'c')));
  EXPECT_EQ(b.total_length(), 31998);  // 31,997 characters and the NUL
  ExpectConsistent();
}

TEST_F(ParagraphBufferTest, ParagraphTableFullFailsSilently) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(false);
  for (int i = 0; i < kMaxParagraphIndex - 1; ++i) ASSERT_TRUE(b.ParaInsert(b.last(), "x"));
  EXPECT_EQ(b.last(), kMaxParagraphIndex);
  const Snapshot before = Take();
  EXPECT_FALSE(b.ParaInsert(1, "y"));
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(h.ui.boxes.empty());
  b.ParaDelete(1);
  EXPECT_TRUE(b.ParaInsert(b.last(), "y"));
}

TEST_F(ParagraphBufferTest, CaretMapsToParagraphsAndBack) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(true);
  for (int v = 1; v <= 12; ++v) b.ParaInsert(b.last(), Verse(v));
  // 1..9 show 21 characters, 10..12 show 22.
  for (int p = 1; p < b.last(); ++p) {
    for (int k : {0, 5, b.visible_length(p) - 1}) {
      b.caret = uint16_t(b.VisibleOffset(p) + k);
      const ParagraphBuffer::CaretPlace place = b.ParagraphAtCaret();
      EXPECT_EQ(place.paragraph, p) << p << "+" << k;
      EXPECT_EQ(place.offset, k + 1) << p << "+" << k;
    }
  }
  // In the trailer's empty paragraphs or past the end: the last content paragraph.
  for (int beyond : {0, 1, 59, 60, 500}) {
    b.caret = uint16_t(b.VisibleOffset(12) + b.visible_length(12) + beyond);
    const ParagraphBuffer::CaretPlace place = b.ParagraphAtCaret();
    EXPECT_EQ(place.paragraph, 12) << beyond;
    EXPECT_EQ(place.offset, b.visible_length(12) + beyond + 1) << beyond;
  }
  // A caret past a paragraph's text stands at its end.
  ParagraphBuffer::CaretText end = b.TextAroundCaret(0);
  EXPECT_EQ(end.text, Verse(12));
  EXPECT_EQ(end.caret, int(Verse(12).size()));
}

TEST_F(ParagraphBufferTest, TextAroundCaret) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(true);
  b.ParaInsert(1, Verse(1));
  std::string words;  // "w000 w001 ... w119": line breaks are inserted
  for (int i = 0; i < 120; ++i)
    words += "w" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + " ";
  b.ParaInsert(2, words);
  ASSERT_NE(b.Paragraph(2).find("\r\n"), b.Paragraph(2).size() - 2);

  // Three characters into verse 1: just after the "I" of "In".
  b.caret = uint16_t(b.VisibleOffset(1) + 2);
  ParagraphBuffer::CaretText t = b.TextAroundCaret(0);
  EXPECT_EQ(t.text, Verse(1));
  EXPECT_EQ(t.text.substr(size_t(t.caret)), "n the beginning \\par ");
  // The paragraph after, at the same offset; none before the header.
  t = b.TextAroundCaret(1);
  EXPECT_EQ(t.text.substr(0, 10), "w000 w001 ");
  EXPECT_EQ(t.caret, 3);
  EXPECT_EQ(b.TextAroundCaret(-2).text, "");
  EXPECT_EQ(b.TextAroundCaret(5).text, "");

  // Deep inside the long paragraph: 100 characters either side, the line breaks removed
  // and the caret still before the character it stood before.
  for (int k : {150, 203, 250, 404, 590}) {
    b.caret = uint16_t(b.VisibleOffset(2) + k);
    t = b.TextAroundCaret(0);
    EXPECT_EQ(t.text.find('\r'), std::string::npos) << k;
    ASSERT_GE(t.caret, 1) << k;
    EXPECT_EQ(t.text[size_t(t.caret) - 1], words[size_t(k)]) << k;
    EXPECT_EQ(t.text.substr(size_t(t.caret) - 1, 12), words.substr(size_t(k), 12)) << k;
  }
}

TEST_F(ParagraphBufferTest, LoadIntoBoxShowsTheDocument) {
  ParagraphBuffer& b = h.buffer;
  b.Reset(true);
  b.ParaInsert(1, Verse(1));
  RecordingBox box;
  b.LoadIntoBox(box, &h.io, h.dir.Dos());
  EXPECT_EQ(box.rtf, b.document());
  EXPECT_EQ(box.background, Rgb(255, 255, 255));  // the system window colour
  EXPECT_EQ(box.scroll_bars_hidden, 1);
  EXPECT_EQ(b.visible_length(1), 21);
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "readme.rtf"));

  // The diagnostic raw view counts every character and dumps the document.
  b.raw_view = true;
  b.LoadIntoBox(box, &h.io, h.dir.Dos());
  EXPECT_EQ(box.raw, b.document());
  for (int i = 0; i <= b.last(); ++i) EXPECT_EQ(b.visible_length(i), b.rtf_length(i));
  EXPECT_EQ(h.dir.Read("readme.rtf"), std::string(b.document()) + "\r\n");
  EXPECT_EQ(h.dir.Read("debug.dat"), "DMPINIT =================================\r\n");
  ASSERT_TRUE(b.ParaInsert(2, "abc"));
  EXPECT_EQ(b.visible_length(2), 5);
  b.caret = uint16_t(b.VisibleOffset(1) + 3);
  const ParagraphBuffer::CaretText t = b.TextAroundCaret(0);
  EXPECT_EQ(t.text.substr(size_t(t.caret)), Verse(1).substr(4));
}

}  // namespace
}  // namespace versara
