// A growable table of fixed-size elements in one pool: the pool handle, the
// element count in use and the capacity the pool has room for.
#pragma once

#include <cstdint>

#include "geometry/pools.h"

struct ElementTable {
  PoolHandle pool = -1;
  std::uint32_t count = 0;
  std::uint32_t capacity = 0;
};

// How a table grows: whole steps of elements, refused when capacity + n
// reaches the limit, the capacity clamped to clamp afterwards.
struct TableGrowth {
  std::uint32_t elementSize;
  std::uint32_t step;
  std::uint32_t limit;
  std::uint32_t clamp;
};

// Grows the capacity by at least n elements after the free-page test; 0, or -1
// with nothing changed. n < 1 changes nothing.
int ReserveTable(ElementTable& table, std::int64_t n, const TableGrowth& growth);

template <typename T>
T* TableElement(const ElementTable& table, std::uint32_t index) {
  std::uint8_t* base = PoolBase(table.pool);
  return base == nullptr ? nullptr : reinterpret_cast<T*>(base + std::uint64_t{index} * sizeof(T));
}
