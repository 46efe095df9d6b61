/*
 * Picks one of four 256-byte tables by kind and maps a text through it byte by byte, so its length
 * does not change.
 */
#include "store/messages/char_translation.h"

#include <utility>

#include "store/versions/char_tables.h"

namespace versara {

namespace messages {

const ByteTable& DosToWindowsTable() {
  return DosToWindows();
}
const ByteTable& WindowsToDosTable() {
  return WindowsToDos();
}

}  // namespace messages

void TranslateText(std::string& text, int kind, const VersionCodeTables& version) {
  const ByteTable* table = nullptr;
  switch (kind) {
    case translate_kind::kStoredToDisplay:
      table = version.stored_to_display;
      break;
    case translate_kind::kDisplayToStored:
      table = version.display_to_stored;
      break;
    case translate_kind::kDosToWindows:
      table = &messages::DosToWindowsTable();
      break;
    case translate_kind::kWindowsToDos:
      table = &messages::WindowsToDosTable();
      break;
    default:
      break;
  }
  // Still null for an unknown kind and for a version without that table.
  if (!table) return;
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (char& c : text) c = char((*table)[uint8_t(c)]);
}

}  // namespace versara
