// Rebuilding a note map from the entry files of its set.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "store/core/text.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_box.h"
#include "store/resources/entry_file_update.h"
#include "store/resources/note_maps.h"

namespace versara {

namespace {

constexpr size_t kEntryKeyLength = 5;

// The entry number of a header line: its first five characters without blanks, 0 when they
// are no number.
int HeaderNumber(std::string_view line) {
  std::string key = std::string(line.substr(0, kEntryKeyLength));
  const size_t first = key.find_first_not_of(' ');
  const size_t last = key.find_last_not_of(' ');
  if (first == std::string::npos) return 0;
  key = key.substr(first, last - first + 1);
  for (char c : key)
    if (c < '0' || c > '9') return 0;
  return std::stoi(key);
}

bool BitIsSet(const std::string& bitmap, int n) {
  return (uint8_t(bitmap[size_t(n - 1) / 8]) & (0x80 >> ((n - 1) % 8))) != 0;
}

void SetBit(std::string& bitmap, int n) {
  bitmap[size_t(n - 1) / 8] = char(uint8_t(bitmap[size_t(n - 1) / 8]) | (0x80 >> ((n - 1) % 8)));
}

// Note numbers beyond the map have no bit: such entries are passed over.
bool HasBit(int n) {
  return n >= 1 && n <= kNoteMapBits;
}

}  // namespace

void NoteSets::ScanEntryFile(const std::string& path, std::string& bitmap) {
  IoFile* file = nullptr;
  io_.IoFatal(note_set_fatal::kReadEntryFile, io_.VBOpen(path, io_kind::kTextRead, file));
  int n = 0;
  bool has_text = false;
  std::string line;
  while (io_.VBGetLine(file, line)) {
    if (line.empty()) continue;
    if (line[0] >= '0' && line[0] <= '9') {
      if (has_text && HasBit(n)) {
        if (BitIsSet(bitmap, n)) {
          // The entry just ended repeats a number; the header that follows it says where.
          ShowNumberedMessage(messages_, io_.ui(), message_number::kRepeatedEntry,
                              path + " - " + line.substr(0, kEntryKeyLength));
        }
        SetBit(bitmap, n);
      }
      n = HeaderNumber(line);
      has_text = false;
      continue;
    }
    if (n >= 1 && line != " ") has_text = true;
  }
  if (has_text && HasBit(n)) SetBit(bitmap, n);
  io_.VBClose(file);
}

void NoteSets::RebuildNoteMap(std::string_view name, int radix, const NoteSetStatus& status,
                              std::string_view base) {
  const int code = RadixCode(radix);
  std::string bitmap(kNoteMapBytes, '\0');
  const std::string prefix = NoteSetPrefix(name);
  const std::string map = std::string(base) + std::string(name) + ".map";
  std::vector<std::string> folders;
  for (std::string_view suffix : kNoteFolderSuffixes)
    folders.push_back(std::string(base) + prefix + std::string(suffix) + "\\");
  // Entry files an interrupted import left aside or half finished are mended before they
  // are read (which may set bits of the map: so before its lock is taken).
  NoteMaps maps(io_);
  EntryFileUpdate update(io_, maps);
  for (const std::string& folder : folders) update.RecoverFolder(folder);

  // From the first entry file read to the map written, no import may set a bit in it: that
  // bit would be lost.
  const std::optional<std::filesystem::path> host = io_.host().ToHost(map);
  const std::optional<FileLock> lock =
      host ? std::optional<FileLock>(std::in_place, *host) : std::nullopt;
  for (const std::string& folder : folders) {
    const std::string pattern = folder + "v?????";
    // The listing is read whole first: it is shared by the whole process.
    std::vector<std::string> files;
    for (std::string file = io_.ListFiles(pattern, 0, true); !file.empty();
         file = io_.ListFiles(pattern, 0, false))
      files.push_back(std::move(file));
    for (const std::string& file : files) {
      if (status) status(file);
      ScanEntryFile(folder + file, bitmap);
    }
  }

  bitmap.push_back(char(code & 0xFF));
  bitmap.push_back(char((code >> 8) & 0xFF));
  WriteMap(map, bitmap, note_set_fatal::kWriteMap);
  if (on_map_written) on_map_written();
  if (status) status(" ");
}

}  // namespace versara
