/*
 * Compares the strings RtfWriter builds (header, colour entries, font descriptors, trailer) and
 * its font slots with literal values, so a change in spacing or brace order shows up as a failure.
 * Cases that depend on a selected version open a ScriptModule of the wanted script type through
 * DocumentHarness and then query the writer. The descriptor case builds its own writer over
 * TableMetrics, whose map it changes between calls.
 */
#include <gtest/gtest.h>

#include <map>

#include "windows/document/document_test_fixture.h"

namespace versara {
namespace {

using testing::DocumentHarness;
using testing::ScriptModule;

TEST(RtfHeaderTest, DefaultHeaderIsExact) {
  DocumentHarness h;  // no version selected: script type 0
  EXPECT_EQ(h.writer.DisplayHeader(),
            "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
            "{\\fonttbl {\\f1 MS Sans Serif;}{\\f2 MS Sans Serif;}{\\f3 MS Sans Serif;}"
            "{\\f4 Courier;}}\\pard\\plain\\f1\\fs20\\cf1\\b0 ");
  // 12 points are 24 half-points; bold switches bold on.
  const std::string header = h.writer.BuildRtfHeader(true, 12, "Fixed", "Main");
  EXPECT_NE(header.find("{\\f1 Main;}"), std::string::npos) << header;
  EXPECT_NE(header.find("{\\f4 Fixed;}"), std::string::npos) << header;
  // The closing braces end the last font entry and then the font table, so this also shows that
  // nothing follows \f4 here. The blank after \b1 delimits the control word from the text that
  // comes next.
  EXPECT_TRUE(header.ends_with("}}\\pard\\plain\\f1\\fs24\\cf1\\b1 ")) << header;
}

TEST(RtfHeaderTest, FifthFontOnlyForScriptTypesTwoSixAndSeven) {
  for (int t = 0; t <= 7; ++t) {
    DocumentHarness h;
    // The position in the list is the script type: 5 gives VURazo for \f2, 4 gives RIRudu for \f3
    // and 6 gives Thanhoa for \f5.
    h.versions.script_fonts = {"Dialog", "", "Natasha", "", "RIRudu", "VURazo", "Thanhoa", ""};
    h.Open(ScriptModule(uint8_t(t)));
    ASSERT_EQ(h.writer.script_type(), t);
    const std::string header = h.writer.DisplayHeader();
    const bool fifth = t == 2 || t == 6 || t == 7;
    EXPECT_EQ(header.find("{\\f5") != std::string::npos, fifth) << t << ": " << header;
    // The Hebrew and Greek fonts always take \f2 and \f3.
    EXPECT_NE(header.find("{\\f2 VURazo;}{\\f3 RIRudu;}"), std::string::npos) << header;
    if (t == 6) {
      EXPECT_NE(header.find("{\\f5 Thanhoa;}}"), std::string::npos) << header;
    }
    // Script type 7 has no font of its own: the display font stands in.
    if (t == 7) {
      EXPECT_NE(header.find("{\\f5 MS Sans Serif;}}"), std::string::npos) << header;
    }
  }
}

TEST(RtfHeaderTest, ColoursComeFromTheirIndexes) {
  DocumentHarness h;
  EXPECT_EQ(RtfWriter::ColourEntry(Rgb(1, 2, 3)), "\\red1\\green2\\blue3;");
  // The middle value is the background index. It has no entry in the colour table and is checked
  // through background() below.
  h.writer.colours = {9, 36, 12};  // red text, blue highlight
  EXPECT_TRUE(h.writer.DisplayHeader().starts_with(
      "{\\rtf\\ansi {\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"));
  // System colours: 21 is the window colour, 36 button highlight; indexes are clamped.
  const SystemColours system;
  EXPECT_EQ(ColourOf(21, system), Rgb(255, 255, 255));
  EXPECT_EQ(ColourOf(37, system), ColourOf(36, system));
  EXPECT_EQ(ColourOf(-4, system), Rgb(0, 0, 0));
  EXPECT_EQ(h.writer.background(), ColourOf(36, system));
}

class TableMetrics : public FontMetrics {
 public:
  std::optional<FontTextMetrics> MetricsOf(std::string_view name) const override {
    auto it = fonts.find(std::string(name));
    if (it == fonts.end()) return std::nullopt;
    return it->second;
  }
  // Public so that a test can add or replace fonts while a writer already refers to this object.
  std::map<std::string, FontTextMetrics> fonts;
};

TEST(RtfHeaderTest, FontDescriptorsFromMetrics) {
  testing::RenderHarness h;
  TableMetrics metrics;
  // The writer takes the metrics by reference: entries set later are seen by the next call, and
  // metrics must outlive the writer.
  RtfWriter writer(h.versions, h.replacements, metrics);
  // The high four bits choose the family word, the low four the \fprq number. 0x4D is 0x40
  // (script) plus bits 8, 4 and 1, and gives \fprq0 although the TrueType bit 4 is set.
  const struct {
    uint8_t pitch_and_family;
    const char* descriptor;
  } cases[] = {
      {0x16, "\\froman\\fcharset204\\fprq2 F"},  // TrueType before fixed
      {0x21, "\\fswiss\\fcharset204\\fprq1 F"},
      {0x32, "\\fmodern\\fcharset204\\fprq2 F"},  // vector
      {0x4D, "\\fscript\\fcharset204\\fprq0 F"},  // device wins over TrueType
      {0x50, "\\fdecor\\fcharset204\\fprq0 F"},
      {0x60, "\\fnil\\fcharset204\\fprq0 F"},
      {0x00, "\\fnil\\fcharset204\\fprq0 F"},
  };
  for (const auto& c : cases) {
    metrics.fonts["F"] = {c.pitch_and_family, 204};
    EXPECT_EQ(writer.FontDescriptor("F"), c.descriptor) << int(c.pitch_and_family);
  }
  // Unknown fonts are listed by name; characters that would break the table are dropped.
  EXPECT_EQ(writer.FontDescriptor("No Such"), " No Such");
  EXPECT_EQ(writer.FontDescriptor("Bad;}{\\Font"), " BadFont");
  const std::string long_name(40, 'n');
  // Only the 32-character name is known, so the 40-character one finds these metrics only if it is
  // cut before the lookup. Cut afterwards, it would be listed as an unknown font.
  metrics.fonts[std::string(32, 'n')] = {0x12, 0};
  EXPECT_EQ(writer.FontDescriptor(long_name), "\\froman\\fcharset0\\fprq2 " + std::string(32, 'n'));
}

TEST(RtfHeaderTest, FontSlots) {
  DocumentHarness h;
  // Bold is on to show that only slot 0 takes it over: slots 5 and 6 fall back to the name
  // "Display" and still report false.
  h.writer.fonts = {"Display", 12, true, "Fixed"};
  h.versions.script_fonts[2] = "Kept Cyrillic";
  h.Open(ScriptModule(4));  // its built-in map names RIRudu
  EXPECT_FALSE(h.writer.FontSlot(1));
  EXPECT_FALSE(h.writer.FontSlot(3));
  EXPECT_FALSE(h.writer.FontSlot(8));
  const struct {
    int t;
    const char* name;
    int size;
    bool bold;
  } cases[] = {
      {0, "Display", 12, true},                                   // empty slot: the display font
      {2, "Kept Cyrillic", 12, false}, {4, "RIRudu", 12, false},  // the selected version's own font
      {5, "Display", 15, false},                                  // at least 15 points
      {6, "Display", 12, false},
  };
  for (const auto& c : cases) {
    std::optional<FontSlotInfo> slot = h.writer.FontSlot(c.t);
    ASSERT_TRUE(slot) << c.t;
    EXPECT_EQ(slot->name, c.name) << c.t;
    EXPECT_EQ(slot->size, c.size) << c.t;
    EXPECT_EQ(slot->bold, c.bold) << c.t;
  }
  // Fifteen points are a minimum, not a fixed size: 12 was raised to 15 above, while 18 stays.
  h.writer.fonts.size = 18;
  EXPECT_EQ(h.writer.FontSlot(5)->size, 18);
}

TEST(RtfHeaderTest, Trailer) {
  std::string padded;
  for (int i = 0; i < 30; ++i) padded += "\\par ";
  EXPECT_EQ(RtfWriter::BuildRtfTrailer(true), padded + "}");
  EXPECT_EQ(RtfWriter::BuildRtfTrailer(false), "}");
}

}  // namespace
}  // namespace versara
