// Little-endian integers in byte buffers, with bounds checks. Every binary record of the
// store is read and written through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace versara::bytes {

inline uint16_t Get16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t Get24(const uint8_t* p) {
  return uint32_t(p[0] | (p[1] << 8) | (p[2] << 16));
}
inline uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void Put24(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
}
inline void Put32(uint8_t* p, uint32_t v) {
  Put16(p, uint16_t(v));
  Put16(p + 2, uint16_t(v >> 16));
}

// A read-only view that refuses reads past its end: `ok()` turns false and zeros come back.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : data_(data) {}
  bool Has(size_t offset, size_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  uint8_t U8(size_t offset) { return Has(offset, 1) ? data_[offset] : Fail(); }
  uint16_t U16(size_t offset) { return Has(offset, 2) ? Get16(&data_[offset]) : Fail(); }
  uint32_t U24(size_t offset) { return Has(offset, 3) ? Get24(&data_[offset]) : Fail(); }
  uint32_t U32(size_t offset) { return Has(offset, 4) ? Get32(&data_[offset]) : Fail(); }
  int16_t S16(size_t offset) { return int16_t(U16(offset)); }
  std::span<const uint8_t> Span(size_t offset, size_t count) {
    if (Has(offset, count)) return data_.subspan(offset, count);
    ok_ = false;
    return {};
  }
  bool ok() const { return ok_; }
  size_t size() const { return data_.size(); }

 private:
  uint8_t Fail() {
    ok_ = false;
    return 0;
  }
  std::span<const uint8_t> data_;
  bool ok_ = true;
};

// An appending writer over a growing byte vector.
class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U24(uint32_t v) {
    U16(uint16_t(v));
    U8(uint8_t(v >> 16));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void Bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void Text(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
  void Zeros(size_t n) { out_.insert(out_.end(), n, 0); }
  std::vector<uint8_t>& data() { return out_; }
  size_t size() const { return out_.size(); }

 private:
  std::vector<uint8_t> out_;
};

// Length-prefixed string field of a fixed size: one length byte, then up to size-1 bytes.
inline std::string GetPString(const uint8_t* p, size_t field_size) {
  size_t n = p[0];
  if (n > field_size - 1) n = field_size - 1;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}
inline void PutPString(uint8_t* p, size_t field_size, std::string_view s) {
  size_t n = s.size() < field_size - 1 ? s.size() : field_size - 1;
  p[0] = uint8_t(n);
  for (size_t i = 0; i < n; ++i) p[1 + i] = uint8_t(s[i]);
  for (size_t i = n; i < field_size - 1; ++i) p[1 + i] = 0;
}

}  // namespace versara::bytes
