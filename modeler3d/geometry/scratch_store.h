// The scratch area in which builders assemble models, objects and parts before
// they commit them: twelve growable arrays guarded by one lock flag.
#pragma once

#include <cstdint>

#include "geometry/pools.h"

class ScratchArray {
 public:
  constexpr ScratchArray(std::uint32_t elementSize, std::uint32_t step) : step(step), elementSize(elementSize) {}

  // Makes sure offset + length bytes are committed; null when the pool cannot
  // be created or grown (nothing changes then). Inline, as builders call it
  // per element and it seldom has to grow.
  std::uint8_t* At(std::uint32_t offset, std::uint32_t length) {
    const std::uint64_t end = std::uint64_t{offset} + length;
    if (pool == -1 || end >= committed) return Grow(offset, end);
    if (end > touched) touched = static_cast<std::uint32_t>(end);
    return data + offset;
  }
  std::uint8_t* Element(std::uint32_t i) { return At(i * elementSize, elementSize); }
  template <typename T>
  T* ElementAs(std::uint32_t i) {
    return reinterpret_cast<T*>(Element(i));
  }
  // Copies element i in from or out to the caller's record: 0, or 1 without memory.
  int CopyIn(std::uint32_t i, const void* record);
  int CopyOut(std::uint32_t i, void* record);
  void Free();

  PoolHandle pool = -1;
  std::uint8_t* data = nullptr;
  std::uint32_t committed = 0;
  std::uint32_t capacity = 0;
  // The end of the bytes handed out since the array was last cleared:
  // those beyond are still zero.
  std::uint32_t touched = 0;
  std::uint32_t step;
  std::uint32_t elementSize;

 private:
  // Commits the pages up to end, which lies at or beyond the committed size.
  std::uint8_t* Grow(std::uint32_t offset, std::uint64_t end);
};

extern ScratchArray ScratchModelRecords;
extern ScratchArray ScratchObjectRecords;
extern ScratchArray ScratchPartRecords;
extern ScratchArray ScratchPartEntries;
extern ScratchArray ScratchPolygons;
extern ScratchArray ScratchEdges;
extern ScratchArray ScratchVectorRecords;  // each record in a slot twice its size
extern ScratchArray ScratchLinkVectors;
extern ScratchArray ScratchLinkIndices;
extern ScratchArray ScratchVertices;
extern ScratchArray ScratchGridPoints;
extern ScratchArray ScratchProjectedVertices;

// Set while one user holds the scratch store.
extern std::uint8_t ScratchStoreLock;

// 1 when already locked; otherwise locks and answers 0.
int LockScratchStore();
int UnlockScratchStore();

// The capacities of the scratch model arrays, reported to their openers.
inline constexpr std::uint32_t kScratchArrayCapacity = 65535;

// Writes 0 to the outputs; 1 when locked; otherwise locks, frees the nine
// model arrays, writes 65535 to each output and answers 0.
int OpenScratchModelArrays(std::uint32_t* vertices, std::uint32_t* edges, std::uint32_t* polygons);
// Frees the nine model arrays and unlocks; 0.
int ReleaseScratchModelArrays();

// Takes the lock for the renderer's projected vertices with room for
// elements 0..count; 1 when locked or without memory.
int ReserveProjectedVertices(std::uint32_t count, std::uint32_t size);
// Element i (growing the array), with capacity - i as it was in available;
// null while unlocked.
std::uint8_t* GetProjectedVertices(std::uint32_t i, std::uint32_t size, std::int16_t* available);
int ReleaseProjectedVertices();
