// Test support of the render library: the text harness's engine records plus the
// replacement table, the paragraph map and the verse renderer over them.
#pragma once

#include <string>

#include "store/render/paragraph_map.h"
#include "store/render/replacements.h"
#include "store/render/verse_renderer.h"
#include "store/text/text_test_harness.h"

namespace versara::testing {

class RenderHarness : public TextHarness {
 public:
  // The line of verse v before any replacement row (none is active).
  std::string Line(int v, int style = 1) {
    std::string out;
    last_result = renderer.GetVerseText(v, style, out);
    return out;
  }

  Replacements replacements{ui};
  ParagraphMap paragraphs;
  VerseRenderer renderer{versions, refs, decoder, replacements, paragraphs};
  int last_result = -1;
};

}  // namespace versara::testing
