// A program killed while it saves its desktop leaves the old desktop or the new one, whole,
// never a mixture or a cut file; what the killed saves left behind goes with the next save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "testing/temp_dir.h"
#include "windows/model/desktop_file.h"

namespace versara {
namespace {

namespace fs = std::filesystem;

// Two desktops that differ in title and in their number of windows, so that a file made of
// parts of both would show.
DesktopData Desktop(const std::string& title, int windows) {
  DesktopData d;
  d.DeskTop = title;
  for (int i = 0; i < windows; ++i) {
    DesktopWindow w;
    w.state.FormId = 7;
    w.state.verse_list.push_back(500);
    for (int v = 1; v <= 500; ++v) w.state.verse_list.push_back(int16_t(v + i));
    d.windows.push_back(w);
  }
  return d;
}

size_t Leftovers(const fs::path& folder) {
  size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".tmp") ++count;
  return count;
}

TEST(DesktopKillTest, AKilledSaveLeavesAWholeDesktop) {
  testing::TempDir dir;
  const fs::path path = dir.path() / "DeskTop.000";
  const DesktopNames names;
  DesktopData first = Desktop("Old", 1);
  ASSERT_TRUE(SaveDesktopFile(path, first, names).ok());

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(0, 20000);
  constexpr int kKills = 60;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves the two desktops by turns until it is killed.
      DesktopData a = Desktop("Old", 1), b = Desktop("New", 3);
      for (unsigned n = 0;; ++n) SaveDesktopFile(path, n % 2 ? a : b, names);
    }
    usleep(useconds_t(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const DesktopReadResult read = ReadDesktop(bytes.str(), names, DesktopData(), false);
    ASSERT_TRUE(read.ok()) << "round " << round << ": " << read.message;
    const size_t windows = read.data.DeskTop == "Old" ? 1 : 3;
    ASSERT_TRUE(read.data.DeskTop == "Old" || read.data.DeskTop == "New") << round;
    ASSERT_EQ(read.data.windows.size(), windows) << round;
  }
  // A killed writer may leave its temporary file; the next save takes the lock and with it
  // clears them all.
  dir.Write(".DeskTop.000.1f-0-2a.tmp", "cut");
  ASSERT_GT(Leftovers(dir.path()), 0u);
  DesktopData last = Desktop("Last", 0);
  ASSERT_TRUE(SaveDesktopFile(path, last, names).ok());
  EXPECT_EQ(Leftovers(dir.path()), 0u);
}

}  // namespace
}  // namespace versara
