/*
 * Finds a directory among the configured note sets or appends it in the next slot, so asking twice
 * for one directory yields the same number.
 */
#include "store/config/note_set_directory.h"

#include <string>

#include "store/config/startup.h"
#include "store/core/text.h"

namespace versara {

int AddNoteSetDirectory(Configuration& config, IoLib& io, std::string_view directory) {
  const std::string path = text::Cut(text::Lower(directory), kMaxPath);
  ResourceKind& notes = config.resource_kinds[resource_kind::kNotes];
  for (int n = 0; n <= notes.extra; ++n)
    if (config.ResourceDirectory(resource_kind::kNotes, n) == path) return n;
  if (notes.extra >= notes.max) return -1;
  // With base 10 and extra 0, the new set becomes number 1 in slot 11.
  const int n = ++notes.extra;
  ResourceSlot& slot = config.resource_dirs[size_t(notes.base + n)];
  slot = ResourceSlot{};
  slot.directory = path;
  const int radix = Startup::ReadNoteSetRadix(io, path);
  if (radix > 0) slot.files_per_subdirectory = radix;
  return n;
}

}  // namespace versara
