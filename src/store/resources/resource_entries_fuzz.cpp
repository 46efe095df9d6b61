// libFuzzer target over the resource files: the first byte picks a file of a small resource
// tree (a lexicon, topic or note entry file, or the note map), which the rest of the input
// replaces; the next byte picks the entry. The entry is then read stored, converted and
// reflowed, and the note map read through the note lookups. Damaged files may give wrong
// text but never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/fatal_error.h"
#include "store/core/verse_limits.h"
#include "store/resources/resources_test_fixture.h"

namespace {

using namespace versara;
using namespace versara::resource_kind;

// The resource tree of the resource tests, with the note rows of the replacement table.
class Resources : public versara::testing::ResourceTest {
 public:
  Resources() {
    replacements.SetReplacementGroup(markup_group::kNote);
    replacements.AddReplacement("||", "", "\\par ");
    replacements.AddReplacement("\\~", "\\f3 ", "\\f0 ");
    replacements.AddReplacement("\\\\", "\\cf2 ", "\\cf1 ");
    replacements.SetReplacementGroup(markup_group::kItalic);
    replacements.AddReplacement("[", "\\i1 ", "\\i1 ");
    replacements.AddReplacement("]", "\\i0 ", "\\i0 ");
  }
  void Run(const uint8_t* data, size_t size);
  void TestBody() override {}

 private:
  void ReadEntry(int kind, int sub, int number);
  void ReadNotes(int set);
};

void Resources::ReadEntry(int kind, int sub, int number) {
  std::string line;
  if (!store.OpenEntry(kind, sub, number)) return;
  for (int n = 1; n < 400 && store.ReadEntryLine(n, true, line); ++n) continue;
  store.ReadEntryLine(1, false, line);  // an earlier line reopens the entry
  for (int n = 2; n < 400 && store.ReadEntryLine(n, false, line); ++n) continue;
  store.CloseEntry();
  if (!store.OpenEntry(kind, sub, number)) return;
  for (int n = 1; n < 400 && store.ReadNoteLine(n, line); ++n) continue;
  std::vector<std::string> lines;
  store.EntryLines(kind, sub, number, lines);
  store.NextResource(kind, sub, number, 1, 60);
  store.NextResource(kind, sub, number, -1, 60);
}

void Resources::ReadNotes(int set) {
  for (int v = 1; v <= kCanonVerses; v += 97) store.HasNote(set, v);
  store.NextResource(kNotes, set, 1, 1, 300);
  store.NextResource(kNotes, set, kCanonVerses, -1, 300);
  RangeList list;
  list.number = 1;
  list.sub_index = uint8_t(set);
  store.CrossReferences(list);
}

void Resources::Run(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const std::string_view content(reinterpret_cast<const char*>(data + 2), size - 2);
  const int pick = data[1];
  config.maintenance_mode = data[0] & 0x80;
  ui.boxes.clear();
  store.ForgetNoteMaps();
  switch (data[0] % 5) {
    case 0:  // Greek entries 3050..3099
      dir.Write("bible/greek03/g03050", content);
      ReadEntry(kGreek, 0, 3050 + pick % 50);
      break;
    case 1:  // Hebrew entries 0..49
      dir.Write("bible/hebrew00/h00000", content);
      ReadEntry(kHebrew, 0, pick % 50);
      break;
    case 2:  // topics 0..49
      dir.Write("bible/topics00/t00000", content);
      ReadEntry(kTopics, 0, pick % 50);
      break;
    case 3:  // the introduction and the notes on the first verses of the New Testament
      dir.Write("notes00/v00000", content);
      ReadEntry(kNotes, 0, pick % 2 ? 0 : versara::testing::kMatthew1v1 + pick / 2 % 25);
      ReadNotes(0);
      break;
    default:  // the note map
      dir.Write("notes.map", content);
      ReadNotes(0);
      dir.Write("notes00/v00000", "00000\r\n intro\r\n00001-Mt1.1\r\n #Ge 1:1-3\r\n");
      ReadEntry(kNotes, 0, versara::testing::kMatthew1v1);
      WriteMap("notes.map", {1});
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Resources shared;  // opened once
  Resources* resources = &shared;
  try {
    resources->Run(data, size);
  } catch (const FatalErrorException&) {
  }
  return 0;
}
