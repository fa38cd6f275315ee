#include "animation/scratch_edit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <utility>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/scratch_model.h"
#include "geometry/vector_records.h"
#include "scene/plane_geometry.h"

namespace {

constexpr double kTwoPi = 6.28318530717958;

ModelRecord* Scratch() { return GetModelRecord(kScratchIndex); }

bool Polygon(std::int16_t model, std::int32_t i, ModelPolygon* p) { return GetModelPolygonCopy(model, i, p) == 0; }
bool Edge(std::int16_t model, std::int32_t i, ModelEdge* e) { return GetModelEdgeCopy(model, i, e) == 0; }
bool Vertex(std::int16_t model, std::int32_t i, ModelVertex* v) { return GetModelVertexCopy(model, i, v) == 0; }

bool CornerVertex(std::int16_t model, std::int32_t corner, ModelVertex* v) {
  ModelEdge e;
  return Edge(model, corner, &e) && Vertex(model, e.vertex, v);
}

// Moves edge records [from, from + n) to start at to, overlapping safely.
bool MoveEdges(std::int16_t model, std::int32_t from, std::int32_t n, std::int32_t to) {
  ModelEdge e;
  if (to > from) {
    for (std::int32_t i = n - 1; i >= 0; --i) {
      if (!Edge(model, from + i, &e) || SetModelEdge(model, to + i, &e) != 0) return false;
    }
  } else {
    for (std::int32_t i = 0; i < n; ++i) {
      if (!Edge(model, from + i, &e) || SetModelEdge(model, to + i, &e) != 0) return false;
    }
  }
  return true;
}

bool MovePolygons(std::int16_t model, std::int32_t from, std::int32_t n, std::int32_t to) {
  ModelPolygon p;
  if (to > from) {
    for (std::int32_t i = n - 1; i >= 0; --i) {
      if (!Polygon(model, from + i, &p) || SetModelPolygon(model, to + i, &p) != 0) return false;
    }
  } else {
    for (std::int32_t i = 0; i < n; ++i) {
      if (!Polygon(model, from + i, &p) || SetModelPolygon(model, to + i, &p) != 0) return false;
    }
  }
  return true;
}

std::int32_t ModelEdgeCount(std::int16_t model) { return GetModelRecord(model)->edgeCount; }

int Fail() {
  EndScratchModel();
  return 0;
}

}  // namespace

bool PolygonCorners(std::int16_t model, std::int32_t polygon, std::int32_t* first, std::int32_t* count) {
  if (polygon < 0 || polygon >= GetModelRecord(model)->polygonCount) return false;
  std::int32_t sum = 0;
  ModelPolygon p;
  for (std::int32_t i = 0; i < polygon; ++i) {
    if (!Polygon(model, i, &p)) return false;
    sum += p.sideCount;
  }
  if (!Polygon(model, polygon, &p)) return false;
  *first = sum;
  *count = p.sideCount;
  return true;
}

