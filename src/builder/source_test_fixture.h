// Test support for the first builder stages: a builder run over a temporary source,
// destination and working folder, with the run's own version made current as during a
// run, and helpers for Version.Inp, book files, the run log and the sort work files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "builder/builder_run.h"
#include "builder/source_rules.h"
#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/store.h"
#include "testing/canon.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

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

class SourceStageTest : public ::testing::Test {
 protected:
  SourceStageTest() : store(host, ui, spool), run(store), scratch(host, ui) {
    std::filesystem::create_directories(dir.path() / "src");
    std::filesystem::create_directories(dir.path() / "dst");
    std::filesystem::create_directories(dir.path() / "work");
    run.source_folder = dir.Dos("src") + "\\";
    run.destination_folder = dir.Dos("dst") + "\\";
    run.working_folder = dir.Dos("work") + "\\";
    run.time_text = [] { return std::string("12:00:00"); };
    ResetToIdentity(scratch.tables);
    ApplyDefaultCase(scratch.tables);
    store.versions.SetAside(scratch, run.record);
  }
  ~SourceStageTest() override { store.versions.RestoreAside(); }

  void WriteInput(std::string_view text) { dir.Write("src/Version.Inp", text); }
  void WriteBook(std::string_view abbrev, std::string_view text) {
    dir.Write("src/" + std::string(abbrev), text);
  }
  // The log lines without their time stamps.
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    for (const std::string& line : run.log) out.push_back(line.substr(9));
    return out;
  }
  bool Logged(std::string_view text) const {
    std::vector<std::string> log = Log();
    return std::find(log.begin(), log.end(), text) != log.end();
  }
  // Log lines that begin with prefix.
  std::vector<std::string> LoggedWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : Log())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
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

  TempDir dir;
  HostFiles host;
  ScriptedUi ui;
  PrintSpool spool;
  Store store;
  BuilderRun run;
  VersionState scratch;
};

}  // namespace versara::testing
