// libFuzzer target over Fonts.Map: the input, after a first byte that picks the version's
// code page, is the Fonts.Map of a small version that is then opened, so that the file is
// read line by line into the character tables. A damaged map may only end in
// FatalErrorException.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "store/config/configuration.h"
#include "store/core/fatal_error.h"
#include "store/core/search_range.h"
#include "store/io/iolib.h"
#include "store/versions/registry_fixture.h"
#include "store/versions/version_registry.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace {

using namespace versara;

// The module's other files, written once.
const versara::testing::TempDir& ModuleDir() {
  static const versara::testing::TempDir dir;
  static const bool written = [] {
    dir.WriteBytes("v/text.dat", {0});
    dir.WriteBytes("v/textndx.dat", {1, 35, 0, 0, 0, 0, 0});
    dir.WriteBytes("v/tokens.dat", {});
    dir.WriteBytes("v/xref.dat", {});
    dir.WriteBytes("v/xrefndx.dat", {2, 35, 51, 10, 0, 20, 0});
    return true;
  }();
  (void)written;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const versara::testing::TempDir& dir = ModuleDir();
  VersionRecord record = versara::testing::SmallRecord();
  record.code_page = uint8_t(data[0] % 8);
  const auto raw = record.Serialize();
  dir.WriteBytes("v/version.dat", std::vector<uint8_t>(raw.begin(), raw.end()));
  dir.Write("v/Fonts.Map", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  versara::testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  IoLib io(host, ui, spool);
  Configuration config;
  config.directory_list[0] = dir.Dos("v") + "\\";
  config.last_directory = 0;
  config.version_names = {{"V", 0, 1}};
  SearchRange range;
  VersionRegistry versions(io, config, range);
  try {
    versions.UseVersion(0);
  } catch (const FatalErrorException&) {
  }
  versions.ShutdownEngine();
  return 0;
}
