// Test support for the first builder stages: the builder run of BuilderRunTest, and helpers
// for Version.Inp, book files, the run's status and the sort work files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "builder/builder_run_fixture.h"
#include "builder/source_rules.h"
#include "testing/canon.h"

namespace versara::testing {

// Version.Inp book lines of the common canon, with 20 verse counts to a line.
inline std::string CanonBookLines() {
  std::string out;
  for (const CanonBook& b : Canon()) {
    std::string name = b.name;
    std::replace(name.begin(), name.end(), ' ', '%');
    int verses = 0;
    for (int v : b.verses_per_chapter) verses += v;
    out += name + " Xx " + std::to_string(b.verses_per_chapter.size()) + " " +
           std::to_string(verses) + "\n";
    for (size_t c = 0; c < b.verses_per_chapter.size(); ++c)
      out += std::to_string(b.verses_per_chapter[c]) + (c % 20 == 19 ? "\n" : " ");
    if (out.back() != '\n') out += "\n";
  }
  return out;
}

class SourceStageTest : public BuilderRunTest {
 protected:
  void WriteInput(std::string_view text) { dir.Write("src/Version.Inp", text); }
  void WriteBook(std::string_view abbrev, std::string_view text) {
    dir.Write("src/" + std::string(abbrev), text);
  }
  std::string Status() const { return run.status.size() > 9 ? run.status.substr(9) : ""; }

  std::vector<uint8_t> ReadBytes(std::string_view relative) const {
    std::ifstream in(dir.path() / std::string(relative), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // The records of working folder file SortWork.n.
  std::vector<std::string> SortRecords(int n) const {
    std::string bytes = dir.Read("work/SortWork." + std::to_string(n));
    std::vector<std::string> out;
    const size_t size = size_t(sort_work::RecordSize(n));
    for (size_t i = 0; i + size <= bytes.size(); i += size) out.push_back(bytes.substr(i, size));
    return out;
  }
  // Every record of the eleven files, in file order.
  std::vector<std::string> AllSortRecords() const {
    std::vector<std::string> out;
    for (int n = 1; n <= sort_work::kFiles; ++n) {
      std::vector<std::string> r = SortRecords(n);
      out.insert(out.end(), r.begin(), r.end());
    }
    return out;
  }
};

}  // namespace versara::testing
