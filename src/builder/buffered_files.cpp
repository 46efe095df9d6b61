/*
 * Moves bytes between memory and iolib files in bounded blocks. BufferedReader refills its buffer
 * when it runs dry, and BufferedWriter collects bytes until a threshold and hands them to PutAll.
 * Both remember trouble: the reader stops for good after an empty or failed read, and the writer
 * refuses further data after a failed write until Create starts a new file.
 */
#include "builder/buffered_files.h"

#include <algorithm>
#include <cstring>

namespace versara {

namespace {

constexpr size_t kPiece = 65535;
constexpr size_t kBufferSize = 32768;

}  // namespace

bool ReadWholeFile(IoLib& io, std::string_view path, std::vector<uint8_t>& out) {
  out.clear();
  int64_t size = io.FileSizeOf(path);
  IoFile* file = nullptr;
  if (size < 0 || !io.VBOpen(path, io_kind::kBinaryRead, file)) return false;
  out.resize(size_t(size));
  size_t got = 0;
  bool ok = true;
  while (got < out.size()) {
    // A file of 150000 bytes is read as 65535, 65535 and 18930.
    int count = int(std::min(kPiece, out.size() - got));
    // count carries the request in and the length read out. A zero length must end the loop, or a
    // file that shrank after it was measured would keep it running forever.
    if (!io.VBGetBlock(file, out.data() + got, count) || count <= 0) {
      ok = false;
      break;
    }
    got += size_t(count);
  }
  io.VBClose(file);
  return ok;
}

bool PutAll(IoLib& io, IoFile* file, const uint8_t* data, size_t count) {
  for (size_t done = 0; done < count;) {
    size_t n = std::min(kPiece, count - done);
    if (!io.VBPutBlock(file, data + done, uint32_t(n))) return false;
    done += n;
  }
  return true;
}

bool BufferedReader::Open(std::string_view path) {
  Close();
  at_end_ = false;
  buffer_.clear();
  pos_ = 0;
  return io_.VBOpen(path, io_kind::kBinaryRead, file_);
}

bool BufferedReader::Fill() {
  if (at_end_ || !file_) return false;
  // Drops the bytes already read, so the buffer does not grow with the file.
  buffer_.erase(buffer_.begin(), buffer_.begin() + long(pos_));
  pos_ = 0;
  size_t had = buffer_.size();
  buffer_.resize(had + kBufferSize);
  int count = int(kBufferSize);
  if (!io_.VBGetBlock(file_, buffer_.data() + had, count) || count <= 0) count = 0;
  buffer_.resize(had + size_t(count));
  // A read error ends up here too, so Read's caller sees it as the end of the file.
  if (count == 0) at_end_ = true;
  return count > 0;
}

size_t BufferedReader::Read(void* out, size_t count) {
  auto* dest = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < count) {
    if (pos_ == buffer_.size() && !Fill()) break;
    size_t n = std::min(count - done, buffer_.size() - pos_);
    std::memcpy(dest + done, buffer_.data() + pos_, n);
    pos_ += n;
    done += n;
  }
  return done;
}

void BufferedReader::Close() {
  if (file_) io_.VBClose(file_);
  file_ = nullptr;
}

bool BufferedWriter::Create(std::string_view path) {
  Close();
  ok_ = true;
  written_ = 0;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
  return io_.VBOpen(path, io_kind::kBinaryCreate, file_);
}

bool BufferedWriter::Flush() {
  if (ok_ && !buffer_.empty()) ok_ = file_ && PutAll(io_, file_, buffer_.data(), buffer_.size());
  // Also emptied after a failure: those bytes are given up, not tried again.
  buffer_.clear();
  return ok_;
}

bool BufferedWriter::Put(const void* data, size_t count) {
  if (!ok_ || !file_) return ok_ = false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + count);
  written_ += count;
  // The buffer may pass the threshold by the size of one large Put; PutAll splits it again.
  if (buffer_.size() >= kBufferSize) return Flush();
  return true;
}

bool BufferedWriter::Put16(uint16_t value) {
  uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
  return Put(b, 2);
}

bool BufferedWriter::Put24(uint32_t value) {
  // Lowest byte first: 0x123456 is stored as 56 34 12. Bits above the 24th are dropped.
  uint8_t b[3] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16)};
  return Put(b, 3);
}

bool BufferedWriter::Close() {
  if (!file_) return ok_;
  // A failed flush is kept in ok_, so the file is still closed. The destructor discards this
  // result, so a caller who needs it must call Close itself.
  Flush();
  if (io_.VBClose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

}  // namespace versara
