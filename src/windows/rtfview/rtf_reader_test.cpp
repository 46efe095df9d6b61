// The RTF reader without any widget: the documents our writer makes, the vocabulary one
// control word at a time, the script fonts, and the caret map against the paragraph buffer.
#include "windows/rtfview/rtf_reader.h"

#include <gtest/gtest.h>

#include "windows/document/document_test_fixture.h"
#include "windows/document/visible_length.h"
#include "windows/rtfview/script_fonts.h"
#include "windows/rtfview/visible_counts.h"

namespace versara {
namespace {

using testing::DocumentHarness;

constexpr char kHeader[] =
    "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
    "{\\fonttbl {\\f1 MS Sans Serif;}{\\f2\\fnil\\fcharset2\\fprq2 VURazo;}"
    "{\\f3 RIRudu;}{\\f4\\fmodern\\fcharset0\\fprq1 Courier New;}}"
    "\\pard\\plain\\f1\\fs20\\cf1\\b0 \r\n";

std::string Document(std::string_view content) {
  return std::string(kHeader) + std::string(content) + "}\r\n";
}

std::u16string Text(const RtfParagraph& paragraph) {
  std::u16string text;
  for (const RtfRun& run : paragraph.runs) text += run.text;
  return text;
}

// The run holding the first occurrence of the text.
const RtfRun* RunWith(const RtfDocument& doc, std::u16string_view text) {
  for (const RtfParagraph& paragraph : doc.paragraphs) {
    for (const RtfRun& run : paragraph.runs) {
      if (run.text.find(text) != std::u16string::npos) return &run;
    }
  }
  return nullptr;
}

TEST(RtfReaderTest, HeaderTables) {
  const RtfDocument doc = ReadRtf(Document(""));
  ASSERT_EQ(doc.colours.size(), 3u);
  EXPECT_FALSE(doc.colours[0].has_value());
  EXPECT_EQ(doc.Colour(1), Rgb(0, 0, 0));
  EXPECT_EQ(doc.Colour(2), Rgb(0, 128, 0));
  EXPECT_FALSE(doc.Colour(3).has_value());
  ASSERT_EQ(doc.fonts.size(), 4u);
  EXPECT_EQ(doc.Font(1)->name, "MS Sans Serif");
  EXPECT_EQ(doc.Font(1)->table, DisplayFont::kWindows);
  EXPECT_EQ(doc.Font(2)->name, "VURazo");
  EXPECT_EQ(doc.Font(2)->charset, 2);
  EXPECT_EQ(doc.Font(2)->pitch, 2);
  EXPECT_EQ(doc.Font(2)->table, DisplayFont::kHebrew);
  EXPECT_EQ(doc.Font(3)->table, DisplayFont::kGreek);
  EXPECT_EQ(doc.Font(4)->name, "Courier New");
  EXPECT_EQ(doc.Font(4)->family, RtfFamily::kModern);
  EXPECT_EQ(doc.Font(4)->pitch, 1);
  // The header shows nothing: one empty paragraph, no position but 0.
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_TRUE(doc.paragraphs[0].runs.empty());
  EXPECT_EQ(doc.caret_map.visible_length(), 0);
}

TEST(RtfReaderTest, Vocabulary) {
  const RtfDocument doc = ReadRtf(Document(
      "\\li360\\fi-360  1 plain \\b1 bold\\b0  \\i1 it\\i0  \\ul1 under\\ul0  \\cf2 high\\cf1  "
      "\\fs24 big\\fs20  \\f4 fixed\\f1 \\b0 \\par "
      "\\qc centre\\par \\qr right\\par \\pard \\{brace\\} caf\\'e9 back\\\\slash \\par "));
  ASSERT_EQ(doc.paragraphs.size(), 5u);
  const RtfParagraph& first = doc.paragraphs[0];
  EXPECT_EQ(Text(first), u" 1 plain bold it under high big fixed");
  EXPECT_EQ(first.format.left_indent, 360);
  EXPECT_EQ(first.format.first_indent, -360);
  EXPECT_EQ(first.runs[0].format.font, 1);
  EXPECT_EQ(first.runs[0].format.half_points, 20);
  EXPECT_EQ(first.runs[0].format.colour, 1);
  EXPECT_TRUE(RunWith(doc, u"bold")->format.bold);
  EXPECT_FALSE(RunWith(doc, u" 1 plain")->format.bold);
  EXPECT_TRUE(RunWith(doc, u"it")->format.italic);
  EXPECT_TRUE(RunWith(doc, u"under")->format.underline);
  EXPECT_EQ(RunWith(doc, u"high")->format.colour, 2);
  EXPECT_EQ(RunWith(doc, u"big")->format.half_points, 24);
  EXPECT_EQ(RunWith(doc, u"fixed")->format.font, 4);
  // Paragraph properties carry on until \pard.
  EXPECT_EQ(doc.paragraphs[1].format.alignment, RtfAlignment::kCentre);
  EXPECT_EQ(doc.paragraphs[1].format.left_indent, 360);
  EXPECT_EQ(doc.paragraphs[2].format.alignment, RtfAlignment::kRight);
  EXPECT_EQ(Text(doc.paragraphs[3]), u"{brace} caf\u00e9 back\\slash ");
  EXPECT_EQ(doc.paragraphs[3].format, RtfParagraphFormat{});
  EXPECT_TRUE(doc.paragraphs[4].runs.empty());
}

TEST(RtfReaderTest, UnknownWordsAndDestinationsShowNothing) {
  const RtfDocument doc =
      ReadRtf(Document("{\\*\\generator hidden;}\\super\\nosupersub a\\-b\\=c \\par "));
  EXPECT_EQ(Text(doc.paragraphs[0]), u"abc ");
}

// Runs of the script fonts show as Unicode letters; Hebrew keeps its display order inside a
// left-to-right override.
TEST(RtfReaderTest, ScriptFontsBecomeUnicode) {
  const std::string rtf = Document(
      "\\li360\\fi-360  1 \\f3 \\b0 Yeoj\\f1 \\b0  \\f2 \\b0 ba\\f1 \\b0  \\f5 Slovo \\par \\f1 "
      "\\b0 ");
  RtfDocument doc = ReadRtf(rtf, RtfReadOptions{2});
  EXPECT_EQ(
      Text(doc.paragraphs[0]),
      u" 1 \u0398\u03b5\u03bf\u03c2 \u202d\u05d1\u05d0\u202c \u0421\u043b\u043e\u0432\u043e ");
  EXPECT_EQ(RunWith(doc, u"\u0398")->table, DisplayFont::kGreek);
  EXPECT_EQ(RunWith(doc, u"\u05d1")->table, DisplayFont::kHebrew);
  EXPECT_EQ(RunWith(doc, u"\u0421")->table, DisplayFont::kCyrillic);
  // Without the script type, \f5 is read by its name; an unknown name is Windows text.
  std::string named = rtf;
  named.replace(named.find(";}}\\pard"), 0, ";}{\\f5 Natasha");
  doc = ReadRtf(named);
  EXPECT_EQ(RunWith(doc, u"\u0421")->table, DisplayFont::kCyrillic);
  doc = ReadRtf(rtf);
  EXPECT_NE(RunWith(doc, u"Slovo"), nullptr);
}

TEST(RtfReaderTest, ScriptFontTable) {
  EXPECT_EQ(DocumentFontTable(2, "Arial", -1), DisplayFont::kHebrew);
  EXPECT_EQ(DocumentFontTable(3, "", 0), DisplayFont::kGreek);
  EXPECT_EQ(DocumentFontTable(5, "SomeFont", 6), DisplayFont::kVietnamese);
  EXPECT_EQ(DocumentFontTable(5, "Thanhoa", -1), DisplayFont::kVietnamese);
  EXPECT_EQ(DocumentFontTable(1, "RIRudu", -1), DisplayFont::kWindows);
  EXPECT_EQ(DocumentFontTable(7, "rirudu", -1), DisplayFont::kGreek);
  EXPECT_EQ(UnicodeFamilies(DisplayFont::kGreek).front(), "Galatia SIL");
  EXPECT_EQ(UnicodeFamilies(DisplayFont::kHebrew).front(), "Ezra SIL");
  EXPECT_EQ(UnicodeFamilies(DisplayFont::kCyrillic).front(), "Gentium Plus");
  EXPECT_TRUE(UnicodeFamilies(DisplayFont::kWindows).empty());
}

class PassageReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Open(testing::WordModule(testing::SmallModule())
               .Verse(1, "In the beginning God created the heaven __.")
               .Verse(2, "And the earth was without form __, so [void] __.")
               .Verse(3, "A caf\x82 of {Eden}")
               .Build());
    h.writer.InstallMarkupTable();
    h.writer.SetRenderMode(rmScreen);
    ASSERT_TRUE(h.buffer.Reset(true));
    std::string line;
    for (int v = 1; v <= 3; ++v) {
      ASSERT_EQ(h.writer.RenderScreenVerse(h.renderer, v, line), 0);
      ASSERT_TRUE(h.buffer.ParaInsert(h.buffer.last(), line));
    }
    doc = ReadRtf(h.buffer.document());
  }

