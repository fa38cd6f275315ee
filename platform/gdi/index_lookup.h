// 8-bit pixel indices turned into 32-bit values through a 256-entry table,
// a row at a time: the copy of palette pictures onto 32-bit surfaces. Made
// once for a blit; on processors with byte permutes over 512-bit vectors
// 64 pixels are looked up at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform::gdi {

class IndexLookup {
 public:
  // `vector` false keeps to the pixel-by-pixel loop (which the vector path
  // must match); it is ignored where the processor lacks the instructions.
  explicit IndexLookup(const uint32_t* table, bool vector = true);

  bool vector() const { return vector_; }
  // One row's indices and where its values go.
  struct Span {
    const uint8_t* in;
    uint8_t* out;
  };
  // Writes n values (4 bytes each, unaligned) for the n indices at `in`.
  void Row(const uint8_t* in, uint8_t* out, int n) const;
  // The same for rows of n pixels each, the table loaded once for all.
  void Rows(std::span<const Span> rows, int n) const;

 private:
  std::array<uint32_t, 256> table_;
  // Byte b of every entry, 256 a plane, for the vector path.
  alignas(64) std::array<std::array<uint8_t, 256>, 4> planes_{};
  bool vector_ = false;
};

}  // namespace platform::gdi
