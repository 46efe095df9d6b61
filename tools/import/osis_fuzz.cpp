// libFuzzer target over the Bible importer's input: the input (after a byte that asks for
// the Strong's numbers) is the source file, a mod2imp export or an OSIS document, imported
// into a builder source folder. Damaged markup may be refused with a message or give odd
// text, but never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "import/bible_import.h"
#include "testing/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace versara::import;
  if (size == 0) return 0;
  static const versara::testing::TempDir dir;
  const std::filesystem::path source =
      dir.Write("source.osis", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  BibleImportOptions options;
  options.source = source.string();
  options.out = (dir.path() / "out").string();
  options.name = "FUZZ";
  options.strongs = data[0] & 1;
  BibleImportResult result;
  std::string error;
  if (ImportBible(options, result, error) == 0) result.ReportLines();
  std::filesystem::remove_all(dir.path() / "out");
  return 0;
}