  DocumentHarness h;
  RtfDocument doc;
};

TEST_F(PassageReadTest, OneParagraphPerVerse) {
  // Three verses, the thirty empty paragraphs of the padded trailer and the last one.
  ASSERT_EQ(doc.paragraphs.size(), 3u + 30u + 1u);
  EXPECT_EQ(Text(doc.paragraphs[0]), u" 1 In the beginning God created the heaven. ");
  EXPECT_EQ(Text(doc.paragraphs[1]), u" 2 And the earth was without form, so void. ");
  EXPECT_EQ(Text(doc.paragraphs[2]), u" 3 A caf\u00e9 of {Eden} ");
  EXPECT_TRUE(RunWith(doc, u"void")->format.italic);
  EXPECT_EQ(doc.paragraphs[0].format.left_indent, 360);
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.font, 1);
  EXPECT_EQ(doc.Font(1)->name, "MS Sans Serif");
}

// Every paragraph of the buffer starts where the view's position of its start says, and the
// whole document shows as many characters as the buffer counts.
TEST_F(PassageReadTest, CaretMapAgreesWithTheBuffer) {
  int total = 0;
  for (int i = 0; i <= h.buffer.last(); ++i) total += h.buffer.visible_length(i);
  EXPECT_EQ(doc.caret_map.visible_length(), total);
  int block_start = 0;
  for (int i = 1; i < h.buffer.last(); ++i) {
    SCOPED_TRACE(i);
    const int offset = h.buffer.VisibleOffset(i);
    EXPECT_EQ(doc.caret_map.PositionAt(offset), block_start);
    EXPECT_EQ(doc.caret_map.VisibleAt(block_start), offset);
    const int length = doc.paragraphs[size_t(i - 1)].length();
    // The end of the paragraph: its last visible character, and the middle of its break.
    EXPECT_EQ(doc.caret_map.VisibleAt(block_start + length),
              offset + h.buffer.visible_length(i) - 2);
    EXPECT_EQ(doc.caret_map.PositionAt(offset + h.buffer.visible_length(i) - 1),
              block_start + length);
    block_start += length + 1;
  }
  // Through ParagraphAtCaret: a caret on the "E" of Eden is in paragraph 3.
  const std::u16string third = Text(doc.paragraphs[2]);
  const int eden =
      doc.paragraphs[0].length() + 1 + doc.paragraphs[1].length() + 1 + int(third.find(u"Eden"));
  h.buffer.caret = uint16_t(doc.caret_map.VisibleAt(eden));
  EXPECT_EQ(h.buffer.ParagraphAtCaret().paragraph, 3);
  EXPECT_EQ(h.buffer.ParagraphAtCaret().offset, int(third.find(u"Eden")) + 1);
}

