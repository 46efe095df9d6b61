// A medium, an installer's home and a target folder for the installer tests: the medium is
// made here with the archive writer (setup.exe, Install.msg, the sets Install and LangENG
// and one module set in archives/), and the wizard's dialogs are answered by a script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "install/archive_writer.h"
#include "install/installer_wizard.h"
#include "platform/print_spool.h"
#include "store/store.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::install {

// Install.Msg for one language: the entry, then its 19 lines.
inline std::string InstallMsgFixture(const std::string& extra_entries = "") {
  std::string text = "ENG KJV English \"MS Sans Serif\" \"Courier\"\r\n";
  // The position of a line is its meaning, and lines such as " 12" carry their own position,
  // counted from one. There must be as many strings as kInstallMessageCount: with fewer, the rest
  // would be null pointers and the loop below would build strings from them.
  const char* lines[kInstallMessageCount] = {" Versara will be installed into the folder below.",
                                             " Install to:",
                                             " Choose Exit Setup to quit.",
                                             " Continue",
                                             " Exit Setup",
                                             " Installation cancelled.",
                                             " Installation finished.",
                                             " Old Windows.",
                                             " Not enough room on drive*?:.",
                                             " You need",
                                             " more bytes.",
                                             " 12",
                                             " Install from:",
                                             " 14",
                                             " 15",
                                             " 16",
                                             " Print",
                                             " 18",
                                             " The folder cannot be created."};
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text + extra_entries;
}

// Stands in for the dialogs: a test sets the answers before the run and afterwards reads what the
// wizard showed. CopyBegun and MissingVolume are not overridden, so they behave as in the base
// class.
class ScriptedInstallerUi : public InstallerUi {
 public:
  std::optional<LanguageEntry> ChooseLanguage(const LanguageTable& table, int selected) override {
    for (const LanguageEntry& entry : table.offered)
      if (entry.code == language) return entry;
    // A code that is not offered falls back to the entry the wizard had preselected.
    return table.offered[size_t(selected)];
  }
  std::optional<std::string> AskDirectory(const InstallMessages& messages,
                                          const std::string& folder) override {
    default_folder = folder;
    return answer;
  }
  void CopyProgress(int gauge, std::string_view, std::string_view) override {
    gauges.push_back(gauge);
  }
  // The count goes up before the comparison, so cancel_at = 1 cancels at the first poll, and -1 is
  // never reached. Just one poll answers true; the wizard has to remember it.
  bool CopyCancelled() override { return ++polls == cancel_at; }
  bool CopyEnded() override {
    ended = true;
    return !cancel_when_ended;
  }
  void ShowReadMe(const InstallMessages&, const std::vector<std::string>& lines) override {
    read_me = lines;
  }

  std::string language = "ENG";
  // Without a value the folder dialog counts as left by Exit Setup.
  std::optional<std::string> answer;
  std::string default_folder;
  int cancel_at = -1;  // the poll of the Cancel button that finds it pressed
  int polls = 0;
  bool cancel_when_ended = false;  // Cancel pressed while the gauge's timer runs
  std::vector<int> gauges;
  bool ended = false;
  std::vector<std::string> read_me;
};

class InstallerTest : public ::testing::Test {
 public:
  // Sets up a complete, successful installation; a test changes only what its case needs. The
  // catalogue is loaded before MakeMedium, because the archive writer is given store.messages.
  InstallerTest() {
    std::ifstream in(std::string(VERSARA_SOURCE_DIR) + "/data/MESSAGES.ENG", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    store.messages.LoadMessagesFromBytes(bytes);
    store.config.hd_path = home.Dos();
    store.config.source_directory = medium.Dos();
    store.config.language = "ENG";
    program = home.Write("SETUP1.EXE", "the program");
    // A folder below the temporary one, so that a run also has to create its target.
    ui_script.answer = target.Dos("versara");
    MakeMedium();
    // Boxes shown during the set-up must not be taken for the installer's own.
    ui.boxes.clear();
  }

  // Archives files (name -> bytes) as the set `base` in `folder` of the medium.
  void WriteSet(const std::string& folder, const std::string& base,
                const std::map<std::string, std::string>& files) {
    // The source files live only until the function returns, so the set has to be finished before
    // that.
    testing::TempDir source;
    ArchiveWriter writer(store.io, store.messages);
    std::filesystem::create_directories(medium.path() / folder);
    // An empty folder name means the top of the medium, and then no slash is added.
    writer.Start(medium.Dos(folder.empty() ? "" : folder + "/"), base, true);
    // The map hands the files over sorted by name, so a set has the same order in each run.
    for (const auto& [name, bytes] : files) {
      source.Write(name, bytes);
      writer.AddFile(source.Dos(name), 0, StoredKind::kNamedFiles, 0, false, name);
    }
    writer.Finish();
  }

  void MakeMedium() {
    // RunInstaller looks for setup.exe first and returns false without it.
    medium.Write("setup.exe", "bootstrapper");
    medium.Write("SETUP.EXE", "bootstrapper");
    medium.Write("Install.Msg", InstallMsgFixture());
    WriteSet("", "install",
             {{"messages.eng", "catalogue"}, {"readme.eng", "Read me\r\nfirst\r\n"}});
    WriteSet("", "langeng", {{"help.eng", "help"}});
    // Lies in archives, so the wizard installs it through RestoreModuleSets and not by a fixed
    // name.
    WriteSet("archives", "ver", {{"version.dat", std::string(64, 'v')}, {"text.dat", "text"}});
  }

  InstallerHost Host() {
    InstallerHost host;
    host.program = program;
    // Keeps the menu entry out of the real user's menu. The subfolder is not made here, so the
    // installer's own creation of it is covered too.
    host.applications = apps.path() / "applications";
    // With a negative free_space the hook stays empty and the Installer asks the host for the real
    // figure.
    if (free_space >= 0) host.free_space = [this](std::string_view) { return free_space; };
    return host;
  }
  // The result is that of RunInstaller, which is true for a cancelled run as well, so a test has
  // to look at failure to tell success. The installer ends with this call, hence the copies.
  bool Run() {
    Installer installer(store, ui_script, Host());
    const bool mode = installer.RunInstaller();
    failure = installer.failure();
    language = installer.language();
    return mode;
  }

  // Every file and folder under the target and the applications folder, with file bytes.
  std::map<std::string, std::string> Machine() const {
    std::map<std::string, std::string> all;
    for (const auto* root : {&target, &apps}) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(root->path())) {
        std::string bytes = "<dir>";
        if (e.is_regular_file()) {
          std::ifstream in(e.path(), std::ios::binary);
          bytes.assign((std::istreambuf_iterator<char>(in)), {});
        }
        all[e.path().string()] = bytes;
      }
    }
    return all;
  }
  std::filesystem::path Hd() const { return target.path() / "versara"; }
  std::string LastBox() const { return ui.boxes.empty() ? "" : ui.boxes.back().text; }

  testing::TempDir home, medium, target, apps;
  testing::ScriptedUi ui;
  ScriptedInstallerUi ui_script;
  HostFiles host;
  PrintSpool spool;
  // The store is built from host, ui and spool, so they must be declared above it: members are
  // constructed in that order and destroyed in reverse.
  Store store{host, ui, spool};
  std::filesystem::path program;
  int64_t free_space = -1;
  std::string failure, language;
};

}  // namespace versara::install
