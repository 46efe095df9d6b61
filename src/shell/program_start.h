// The start of the study program without its windows: the process start (command line,
// home directory and CD, the engine's defaults, OPTINIT) and the main window's first show
// (the message file, StartEngine, the first version, the default search range). Failures are
// reported through the UI seam; where the configuration cannot be used, Bible.Win is set
// aside so that the next start rebuilds it.
#pragma once

#include <string>
#include <vector>

#include "store/store.h"
#include "windows/study/window_models.h"

namespace versara::shell {

inline constexpr char kInitialisationFailed[] = "Initialisation failed; Restart Program";
inline constexpr char kDefaultSearchRange[] = "ge - re";
inline constexpr char kBibleWin[] = "Bible.Win";
// Where a Bible.Win that start-up could not use is kept (one copy, the latest).
inline constexpr char kSetAsideBibleWin[] = "Bible.Old";

class ProgramStart {
 public:
  ProgramStart(Store& store, ModelSettings& settings) : store_(store), settings_(settings) {}

  // Process start up to OPTINIT, with the home folder already the current directory:
  // the command line, the Windows and system directories, FindHomeDirectory, ScanForCd,
  // InitEngine and OPTINIT (which may delete an outdated Bible.Win).
  void Begin(const std::vector<std::string>& arguments);
  // The source folder holds "setup.exe": the program would run as the installer.
  bool InstallerRequested();

  // The show handler's start of the engine: the message file (with its fall-backs), then
  // StartEngine with the home folder as the user directory, the module lists, the first
  // version and the default range "ge - re". False when the program cannot go on: the user
  // has been told ("Initialisation failed; Restart Program", or message 968 when the first
  // version cannot be opened) and Bible.Win has been set aside. A fatal error inside the
  // store propagates (FatalErrorException) after its own box.
  bool StartEngine();

  // What went wrong, for logs and tests (empty after success).
  const std::string& problem() const { return problem_; }

 private:
  bool Fail(std::string problem, int message);
  void SetAsideBibleWin();

  Store& store_;
  ModelSettings& settings_;
  std::string problem_;
};

}  // namespace versara::shell
