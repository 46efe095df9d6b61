// Drives every reading path of the text library over the selected version: all verses under
// every display option, the text of every token met, every dictionary entry with its verse
// list, some Strong's lists and a lookup of each word. Used by the damaged-module tests and
// the fuzz target; a damaged module may stop it with FatalErrorException.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/text/module_reader.h"
#include "store/text/verse_decoder.h"
#include "store/versions/version_registry.h"

namespace versara {

struct ExerciseCounts {
  int verses = 0;
  int tokens = 0;
  int lists = 0;
  int bad_lists = 0;
};

// name_count: how many version names to select in turn (each with all display options);
// at most max_verses verses and max_tokens dictionary entries are read.
inline ExerciseCounts ExerciseTextPaths(VersionRegistry& versions, ModuleReader& reader,
                                        VerseDecoder& decoder, int name_count,
                                        int max_verses = 40000, int max_tokens = 70000) {
  ExerciseCounts counts;
  std::vector<int16_t> list;
  for (int name = 0; name < name_count; ++name) {
    for (int options = 0; options < 8; ++options) {
      if (versions.SetVOpt(name, options & 1, (options >> 1) & 1, (options >> 2) & 1) != 0)
        return counts;
      const int verses = versions.record().number_of_verses;
      for (int v = 1; v <= verses && v <= max_verses; ++v) {
        decoder.GETEXT(v);
        ++counts.verses;
        for (int i = 0; i < decoder.verse.count; ++i) {
          decoder.TokenText(decoder.verse.tokens[size_t(i)]);
          ++counts.tokens;
        }
      }
    }
  }
  const int tokens = versions.state().number_of_tokens;
  for (int n = 1; n <= tokens && n <= max_tokens; ++n) {
    TokenRecord r = reader.ReadToken(n);
    if (reader.TokenVerses(n, list) != 0) ++counts.bad_lists;
    ++counts.lists;
    reader.FindToken(r.capital ? std::string(1, char(r.capital)) + r.text.substr(1) : r.text);
  }
  for (int s : {0, 1, 7, 430, 1234, 3056, 8849, 8850, 8853, 9000}) {
    if (reader.StrongsVerses(s, list) != 0) ++counts.bad_lists;
    ++counts.lists;
  }
  reader.FindToken("");
  reader.FindToken("  .");
  reader.LowerBoundToken("zzzzzzzz");
  return counts;
}

}  // namespace versara
