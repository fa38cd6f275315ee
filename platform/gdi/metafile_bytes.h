// Little-endian fields of metafile records: a writer that appends them and
// a reader that refuses to run past its data.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::gdi {

class ByteWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  void i16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void rect(const RECT& r) {
    i32(r.left);
    i32(r.top);
    i32(r.right);
    i32(r.bottom);
  }
  void append(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void pad_to(size_t multiple) {
    while (bytes_.size() % multiple) u8(0);
  }
  void put_u32_at(size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void put_u16_at(size_t offset, uint16_t v) {
    bytes_[offset] = static_cast<uint8_t>(v);
    bytes_[offset + 1] = static_cast<uint8_t>(v >> 8);
  }
  size_t size() const { return bytes_.size(); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads fields at offsets; a read past the end sets `ok` false and gives 0,
// so a parser checks once after reading a record's fields.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
  bool ok = true;
  size_t size() const { return data_.size(); }
  bool has(size_t offset, size_t count) const { return offset <= data_.size() && count <= data_.size() - offset; }
  uint8_t u8(size_t offset) {
    if (!has(offset, 1)) return fail();
    return data_[offset];
  }
  uint16_t u16(size_t offset) {
    if (!has(offset, 2)) return fail();
    return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  }
  uint32_t u32(size_t offset) {
    if (!has(offset, 4)) return fail();
    return static_cast<uint32_t>(u16(offset)) | (static_cast<uint32_t>(u16(offset + 2)) << 16);
  }
  int i16(size_t offset) { return static_cast<int16_t>(u16(offset)); }
  int32_t i32(size_t offset) { return static_cast<int32_t>(u32(offset)); }
  RECT rect(size_t offset) { return RECT{i32(offset), i32(offset + 4), i32(offset + 8), i32(offset + 12)}; }
  // The bytes [offset, offset + count); empty (and not ok) when they run past.
  std::span<const uint8_t> bytes(size_t offset, size_t count) {
    if (!has(offset, count)) {
      ok = false;
      return {};
    }
    return data_.subspan(offset, count);
  }

 private:
  uint8_t fail() {
    ok = false;
    return 0;
  }
  std::span<const uint8_t> data_;
};

}  // namespace platform::gdi
