// Sorting a work file of fixed-size records in one memory block: Shell sort with the gaps
// n div 2, n div 4, ..., 1, records compared as unsigned bytes over their full size, then a
// sequence check of the result.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "builder/buffered_files.h"
#include "builder/builder_run.h"

namespace versara {

namespace {

// The sort proper; records are `size` bytes each, n of them, at `data`.
class RecordBlock {
 public:
  RecordBlock(uint8_t* data, size_t size) : data_(data), size_(size) {}
  const uint8_t* at(size_t i) const { return data_ + i * size_; }
  bool Greater(size_t a, size_t b) const { return std::memcmp(at(a), at(b), size_) > 0; }
  void Swap(size_t a, size_t b) {
    std::swap_ranges(data_ + a * size_, data_ + (a + 1) * size_, data_ + b * size_);
  }

 private:
  uint8_t* data_;
  size_t size_;
};

}  // namespace

bool BuilderRun::SortWorkFile(std::string_view path, int record_size) {
  IoLib& io = store.io;
  if (!io.FileExists(path)) return true;
  LogLine("Sort Starting - Record Size " + std::to_string(record_size));
  const int64_t bytes = std::max<int64_t>(io.FileSizeOf(path), 0);
  const size_t size = record_size > 0 ? size_t(record_size) : 0;
  const size_t n = size > 0 ? size_t(bytes) / size : 0;
  const std::string name(path);

  // Two records are put in order too: the merge that follows needs every file sorted.
  if (n >= 2) {
    std::unique_ptr<uint8_t[]> memory = IoLib::GetMemOrNull(size_t(bytes));
    if (!memory) {
      LogLine("Sort Memory Allocation Failed for " + std::to_string(bytes) + " Bytes");
      return false;
    }
    IoFile* file = nullptr;
    if (!io.VBOpen(path, io_kind::kBinaryRead, file)) {
      LogLine("Sort File Not Found " + name);
      return false;
    }
    size_t got = 0;
    bool read_ok = true;
    while (got < size_t(bytes)) {
      int count = int(std::min<size_t>(65535, size_t(bytes) - got));
      if (!io.VBGetBlock(file, memory.get() + got, count) || count <= 0) {
        read_ok = false;
        break;
      }
      got += size_t(count);
    }
    io.VBClose(file);
    if (!read_ok) {
      LogLine("Sort Read Failed for " + name);
      return false;
    }

    RecordBlock block(memory.get(), size);
    for (size_t gap = n / 2; gap > 0; gap /= 2) {
      ShowStatus(name + " - Sort Gap: " + std::to_string(gap));
      for (size_t i = gap; i < n; ++i)
        for (size_t j = i - gap; block.Greater(j, j + gap); j -= gap) {
          block.Swap(j, j + gap);
          if (j < gap) break;
        }
    }
    for (size_t i = 1; i < n; ++i)
      if (block.Greater(i - 1, i)) {
        LogLine("Sort Sequence Error At Record" + std::to_string(i + 1));
        cancelled = true;
        break;
      }

    if (!io.VBOpen(path, io_kind::kBinaryUpdate, file)) {
      LogLine("Unable to Write Sorted File " + name);
      return false;
    }
    bool write_ok = PutAll(io, file, memory.get(), size_t(bytes));
    if (io.VBClose(file) != 0) write_ok = false;
    if (!write_ok) {
      LogLine("Sort Write Failed for " + name);
      return false;
    }
  }
  LogLine("Sort Ending - Record Count - " + std::to_string(n));
  return true;
}

}  // namespace versara
