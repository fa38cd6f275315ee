// Growable arrays of fixed-size elements in one memory block.
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "memory/block.h"

using namespace qnd::memory;

namespace {

constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();

std::byte* bytesOf(const arrArray& array) { return static_cast<std::byte*>(array.elements); }

std::size_t byteSpan(const arrArray& array, int64_t elements) {
  return static_cast<std::size_t>(elements) * static_cast<std::size_t>(array.elementSize);
}

[[gnu::noinline]] BOOL copyBytes(std::byte* target, const void* source, int32_t size) {
  std::memcpy(target, source, static_cast<std::size_t>(size));
  return TRUE;
}

// Element copies are mostly of small records; fixed sizes let the compiler
// use plain moves instead of a library call, and the call for other sizes
// sits out of line, so the append's fast path saves no registers.
BOOL copyElement(std::byte* target, const void* source, int32_t size) {
  switch (size) {
    case 4: std::memcpy(target, source, 4); return TRUE;
    case 8: std::memcpy(target, source, 8); return TRUE;
    case 16: std::memcpy(target, source, 16); return TRUE;
    default: return copyBytes(target, source, size);
  }
}

int32_t defaultGrowBy(int32_t elementSize) {
  if (elementSize > 32) return 1;
  if (elementSize > 16) return 4;
  if (elementSize > 8) return 16;
  if (elementSize > 4) return 32;
  return 64;
}

// Raises the capacity to `capacity` elements; the new elements read as zero.
// Capacity moves in the caller's whole steps, but the block keeps spare room
// underneath that grows geometrically, so long runs of adds stay linear. The
// room beyond the capacity is zeroed when it is made (nothing writes there),
// so a step into it costs no fill.
bool growTo(arrArray& array, int64_t capacity) {
  const int64_t bytes = capacity * array.elementSize;
  if (bytes > kMaxBytes) return false;
  const auto newBytes = static_cast<int32_t>(bytes);
  const auto oldBytes = static_cast<int32_t>(byteSpan(array, array.capacity));
  BlockPrefix* prefix = prefixOf(array.elements);
  if (newBytes > prefix->room) {
    const auto room = static_cast<int32_t>(std::min<int64_t>(kMaxBytes, std::max<int64_t>(newBytes, 2 * int64_t{prefix->room})));
    BlockPrefix* fresh = allocateRaw(room);
    if (!fresh) return false;
    fresh->room = room;
    fresh->unused = 0;
    auto* target = static_cast<std::byte*>(usableOf(fresh));
    std::memcpy(target, array.elements, static_cast<std::size_t>(oldBytes));
    std::memset(target + oldBytes, 0, static_cast<std::size_t>(room - oldBytes));
    freeBlock(array.elements);
    array.elements = target;
    prefix = fresh;
  }
  prefix->byteCount = newBytes;
  prefix->header = newBytes;
  array.capacity = static_cast<int32_t>(capacity);
  return true;
}

// Opens n slots at index, growing by whole steps when the block is too small.
bool openSlots(arrArray& array, int32_t index, int32_t n) {
  if (int64_t{array.count} + n > array.capacity) {
    if (array.growBy <= 0) return false;
    // One step holds the usual single element: no division for it.
    const int64_t steps = n <= array.growBy ? 1 : (int64_t{n} + array.growBy - 1) / array.growBy;
    if (!growTo(array, int64_t{array.capacity} + steps * array.growBy)) return false;
  }
  std::byte* at = bytesOf(array) + byteSpan(array, index);
  if (index < array.count) std::memmove(at + byteSpan(array, n), at, byteSpan(array, array.count - index));
  array.count += n;
  return true;
}

// One element into a checked index. Kept out of line so that the append's
// fast path stays a leaf that saves no registers.
[[gnu::noinline]] BOOL insertElement(arrArray& array, int32_t index, const void* source) {
  if (!openSlots(array, index, 1)) return FALSE;
  std::byte* at = bytesOf(array) + byteSpan(array, index);
  if (source) return copyElement(at, source, array.elementSize);
  std::memset(at, 0, static_cast<std::size_t>(array.elementSize));
  return TRUE;
}

}  // namespace

