// The scene object record and its flag bits. Objects are addressed by 16-bit
// handles; -1 is none and -2 the scratch object.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct ObjectRecord {
  std::int32_t screenRect[4];  // x min, y min, x max, y max while cached
  Matrix4 transform;
  char name[32];
  Vector3 firstVector;
  Vector3 secondVector;
  Vector3 thirdVector;
  float firstDefault;   // highlight intensity
  float secondDefault;  // highlight width
  std::uint32_t value6;
  std::uint8_t colour[4];  // red, green, blue, transparency
  std::int16_t dataIndex;
  std::int16_t partIndex;
  std::int16_t backLink;
  std::int16_t nextSibling;
  std::int16_t firstChild;
  std::int16_t field39;
  std::uint32_t flags;
  std::uint32_t secondFlags;
  std::uint32_t field24;
  std::uint32_t field21;
  std::uint32_t field25;
  std::int16_t field22;
  std::int16_t field23;
};
static_assert(sizeof(ObjectRecord) == 200);

// ObjectFlags bits.
inline constexpr std::uint32_t kObjectDrawn = 0x1;
inline constexpr std::uint32_t kObjectKindMask = 0x1E00;
inline constexpr int kObjectKindShift = 9;
inline constexpr std::uint32_t kObjectInUse = 0x2000;
inline constexpr std::uint32_t kObjectSelected = 0x4000;
inline constexpr std::uint32_t kObjectMarkedForDeletion = 0x8000;

// Object kinds (bits 9-12 shifted down).
inline constexpr std::uint32_t kKindMesh = 0;
inline constexpr std::uint32_t kKindLight = 1;
inline constexpr std::uint32_t kKindCamera = 2;
inline constexpr std::uint32_t kKindGroup = 3;

// Second flags word bits.
inline constexpr std::uint32_t kScreenRectCached = 0x4000;
inline constexpr std::uint32_t kKeepEmptiedGroup = 0x8000;

inline std::uint32_t ObjectKind(const ObjectRecord& record) {
  return (record.flags & kObjectKindMask) >> kObjectKindShift;
}
inline void SetObjectKind(ObjectRecord& record, std::uint32_t kind) {
  record.flags = (record.flags & ~kObjectKindMask) | ((kind << kObjectKindShift) & kObjectKindMask);
}
inline bool ObjectInUse(const ObjectRecord& record) { return (record.flags & kObjectInUse) != 0; }
