// A growable array of pairs of 32-bit values: the chart document's list of
// datasheets (sheet handle, save mark) and the point lists (x, y) of the
// pictograph editor and the web export.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

struct chtPair {
  uint32_t sheet;
  uint32_t value;
};

class chtPairArray {
 public:
  // Grows or shrinks to `count` pairs (new pairs are zero; 0 frees the
  // storage). `growth` sets the step the capacity grows by (-1 keeps the
  // step set before; without one it is count / 8 held to 4 .. 1024); the new
  // capacity is the old one plus the step, or the count when that is larger.
  // Throws std::bad_alloc when memory is short.
  void SetSize(LONG count, LONG growth = -1);
  LONG GetCapacity() const { return static_cast<LONG>(capacity_); }
  // Appends a pair and answers its index.
  LONG Add(uint32_t sheet, uint32_t value);
  // Appends a point (x, y); negative coordinates keep their bits.
  LONG AddPoint(LONG x, LONG y) { return Add(static_cast<uint32_t>(x), static_cast<uint32_t>(y)); }
  POINT GetPoint(LONG index) const {
    const chtPair& p = pairs_[static_cast<size_t>(index)];
    return {static_cast<LONG>(p.sheet), static_cast<LONG>(p.value)};
  }
  // Removes the pair at the index; the tail moves down.
  void RemoveAt(LONG index);
  void RemoveAll() { pairs_.clear(); }
  LONG GetSize() const { return static_cast<LONG>(pairs_.size()); }
  chtPair& operator[](LONG index) { return pairs_[static_cast<size_t>(index)]; }
  const chtPair& operator[](LONG index) const { return pairs_[static_cast<size_t>(index)]; }

 private:
  std::vector<chtPair> pairs_;
  size_t capacity_ = 0;
  LONG growBy_ = 0;
};
