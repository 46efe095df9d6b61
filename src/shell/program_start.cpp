#include "shell/program_start.h"

#include "install/installer_first_start.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "store/messages/startup_messages.h"

namespace versara::shell {

void ProgramStart::Begin(const std::vector<std::string>& arguments) {
  Startup& startup = store_.startup;
  startup.ParseCommandLine(arguments);
  startup.ReadSystemDirectories();
  startup.FindHomeDirectory();
  startup.ScanForCd();
  startup.InitEngine();
  startup.allow_delete = true;
  startup.OPTINIT();
}

bool ProgramStart::InstallerRequested() {
  const std::string& source = store_.config.source_directory;
  return !source.empty() && store_.io.FileExists(source + "setup.exe");
}

bool ProgramStart::StartEngine() {
  problem_.clear();
  Configuration& config = store_.config;
  // After an installation: its temporary files, the user folders, the fonts.
  install::FirstStart first;
  first.font_folder = install::UserFontFolder();
  first.refresh_fonts = install::RefreshFontCache;
  install::FirstStartTasks(store_, first);
  if (LoadStartupMessages(store_.messages, store_.io, store_.ui, config) ==
      message_status::kCannotOpen) {
    return Fail("no message file " + MessageFileName(config.hd_path, config.language), 0);
  }
  // The catalogue is loaded: this only takes the range words from it.
  store_.LoadMessageFile();
  // A first run (or a Bible.Win deleted by Reconfigure) writes the configuration from the
  // modules that are installed.
  install::WriteConfiguration(store_, first);

  if (store_.StartEngine("u \"" + config.hd_path + "\"") != 0)
    return Fail("the configuration cannot be read: " + store_.startup.parse_problem, 0);
  settings_.modules.Fill(config, store_.versions);
  const int version = settings_.default_version();
  if (store_.versions.SetVOpt(version, settings_.default_footnotes, settings_.default_variants,
                              settings_.default_strongs) != 0) {
    return Fail("the first version cannot be opened", message_number::kFirstVersionFailed);
  }
  store_.refs.SetSearchRange(kDefaultSearchRange);
  settings_.default_range = store_.refs.search_range().text;
  return true;
}

bool ProgramStart::Fail(std::string problem, int message) {
  problem_ = std::move(problem);
  if (message != 0)
    ShowNumberedMessage(store_.messages, store_.ui, message, "");
  else
    store_.ui.ShowMessageBox(kInitialisationFailed, box::kOk | box::kIconWarning, "Versara");
  SetAsideBibleWin();
  return false;
}

void ProgramStart::SetAsideBibleWin() {
  const std::string bible_win = store_.config.hd_path + kBibleWin;
  if (!store_.io.FileExists(bible_win)) return;
  // Deleting it makes the next start rebuild the configuration; the user's own edits of
  // the file are kept beside it.
  if (!store_.io.RenameFile(bible_win, store_.config.hd_path + kSetAsideBibleWin, true))
    store_.io.DeleteFile(bible_win);
}

}  // namespace versara::shell