extern "C" {

std::uint16_t OpenScratchCopy(std::int16_t model) {
  ModelRecord copy;
  if (GetModelRecordCopy(model, &copy) != 0) return 0;
  if (BeginScratchModel(&ScratchVertexCapacity, &ScratchEdgeCapacity, &ScratchPolygonCapacity) != kScratchIndex) {
    return 0;
  }
  copy.polygonCount = 0;
  copy.edgeCount = 0;
  copy.vertexCount = 0;
  copy.vectorRecordCount = 0;
  copy.flags &= ~std::uint32_t{0x4};
  if (SetModelRecord(kScratchIndex, &copy) != 0) return static_cast<std::uint16_t>(Fail());
  return static_cast<std::uint16_t>(kScratchIndex);
}

int ClearModelCounts(std::int16_t model) {
  const std::int32_t zero = 0;
  int ok = 1;
  for (int code : {101, 102, 103, 104, 105, 106, 116}) {
    if (SetModelAttr(model, code, &zero) != 0) ok = 0;
  }
  return ok;
}

int AppendScratchPolygon(std::int32_t* index) {
  ModelRecord* scratch = Scratch();
  if (scratch->polygonCount >= ScratchPolygonCapacity) return 0;
  const std::int32_t i = scratch->polygonCount;
  ModelPolygon p;
  if (!Polygon(kScratchIndex, i, &p)) return Fail();
  p.sideCount = 0;
  p.flags &= ~std::uint32_t{0x1FF};
  if (SetModelPolygon(kScratchIndex, i, &p) != 0) return Fail();
  ++scratch->polygonCount;
  *index = i;
  return 1;
}

int InsertScratchPolygon(std::int32_t index, const ModelPolygon* record) {
  ModelRecord* scratch = Scratch();
  const std::int32_t count = scratch->polygonCount;
  if (count >= ScratchPolygonCapacity || index < 0 || index > count) return 0;
  if (!MovePolygons(kScratchIndex, index, count - index, index + 1)) return 0;
  ++scratch->polygonCount;
  ModelPolygon p = *record;
  p.flags &= ~kPolygonBit7;
  return SetModelPolygon(kScratchIndex, index, &p) == 0;
}

int DeleteScratchPolygon(std::int32_t index, int withEdges) {
  ModelRecord* scratch = Scratch();
  const std::int32_t count = scratch->polygonCount;
  if (index < 0 || index >= count) return 0;
  if (withEdges != 0) {
    std::int32_t first, corners;
    if (!PolygonCorners(kScratchIndex, index, &first, &corners)) return 0;
    const std::int32_t end = first + corners;
    if (!MoveEdges(kScratchIndex, end, scratch->edgeCount - end, first)) return 0;
    scratch->edgeCount = static_cast<std::uint16_t>(scratch->edgeCount - corners);
  }
  if (!MovePolygons(kScratchIndex, index + 1, count - index - 1, index)) return 0;
  --scratch->polygonCount;
  return 1;
}

int AppendPolygonCorner(std::int32_t polygon, std::int32_t* edge, std::uint16_t vertex) {
  ModelRecord* scratch = Scratch();
  if (scratch->edgeCount >= ScratchEdgeCapacity) return 0;
  std::int32_t first, corners;
  if (!PolygonCorners(kScratchIndex, polygon, &first, &corners)) return Fail();
  if (corners >= kMaxPolygonCorners) return 0;
  const std::int32_t end = first + corners;
  if (!MoveEdges(kScratchIndex, end, scratch->edgeCount - end, end + 1)) return Fail();
  ++scratch->edgeCount;
  ModelPolygon p;
  if (!Polygon(kScratchIndex, polygon, &p)) return Fail();
  ++p.sideCount;
  ModelEdge e{};
  e.vertex = vertex;
  if (SetModelPolygon(kScratchIndex, polygon, &p) != 0 || SetModelEdge(kScratchIndex, end, &e) != 0) return Fail();
  *edge = end;
  return 1;
}

int AppendScratchVertex(std::int32_t* index, float x, float y, float z) {
  ModelRecord* scratch = Scratch();
  if (scratch->vertexCount >= ScratchVertexCapacity) return 0;
  const ModelVertex v{x, y, z};
  if (SetModelVertex(kScratchIndex, scratch->vertexCount, &v) != 0) return 0;
  *index = scratch->vertexCount++;
  return 1;
}

int AllocCornerVectors(std::int32_t polygon, std::int32_t* index) {
  ModelPolygon p;
  if (!Polygon(kScratchIndex, polygon, &p)) return Fail();
  if ((p.flags & kPolygonCornerVectors) == 0) return 1;
  ModelRecord* scratch = Scratch();
  *index = scratch->vectorRecordCount++;
  return 1;
}

int CopyPolygonRecord(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to) {
  ModelPolygon p;
  return Polygon(source, from, &p) && SetModelPolygon(target, to, &p) == 0;
}

int CopyEdgeRecord(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to) {
  ModelEdge e;
  return Edge(source, from, &e) && SetModelEdge(target, to, &e) == 0;
}

int CopyCornerVector(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to) {
  ModelNormal n;
  return GetModelNormalCopy(source, from, &n) == 0 && SetModelNormal(target, to, &n) == 0;
}

int CopyVertexRecord(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to) {
  ModelVertex v;
  return Vertex(source, from, &v) && SetModelVertex(target, to, &v) == 0;
}

int MoveScratchEdgeBlock(std::int32_t first, std::int32_t last, std::int32_t newFirst) {
  if (last < first) return 1;
  return MoveEdges(kScratchIndex, first, last - first + 1, newFirst);
}

int MoveEdgeRange(std::int16_t model, std::int32_t first, std::int32_t count, std::int32_t newFirst) {
  if (newFirst > first) return 0;
  const std::int32_t edges = ModelEdgeCount(model);
  const std::int32_t spare = model == kScratchIndex ? ScratchEdgeCapacity - edges : 0;
  if (spare < count) return 1;
  return MoveEdges(model, first, count, edges) && MoveEdges(model, newFirst, first - newFirst, newFirst + count) &&
         MoveEdges(model, edges, count, newFirst);
}

int SwapEdgeRecords(std::int16_t model, std::int32_t a, std::int32_t b) {
  ModelEdge ea, eb;
  return Edge(model, a, &ea) && Edge(model, b, &eb) && SetModelEdge(model, a, &eb) == 0 &&
         SetModelEdge(model, b, &ea) == 0;
}

int ReversePolygonCorners(std::int16_t model, std::int32_t polygon) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count)) return 0;
  for (std::int32_t i = 0, j = count - 1; i < j; ++i, --j) {
    if (SwapEdgeRecords(model, first + i, first + j) == 0) return 0;
  }
  return 1;
}

