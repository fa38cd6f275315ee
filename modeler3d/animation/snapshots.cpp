/*
 * Keeps copies of object, camera and light records in a table of pools indexed by kind and set.
 * The public functions are thin wrappers that name a kind and pass on to shared create, get, set
 * and free routines. Object and light arrays of sets A and B have their own counts and can grow on
 * a write, while C and D borrow A's count and cannot, so A comes first. Cameras have a fixed
 * number of slots.
 */
#include "animation/snapshots.h"

#include <cstring>
#include <initializer_list>

#include "geometry/object_store.h"
#include "geometry/pools.h"

std::uint16_t SnapshotObjectCountA = 0;
std::uint16_t SnapshotObjectCountB = 0;
std::uint16_t SnapshotLightCountA = 0;
std::uint16_t SnapshotLightCountB = 0;

namespace {

enum Kind { kObjects, kCameras, kLights };

constexpr std::uint16_t kElementSize[] = {sizeof(ObjectRecord), sizeof(CameraRecord), sizeof(LightRecord)};
constexpr std::uint16_t kGrowth[] = {20, 0, 2};  // elements past the index when a set of A or B grows

// Indexed by kind, then by set; -1 stands for an array that does not exist.
PoolHandle pools[3][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};

// Sets C and D share A's count, so changing it moves the limit for all three. Cameras have no
// count and answer null.
std::uint16_t* Count(Kind kind, SnapshotSet set) {
  if (kind == kObjects) return set == kSnapshotB ? &SnapshotObjectCountB : &SnapshotObjectCountA;
  if (kind == kLights) return set == kSnapshotB ? &SnapshotLightCountB : &SnapshotLightCountA;
  return nullptr;
}

std::uint32_t Capacity(Kind kind, SnapshotSet set) {
  const std::uint16_t* count = Count(kind, set);
  return count != nullptr ? *count : kSnapshotCameraSlots;
}

bool Grows(Kind kind, SnapshotSet set) { return kind != kCameras && (set == kSnapshotA || set == kSnapshotB); }

int Create(Kind kind, SnapshotSet set) {
  PoolHandle& pool = pools[kind][set];
  PoolFree(&pool);
  std::uint32_t elements = kSnapshotCameraSlots;
  // C and D are sized from A's count, so set A has to be created before them.
  if (kind == kObjects) elements = Grows(kind, set) ? ObjectTable.count : SnapshotObjectCountA;
  if (kind == kLights) elements = Grows(kind, set) ? LightCount : SnapshotLightCountA;
  // A pool always holds at least one element so that an empty scene still has an array.
  if (PoolAlloc(elements > 0 ? elements : 1, 0, kElementSize[kind], &pool) != 0) return 0;
  // An empty scene keeps a count of 0 even though one element is allocated, so index 0 is still
  // refused.
  if (Grows(kind, set)) *Count(kind, set) = static_cast<std::uint16_t>(elements);
  return 1;
}

// The stored element in place; null past the set's capacity or without its array.
const std::uint8_t* At(Kind kind, SnapshotSet set, std::int16_t index) {
  // Unsigned, so a negative index turns into a large one and fails the range test: -1 becomes
  // 65535.
  const auto i = static_cast<std::uint16_t>(index);
  if (i >= Capacity(kind, set)) return nullptr;
  const std::uint8_t* base = PoolBase(pools[kind][set]);
  return base == nullptr ? nullptr : base + std::uint32_t{i} * kElementSize[kind];
}

int Get(Kind kind, SnapshotSet set, std::int16_t index, void* destination) {
  const std::uint8_t* element = At(kind, set, index);
  if (element == nullptr) return 0;
  std::memcpy(destination, element, kElementSize[kind]);
  return 1;
}

int Set(Kind kind, SnapshotSet set, const void* source, std::int16_t index) {
  PoolHandle& pool = pools[kind][set];
  if (pool == -1) {
    // Light and camera arrays are made on the first write, while an object array must have been
    // created already.
    if (kind == kObjects || Create(kind, set) == 0) return 0;
  }
  const auto i = static_cast<std::uint16_t>(index);
  if (i >= Capacity(kind, set)) {
    if (!Grows(kind, set)) return 0;
    // Growing past the index saves a resize for each of the following ones: object 25 gives a
    // capacity of 45. A count above 65535 would not fit its 16 bits and is refused.
    const std::uint32_t grown = std::uint32_t{i} + kGrowth[kind];
    if (grown > 0xFFFF || PoolResize(pool, grown * kElementSize[kind]) != 0) return 0;
    *Count(kind, set) = static_cast<std::uint16_t>(grown);
  }
  return PoolWrite(pool, source, kElementSize[kind], std::uint32_t{i} * kElementSize[kind]) == 0;
}

int Free(Kind kind, SnapshotSet set) {
  PoolFree(&pools[kind][set]);
  return 1;
}

}  // namespace

