// Test support of the search library: the render harness's engine records plus the search
// engine over them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/render/render_test_harness.h"
#include "store/search/search_engine.h"

namespace versara::testing {

class SearchHarness : public RenderHarness {
 public:
  // The result list of a search, and its code in `code`.
  std::vector<int> Words(std::string_view query) { return Run(query, false); }
  std::vector<int> Phrase(std::string_view query) { return Run(query, true); }
  // The result list after the verification of every verse, as the search windows do it.
  std::vector<int> Verified(std::string_view query, bool phrase = true) {
    std::vector<int> verses = Run(query, phrase);
    if (!engine.NeedsVerification()) return verses;
    std::vector<int> kept;
    for (int v : verses)
      if (engine.VerifyVerse(v) == kVerseMatches) kept.push_back(v);
    return kept;
  }
  // The highlighted line of verse v (style 3: no label).
  std::string Hits(int v, int style = 3) {
    std::string out;
    last_render = engine.RenderHits(v, style, out);
    return out;
  }

  SearchEngine engine{versions, refs, reader, decoder, renderer, replacements};
  VerseList list;
  int code = -1;
  int last_render = -1;

 private:
  std::vector<int> Run(std::string_view query, bool phrase) {
    code = phrase ? engine.SearchPhrase(query, list) : engine.SearchWords(query, list);
    return std::vector<int>(list.begin(), list.end());
  }
};

}  // namespace versara::testing
