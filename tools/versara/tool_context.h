// What every command of the tool shares: the platform stand-ins, the store, and the start-up
// the program runs, without ever deleting Bible.Win.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"
#include "store/store.h"

namespace versara::tool {

class ToolContext {
 public:
  // home: the host folder used as the home folder (HdPath); empty for the current folder.
  // The home becomes the store's current DOS directory; the process stays in the folder it
  // was started in, so that host paths on the command line (and the companion programs)
  // mean what they meant to the user.
  explicit ToolContext(std::string home);

  // The start-up of the store as the program runs it (command line, home directory and CD,
  // InitEngine, OPTINIT, StartEngine with the user word). Where the program would delete
  // Bible.Win the tool says why on standard error instead. Returns 0 on success, else the
  // exit status to end with (the message has been printed).
  int Start();
  // Whether Start loads the message file (range words, link keywords, numbered messages);
  // commands that need none of them on success turn it off to start faster. The file is
  // then loaded when a message is asked for after all (a failure's numbered message).
  bool load_messages = true;
  // Selects the version of that name (empty: the first) with the display options;
  // returns its name index, or -1 after printing an error.
  int SelectVersion(std::string_view name, int footnotes = 0, int variants = 0, int strongs = 0);

  // A file or folder named on the command line, as a host path: relative to the folder the
  // tool was started in, never to the home folder.
  std::filesystem::path HostArgument(std::string_view argument) const;
  // The same in DOS form for the store: the folders lower case as the store holds paths, the
  // last name as given (a file to be made gets that spelling). Empty when no drive letter
  // holds it.
  std::string DosArgument(std::string_view argument) const;
  // Whether the store may write or read the file `dos` (a DOS path) without a symbolic link
  // taking it elsewhere: a file in the home folder or below must resolve inside the home
  // folder, any other file inside its own folder. Commands check the files they write in
  // the library with it before they open them.
  bool StaysInLibrary(std::string_view dos) const;

  HostFiles host;
  ConsoleUi ui;
  PrintSpool spool;
  Store store;
  std::string home;
  // The command word ("show"), for messages; set by the caller.
  std::string command;
  // The folder the tool was started in (the process's working folder).
  std::filesystem::path start_folder;

 private:
  std::string home_dos_;  // the home folder in DOS form
};

// The exit status of a failed command.
inline constexpr int kExitFailure = 1;

// Prints "versara COMMAND: what" on standard error; returns kExitFailure. Every failure of a
// command says in this way what failed, and prints nothing on standard output.
int Failure(std::string_view command, std::string_view what);

// A command: its arguments after the command word. Returns the exit status.
using Command = int (*)(ToolContext& context, std::vector<std::string>& args);

// The failure of a reference list (args) that gave `verses` of which the selected version
// shows none: a blank list, one that names no verse, or verses the version lacks. Returns
// kExitFailure.
int NoVerseShown(std::string_view command, const std::vector<std::string>& args,
                 const VerseList& verses);

// The arguments joined with single spaces, as one text typed into an entry field.
std::string JoinArguments(const std::vector<std::string>& args);

// Options of the form --name VALUE or --flag, taken out of args; the rest stay in order.
bool TakeFlag(std::vector<std::string>& args, std::string_view flag);
bool TakeOption(std::vector<std::string>& args, std::string_view option, std::string& value);

}  // namespace versara::tool
