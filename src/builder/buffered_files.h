// Buffered sequential access to the builder's binary work and module files over the iolib
// layer: whole-file reads, a reader of fixed-size pieces and an appending writer, so that
// the stages pass through their files with few system calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/io/iolib.h"

namespace versara {

// The whole of a binary file; false when it cannot be opened or read to its end.
bool ReadWholeFile(IoLib& io, std::string_view path, std::vector<uint8_t>& out);

// Writes bytes to a file in pieces of at most 65535 (the block limit of iolib).
bool PutAll(IoLib& io, IoFile* file, const uint8_t* data, size_t count);

class BufferedReader {
 public:
  explicit BufferedReader(IoLib& io) : io_(io) {}
  ~BufferedReader() { Close(); }
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  bool Open(std::string_view path);
  // Up to count bytes into out; fewer only at the end of the file (or on a read error).
  size_t Read(void* out, size_t count);
  void Close();
  bool is_open() const { return file_ != nullptr; }

 private:
  bool Fill();
  IoLib& io_;
  IoFile* file_ = nullptr;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0;
  bool at_end_ = false;
};

class BufferedWriter {
 public:
  explicit BufferedWriter(IoLib& io) : io_(io) {}
  ~BufferedWriter() { Close(); }
  BufferedWriter(const BufferedWriter&) = delete;
  BufferedWriter& operator=(const BufferedWriter&) = delete;

  // Creates (or truncates) the file.
  bool Create(std::string_view path);
  // Each returns false once any write of the file has failed.
  bool Put(const void* data, size_t count);
  bool Put(std::string_view text) { return Put(text.data(), text.size()); }
  bool PutByte(uint8_t value) { return Put(&value, 1); }
  bool Put16(uint16_t value);
  bool Put24(uint32_t value);
  // Bytes put so far (buffered ones included).
  uint64_t written() const { return written_; }
  bool ok() const { return ok_; }
  // Writes what is buffered and closes; false when a write or the close failed.
  bool Close();
  bool is_open() const { return file_ != nullptr; }

 private:
  bool Flush();
  IoLib& io_;
  IoFile* file_ = nullptr;
  std::vector<uint8_t> buffer_;
  uint64_t written_ = 0;
  bool ok_ = true;
};

}  // namespace versara
