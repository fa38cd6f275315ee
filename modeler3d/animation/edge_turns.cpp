/*
 * Measures how strongly a path bends at the middle of three points, and recomputes a part's
 * bounding box from its entries. The points arrive as separate x, y and z arrays of three; both
 * turn tests compare the cross product of the unit edges with their own limit.
 */
#include "animation/edge_turns.h"

#include <cmath>

#include "geometry/part_records.h"

namespace {

int CrossReaches(const float* x, const float* y, const float* z, float limit) {
  float v[3];
  if (UnitEdgeCross(x, y, z, v) == 0) return 0;
  // Components are tested, not the length: a 30 degree turn in a coordinate plane reaches 0.5,
  // while a tilted plane needs a sharper one. Edges that double straight back give zero, like a
  // straight line.
  return std::fabs(v[0]) >= limit || std::fabs(v[1]) >= limit || std::fabs(v[2]) >= limit ? 1 : 0;
}

}  // namespace

extern "C" {

int UnitEdgeCross(const float* x, const float* y, const float* z, float out[3]) {
  out[0] = out[1] = out[2] = 0.0f;
  const float e1[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
  const float e2[3] = {x[2] - x[1], y[2] - y[1], z[2] - z[1]};
  const float l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  const float l2 = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
  if (l1 < 0.001f || l2 < 0.001f) return 0;
  const float u[3] = {e1[0] / l1, e1[1] / l1, e1[2] / l1};
  const float w[3] = {e2[0] / l2, e2[1] / l2, e2[2] / l2};
  out[0] = u[1] * w[2] - u[2] * w[1];
  out[1] = u[2] * w[0] - u[0] * w[2];
  out[2] = u[0] * w[1] - u[1] * w[0];
  return 1;
}

int EdgesTurnSharply(const float* x, const float* y, const float* z) { return CrossReaches(x, y, z, 0.5f); }

int EdgesNotCollinear(const float* x, const float* y, const float* z) { return CrossReaches(x, y, z, 0.02f); }

// One step is a whole point of three coordinates; a null cursor is skipped.
void StepCoordinateCursors(void*, int a, int b, std::int32_t* p, std::int32_t* q) {
  if (a != 0 && p != nullptr) *p += 3;
  if (b != 0 && q != nullptr) *q += 3;
}

int ComputePartBounds(std::int16_t part) {
  // The box grows in a local copy and is stored only at the end, so a failed entry read leaves the
  // part unchanged.
  PartRecord record;
  if (GetPartRecordCopy(part, &record) != 0) return 0;
  for (std::uint32_t i = 0; i < record.entryCount; ++i) {
    PartEntry entry;
    if (GetPartEntryCopy(part, i, &entry) != 0) return 0;
    const Vector3 p{entry.x, entry.y, entry.z};
    // The first entry seeds both corners, which discards the old box.
    if (i == 0) {
      record.boxMin = p;
      record.boxMax = p;
      continue;
    }
    if (p.x > record.boxMax.x) record.boxMax.x = p.x;
    if (p.x < record.boxMin.x) record.boxMin.x = p.x;
    if (p.y > record.boxMax.y) record.boxMax.y = p.y;
    if (p.y < record.boxMin.y) record.boxMin.y = p.y;
    if (p.z > record.boxMax.z) record.boxMax.z = p.z;
    if (p.z < record.boxMin.z) record.boxMin.z = p.z;
  }
  return SetPartRecord(part, &record) == 0 ? 1 : 0;
}

}  // extern "C"
