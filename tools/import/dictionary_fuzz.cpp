// libFuzzer target over the resource importers' input: the input (after a byte that picks
// the Greek or Hebrew lexicon, the topical index or a commentary) is the mod2imp export the
// importer reads, converted into entry files. Damaged markup may be refused with a message
// or give odd text, but never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "import/commentary_import.h"
#include "import/dos_text.h"
#include "import/lexicon_import.h"
#include "import/lexicon_report.h"
#include "import/topic_import.h"
#include "testing/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace versara::import;
  if (size == 0) return 0;
  static const versara::testing::TempDir dir;
  const std::string source =
      dir.Write("source.imp", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1))
          .string();
  const std::string out = (dir.path() / "out").string();
  ImportReport report;
  DosText dos;
  std::string error;
  switch (data[0] % 4) {
    case 0:
      ImportLexicon({source, out, Script::kGreek}, report, dos, error);
      break;
    case 1:
      ImportLexicon({source, out, Script::kHebrew}, report, dos, error);
      break;
    case 2:
      ImportTopics({source, out}, report, dos, error);
      break;
    default:
      ImportCommentary({source, out, "fuzz"}, report, dos, error);
      break;
  }
  std::filesystem::remove_all(out);
  return 0;
}
