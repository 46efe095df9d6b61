// What the configuration tests share: a temporary home folder reached as a DOS path, the
// file layer over it, and the start-up objects. The process's current directory, which the
// home search changes, is restored after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/io/iolib.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {

class ConfigTest : public ::testing::Test {
 protected:
  ~ConfigTest() override {
    std::error_code ec;
    std::filesystem::current_path(saved_cwd_, ec);
  }

  // The home folder as the store holds it: lower case, trailing backslash.
  std::string Home() const { return text::Lower(dir.Dos()); }
  std::string Home(std::string_view relative) const { return text::Lower(dir.Dos(relative)); }

  // Writes Bible.Win into the home folder and reads it as the engine start does.
  int Parse(std::string_view bible_win) {
    dir.Write("Bible.Win", bible_win);
    startup.InitEngine();
    return startup.ParseConfigFile("u \"" + Home() + "\"");
  }

  // A line of the shape dir <path> <name1|-> <name2|-> <name3|-> for slot d.
  std::string DirectoryFacts(int d) const {
    std::string s = config.directory_list[d];
    for (int k = 0; k < 3; ++k)
      s += " " + (config.name_lists[k][d].empty() ? "-" : config.name_lists[k][d]);
    return s;
  }

  std::filesystem::path saved_cwd_ = std::filesystem::current_path();
  testing::TempDir dir;
  HostFiles host;
  testing::ScriptedUi ui;
  PrintSpool spool;
  IoLib io{host, ui, spool};
  Configuration config;
  BibleCtl bible_ctl{io};
  Startup startup{io, config, bible_ctl};
};

}  // namespace versara
