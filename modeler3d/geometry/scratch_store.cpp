#include "geometry/scratch_store.h"

#include <cstring>

#include "geometry/model_records.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/virtual_memory.h"

// The arrays own their pools until a release; at exit the pool table itself
// gives every pool's memory back.
ScratchArray ScratchModelRecords(sizeof(ModelRecord), 1);
ScratchArray ScratchObjectRecords(sizeof(ObjectRecord), 1);
ScratchArray ScratchPartRecords(kPartRecordSize, 1);
ScratchArray ScratchPartEntries(kPartEntrySize, 128);
ScratchArray ScratchPolygons(sizeof(ModelPolygon), 3276);
ScratchArray ScratchEdges(sizeof(ModelEdge), 2730);
ScratchArray ScratchVectorRecords(2 * sizeof(ModelNormal), 2730);
ScratchArray ScratchLinkVectors(sizeof(Vector3), 64);
ScratchArray ScratchLinkIndices(sizeof(std::uint16_t), 64);
ScratchArray ScratchVertices(sizeof(ModelVertex), 5461);
ScratchArray ScratchGridPoints(4 * sizeof(std::int32_t), 1024);
ScratchArray ScratchProjectedVertices(2 * sizeof(std::int32_t), 1024);

std::uint8_t ScratchStoreLock = 0;

namespace {

ScratchArray* const kModelArrays[] = {&ScratchModelRecords, &ScratchObjectRecords, &ScratchPolygons,
                                      &ScratchEdges,        &ScratchVectorRecords, &ScratchLinkVectors,
                                      &ScratchLinkIndices,  &ScratchVertices,      &ScratchGridPoints};

// Arrays up to this size keep their memory between models, the bytes handed
// out cleared as fresh pages would be, instead of mapping and faulting it in
// again for each one.
constexpr std::uint32_t kKeptArrayBytes = 1u << 20;

void FreeModelArrays() {
  for (ScratchArray* array : kModelArrays) {
    if (array->pool != -1 && array->committed <= kKeptArrayBytes) {
      std::memset(array->data, 0, array->touched);
      array->touched = 0;
    } else {
      array->Free();
    }
  }
}

}  // namespace

std::uint8_t* ScratchArray::Grow(std::uint32_t offset, std::uint64_t end) {
  // An end on a page boundary still gains a page.
  const std::uint64_t newCommitted = end - end % kPageSize + kPageSize;
  if (newCommitted > 0xFFFFFFFFu) return nullptr;
  const auto size = static_cast<std::uint32_t>(newCommitted);
  if (pool == -1) {
    PoolHandle handle = -1;
    if (PoolAlloc(size, -1, 1, &handle) != 0) return nullptr;
    pool = handle;
  } else if (PoolResize(pool, size) != 0) {
    return nullptr;
  }
  committed = size;
  capacity = committed / elementSize;
  data = PoolBase(pool);
  if (end > touched) touched = static_cast<std::uint32_t>(end);
  return data + offset;
}

int ScratchArray::CopyIn(std::uint32_t i, const void* record) {
  std::uint8_t* element = Element(i);
  if (element == nullptr) return 1;
  std::memcpy(element, record, elementSize);
  return 0;
}

int ScratchArray::CopyOut(std::uint32_t i, void* record) {
  const std::uint8_t* element = Element(i);
  if (element == nullptr) return 1;
  std::memcpy(record, element, elementSize);
  return 0;
}

void ScratchArray::Free() {
  PoolFree(&pool);
  data = nullptr;
  committed = 0;
  capacity = 0;
  touched = 0;
}

int LockScratchStore() {
  if (ScratchStoreLock != 0) return 1;
  ScratchStoreLock = 1;
  return 0;
}

int UnlockScratchStore() {
  ScratchStoreLock = 0;
  return 0;
}

int OpenScratchModelArrays(std::uint32_t* vertices, std::uint32_t* edges, std::uint32_t* polygons) {
  *vertices = *edges = *polygons = 0;
  if (LockScratchStore() != 0) return 1;
  FreeModelArrays();
  *vertices = *edges = *polygons = kScratchArrayCapacity;
  return 0;
}

int ReleaseScratchModelArrays() {
  FreeModelArrays();
  return UnlockScratchStore();
}

int ReserveProjectedVertices(std::uint32_t count, std::uint32_t size) {
  if (ScratchStoreLock != 0) return 1;
  if (ScratchProjectedVertices.At(count * size, size) == nullptr) return 1;
  ScratchStoreLock = 1;
  return 0;
}

std::uint8_t* GetProjectedVertices(std::uint32_t i, std::uint32_t size, std::int16_t* available) {
  if (ScratchStoreLock == 0) return nullptr;
  *available = static_cast<std::int16_t>(ScratchProjectedVertices.capacity - i);
  return ScratchProjectedVertices.At(i * size, size);
}

int ReleaseProjectedVertices() {
  ScratchProjectedVertices.Free();
  return UnlockScratchStore();
}
