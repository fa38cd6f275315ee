// The scene object record and its flag bits: one record for the whole 3D
// program. Objects are addressed by 16-bit handles; -1 is none and -2 the
// scratch object. The record is copied whole by the undo journal, duplication
// and the file code, so its size and every offset are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct ObjectRecord {
  std::int32_t screenRect[4];  // x min, y min, x max, y max (upward y) while kStateScreenRectValid
  Matrix4 transform;           // relative to the parent (the world at the top level)
  char name[32];
  Vector3 pointA;  // camera objects' two points; zero for other kinds
  Vector3 pointB;
  Vector3 pivot;  // all zero: not yet computed
  float surfaceLevel;   // 0..1
  float surfaceSpread;  // 0.1..25
  float userValue;
  std::uint8_t color[4];  // red, green, blue, switch
  std::int16_t dataIndex;  // model, light record, camera slot; -1 for a group
  std::int16_t partIndex;
  std::int16_t backLink;  // previous sibling, or the parent for a first child
  std::int16_t nextSibling;
  std::int16_t firstChild;
  std::int16_t auxIndex;
  std::uint32_t flags;  // ObjectFlags
  std::uint32_t state;  // ObjectStateFlags
  float animValue;
  std::int32_t animCursor;
  std::int32_t animFirst;  // first animation record, 0 for none
  std::int16_t animIndexA;
  std::int16_t animIndexB;
};
static_assert(sizeof(ObjectRecord) == 200);
static_assert(offsetof(ObjectRecord, screenRect) == 0);
static_assert(offsetof(ObjectRecord, transform) == 16);
static_assert(offsetof(ObjectRecord, name) == 80);
static_assert(offsetof(ObjectRecord, pointA) == 112);
static_assert(offsetof(ObjectRecord, pointB) == 124);
static_assert(offsetof(ObjectRecord, pivot) == 136);
static_assert(offsetof(ObjectRecord, surfaceLevel) == 148);
static_assert(offsetof(ObjectRecord, surfaceSpread) == 152);
static_assert(offsetof(ObjectRecord, userValue) == 156);
static_assert(offsetof(ObjectRecord, color) == 160);
static_assert(offsetof(ObjectRecord, dataIndex) == 164);
static_assert(offsetof(ObjectRecord, partIndex) == 166);
static_assert(offsetof(ObjectRecord, backLink) == 168);
static_assert(offsetof(ObjectRecord, nextSibling) == 170);
static_assert(offsetof(ObjectRecord, firstChild) == 172);
static_assert(offsetof(ObjectRecord, auxIndex) == 174);
static_assert(offsetof(ObjectRecord, flags) == 176);
static_assert(offsetof(ObjectRecord, state) == 180);
static_assert(offsetof(ObjectRecord, animValue) == 184);
static_assert(offsetof(ObjectRecord, animCursor) == 188);
static_assert(offsetof(ObjectRecord, animFirst) == 192);
static_assert(offsetof(ObjectRecord, animIndexA) == 196);
static_assert(offsetof(ObjectRecord, animIndexB) == 198);

// ObjectFlags bits.
inline constexpr std::uint32_t kObjectDrawn = 0x1;
inline constexpr std::uint32_t kObjectShadingMask = 0x1E;
inline constexpr std::uint32_t kObjectRenderOptionMask = 0x60;
inline constexpr std::uint32_t kObjectSurfaceBitsMask = 0x180;
inline constexpr std::uint32_t kObjectSurfaceBit = 0x80;
inline constexpr std::uint32_t kObjectReversed = 0x100;
inline constexpr std::uint32_t kObjectKindMask = 0x1E00;
inline constexpr int kObjectKindShift = 9;
inline constexpr std::uint32_t kObjectInUse = 0x2000;
inline constexpr std::uint32_t kObjectSelected = 0x4000;
inline constexpr std::uint32_t kObjectMarkedForDeletion = 0x8000;
inline constexpr std::uint32_t kObjectMixedColors = 0x10000;
inline constexpr std::uint32_t kObjectMixedSmoothing = 0x20000;
inline constexpr std::uint32_t kObjectMixedSwitches = 0x40000;
inline constexpr std::uint32_t kObjectRenderSwitch = 0x80000;
inline constexpr std::uint32_t kObjectCarried23 = 0x800000;
inline constexpr std::uint32_t kObjectAnimState24 = 0x1000000;
inline constexpr std::uint32_t kObjectAnimState25 = 0x2000000;
inline constexpr std::uint32_t kObjectCarried26 = 0x4000000;
inline constexpr std::uint32_t kObjectAnimState27 = 0x8000000;
inline constexpr std::uint32_t kObjectCarried28 = 0x10000000;
inline constexpr std::uint32_t kObjectShadingVariant = 0x20000000;
inline constexpr std::uint32_t kObjectMatched = 0x40000000;

// ObjectKind values (bits 9-12 shifted down).
inline constexpr std::uint32_t kKindMesh = 0;
inline constexpr std::uint32_t kKindLight = 1;
inline constexpr std::uint32_t kKindCamera = 2;
inline constexpr std::uint32_t kKindGroup = 3;
inline constexpr std::uint32_t kKindSystemCamera = 4;
inline constexpr std::uint32_t kKindAmbientLight = 5;

// ObjectStateFlags bits.
inline constexpr std::uint32_t kStateSurfaceLinkMask = 0xFFF;
inline constexpr std::uint32_t kStateSmoothingComputed = 0x1000;
inline constexpr std::uint32_t kStateScreenRectValid = 0x4000;
// The delete command skips the object, and an emptied group is kept.
inline constexpr std::uint32_t kStateUndeletable = 0x8000;

inline std::uint32_t ObjectKind(const ObjectRecord& record) {
  return (record.flags & kObjectKindMask) >> kObjectKindShift;
}
inline void SetObjectKind(ObjectRecord& record, std::uint32_t kind) {
  record.flags = (record.flags & ~kObjectKindMask) | ((kind << kObjectKindShift) & kObjectKindMask);
}
inline bool ObjectInUse(const ObjectRecord& record) { return (record.flags & kObjectInUse) != 0; }
