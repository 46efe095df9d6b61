/*
 * Reads the paragraph bitmap whole or not at all, and separately computes a verse's place when the
 * New Testament comes first.
 */
#include "store/render/paragraph_map.h"

#include <string>

namespace versara {

bool ParagraphMap::Load(IoLib& io, std::string_view directory) {
  bits.clear();
  std::string name(directory);
  name += "paragrap.map";
  if (!io.FileExists(name) || io.FileSizeOf(name) < static_cast<int64_t>(kParagraphMapBytes)) {
    return false;
  }
  IoFile* file = nullptr;
  if (!io.VBOpen(name, io_kind::kBinaryRead, file)) return false;
  std::vector<uint8_t> buffer(kParagraphMapBytes);
  size_t filled = 0;
  // A block may arrive in parts; a read that brings nothing ends the loop.
  while (filled < buffer.size()) {
    int count = static_cast<int>(buffer.size() - filled);
    if (!io.VBGetBlock(file, buffer.data() + filled, count) || count <= 0) break;
    filled += static_cast<size_t>(count);
  }
  io.VBClose(file);
  if (filled < buffer.size()) return false;
  bits = std::move(buffer);
  return true;
}

int CanonOrder(int v, int first_nt_verse, int number_of_verses) {
  if (v < 1) return 0;
  // With 23146 and 31102, verse 23146 becomes 1 and verse 1 becomes 1 + 7957 = 7958.
  if (v >= first_nt_verse) return v - (first_nt_verse - 1);
  return v + (number_of_verses - first_nt_verse + 1);
}

}  // namespace versara
