/*
 * Grows a table's pool in whole steps and raises the table's capacity only after every test and
 * the resize have succeeded.
 */
#include "geometry/element_table.h"

#include <algorithm>

#include "geometry/capacity_checks.h"

int ReserveTable(ElementTable& table, std::int64_t n, const TableGrowth& growth) {
  if (n < 1) return 0;
  if (n + table.capacity >= growth.limit) return -1;
  // Rounds up to whole steps: n = 5 with a step of 4 gives (5 + 3) / 4 = 2 steps, so 8 elements.
  const auto steps = static_cast<std::uint32_t>((n + growth.step - 1) / growth.step);
  if (CheckFreePages(steps) != 0) return -1;
  const std::uint64_t newCapacity = std::uint64_t{table.capacity} + std::uint64_t{steps} * growth.step;
  const std::uint64_t bytes = newCapacity * growth.elementSize;
  if (bytes > 0xFFFFFFFFu || PoolResize(table.pool, static_cast<std::uint32_t>(bytes)) != 0) return -1;
  table.capacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(newCapacity, growth.clamp));
  return 0;
}
