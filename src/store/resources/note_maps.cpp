#include "store/resources/note_maps.h"

#include <filesystem>
#include <optional>

#include "platform/file_lock.h"
#include "store/core/text.h"

namespace versara {

namespace {

bool InMap(int n) {
  return n >= 1 && n <= kNoteMapBits;
}

size_t ByteOf(int n) {
  return size_t(n - 1) / 8;
}

uint8_t MaskOf(int n) {
  return uint8_t(0x80 >> ((n - 1) % 8));
}

}  // namespace

NoteMaps::Map& NoteMaps::Find(std::string_view map_path) {
  const std::string key = text::Lower(map_path);
  for (auto it = maps_.begin(); it != maps_.end(); ++it) {
    if (it->path != key) continue;
    maps_.splice(maps_.begin(), maps_, it);
    return maps_.front();
  }
  if (maps_.size() >= kCachedNoteMaps) maps_.pop_back();
  Map map{key, std::vector<uint8_t>(kNoteMapBytes, 0)};
  // A missing or short map reads as zero bits from where it ends.
  IoFile* file = nullptr;
  if (io_.VBOpen(map_path, io_kind::kBinaryRead, file)) {
    size_t filled = 0;
    while (filled < kNoteMapBytes) {
      int count = int(kNoteMapBytes - filled);
      if (!io_.VBGetBlock(file, map.bits.data() + filled, count) || count <= 0) break;
      filled += size_t(count);
    }
    io_.VBClose(file);
  }
  maps_.push_front(std::move(map));
  return maps_.front();
}

bool NoteMaps::Bit(std::string_view map_path, int n) {
  if (!InMap(n) || map_path.empty()) return false;
  return (Find(map_path).bits[ByteOf(n)] & MaskOf(n)) != 0;
}

bool NoteMaps::SetBit(std::string_view map_path, int n, bool value) {
  if (map_path.empty()) return false;
  if (!InMap(n)) return true;
  // The map must already exist: a set is known by its map, and an update never creates one.
  const std::optional<std::filesystem::path> host = io_.host().ToHost(map_path);
  if (!host || !io_.FileExists(map_path)) return false;
  Map& map = Find(map_path);
  const size_t at = ByteOf(n);
  // The byte is read again under the map's lock: another process may have changed the
  // other bits it holds since this one cached the map.
  FileLock lock(*host);
  IoFile* file = nullptr;
  if (!lock.held() || !io_.VBOpen(map_path, io_kind::kBinaryUpdate, file)) return false;
  uint8_t byte = 0;
  int count = 1;
  bool ok = io_.VBSeek(file, int64_t(at));
  if (ok && !io_.VBGetBlock(file, &byte, count)) byte = 0;  // a short map reads as zeros
  byte = value ? uint8_t(byte | MaskOf(n)) : uint8_t(byte & ~MaskOf(n));
  ok = ok && io_.VBSeek(file, int64_t(at)) && io_.VBPutBlock(file, &byte, 1);
  ok = io_.VBClose(file) == 0 && ok;
  if (ok) map.bits[at] = byte;
  return ok;
}

std::vector<std::string> NoteMaps::CachedPaths() const {
  std::vector<std::string> paths;
  for (const Map& m : maps_) paths.push_back(m.path);
  return paths;
}

}  // namespace versara
