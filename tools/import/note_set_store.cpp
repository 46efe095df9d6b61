/*
 * Sets up the store's note-set objects over one folder and turns a fatal error of the map rebuild
 * into a message.
 */
#include "import/note_set_store.h"

#include "store/core/fatal_error.h"

namespace versara::import {

NoteSetStore::NoteSetStore(const std::filesystem::path& folder)
    : host_(DriveMap::FromEnvironment()),
      io_(host_, ui_, spool_),
      ctl_(io_),
      sets_(io_, config_, ctl_, messages_) {
  config_.hd_path = host_.ToDos(folder);
  // An empty path gets no backslash, because usable() tells a folder without a drive by its
  // emptiness.
  if (!config_.hd_path.empty() && config_.hd_path.back() != '\\') config_.hd_path += '\\';
}

bool NoteSetStore::RebuildMap(const std::string& name, int radix, std::string& error) {
  if (!usable()) {
    error = "no drive of the drive map holds the folder";
    return false;
  }
  try {
    sets_.RebuildNoteMap(
        name, radix, [](std::string_view) {}, config_.hd_path);
  } catch (const FatalErrorException&) {
    error = "the map of " + name + " cannot be written";
    return false;
  }
  return true;
}

}  // namespace versara::import
