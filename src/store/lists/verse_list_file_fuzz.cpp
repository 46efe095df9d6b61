// libFuzzer target over verse-list files: the input is read as a verse-list file of the
// canon version, and the verses read are written as lines and read back, which must give
// them again. Damaged lines are no reference lines; nothing may crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/lists/verse_list_file.h"
#include "store/refs/refs_test_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace versara;
  static versara::testing::RefsFixture shared(versara::testing::CanonForReferences());
  versara::testing::RefsFixture* fixture = &shared;  // opened once
  References& refs = fixture->refs;
  fixture->dir.Write("verse.lst", std::string_view(reinterpret_cast<const char*>(data), size));
  refs.current_ref = CurrentRef{};
  fixture->ui.statuses.clear();  // the shared stand-in UI keeps what it was shown
  fixture->ui.boxes.clear();
  VerseList list;
  ReadVerseListFile(fixture->io, refs, fixture->dir.Dos("verse.lst"), list);

  // What the export writes of these verses reads back as the same verses, except that a
  // verse repeated right after itself ("1:4,4") is read once.
  VerseList again;
  for (const std::string& line : FormatVerseListLines(refs, list, "search"))
    ReadVerseListLine(refs, line, again);
  list.erase(std::unique(list.begin(), list.end()), list.end());
  if (again != list) std::abort();
  return 0;
}
