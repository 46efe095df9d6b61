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

  // The arguments of the process: the joined command line, "$" maintenance mode, the source
  // folder (a host path beginning with "/" is turned into its DOS form) and the desktop title.
  void ParseCommandLine(const std::vector<std::string>& arguments);
  // The Windows and system directories (lower case, trailing backslash; empty when unknown).
  void ReadSystemDirectories();
  // HdPath from the current directory (in maintenance mode from bibledel.ini in the Windows
  // directory), made the current directory; repairs Bible.Win when the home moved to
  // another drive letter. A home path longer than 64 characters is fatal.
  void FindHomeDirectory();
  // CdPath from the first drive that holds the CD marker file; repairs Bible.Win's CD line
  // when the CD carries "_cdsize.bat" and its recorded folder no longer holds the marker.
  void ScanForCd();
  void InitEngine();
  // Returns false when Bible.Win had to be discarded (deleted, or only reported when
  // allow_delete is off) or when there is no message file; optinit_problem then says why.
  bool OPTINIT();
  std::string optinit_problem;

  // The reading side of Bible.Win: the command's words, then the file's. 0 or 100; on 100
  // parse_problem says why.
  int ParseConfigFile(std::string_view command);
  std::string parse_problem;

  // Words of a line as Bible.Win and Fonts.Map split them, 1-based: separated by spaces, CR
  // and LF; a word beginning with a double quote runs to the next one (quotes dropped; to
  // the end of the line without one). Empty past the last word. The case is kept, and ";"
  // is a word like any other (only the Bible.Win reader takes it as a comment).
  static std::string NthWord(std::string_view line, int n);
  // The next word of line from pos on, as NthWord splits them; with semicolon_comment a word
  // beginning with ";" ends the line. False when the line has no more words.
  static bool NextWord(std::string_view line, size_t& pos, std::string& word,
                       bool semicolon_comment);
  // Every character of line that occurs in `from` replaced by `to`.
  static std::string TranslateChars(std::string_view line, std::string_view from, char to);
  // Entries per file of the note set whose map is base + ".map": 50 for a map without a
  // radix code, 12, 25 or 50 for the codes 18, 37 and 80, the code itself otherwise; 0 when
  // the map cannot be opened.
  static int ReadNoteSetRadix(IoLib& io, std::string_view base);
  // In every line holding path from its colon on, a different drive letter before the match
  // becomes path's own letter. Returns whether a line changed.
  static bool RepairDriveLetters(std::vector<std::string>& lines, std::string_view path);

 private:
  void FinishModel();

  IoLib& io_;
  Configuration& config_;
  BibleCtl& bible_ctl_;
};

}  // namespace versara
