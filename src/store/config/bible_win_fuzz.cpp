// libFuzzer target over Bible.Win: the input is the home folder's Bible.Win, read by the line
// list (Load and its special lines, the version lines, the drive-letter repair) and by the
// keyword reader that builds the configuration. A damaged file may be refused with a
// problem text but never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/config/startup.h"
#include "store/core/text.h"
#include "store/io/iolib.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace versara;
  static const testing::TempDir dir;
  static const bool messages_written = (dir.Write("Messages.ENG", ""), true);
  (void)messages_written;
  dir.Write("Bible.Win", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string home = text::Lower(dir.Dos());

  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  IoLib io(host, ui, spool);
  Configuration config;
  BibleCtl bible_ctl(io);
  bible_ctl.allow_delete = false;

  bible_ctl.Load(home);
  for (int n = 0; !bible_ctl.DirectoryLine(n).empty(); ++n) continue;
  std::vector<std::string> lines = bible_ctl.lines;
  // The lines of a library at c:\tmp\lib\, moved to another drive.
  Startup::RepairDriveLetters(lines, "d:\\tmp\\lib\\");

  Startup startup(io, config, bible_ctl);
  startup.allow_delete = false;
  startup.InitEngine();
  config.hd_path = home;
  startup.OPTINIT();
  startup.InitEngine();
  startup.ParseConfigFile("u \"" + home + "\"");
  return 0;
}