int GetCornerVertex(std::int16_t model, std::int32_t corner, ModelVertex* vertex) {
  return CornerVertex(model, corner, vertex);
}

int GetCornerVertexBefore(std::int16_t model, std::int32_t corner, std::int32_t first, std::int32_t last,
                          ModelVertex* vertex) {
  return CornerVertex(model, corner == first ? last : corner - 1, vertex);
}

int GetCornerVertexAfter(std::int16_t model, std::int32_t corner, std::int32_t first, std::int32_t last,
                         ModelVertex* vertex) {
  return CornerVertex(model, corner == last ? first : corner + 1, vertex);
}

int GetLastCornerVertex(std::int16_t model, std::int32_t polygon, ModelVertex* vertex) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count) || count == 0) return 0;
  return CornerVertex(model, first + count - 1, vertex);
}

int GetPolygonCorners2D(std::int16_t model, std::int32_t polygon, float* points, std::int32_t n) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count) || n > count) return 0;
  for (std::int32_t i = 0; i < n; ++i) {
    ModelVertex v;
    if (!CornerVertex(model, first + i, &v)) return 0;
    points[2 * i] = v.x;
    points[2 * i + 1] = v.y;
  }
  return 1;
}

int GetPolygonNormal(std::int16_t model, std::int32_t polygon, Vector3* normal) {
  std::int32_t facing = 0;
  ComputeModelPolygonNormal(model, polygon, normal, &facing);
  return 1;
}

int GetPolygonBoxCenter(std::int16_t model, std::int32_t polygon, Vector3* center) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count) || count == 0) return 0;
  Vector3 lo{}, hi{};
  for (std::int32_t i = 0; i < count; ++i) {
    ModelVertex v;
    if (!CornerVertex(model, first + i, &v)) return 0;
    if (i == 0) {
      lo = hi = {v.x, v.y, v.z};
      continue;
    }
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  *center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  return 1;
}

int NormalizeVector3(float v[3]) {
  const float length = Length3(v);
  if (length == 0.0f) return 0;
  for (int c = 0; c < 3; ++c) v[c] /= length;
  return 1;
}

void Cross3(const float a[3], const float b[3], float out[3]) {
  const float x = a[1] * b[2] - a[2] * b[1];
  const float y = a[2] * b[0] - a[0] * b[2];
  const float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

float Dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float Length3(const float v[3]) { return std::sqrt(Dot3(v, v)); }

int ClearPolygonsFlag7(std::int16_t model) {
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t i = 0; i < count; ++i) {
    ModelPolygon p;
    if (!Polygon(model, i, &p)) return 0;
    p.flags &= ~kPolygonBit7;
    if (SetModelPolygon(model, i, &p) != 0) return 0;
  }
  return 1;
}

int EstimateSplitSizes(std::int16_t model, std::int32_t polygon, std::int32_t other, int* fits,
                       std::int32_t* polygons, std::int32_t* edges, std::int32_t* vertices) {
  const ModelRecord* record = GetModelRecord(model);
  const std::int32_t edgeCount = record->edgeCount;
  if (polygon == other && IsPolygonConvex(model, polygon) == 1) {
    *polygons = 2;
    *edges = edgeCount + 4;
    *vertices = record->vertexCount + 2;
    *fits = edgeCount <= 760;
  } else {
    *polygons = (edgeCount + 2) / 2;
    *edges = edgeCount * 3;
    *vertices = record->vertexCount + edgeCount;
    *fits = edgeCount <= 251;
  }
  return 1;
}

int GetPolygonWinding2D(std::int16_t model, std::int32_t polygon, int* winding) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count) || count == 0) return 0;
  std::vector<float> points(static_cast<std::size_t>(count) * 2);
  if (GetPolygonCorners2D(model, polygon, points.data(), count) == 0) return 0;
  *winding = IsPolygonClockwise2D(points.data(), static_cast<std::uint16_t>(count)) ? 1 : -1;
  return 1;
}

int NormalizeWindings(std::int16_t model, std::int32_t first, std::int32_t last) {
  for (std::int32_t i = first; i <= last; ++i) {
    int winding = 0;
    if (GetPolygonWinding2D(model, i, &winding) == 0) return 0;
    ModelPolygon p;
    if (!Polygon(model, i, &p)) return 0;
    const bool hole = (p.flags & kPolygonHole) != 0;
    if ((hole && winding == 1) || (!hole && winding == -1)) {
      if (ReversePolygonCorners(model, i) == 0) return 0;
      winding = -winding;
    }
    if (!Polygon(model, i, &p)) return 0;
    p.flags = winding == 1 ? (p.flags | kPolygonClockwise) : (p.flags & ~kPolygonClockwise);
    if (SetModelPolygon(model, i, &p) != 0) return 0;
  }
  return 1;
}