extern "C" {

BOOL arrInit(arrArray* array) {
  if (!array) return FALSE;
  *array = {};
  return TRUE;
}

BOOL arrAlloc(arrArray* array, LONG initialCapacity, LONG growBy, LONG elementSize) {
  if (!array) return FALSE;
  *array = {};
  if (elementSize <= 0) return FALSE;
  const int32_t step = growBy > 0 ? growBy : defaultGrowBy(elementSize);
  const int32_t capacity = std::max(initialCapacity, step);
  const int64_t bytes = int64_t{capacity} * elementSize;
  if (bytes > kMaxBytes) return FALSE;
  void* elements = allocateBlock(static_cast<int32_t>(bytes), static_cast<int32_t>(bytes));
  if (!elements) return FALSE;
  *array = {0, capacity, step, elementSize, elements};
  return TRUE;
}

BOOL arrFree(arrArray* array) {
  if (!array) return TRUE;
  freeBlock(array->elements);
  array->elements = nullptr;
  array->count = 0;
  array->capacity = 0;
  return TRUE;
}

LONG arrShrink(arrArray* array, LONG n) {
  if (!array || !array->elements) return 0;
  array->count = std::min(array->count, std::max(n, 0));
  return array->count;
}

void arrPack(arrArray* array) {
  if (!array || !array->elements) return;
  const int32_t capacity = std::max(array->count, 1);
  if (array->capacity <= capacity) return;
  const auto bytes = static_cast<int32_t>(byteSpan(*array, capacity));
  void* packed = allocateBlock(bytes, bytes);
  if (!packed) return;
  std::memcpy(packed, array->elements, byteSpan(*array, array->count));
  freeBlock(array->elements);
  array->elements = packed;
  array->capacity = capacity;
}

BOOL arrClear(arrArray* array) {
  if (!array || !array->elements) return FALSE;
  array->count = 0;
  return TRUE;
}

BOOL arrClone(arrArray* destination, const arrArray* source) {
  if (!destination || !source) return FALSE;
  *destination = *source;
  if (!source->elements) return TRUE;
  const int32_t capacity = std::max(source->capacity, 1);
  const auto bytes = static_cast<int32_t>(byteSpan(*source, capacity));
  void* elements = allocateBlock(bytes, bytes);
  if (!elements) {
    *destination = {};
    return FALSE;
  }
  std::memcpy(elements, source->elements, byteSpan(*source, source->count));
  destination->capacity = capacity;
  destination->elements = elements;
  return TRUE;
}

BOOL arrElem(const arrArray* array, LONG index, void* out) {
  if (!array || !array->elements || !out || index < 0 || index >= array->count) return FALSE;
  std::memcpy(out, bytesOf(*array) + byteSpan(*array, index), static_cast<std::size_t>(array->elementSize));
  return TRUE;
}

BOOL arrAdd(arrArray* array, const void* source) {
  if (!array) return FALSE;
  // Appending into free room is the common case: it saves no registers,
  // and growing is left to the out-of-line insert.
  const int32_t count = array->count;
  if (count < array->capacity && source && array->elements) {
    array->count = count + 1;
    return copyElement(bytesOf(*array) + byteSpan(*array, count), source, array->elementSize);
  }
  return arrInsert(array, count, source);
}

BOOL arrInsert(arrArray* array, LONG index, const void* source) {
  if (!array || !array->elements || index < 0 || index > array->count) return FALSE;
  return insertElement(*array, index, source);
}

BOOL arrInsertMany(arrArray* array, LONG index, LONG n, const void* source) {
  if (!array || !array->elements || n <= 0 || index < 0 || index > array->count) return FALSE;
  if (!openSlots(*array, index, n)) return FALSE;
  if (source) std::memcpy(bytesOf(*array) + byteSpan(*array, index), source, byteSpan(*array, n));
  return TRUE;
}

LONG arrDelete(arrArray* array, LONG index, LONG n) {
  if (!array || !array->elements) return 0;
  if (index < 0) {
    n += index;
    index = 0;
  }
  if (n <= 0 || index >= array->count) return 0;
  if (int64_t{index} + n < array->count) {
    std::byte* at = bytesOf(*array) + byteSpan(*array, index);
    std::memmove(at, at + byteSpan(*array, n), byteSpan(*array, array->count - index - n));
    array->count -= n;
    return n;
  }
  const int32_t removed = array->count - index;
  array->count = index;
  return removed;
}

LONG arrExpand(arrArray* array, LONG n) {
  if (!array || n < 0) return 0;
  if (n > array->capacity) {
    if (!arrInsertMany(array, array->count, n - array->count, nullptr)) return 0;
  }
  array->count = n;
  return n;
}

}  // extern "C"
