/*
 * Answers lookups and text questions about a parsed document, treating numbers missing from its
 * tables as absent, not as errors.
 */
#include "windows/rtfview/rtf_model.h"

namespace versara {

int RtfParagraph::length() const {
  int n = 0;
  for (const RtfRun& run : runs) n += int(run.text.size());
  return n;
}

std::optional<ColourRef> RtfDocument::Colour(int index) const {
  // Entry 0 counts as no colour, so \cf0 and numbers past the table give the same answer.
  if (index <= 0 || size_t(index) >= colours.size()) return std::nullopt;
  return colours[size_t(index)];
}

const RtfFont* RtfDocument::Font(int number) const {
  const auto it = fonts.find(number);
  return it == fonts.end() ? nullptr : &it->second;
}

// Breaks stand only between paragraphs: three paragraphs give two, with none at the end.
std::u16string RtfDocument::PlainText() const {
  std::u16string out;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) out += u'\n';
    for (const RtfRun& run : paragraphs[p].runs) out += run.text;
  }
  return out;
}

}  // namespace versara
