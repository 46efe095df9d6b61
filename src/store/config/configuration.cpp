#include "store/config/configuration.h"

#include "store/core/text.h"

namespace versara {

namespace {

struct DefaultSlot {
  int slot;
  const char* name;
};

// The relative names the resource slots start with; the parse prefixes them with
// BaseDirectory unless Bible.Win gave a full path.
constexpr DefaultSlot kDefaultSlots[] = {
    {0, "greek"},   {1, "2greek"},  {2, "hebrew"}, {3, "2hebrew"}, {4, "topics"}, {5, "2topics"},
    {6, "3topics"}, {7, "4topics"}, {8, "image"},  {9, "2image"},  {10, "notes"},
};

}  // namespace

void Configuration::ResetModel() {
  directory_list.fill(std::string());
  directory_list[0] = "c:\\bible\\scholar\\";
  last_directory = -1;
  for (auto& list : name_lists) list.fill(std::string());
  version_names.clear();
  base_directory = "c:\\bible\\";
  user_directory.clear();
  dp_directory.clear();

  resource_dirs.fill(ResourceSlot{});
  for (const DefaultSlot& d : kDefaultSlots) resource_dirs[d.slot].directory = d.name;
  using namespace resource_kind;
  // Lexicons and pictures always have their second directory (2greek, 2hebrew, 2image);
  // topics and note sets count theirs as Bible.Win names them.
  resource_kinds[kGreek] = {0, 1, 1};
  resource_kinds[kHebrew] = {2, 1, 1};
  resource_kinds[kTopics] = {4, 0, 3};
  resource_kinds[kImage] = {8, 1, 1};
  resource_kinds[kNotes] = {kNoteSetSlot, 0, 23};
  tsk_note_set = 0;
}

const std::string& Configuration::ResourceDirectory(int kind, int n) const {
  static const std::string kNone;
  if (kind < 0 || kind >= resource_kind::kCount) return kNone;
  const ResourceKind& k = resource_kinds[kind];
  if (n < 0 || n > k.extra) return kNone;
  int slot = k.base + n;
  if (slot >= kResourceSlots) return kNone;
  return resource_dirs[slot].directory;
}

int Configuration::FindVersionName(std::string_view name) const {
  std::string wanted = text::Upper(name);
  for (size_t i = 0; i < version_names.size(); ++i)
    if (version_names[i].name == wanted) return int(i);
  return -1;
}

}  // namespace versara
