// From the process entry to a complete configuration model: command line, home directory
// and CD, the engine's defaults, OPTINIT, and the Bible.Win reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/io/iolib.h"

namespace versara {

class Startup {
 public:
  Startup(IoLib& io, Configuration& config, BibleCtl& bible_ctl);

  // Whether OPTINIT may delete an outdated Bible.Win. The command-line tool turns it off and
  // reports instead (see optinit_problem).
  bool allow_delete = true;

  void ParseCommandLine(const std::vector<std::string>& arguments);
  void FindHomeDirectory();
  void ScanForCd();
  void InitEngine();
  // Returns false when Bible.Win had to be discarded (deleted, or only reported when
  // allow_delete is off); optinit_problem then says why.
  bool OPTINIT();
  std::string optinit_problem;

  // The reading side of Bible.Win: the command's words, then the file's. 0 or 100.
  int ParseConfigFile(std::string_view command);

  // Words of a line as Bible.Win and Fonts.Map split them (quotes, ";" comments), 1-based.
  static std::string NthWord(std::string_view line, int n);

 private:
  IoLib& io_;
  Configuration& config_;
  BibleCtl& bible_ctl_;
};

}  // namespace versara
