// A store on a temporary home folder for the archive tests: the message file of the source
// tree, module files written by the tests, and a configuration that names them as the start
// of the program would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/print_spool.h"
#include "store/store.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::install {

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() {
    std::ifstream in(std::string(VERSARA_SOURCE_DIR) + "/data/MESSAGES.ENG", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    store.messages.LoadMessagesFromBytes(bytes);
    home.Write("Bible.Win", "; VsrVersion=703\r\n; LANGUAGE ENG\r\n");
    std::filesystem::create_directories(home.path() / "out");
    Configure();
  }

  // The configuration of a home folder with one version "ver", the note set "notes" and the
  // default lexicon, topic and picture folders.
  void Configure() {
    Configuration& c = store.config;
    c.hd_path = Hd();
    c.cd_path.clear();
    auto& dirs = c.resource_dirs;
    const char* names[] = {"greek",   "2greek",  "hebrew", "2hebrew", "topics", "2topics",
                           "3topics", "4topics", "image",  "2image",  "notes"};
    for (size_t i = 0; i < std::size(names); ++i) dirs[i] = {Hd() + names[i], 50, 3000};
    dirs[8] = {Hd() + "image", 1, 200};
    dirs[9] = {Hd() + "2image", 1, 200};
    dirs[7] = {Hd() + "4topics", 4, 1000};
    dirs[6].files_per_subdirectory = 12;
    c.resource_kinds[resource_kind::kNotes].extra = 0;
    c.last_directory = 0;
    c.directory_list[0] = Hd() + "ver\\";
  }

  std::string Hd() const { return store.host.ToDos(home.path()); }
  std::string Out() const { return Hd() + "out\\"; }

  // Bytes that compress a little: words from a small vocabulary.
  static std::string TextBytes(size_t size, unsigned seed) {
    static const char* const kWords[] = {"and ",    "the ", "LORD ",      "said ", "unto ",
                                         "Moses, ", "in ",  "beginning ", "\r\n",  "God "};
    std::mt19937 random(seed);
    std::string s;
    while (s.size() < size) s += kWords[random() % std::size(kWords)];
    s.resize(size);
    return s;
  }
  static std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(size, '\0');
    for (char& c : s) c = char(random());
    return s;
  }

  // Writes a file of the home folder with a fixed date.
  void WriteFile(const std::string& relative, const std::string& bytes, int64_t date = 1000000000) {
    home.Write(relative, bytes);
    store.host.SetFileTime(home.Dos(relative), date);
  }

  // Every regular file under the home folder except the archives, Bible.Win and the
  // markers, by lower-case relative path: its bytes and date.
  std::map<std::string, std::pair<std::string, int64_t>> Snapshot(const std::string& under) const {
    std::map<std::string, std::pair<std::string, int64_t>> files;
    const std::filesystem::path root = home.path() / under;
    if (!std::filesystem::exists(root)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      std::string rel = std::filesystem::relative(e.path(), home.path()).string();
      for (char& c : rel) c = char(std::tolower(static_cast<unsigned char>(c)));
      std::ifstream in(e.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      files[rel] = {bytes, *store.host.FileTime(store.host.ToDos(e.path()))};
    }
    return files;
  }

  testing::TempDir home;
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  Store store{host, ui, spool};
};

}  // namespace versara::install
