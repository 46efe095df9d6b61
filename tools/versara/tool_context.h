// What every command of the tool shares: the platform stand-ins, the store, and the start-up
// the program runs, without ever deleting Bible.Win.
#pragma once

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
  explicit ToolContext(std::string home);

  // The start-up of the store as the program runs it (command line, home directory and CD,
  // InitEngine, OPTINIT, StartEngine with the user word). Where the program would delete
  // Bible.Win the tool says why on standard error instead. Returns 0 on success, else the
  // exit status to end with (the message has been printed).
  int Start();
  // Whether Start loads the message file (range words, link keywords, numbered messages);
  // commands that need none of them turn it off to start faster.
  bool load_messages = true;
  // Selects the version of that name (empty: the first) with the display options;
  // returns its name index, or -1 after printing an error.
  int SelectVersion(std::string_view name, int footnotes = 0, int variants = 0, int strongs = 0);

  HostFiles host;
  ConsoleUi ui;
  PrintSpool spool;
  Store store;
  std::string home;
};

// A command: its arguments after the command word. Returns the exit status.
using Command = int (*)(ToolContext& context, std::vector<std::string>& args);

// Options of the form --name VALUE or --flag, taken out of args; the rest stay in order.
bool TakeFlag(std::vector<std::string>& args, std::string_view flag);
bool TakeOption(std::vector<std::string>& args, std::string_view option, std::string& value);

}  // namespace versara::tool
