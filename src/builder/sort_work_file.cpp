// Sorting a work file of fixed-size records in one memory block: Shell sort with the gaps
// n div 2, n div 4, ..., 1, records compared as unsigned bytes over their full size, then a
// sequence check of the result.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "builder/buffered_files.h"
#include "builder/builder_run.h"

namespace versara {

namespace {

// The order of two records of `size` bytes: memcmp's order, with the common sizes compared
// eight bytes at a time (as big-endian words, so that the order is still that of the bytes).
template <size_t kSize>
struct FixedOrder {
  static uint64_t Word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
  }
  static uint32_t Half(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap32(w);
    return w;
  }
  static constexpr size_t size() { return kSize; }
  // Whether a sorts after b.
  static bool Greater(const uint8_t* a, const uint8_t* b) {
    if constexpr (kSize < 8) {
      static_assert(kSize >= 4);
      // Two overlapping four-byte words: the second decides only when the first is equal.
      const uint32_t x = Half(a), y = Half(b);
      if (x != y) return x > y;
      return Half(a + kSize - 4) > Half(b + kSize - 4);
    } else {
      size_t i = 0;
      for (; i + 8 <= kSize; i += 8) {
        const uint64_t x = Word(a + i), y = Word(b + i);
        if (x != y) return x > y;
      }
      if constexpr (kSize % 8 != 0) return Word(a + kSize - 8) > Word(b + kSize - 8);
      return false;
    }
  }
};

struct AnyOrder {
  size_t bytes;
  size_t size() const { return bytes; }
  bool Greater(const uint8_t* a, const uint8_t* b) const { return std::memcmp(a, b, bytes) > 0; }
};

// One pass of the Shell sort over the records `gap` apart: each record in turn moves down
// past the greater records before it, as repeated swaps would move it, one copy a step.
template <typename Order>
void SortPass(uint8_t* data, size_t n, size_t gap, const Order& order, uint8_t* held) {
  const size_t size = order.size();
  auto at = [&](size_t i) { return data + i * size; };
  for (size_t i = gap; i < n; ++i) {
    if (!order.Greater(at(i - gap), at(i))) continue;
    std::memcpy(held, at(i), size);
    size_t j = i;
    do {
      std::memcpy(at(j), at(j - gap), size);
      j -= gap;
    } while (j >= gap && order.Greater(at(j - gap), held));
    std::memcpy(at(j), held, size);
  }
}

// The first record (1-based) that sorts before the one ahead of it; 0 when there is none.
template <typename Order>
size_t FirstOutOfOrder(const uint8_t* data, size_t n, const Order& order) {
  for (size_t i = 1; i < n; ++i)
    if (order.Greater(data + (i - 1) * order.size(), data + i * order.size())) return i + 1;
  return 0;
}

// Calls `run` with the order for records of `size` bytes.
template <typename Run>
void WithOrder(size_t size, Run run) {
  switch (size) {
    case 7:
      return run(FixedOrder<7>{});
    case 8:
      return run(FixedOrder<8>{});
    case 9:
      return run(FixedOrder<9>{});
    case 10:
      return run(FixedOrder<10>{});
    case 11:
      return run(FixedOrder<11>{});
    case 12:
      return run(FixedOrder<12>{});
    case 13:
      return run(FixedOrder<13>{});
    case 14:
      return run(FixedOrder<14>{});
    case 15:
      return run(FixedOrder<15>{});
    case 16:
      return run(FixedOrder<16>{});
    case 36:
      return run(FixedOrder<36>{});
    default:
      return run(AnyOrder{size});
  }
}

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

    uint8_t* data = memory.get();
    std::vector<uint8_t> held(size);
    size_t out_of_order = 0;
    WithOrder(size, [&](const auto& order) {
      for (size_t gap = n / 2; gap > 0; gap /= 2) {
        ShowStatus(name + " - Sort Gap: " + std::to_string(gap));
        SortPass(data, n, gap, order, held.data());
      }
      out_of_order = FirstOutOfOrder(data, n, order);
    });
    if (out_of_order != 0) {
      LogLine("Sort Sequence Error At Record" + std::to_string(out_of_order));
      cancelled = true;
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
