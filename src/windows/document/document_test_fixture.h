// Test support of the document library: the render harness's engine records with a writer
// and one window's paragraph buffer over them, and a control that records what it is given.
#pragma once

#include <string>

#include "store/render/render_test_harness.h"
#include "windows/document/paragraph_buffer.h"
#include "windows/document/rtf_writer.h"

namespace versara::testing {

// A version of the small three-book canon with the given code page and verse 1's text.
inline FixtureModule ScriptModule(uint8_t code_page, std::string_view verse = "word") {
  FixtureModule base = SmallModule();
  base.code_page = code_page;
  return WordModule(base).Verse(1, verse).Build();
}

class DocumentHarness : public RenderHarness {
 public:
  RtfWriter writer{versions, replacements};
  ParagraphBuffer buffer{writer, ui};
};

class RecordingBox : public RichTextTarget {
 public:
  void SetRtf(std::string_view document, ColourRef colour) override {
    rtf.assign(document);
    background = colour;
  }
  void SetRawText(std::string_view document, ColourRef colour) override {
    raw.assign(document);
    background = colour;
  }
  void HideFormScrollBars() override { ++scroll_bars_hidden; }

  std::string rtf, raw;
  ColourRef background = 0xFFFFFFFF;
  int scroll_bars_hidden = 0;
};

}  // namespace versara::testing
