/*
 * Answers whether new geometry fits, by comparing requested counts with fixed scratch limits, free
 * memory and the free slots of the global tables. CheckModelCapacity first turns the model's
 * current counts into limits, then the mode decides whether the three pointers are read as a
 * request or overwritten with a result. Only mode 2 changes shared state, growing the pools
 * through GrowBy. CheckFreePages stands apart and looks at free memory alone.
 */
#include "geometry/capacity_checks.h"

#include <algorithm>

#include "geometry/memory_status.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scratch_model.h"
#include "geometry/scratch_store.h"

namespace {

constexpr std::uint32_t kReservePages = 16;
constexpr std::int64_t kElementLimit = 0x1FFFFFFF;

std::uint32_t AvailableMemory() {
  std::uint32_t available = 0;
  GetAvailableMemory(&available);
  return available;
}

// Passes reserve only the shortfall beyond the free slots, not the new total: with capacity 100,
// count 90 and a request of 25, it asks for 15. Any nonzero result from reserve becomes 1.
int GrowBy(int (*reserve)(std::int32_t), const ElementTable& table, std::int64_t requested) {
  const std::int64_t shortfall = requested - (std::int64_t{table.capacity} - table.count);
  if (shortfall <= 0) return 0;
  return reserve(static_cast<std::int32_t>(std::min<std::int64_t>(shortfall, kElementLimit))) == 0 ? 0 : 1;
}

}  // namespace

int CheckFreePages(std::uint32_t n) {
  // Fewer than 16 free pages must not wrap around into "plenty".
  const std::uint32_t pages = AvailableMemory() / 4096;
  if (pages < kReservePages) return -1;
  // With 20 pages free, 4 remain above the reserve, so n = 4 passes and n = 5 fails.
  return pages - kReservePages >= n ? 0 : -1;
}

int CheckModelCapacity(std::int16_t model, std::int32_t* polygons, std::int32_t* edges, std::int32_t* vertices,
                       int mode) {
  // The scratch capacities are fixed; reading them must not open or release
  // the scratch arrays, which another builder may hold.
  const std::int64_t scratchCapacity = kScratchArrayCapacity;
  std::int64_t polygonCount = 0, edgeCount = 0, vertexCount = 0;
  // Handle -1 means no model yet, so the counts stay zero; any other handle must have a record,
  // since it is dereferenced at once.
  if (model != -1) {
    const ModelRecord* record = GetModelRecord(model);
    polygonCount = record->polygonCount;
    edgeCount = record->edgeCount;
    vertexCount = record->vertexCount;
  }
  const std::int64_t polygonLimit = std::min<std::int64_t>(scratchCapacity, kScratchModelLimit);
  const std::int64_t vertexLimit = polygonLimit;
  const std::int64_t edgeLimit =
      std::min<std::int64_t>({scratchCapacity, std::int64_t{AvailableMemory()}, 0x7FFFFFFC});

  switch (mode) {
    case 0:
      *polygons = static_cast<std::int32_t>(polygonLimit - polygonCount);
      *edges = static_cast<std::int32_t>(edgeLimit - edgeCount);
      *vertices = static_cast<std::int32_t>(vertexLimit - vertexCount);
      return 0;
    case 1:
    case 2:
      if (polygonCount + *polygons > polygonLimit || edgeCount + *edges > edgeLimit ||
          vertexCount + *vertices > vertexLimit)
        return 1;
      if (mode == 1) return 0;
      // Pools grow in turn, and one already grown stays so when a later one fails.
      if (GrowBy(ReservePolygonPool, PolygonTable, *polygons) != 0) return 1;
      if (GrowBy(ReserveEdgePool, EdgeTable, *edges) != 0) return 1;
      return GrowBy(ReserveVertexPool, VertexTable, *vertices);
    // Free table slots count as memory already paid for, so they are added to the free bytes. A
    // total of 1280 bytes gives 10 units: 10 polygons, 40 edges and 10 vertices, each capped by
    // what its table may still hold.
    case 3: {
      const std::int64_t bytes = std::int64_t{AvailableMemory()} +
                                 20 * (std::int64_t{PolygonTable.capacity} - PolygonTable.count) +
                                 24 * (std::int64_t{EdgeTable.capacity} - EdgeTable.count) +
                                 12 * (std::int64_t{VertexTable.capacity} - VertexTable.count);
      // One unit is a polygon, four edges and a vertex (128 bytes).
      const std::int64_t units = bytes / 128;
      *polygons = static_cast<std::int32_t>(std::min<std::int64_t>(units, kElementLimit - PolygonTable.count));
      *edges = static_cast<std::int32_t>(std::min<std::int64_t>(4 * units, kElementLimit - EdgeTable.count));
      *vertices = static_cast<std::int32_t>(std::min<std::int64_t>(units, kElementLimit - VertexTable.count));
      return 0;
    }
    default:
      return 0;
  }
}