int AnimSnapshotCreateObjects(SnapshotSet set) { return Create(kObjects, set); }
int AnimSnapshotGetObject(SnapshotSet set, std::int16_t index, ObjectRecord* destination) {
  return Get(kObjects, set, index, destination);
}
const ObjectRecord* AnimSnapshotObject(SnapshotSet set, std::int16_t index) {
  return reinterpret_cast<const ObjectRecord*>(At(kObjects, set, index));
}
int AnimSnapshotSetObject(SnapshotSet set, const ObjectRecord* source, std::int16_t index) {
  return Set(kObjects, set, source, index);
}
int AnimSnapshotFreeObjects(SnapshotSet set) { return Free(kObjects, set); }
int AnimSnapshotHasObject(SnapshotSet set, std::int16_t index) {
  // Set B answers 0 whether or not it holds objects.
  if (set == kSnapshotB || pools[kObjects][set] == -1) return 0;
  return static_cast<std::uint16_t>(index) < Capacity(kObjects, set);
}

int AnimSnapshotHasObjects(SnapshotSet set) { return pools[kObjects][set] != -1 ? 1 : 0; }

int AnimSnapshotCreateCameras(SnapshotSet set) { return Create(kCameras, set); }
int AnimSnapshotGetCamera(SnapshotSet set, std::int16_t slot, CameraRecord* destination) {
  return Get(kCameras, set, slot, destination);
}
int AnimSnapshotSetCamera(SnapshotSet set, const CameraRecord* source, std::int16_t slot) {
  return Set(kCameras, set, source, slot);
}
int AnimSnapshotFreeCameras(SnapshotSet set) { return Free(kCameras, set); }

int AnimSnapshotCreateLights(SnapshotSet set) { return Create(kLights, set); }
int AnimSnapshotGetLight(SnapshotSet set, std::int16_t index, LightRecord* destination) {
  return Get(kLights, set, index, destination);
}
int AnimSnapshotSetLight(SnapshotSet set, const LightRecord* source, std::int16_t index) {
  return Set(kLights, set, source, index);
}
int AnimSnapshotFreeLights(SnapshotSet set) { return Free(kLights, set); }

extern "C" {

int AnimBufferAppendA(const ObjectRecord* source, std::int16_t index) { return Set(kObjects, kSnapshotA, source, index); }
int AnimBufferAppendB(const ObjectRecord* source, std::int16_t index) { return Set(kObjects, kSnapshotB, source, index); }
int AnimHasEntry(std::int16_t index) { return AnimSnapshotHasObject(kSnapshotA, index); }

void AnimSnapshotFreeAll() {
  // C and D use this count as well, so while it is zero no object can be read from them either.
  SnapshotObjectCountA = 0;
  for (SnapshotSet set : {kSnapshotA, kSnapshotC, kSnapshotB}) {
    Free(kObjects, set);
    Free(kCameras, set);
    Free(kLights, set);
  }
}

}  // extern "C"