int IsPolygonConvex(std::int16_t model, std::int32_t polygon) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count)) return 0;
  int sign = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    ModelVertex here, prev, next;
    if (!CornerVertex(model, first + i, &here) ||
        !CornerVertex(model, first + (i == 0 ? count - 1 : i - 1), &prev) ||
        !CornerVertex(model, first + (i == count - 1 ? 0 : i + 1), &next)) {
      return 0;
    }
    float p[3] = {prev.x - here.x, prev.y - here.y, prev.z - here.z};
    float n[3] = {next.x - here.x, next.y - here.y, next.z - here.z};
    for (float* v : {p, n}) {
      const float length = Length3(v);
      if (length != 0.0f) {
        v[0] /= length;
        v[1] /= length;
      }
    }
    const float u = n[1] * p[0] - n[0] * p[1];
    if (std::fabs(u) < 0.001f) continue;
    const int s = u <= 0.0f ? -1 : 1;
    if (sign != 0 && s != sign) return -1;
    sign = s;
  }
  return 1;
}

int PointInPolygonByAngles(std::int16_t model, float x, float y, float z, std::int32_t polygon, int* winding) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count)) return 0;
  double sum = 0.0;
  for (std::int32_t i = 0; i < count; ++i) {
    ModelVertex a, b;
    if (!CornerVertex(model, first + (i == 0 ? count - 1 : i - 1), &a) || !CornerVertex(model, first + i, &b)) {
      return 0;
    }
    float u[3] = {a.x - x, a.y - y, a.z - z};
    float v[3] = {b.x - x, b.y - y, b.z - z};
    if (NormalizeVector3(u) == 0 || NormalizeVector3(v) == 0) return -1;
    float c[3];
    Cross3(u, v, c);
    const double s = c[2] > 0.0f ? 1.0 : (c[2] < 0.0f ? -1.0 : 0.0);
    sum += std::atan2(Length3(c) * s, Dot3(u, v));
  }
  if (std::fabs(sum - kTwoPi) < 0.001) {
    *winding = -1;
    return 1;
  }
  if (std::fabs(sum + kTwoPi) < 0.001) {
    *winding = 1;
    return 1;
  }
  *winding = 0;
  return -1;
}

int FindPolygonTurn(std::int16_t model, std::int32_t polygon, int* winding) {
  std::int32_t first, count;
  if (!PolygonCorners(model, polygon, &first, &count)) return 0;
  for (std::int32_t i = 0; i + 1 < count; ++i) {
    float sum[3] = {};
    for (std::int32_t k = 0; k < 3; ++k) {
      ModelVertex v;
      if (!CornerVertex(model, first + (i + k) % count, &v)) return 0;
      sum[0] += v.x;
      sum[1] += v.y;
      sum[2] += v.z;
    }
    int w = 0;
    if (PointInPolygonByAngles(model, sum[0] * 0.33333334f, sum[1] * 0.33333334f, sum[2] * 0.33333334f, polygon, &w) ==
        0) {
      return 0;
    }
    if (w != 0) {
      *winding = w;
      return 1;
    }
  }
  return 0;
}

int SegmentsIntersect2D(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const float ax = x2 - x1, ay = y2 - y1;
  const float bx = x3 - x4, by = y3 - y4;
  const float cx = x1 - x3, cy = y1 - y3;
  // Extents: touching extents pass.
  float lo = ax < 0 ? x2 : x1, hi = ax < 0 ? x1 : x2;
  if (bx > 0 ? (hi < x4 || x3 < lo) : (hi < x3 || x4 < lo)) return 0;
  lo = ay < 0 ? y2 : y1;
  hi = ay < 0 ? y1 : y2;
  if (by > 0 ? (hi < y4 || y3 < lo) : (hi < y3 || y4 < lo)) return 0;
  const float d = by * cx - bx * cy;
  const float f = ay * bx - ax * by;
  const auto outside = [f](float v) { return f > 0 ? (v < 0 || v > f) : (v > 0 || v < f); };
  if (outside(d)) return 0;
  const float e = ax * cy - ay * cx;
  if (outside(e)) return 0;
  if (f == 0) return 2;
  if (d == 0 || d == f) return 0;
  return 1;
}

int SameSignTest(float x, std::int32_t n) {
  return (x > 0 && n > 0) || (x < 0 && n < 0 && n != INT32_MIN);
}

}  // extern "C"