TEST(VisibleCountsTest, SameAsVisibleLengthPerParagraph) {
  const std::string content =
      "\\li360\\fi-360  1 a\\{b\\} \\i1 c\\i0  \\par \r\n\\li360\\fi-360  2 x\\par\\par \r\n";
  const std::string rtf = Document(content);
  const std::vector<int> counts = VisibleCounts(rtf);
  EXPECT_EQ(RtfHeaderEnd(rtf), std::string_view(kHeader).size());
  EXPECT_EQ(counts[std::string_view(kHeader).size()], 0);
  EXPECT_EQ(counts.back(), VisibleLength(content, content.size(), 100000));
  // A document without a font table counts from its outer group.
  EXPECT_EQ(VisibleCounts("{\\rtf1 ab\\par }").back(), 4);
}

TEST(RawTextTest, EveryByteCountsOne) {
  const RtfDocument doc = ReadRawText("{\\rtf x}\r\nab\r\n");
  ASSERT_EQ(doc.paragraphs.size(), 3u);
  EXPECT_EQ(Text(doc.paragraphs[0]), u"{\\rtf x}");
  EXPECT_EQ(doc.caret_map.visible_length(), 14);
  EXPECT_EQ(doc.caret_map.PositionAt(10), 9);  // "a": after eight characters and CR LF
  EXPECT_EQ(doc.caret_map.VisibleAt(9), 10);
}

// Damaged and cut documents are read without a fault, and the map stays ordered.
TEST_F(PassageReadTest, EveryPrefixAndDamageIsRead) {
  std::string rtf(h.buffer.document());
  rtf += "\\'4";
  rtf.insert(rtf.size() / 2, "}}}{\\*{{\\'zz\\");
  for (size_t n = 0; n <= rtf.size(); n += 7) {
    const std::string_view prefix(rtf.data(), n);
    const RtfDocument cut = ReadRtf(prefix);
    ASSERT_FALSE(cut.paragraphs.empty());
    ASSERT_EQ(cut.caret_map.visible_length(), VisibleCounts(prefix).back()) << n;
    int length = -1;
    for (const RtfParagraph& paragraph : cut.paragraphs) length += paragraph.length() + 1;
    ASSERT_EQ(cut.caret_map.document_length(), length) << n;
    for (int p = 1; p <= length; ++p) {
      ASSERT_LE(cut.caret_map.VisibleAt(p - 1), cut.caret_map.VisibleAt(p));
    }
  }
}

}  // namespace
}  // namespace versara
