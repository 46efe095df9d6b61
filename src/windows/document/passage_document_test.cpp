// A passage document as a passage window builds it, read back by a standard RTF reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "windows/document/document_test_fixture.h"
#include "windows/document/screen_verse.h"

namespace versara {
namespace {

using testing::DocumentHarness;
using testing::FixtureModule;

constexpr char kUnrtf[] = "/usr/bin/unrtf";

class PassageDocumentTest : public ::testing::Test {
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
  }

  DocumentHarness h;
};

TEST_F(PassageDocumentTest, OneScreenParagraphPerVerse) {
  EXPECT_EQ(h.buffer.last(), 4);
  EXPECT_EQ(h.buffer.Paragraph(1),
            "\\li360\\fi-360  1 In the beginning God created the heaven. \\par \r\n");
  EXPECT_EQ(h.buffer.Paragraph(2),
            "\\li360\\fi-360  2 And the earth was without form, so \\i1 void\\i0 . \\par \r\n");
  // The text is in display codes (the DOS e-acute is the Windows one); braces are escaped.
  EXPECT_EQ(h.buffer.Paragraph(3), "\\li360\\fi-360  3 A caf\xE9 of \\{Eden\\} \\par \r\n");
  // The space after the verse mark shows (the one after the control words does not).
  EXPECT_EQ(h.buffer.visible_length(3), 22);
}

TEST(ScreenVerseTest, OwnFontEndsWithTheVerse) {
  // In a Cyrillic version the verse text is in the version's font; the next verse number
  // must be in the display font again (bold when the display font is bold).
  DocumentHarness h;
  FixtureModule base = testing::SmallModule();
  base.code_page = 2;
  h.Open(testing::WordModule(base).Verse(1, "Slovo").Verse(2, "Bog").Build());
  h.writer.fonts.bold = true;
  h.writer.InstallMarkupTable();
  h.writer.SetRenderMode(rmScreen);
  std::string line;
  ASSERT_EQ(h.writer.RenderScreenVerse(h.renderer, 2, line), 0);
  EXPECT_EQ(line, "\\li360\\fi-360  2 \\f5 Bog \\par \\f1 \\b1 ");
  EXPECT_EQ(h.writer.RenderScreenVerse(h.renderer, 99, line), kVerseTextInvalidVerse);
  // Plain text has no fonts to switch back from.
  h.writer.SetRenderMode(rmPlainText);
  ASSERT_EQ(h.writer.RenderScreenVerse(h.renderer, 2, line), 0);
  EXPECT_EQ(line, " 2 Bog ");
}

TEST(ScreenVerseTest, TextGoesThroughTheDisplayTableButMarkupDoesNot) {
  CharTables tables;
  ResetToIdentity(tables);
  for (int c = 0; c < 256; ++c) tables.b[c] = uint8_t(c == '|' || c == '\\' || c == '=' ? '#' : c);
  tables.b['a'] = 'b';
  std::string line = "|| a\\=a\\\\a ||";
  LineToDisplayCodes(line, 0, tables);
  EXPECT_EQ(line, "|| b\\=b\\\\b ||");
  line = "|| a\\= ||";  // code page 3: backslashes are text
  LineToDisplayCodes(line, 3, tables);
  EXPECT_EQ(line, "|| b## ||");
}

TEST_F(PassageDocumentTest, StandardReaderFindsTheVerseText) {
  if (!std::filesystem::exists(kUnrtf)) GTEST_SKIP() << "unrtf is not installed";
  const std::filesystem::path file = h.dir.Write("passage.rtf", h.buffer.document());
  const std::string command = std::string(kUnrtf) + " --text '" + file.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  ASSERT_EQ(pclose(pipe), 0) << out;
  EXPECT_NE(out.find("1 In the beginning God created the heaven."), std::string::npos) << out;
  EXPECT_NE(out.find("2 And the earth was without form, so void."), std::string::npos) << out;
  EXPECT_NE(out.find("{Eden}"), std::string::npos) << out;
  // Each verse is a paragraph of its own; no control word leaks into the text.
  EXPECT_LT(out.find("heaven."), out.find("2 And"));
  EXPECT_EQ(out.find("\\"), std::string::npos) << out;
  EXPECT_EQ(out.find("MS Sans Serif"), std::string::npos) << out;
}

}  // namespace
}  // namespace versara
