// Test support shared by the builder stage tests: a builder run over temporary source,
// destination and working folders ("src", "dst", "work"), with the run's own version made
// current as during a run, and the run log without its time stamps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "builder/builder_run.h"
#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/store.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::testing {

class BuilderRunTest : public ::testing::Test {
 protected:
  BuilderRunTest() : store(host, ui, spool), run(store), scratch(host, ui) {
    for (const char* d : {"src", "dst", "work"})
      std::filesystem::create_directories(dir.path() / d);
    run.source_folder = dir.Dos("src") + "\\";
    run.destination_folder = dir.Dos("dst") + "\\";
    run.working_folder = dir.Dos("work") + "\\";
    run.time_text = [] { return std::string("12:00:00"); };
    ResetToIdentity(scratch.tables);
    ApplyDefaultCase(scratch.tables);
    store.versions.SetAside(scratch, run.record);
  }
  ~BuilderRunTest() override { store.versions.RestoreAside(); }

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

  TempDir dir;
  HostFiles host;
  ScriptedUi ui;
  PrintSpool spool;
  Store store;
  BuilderRun run;
  VersionState scratch;
};

}  // namespace versara::testing
