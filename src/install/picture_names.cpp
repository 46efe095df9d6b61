/*
 * Recognises picture files by name and by content. PictureFileNumber parses a stored name into its
 * number, while RestoredPictureExtension reads a whole file and test-expands it to decide whether
 * it gets ".vsr". The expanded bytes are thrown away; only whether the stream is undamaged and
 * reaches its end code counts.
 */
#include "install/picture_names.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "builder/codec/chunk_codec.h"
#include "store/core/bytes.h"

namespace versara::install {

namespace {

constexpr size_t kDigits = 5;

bool Digits(std::string_view s) {
  if (s.size() != kDigits) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether the bytes are chunks (a 16-bit length and that many bytes, to the end) whose
// stream expands without damage up to its end code.
bool IsCompressedImage(const std::vector<uint8_t>& bytes) {
  // One state serves all chunks, since the stream runs on from one chunk into the next.
  auto state = std::make_unique<builder::ExpanderState>();
  std::vector<uint8_t> output(32760);
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 2) return false;
    const uint16_t length = bytes::Get16(&bytes[at]);
    at += 2;
    if (length > bytes.size() - at) return false;
    const bool last = at + length == bytes.size();
    const uint8_t* input = &bytes[at];
    uint16_t left = length;
    do {
      // ExpandChunk takes both counts by reference: they go in as the bytes available and the
      // room, and come back as the amounts used, so a chunk that fills the buffer needs another
      // pass.
      uint16_t in = left;
      uint16_t out = uint16_t(output.size());
      builder::ExpandChunk(input, in, output.data(), out, *state, last);
      if (state->damaged()) return false;
      input += in;
      left = uint16_t(left - in);
      // Without progress on either side the loop would never end.
      if (in == 0 && out == 0) break;
    } while (left > 0);
    at += length;
  }
  return state->ended() && !state->damaged();
}

}  // namespace

// "i00200.vsr" gives 200. The extension must be wholly lower or wholly upper case, so "i00200.Vsr"
// gives -1.
int PictureFileNumber(std::string_view name) {
  if (name.size() < 1 + kDigits || (name[0] != 'i' && name[0] != 'I')) return -1;
  const std::string_view digits = name.substr(1, kDigits);
  const std::string_view rest = name.substr(1 + kDigits);
  if (!Digits(digits)) return -1;
  if (!rest.empty() && rest != ".vsr" && rest != ".VSR" && rest != ".bmp" && rest != ".BMP")
    return -1;
  return std::stoi(std::string(digits));
}

std::string RestoredPictureExtension(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // An unreadable file also arrives here as empty and gets no extension.
  if (bytes.empty() || (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')) return "";
  return IsCompressedImage(bytes) ? ".vsr" : "";
}

}  // namespace versara::install
