// The note maps of the note sets: one bit per note number, kept in memory for the most
// recently used sets, edited one byte at a time in their files (doc/formats/note-map.md).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/verse_limits.h"
#include "store/io/iolib.h"

namespace versara {

inline constexpr size_t kNoteMapBytes = size_t(kCanonMapBytes);
inline constexpr int kNoteMapBits = int(kNoteMapBytes) * 8;  // note numbers 1..31104
inline constexpr size_t kCachedNoteMaps = 26;

class NoteMaps {
 public:
  explicit NoteMaps(IoLib& io) : io_(io) {}

  // Bit of note number n (from 1) in the map file at map_path; false outside the map and
  // for a map that cannot be read.
  bool Bit(std::string_view map_path, int n);
  // Sets or clears the bit in the cached map and writes its one byte at its place in the
  // file, so that the rest of the file stays as it is. False when the file cannot be
  // updated; the cached map then keeps the bit it had. A number outside the map has no bit
  // to change (true).
  bool SetBit(std::string_view map_path, int n, bool value);

  // Drops the cached maps, so that maps rewritten as a whole (a rebuild) are read again.
  void Clear() { maps_.clear(); }
  // Paths of the cached maps, most recently used first.
  std::vector<std::string> CachedPaths() const;

 private:
  struct Map {
    std::string path;
    std::vector<uint8_t> bits;  // kNoteMapBytes
  };
  Map& Find(std::string_view map_path);

  IoLib& io_;
  std::list<Map> maps_;  // most recently used first
};

}  // namespace versara
