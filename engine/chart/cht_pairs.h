// A growable array of (datasheet, value) pairs: the chart document's list of
// datasheets.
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
  // Grows or shrinks to `count` pairs (new pairs are zero); the capacity
  // grows by `growth` pairs, or by count / 8 bounded to 4..1024 when it is
  // -1. Throws std::bad_alloc when memory is short.
  void SetSize(LONG count, LONG growth = -1);
  // Appends a pair and answers its index.
  LONG Add(uint32_t sheet, uint32_t value);
  // Removes the pair at the index; the tail moves down.
  void RemoveAt(LONG index);
  void RemoveAll() { pairs_.clear(); }
  LONG GetSize() const { return static_cast<LONG>(pairs_.size()); }
  chtPair& operator[](LONG index) { return pairs_[static_cast<size_t>(index)]; }
  const chtPair& operator[](LONG index) const { return pairs_[static_cast<size_t>(index)]; }

 private:
  std::vector<chtPair> pairs_;
};
