// Test support: the one QApplication of a test program, created on first use on the
// offscreen platform unless the environment names another, and kept to the end of the
// program.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace versara::testing {

inline QApplication& GuiTestApp() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "versara-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit, Qt's own globals may already be gone.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace versara::testing
