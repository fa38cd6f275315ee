/*
 * Defines the store's global tables and two ways to enlarge them. Models, polygons, edges and
 * vertices go through ReserveTable with a growth rule, while vector records and link indices are
 * sized exactly. For the exact tables, an edit can call ReserveExactRoom first, then
 * GrowExactTable, which uses that room without another resize, and finally ReleaseExactRoom for
 * the rest.
 */
#include "geometry/model_tables.h"

#include <cstring>

#include "geometry/capacity_checks.h"

ElementTable ModelTable;
ElementTable PolygonTable;
ElementTable EdgeTable;
ElementTable VertexTable;
ElementTable VectorRecordTable;
ElementTable LinkIndexTable;
ElementTable LinkRecordTable;
ElementTable PartTable;
ElementTable PartEntryTable;

int ReserveModelPool(std::int32_t n) { return ReserveTable(ModelTable, n, kModelGrowth); }
int ReservePolygonPool(std::int32_t n) { return ReserveTable(PolygonTable, n, kPolygonGrowth); }
int ReserveEdgePool(std::int32_t n) { return ReserveTable(EdgeTable, n, kEdgeGrowth); }
int ReserveVertexPool(std::int32_t n) { return ReserveTable(VertexTable, n, kVertexGrowth); }

int GrowVectorRecords(std::int32_t n) { return GrowExactTable(VectorRecordTable, n, sizeof(ModelNormal), 0x1FFFFFFF); }

int ReserveLinkIndexPool(std::int32_t n) { return GrowExactTable(LinkIndexTable, n, sizeof(std::uint16_t), 0x7FFF); }

int GrowExactTable(ElementTable& table, std::int64_t n, std::uint32_t elementSize, std::uint32_t limit) {
  // n is 64 bits wide, so the sum can't wrap before it meets the limit.
  if (n < 0 || table.count + n > limit) return -1;
  const std::uint64_t newCount = table.count + static_cast<std::uint64_t>(n);
  if (newCount > table.capacity) {
    // Rounded up to whole 4096-byte pages: 1000 records of 12 bytes are 12000 bytes, hence 3
    // pages.
    const std::uint64_t pages = (static_cast<std::uint64_t>(n) * elementSize + 4095) / 4096;
    if (n > 0 && CheckFreePages(static_cast<std::uint32_t>(pages)) != 0) return -1;
    if (PoolResize(table.pool, static_cast<std::uint32_t>(newCount * elementSize)) != 0) return -1;
    table.capacity = static_cast<std::uint32_t>(newCount);
  }
  // Clearing happens here even when the room was reserved earlier, because ReserveExactRoom
  // doesn't zero what it adds.
  if (n > 0) std::memset(PoolBase(table.pool) + std::uint64_t{table.count} * elementSize, 0, n * elementSize);
  table.count = static_cast<std::uint32_t>(newCount);
  return 0;
}

// Count and capacity fall together, which preserves the reserve: count 10 and capacity 14 less 3
// give 7 and 11, still 4 spare. by must not exceed the count, as both are unsigned.
void ShrinkExactTable(ElementTable& table, std::uint32_t by, std::uint32_t elementSize) {
  table.count -= by;
  table.capacity -= by;
  PoolResize(table.pool, table.capacity * elementSize);
}

int ReserveExactRoom(ElementTable& table, std::int64_t n, std::uint32_t elementSize, std::uint32_t limit) {
  if (n < 0 || table.count + n > limit) return -1;
  const std::uint64_t wanted = table.count + static_cast<std::uint64_t>(n);
  if (wanted <= table.capacity) return 0;
  // Only the part beyond the present capacity is tested: with count 10, capacity 12 and n 5, room
  // for 3 more elements. The count stays as it is until GrowExactTable claims the room.
  const std::uint64_t pages = ((wanted - table.capacity) * elementSize + 4095) / 4096;
  if (CheckFreePages(static_cast<std::uint32_t>(pages)) != 0) return -1;
  if (PoolResize(table.pool, static_cast<std::uint32_t>(wanted * elementSize)) != 0) return -1;
  table.capacity = static_cast<std::uint32_t>(wanted);
  return 0;
}

void ReleaseExactRoom(ElementTable& table, std::uint32_t elementSize) {
  // With no reserve left there is nothing to give back, and the resize is skipped.
  if (table.capacity == table.count) return;
  table.capacity = table.count;
  PoolResize(table.pool, table.count * elementSize);
}
