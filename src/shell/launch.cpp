/*
 * Turns the command line into LaunchOptions and settles the folder the program works in.
 * ParseLaunchOptions only sorts the arguments and touches no files; an empty home is left for the
 * caller to replace with DefaultLibraryFolder. EnterHomeFolder then checks the folder and makes it
 * current. Failures come back as false with a message in the last parameter.
 */
#include "shell/launch.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

#include "platform/host_files.h"

namespace versara::shell {

// Options read before an error stay in `options`, so its contents count only when the result is
// true.
bool ParseLaunchOptions(const QStringList& args, LaunchOptions& options, QString& error) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Takes the next argument and moves i past it, so the loop does not see it again. The argument
    // is taken whatever it looks like: "--home --help" sets home to "--help".
    auto value = [&](QString& out) {
      if (i + 1 >= args.size()) {
        error = QStringLiteral("the option %1 needs a value").arg(a);
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == QLatin1String("--home")) {
      if (!value(options.home)) return false;
    } else if (a == QLatin1String("--screenshot")) {
      if (!value(options.screenshot)) return false;
    } else if (a == QLatin1String("--passage")) {
      if (!value(options.passage)) return false;
    } else if (a == QLatin1String("--screenshot-delay")) {
      QString ms;
      if (!value(ms)) return false;
      bool ok = false;
      options.screenshot_delay_ms = ms.toInt(&ok);
      // toInt clears ok for text such as "12x"; negative numbers parse but are refused here.
      if (!ok || options.screenshot_delay_ms < 0) {
        error = QStringLiteral("--screenshot-delay takes milliseconds, not '%1'").arg(ms);
        return false;
      }
    } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      // Parsing goes on after --help, so a later unknown option still gives an error.
      options.usage = true;
    } else if (a.startsWith(QLatin1String("--"))) {
      error = QStringLiteral("unknown option %1").arg(a);
      return false;
    } else {
      // What does not begin with "--" lands here in its given order, even "-x"; position alone
      // tells SOURCE from DESKTOP.
      options.arguments.push_back(a.toStdString());
    }
  }
  return true;
}

QString LaunchUsage() {
  return QStringLiteral(
             "usage: versawin [--home DIR] [--passage REF] [--screenshot FILE [--screenshot-delay "
             "MS]]\n"
             "                [SOURCE [DESKTOP]]\n"
             "  --home DIR     the library folder holding Bible.Win (default %1)\n"
             "  --passage REF  open a passage window at REF once the program has started\n"
             "  --screenshot FILE  save a picture of the main window after the delay and end\n")
      .arg(DefaultLibraryFolder());
}

QString DefaultLibraryFolder() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // An empty variable is treated like an unset one. With XDG_DATA_HOME=/data the result is
  // /data/versara.
  if (data.isEmpty())
    data =
        QString::fromStdString(HostFiles::HomeFolder().string()) + QStringLiteral("/.local/share");
  return data + QStringLiteral("/versara");
}

bool EnterHomeFolder(HostFiles& host, const QString& folder, std::string& problem) {
  const QFileInfo info(folder);
  if (!info.isDir()) {
    problem = "the home folder '" + folder.toStdString() + "' does not exist";
    return false;
  }
  const std::string dos = host.ToDos(std::filesystem::path(info.absoluteFilePath().toStdString()));
  if (dos.empty()) {
    problem = "no drive letter reaches the home folder '" + folder.toStdString() + "'";
    return false;
  }
  if (!host.SetCurrentDirectory(dos)) {
    problem = "cannot make '" + folder.toStdString() + "' the current folder";
    return false;
  }
  return true;
}

}  // namespace versara::shell
