// The study program from its entry: the application object, one running copy per user, the
// home folder, the process start, the main window and the message loop.
#pragma once

#include <QApplication>

namespace versara::shell {

// A fatal error unwinds to the event loop, which carries on: its box has been shown and the
// main window asked to close.
class VersaraApplication : public QApplication {
 public:
  VersaraApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the program; the exit status.
int RunVersawin(int argc, char** argv);

}  // namespace versara::shell
