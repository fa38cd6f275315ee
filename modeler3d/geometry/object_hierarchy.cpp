#include "geometry/object_hierarchy.h"

#include "geometry/object_store.h"

std::int16_t WorldReferenceObject = -1;

std::int16_t LastTopLevelObject() {
  std::int16_t last = FirstRootObject;
  for (std::uint32_t steps = 0; last != -1 && steps <= ObjectTable.count; ++steps) {
    const std::int16_t next = GetObjectRecord(last)->nextSibling;
    if (next == -1) break;
    last = next;
  }
  return last;
}

std::int16_t GetParentHandle(std::int16_t handle) {
  std::int16_t node = handle;
  // Bounded by the object count so that a damaged chain cannot loop forever.
  for (std::uint32_t steps = 0; steps <= ObjectTable.count; ++steps) {
    const std::int16_t back = GetObjectRecord(node)->backLink;
    if (back == -1) return -1;
    if (GetObjectRecord(back)->firstChild == node) return back;
    node = back;
  }
  return -1;
}

std::int16_t GetParentHandle(const ObjectRecord* record) {
  const std::int16_t back = record->backLink;
  if (back == -1) return -1;
  const ObjectRecord* predecessor = GetObjectRecord(back);
  if (predecessor->firstChild != -1 && GetObjectRecord(predecessor->firstChild) == record) return back;
  return GetParentHandle(back);
}

void ComputeObjectWorldMatrix(std::int16_t object, int flag, Matrix4* out) {
  Matrix4 m;
  if (flag == 1 && object != WorldReferenceObject) {
    m = GetObjectRecord(object)->transform;
  } else {
    m.SetIdentity();
  }
  auto stops = [&](std::int16_t b) { return b == -1 || (flag == 1 && b == WorldReferenceObject); };
  std::int16_t walker = object;
  std::int16_t b = GetObjectRecord(object)->backLink;
  for (std::uint32_t steps = 0; !stops(b) && steps <= ObjectTable.count; ++steps) {
    const ObjectRecord* above = GetObjectRecord(b);
    if (above->firstChild == walker) Mat4Multiply(m.m, above->transform.m, m.m);
    walker = b;
    b = above->backLink;
  }
  *out = m;
}

void GetObjectWorldMatrix(std::int16_t object, int flag, Matrix4* out) { ComputeObjectWorldMatrix(object, flag, out); }
