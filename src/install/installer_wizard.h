// The installation wizard without its windows: the language, the target folder, the files
// an older installation leaves, the disk space, the copy of Install.Msg and of the program,
// the archive sets, the menu entry, the read-me, and the clean-up that lets the first start
// of the installed program finish the set-up. The dialogs are behind InstallerUi; message
// boxes go through the store's UiServices.
//
// A cancel or a failure at any step leaves the machine as it was (InstallJournal): what the
// run created is removed and what it would have deleted comes back. An existing
// installation in the target folder is replaced only when the user agrees, and a note set
// already in the target folder is never restored over.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/installer_journal.h"
#include "store/messages/install_messages.h"
#include "store/store.h"

namespace versara::install {

inline constexpr int64_t kRequiredSpace = 6144000;
inline constexpr char kSetupDel[] = "SETUP.DEL";

// Installation messages by their number (1..19) in the chosen language's block.
namespace install_message {
inline constexpr int kExplanation = 1;
inline constexpr int kInstallTo = 2;
inline constexpr int kHowToQuit = 3;
inline constexpr int kContinue = 4;
inline constexpr int kExitSetup = 5;
inline constexpr int kCancelled = 6;
inline constexpr int kFinished = 7;
inline constexpr int kOldWindows = 8;
inline constexpr int kSpace1 = 9;
inline constexpr int kSpace2 = 10;
inline constexpr int kSpace3 = 11;
inline constexpr int kInstallFrom = 13;
inline constexpr int kPrint = 17;
inline constexpr int kCannotCreate = 19;
}  // namespace install_message

using InstallMessages = std::array<std::string, kInstallMessageCount>;

// The wizard's dialogs.
class InstallerUi {
 public:
  virtual ~InstallerUi() = default;
  // The language dialog (shown only when more than one language is offered). The chosen
  // entry, or nullopt when Install.Msg offers none.
  virtual std::optional<LanguageEntry> ChooseLanguage(const LanguageTable& table, int selected) = 0;
  // TSetupDirectory: the folder typed, or nullopt for Exit Setup.
  virtual std::optional<std::string> AskDirectory(const InstallMessages& messages,
                                                  const std::string& default_folder) = 0;
  // TSetUpFileCopy: the copy begins, the gauge and the two path labels change.
  virtual void CopyBegun(const InstallMessages& messages) {}
  virtual void CopyProgress(int gauge, std::string_view from, std::string_view to) {}
  // The Cancel button was pressed since the copy began (also asked between files).
  virtual bool CopyCancelled() { return false; }
  // The copy has ended: the button turns into OK and the dialog closes. False when Cancel
  // was pressed before the button turned into OK.
  virtual bool CopyEnded() { return true; }
  // TSetupReadMe with the read-me's lines.
  virtual void ShowReadMe(const InstallMessages& messages, const std::vector<std::string>& lines) {}
  // An archive volume cannot be found: the folder or file to read it from, empty to give up.
  virtual std::string MissingVolume(std::string_view expected) { return ""; }
};

struct InstallerHost {
  // The running program (copied to the target as Versawin.exe).
  std::filesystem::path program;
  // Free bytes at a DOS folder; by default the host's figure (-1 unknown passes).
  std::function<int64_t(std::string_view folder)> free_space;
  // Where the menu entry goes; by default ApplicationsFolder().
  std::filesystem::path applications;
};

class Installer {
 public:
  Installer(Store& store, InstallerUi& ui, InstallerHost host);

  // RunInstaller: false when the source folder holds no "setup.exe"; otherwise the whole
  // wizard runs and true is returned (the program then ends).
  bool RunInstaller();
  // The wizard itself; whether the installation finished.
  bool RunWizard();

  // The folder offered first: ~/.local/share/versara in DOS form.
  std::string DefaultFolder() const;

  // Afterwards: the chosen folder and language, and why the run stopped.
  const std::string& hd() const { return hd_; }
  const std::string& language() const { return language_; }
  const std::string& failure() const { return failure_; }
  const InstallMessages& messages() const { return messages_; }

 private:
  bool Language();
  bool Directory();
  bool ConfirmReplace();
  void SetAsideOldFiles();
  bool EnoughSpace();
  bool Copy();
  bool CopyProgram();
  bool RestoreSets();
  void LoadInstalledMessages();
  bool RestoreModuleSets();
  // The menu entry and its icon; false when they could not be written.
  bool WriteMenuEntry();
  void ReadMe();
  bool Fail(std::string why);
  bool Cancelled();
  std::string Message(int n) const { return messages_[size_t(n - 1)]; }

  Store& store_;
  InstallerUi& ui_;
  InstallerHost host_;
  InstallJournal journal_;
  InstallMessages messages_{};
  std::string language_ = "ENG";
  std::string hd_;
  std::string failure_;
  bool flag_ = true;
};

}  // namespace versara::install
