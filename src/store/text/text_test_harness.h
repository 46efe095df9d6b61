// Test support of the text library: the engine records from the file layer up to the verse
// decoder, over a fixture module written into a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/refs/references.h"
#include "store/text/module_reader.h"
#include "store/text/verse_decoder.h"
#include "testing/fatal_message.h"
#include "testing/module_writer.h"
#include "testing/registry_layers.h"

namespace versara::testing {

class TextHarness : public RegistryLayers {
 public:
  TextHarness() {
    config.directory_list[0] = dir.Dos("module\\");
    config.last_directory = 0;
    // Name 0, 1, 2 select the parallel texts 1, 2 and 4 of the one directory.
    config.version_names = {{"FIX", 0, 1}, {"FIX2", 0, 2}, {"FIX4", 0, 4}};
  }

  void Write(const FixtureModule& module) { WriteModule(dir.path() / "module", module); }
  void WriteBytes(const std::map<std::string, std::vector<uint8_t>>& files) {
    WriteFiles(dir.path() / "module", files);
  }
  // Selects the fixture with the display options; the result of SetVOpt.
  int Select(int name = 0, int footnotes = 0, int variants = 0, int strongs = 0) {
    return versions.SetVOpt(name, footnotes, variants, strongs);
  }
  void Open(const FixtureModule& module, int name = 0, int footnotes = 0, int variants = 0,
            int strongs = 0) {
    Write(module);
    ASSERT_EQ(Select(name, footnotes, variants, strongs), 0);
  }
  // The tokens of verse v after GETEXT.
  std::vector<uint16_t> Tokens(int v) {
    decoder.GETEXT(v);
    return std::vector<uint16_t>(decoder.verse.tokens.begin(),
                                 decoder.verse.tokens.begin() + decoder.verse.count);
  }
  // The token texts of verse v joined by blanks.
  std::string Text(int v) {
    std::string out;
    for (uint16_t t : Tokens(v)) {
      if (!out.empty()) out += ' ';
      out += decoder.TokenText(t);
    }
    return out;
  }
  // The fatal message of a call, or "" when it returned.
  template <typename F>
  std::string FatalOf(F&& f) {
    return FatalMessageOf(f);
  }

  References refs{versions, range};
  ModuleReader reader{versions};
  VerseDecoder decoder{versions, refs, reader};
};

}  // namespace versara::testing
