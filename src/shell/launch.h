// The command line of versawin and the home folder it runs in:
//
//   versawin [--home DIR] [--screenshot FILE [--screenshot-delay MS]] [--passage REF]
//            [SOURCE [DESKTOP]]
//
// --home names the home folder (where Bible.Win lives); without it the default library
// folder ${XDG_DATA_HOME:-$HOME/.local/share}/versara is used. SOURCE and DESKTOP are the
// program's own arguments: the source folder ("$" for the maintenance mode) and the title
// of a desktop to open. --passage opens a passage window at start as View Passage would;
// --screenshot saves a picture of the main window after the delay (1500 ms) and ends the
// program.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace versara {
class HostFiles;
}

namespace versara::shell {

struct LaunchOptions {
  QString home;                        // empty: the default library folder
  std::vector<std::string> arguments;  // SOURCE, DESKTOP, ...
  QString screenshot;
  int screenshot_delay_ms = 1500;
  QString passage;
  bool usage = false;  // --help
};

// The options of argv (without the program name). False with `error` set when an option
// lacks its value or is unknown.
bool ParseLaunchOptions(const QStringList& args, LaunchOptions& options, QString& error);
QString LaunchUsage();

// ${XDG_DATA_HOME:-$HOME/.local/share}/versara
QString DefaultLibraryFolder();

// Makes the host folder the current directory of the store's drives. False with `problem`
// set when the folder does not exist or no drive letter reaches it.
bool EnterHomeFolder(HostFiles& host, const QString& folder, std::string& problem);

}  // namespace versara::shell
