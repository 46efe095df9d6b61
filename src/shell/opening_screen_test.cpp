// The opening screen: what it says, and that the first window or a dialog closes it.
#include "shell/opening_screen.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "windows/rtfview/gui_test_app.h"

namespace versara::testing {
namespace {

TEST(OpeningScreen, NamesTheProgramVersionAndLibrary) {
  GuiTestApp();
  shell::OpeningScreen screen("/tmp/lib");
  EXPECT_EQ(screen.lines(),
            (QStringList{"Versara Bible Study", "Version 7.03", "Opening the library /tmp/lib"}));
  screen.ShowNow();
  EXPECT_TRUE(screen.isVisible());
  QWidget window;
  window.show();
  screen.CloseFor(window);
  EXPECT_FALSE(screen.isVisible());
}

TEST(OpeningScreen, ADialogOfTheStartUpClosesIt) {
  GuiTestApp();
  shell::OpeningScreen screen("/tmp/lib");
  screen.ShowNow();
  QDialog box;
  box.show();
  EXPECT_FALSE(screen.isVisible());
}

}  // namespace
}  // namespace versara::testing
