// The character tables of TranslateText: the version's own code tables (stored text to
// screen and back) and the fixed DOS (code page 437) to Windows (code page 1252) pair used
// for texts written in the DOS character set, such as message files and Install.Msg.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace versara {

namespace translate_kind {
inline constexpr int kStoredToDisplay = 0;  // the selected version's file -> display table
inline constexpr int kDisplayToStored = 1;  // its display -> file table
inline constexpr int kDosToWindows = 2;
inline constexpr int kWindowsToDos = 3;
}  // namespace translate_kind

using ByteTable = std::array<uint8_t, 256>;

// The version tables TranslateText uses for kinds 0 and 1 (owned by the version registry).
struct VersionCodeTables {
  const ByteTable* stored_to_display = nullptr;
  const ByteTable* display_to_stored = nullptr;
};

namespace messages {
// Every code maps to itself except 44 DOS letters and signs, which take their Windows codes.
const ByteTable& DosToWindowsTable();
// The exact inverse of DosToWindowsTable.
const ByteTable& WindowsToDosTable();
}  // namespace messages

// Translates text in place through the table of `kind`. Kinds 0 and 1 without the version's
// table, and unknown kinds, leave the text as it is.
void TranslateText(std::string& text, int kind, const VersionCodeTables& version = {});

}  // namespace versara
