/*
 * Recomputes the vertex positions of a generated mesh from its part's control points.
 * RegeneratePartMesh makes the part current while it runs, because the ring and patch evaluators
 * read control points through CurrentPartIndex. Vertices are overwritten in place, so the model
 * must already have the layout that the index formulas assume. In a grid the caps come after the
 * cells, since they copy finished border vertices.
 */
#include "scene/generated_parts.h"

#include <cmath>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "scene/current_object.h"
#include "scene/plane_geometry.h"

namespace {

constexpr double kPlanarTolerance = 0.001;
constexpr double kDegenerateNormal = 1e-7;
constexpr int kObjectDataIndexCode = 1;

// The C++ remainder keeps the sign of i, so n is added before the second remainder: with n = 8, -3
// gives 5 and 9 gives 1. n must be positive.
std::int32_t Wrap(std::int32_t i, std::int32_t n) { return ((i % n) + n) % n; }

bool ReadEntry(std::uint32_t i, PartEntry* out) { return GetPartEntryCopy(CurrentPartIndex, i, out) == 0; }

// An entry's valueE serves as the bias and its w as the tension.
void Coefficients(const PartEntry& e, double k[10]) { BetaSplineCoefficients(e.valueE, e.w, k); }

// Restores the current part when the regeneration ends.
class CurrentPartScope {
 public:
  explicit CurrentPartScope(std::int16_t part) : saved_(CurrentPartIndex) { CurrentPartIndex = part; }
  ~CurrentPartScope() { CurrentPartIndex = saved_; }
  CurrentPartScope(const CurrentPartScope&) = delete;
  CurrentPartScope& operator=(const CurrentPartScope&) = delete;

 private:
  std::int16_t saved_;
};

// Stops at the first failed read or write; the vertices copied before it stay changed.
bool CopyVertices(std::int16_t model, std::int32_t from, std::int32_t to, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    ModelVertex v;
    if (GetModelVertexCopy(model, from + i, &v) != 0 || SetModelVertex(model, to + i, &v) != 0) return false;
  }
  return true;
}

// Bounds of the part's control points.
void UpdatePartBounds(std::int16_t part) {
  PartRecord* record = GetPartRecord(part);
  // Without entries the loop would leave the inverted start box, so an empty part keeps its old
  // bounds.
  if (IsDummyPartRecord(record) || record->entryCount == 0) return;
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (std::uint32_t i = 0; i < record->entryCount; ++i) {
    PartEntry e;
    if (GetPartEntryCopy(part, i, &e) != 0) continue;
    lo = {std::fmin(lo.x, e.x), std::fmin(lo.y, e.y), std::fmin(lo.z, e.z)};
    hi = {std::fmax(hi.x, e.x), std::fmax(hi.y, e.y), std::fmax(hi.z, e.z)};
  }
  record->boxMin = lo;
  record->boxMax = hi;
}

}  // namespace

// k[9] belongs to the first control point, k[5] to k[8] to the second, k[1] to k[4] to the third
// and k[0] to the fourth. With b1 = 1 and b2 = 0, d is 12 and the result is the uniform cubic
// B-spline: k[0] = 1/6, k[5] = 2/3, k[9] = 1/6. For non-negative inputs d is at least 2, so the
// divisions hold.
void BetaSplineCoefficients(double b1, double b2, double k[10]) {
  const double d = 2 * b1 * b1 * b1 + 4 * b1 * b1 + 4 * b1 + b2 + 2;
  k[0] = 2 / d;
  k[1] = 2 / d;
  k[2] = 6 * b1 / d;
  k[3] = 3 * (b2 + 2 * b1 * b1) / d;
  k[4] = -2 * (b1 * b1 + b1 + b2 + 1) / d;
  k[5] = (b2 + 4 * b1 + 4 * b1 * b1) / d;
  k[6] = 6 * (b1 * b1 * b1 - b1) / d;
  k[7] = -3 * (b2 + 2 * b1 * b1 + 2 * b1 * b1 * b1) / d;
  k[8] = 2 * (b1 * b1 + b1 * b1 * b1 + b1 + b2) / d;
  k[9] = 2 * b1 * b1 * b1 / d;
}

void BetaBasis(const double k[10], double u, double w[4]) {
  const double u2 = u * u, u3 = u2 * u;
  // The bracket is (1 - u) cubed. Apart from rounding the four weights add up to 1 at every u, so
  // four equal control points give that same point.
  w[0] = (3 * u2 - 3 * u - u3 + 1) * k[9];
  w[1] = k[5] + k[6] * u + k[7] * u2 + k[8] * u3;
  w[2] = k[1] + k[2] * u + k[3] * u2 + k[4] * u3;
  w[3] = k[0] * u3;
}

void EvaluateBetaSegment(int n, const PartEntry p[4], std::span<Vector3> out) {
  double k[10];
  Coefficients(p[0], k);
  // The span's size cuts off surplus samples. n has to be positive, since it divides the
  // parameter.
  for (int s = 0; s <= n && static_cast<std::size_t>(s) < out.size(); ++s) {
    double w[4];
    BetaBasis(k, static_cast<double>(s) / n, w);
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < 4; ++i) x += w[i] * p[i].x, y += w[i] * p[i].y, z += w[i] * p[i].z;
    out[static_cast<std::size_t>(s)] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
}

int RegenerateRingSegments(std::int32_t count, int c, std::int32_t k, std::int16_t model, int closed) {
  // The segment buffer follows the subdivision count.
  std::vector<Vector3> points(static_cast<std::size_t>(c) + 1);
  // Control point k takes part in just the four segments that end at k to k + 3, so these are what
  // a change to it affects.
  for (std::int32_t i = k; i <= k + 3; ++i) {
    PartEntry p[4];
    bool complete = true;
    for (int j = 0; j < 4 && complete; ++j) {
      std::int32_t index = i - 3 + j;
      if (index < 0 || index >= count) {
        // An open ring skips a segment that reaches past either end, while a closed one takes the
        // missing points from the other end.
        if (closed == 0) complete = false;
        index = Wrap(index, count);
      }
      complete = complete && ReadEntry(static_cast<std::uint32_t>(index), &p[j]);
    }
    if (!complete) continue;
    EvaluateBetaSegment(c, p, points);
    // Closed rings place a segment by its last control point, open ones by its first. With c = 4
    // and count = 8, i = 9 in a closed ring uses points 6, 7, 0, 1 and starts at vertex 4; i = 5
    // in an open one starts at vertex 8.
    const std::int32_t start = c * (closed != 0 ? Wrap(i, count) : Wrap(i - 3, count));
    // The sample at u = 1 is not stored, because its slot, start + c, is where the following
    // segment begins.
    for (int s = 0; s < c; ++s) {
      if (SetModelVertex(model, start + s, &points[static_cast<std::size_t>(s)]) != 0) return 0;
    }
  }
  return 1;
}

// a and b are the last column and row of the 4 by 4 control points, so cells count from 3. Wrapped
// indices let a cell cross the seam of a closed direction.
int EvaluatePatchCell(int a, int b, int columnsC, int rowsR, int c, int wrapU, int wrapV, std::int16_t model) {
  PartRecord part;
  if (GetPartRecordCopy(CurrentPartIndex, &part) != 0 || part.pointsPerRow <= 0) return 0;
  const std::int32_t columns = part.pointsPerRow;
  const auto rows = static_cast<std::int32_t>(part.entryCount / static_cast<std::uint32_t>(columns));
  if (rows <= 0) return 0;
  PartEntry p[4][4];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      const std::int32_t at = Wrap(b - 3 + j, rows) * columns + Wrap(a - 3 + i, columns);
      if (!ReadEntry(static_cast<std::uint32_t>(at), &p[j][i])) return 0;
    }
  }
  PartEntry uShape, vShape;
  // One shape per direction holds for the whole cell: u takes it from column a - 3 of row b, v
  // from column a of row b - 3.
  if (!ReadEntry(static_cast<std::uint32_t>(Wrap(b, rows) * columns + Wrap(a - 3, columns)), &uShape) ||
      !ReadEntry(static_cast<std::uint32_t>(Wrap(b - 3, rows) * columns + Wrap(a, columns)), &vShape))
    return 0;
  double ku[10], kv[10];
  Coefficients(uShape, ku);
  Coefficients(vShape, kv);

  // The last cell of an open direction also writes its closing sample at 1. In a closed direction
  // the first cell already supplies that vertex.
  const int nU = a == columnsC - 1 && wrapU == 0 ? c + 1 : c;
  const int nV = b == rowsR - 1 && wrapV == 0 ? c + 1 : c;
  // Vertices per mesh row: with c = 4, six open columns give 4 * 3 + 1 = 13, and six wrapped ones,
  // where columnsC is 9, give 24.
  const std::int32_t stride = c * (columnsC - 3) + (wrapU == 0 ? 1 : 0);
  // With c = 4 and a stride of 13, cell a = 4, b = 5 starts at 4 * 2 * 13 + 4 * 1 = 108.
  const std::int32_t first = c * Wrap(b - 3, rows) * stride + c * Wrap(a - 3, columns);
  for (int t = 0; t < nV; ++t) {
    double wv[4];
    BetaBasis(kv, static_cast<double>(t) / c, wv);
    for (int s = 0; s < nU; ++s) {
      double wu[4];
      BetaBasis(ku, static_cast<double>(s) / c, wu);
      double x = 0, y = 0, z = 0;
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
          const double w = wv[j] * wu[i];
          x += w * p[j][i].x, y += w * p[j][i].y, z += w * p[j][i].z;
        }
      }
      const ModelVertex v{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
      if (SetModelVertex(model, first + t * stride + s, &v) != 0) return 0;
    }
  }
  return 1;
}

int VertexRingIsPlanar(std::int16_t model, std::int32_t first, std::int32_t last) {
  std::vector<ModelVertex> ring;
  for (std::int32_t i = first; i <= last; ++i) {
    ModelVertex v;
    if (GetModelVertexCopy(model, i, &v) != 0) return 0;
    ring.push_back(v);
  }
  if (ring.size() < 2) return 0;
  double nx = 0, ny = 0, nz = 0;
  // Newell's sum over all sides, the last vertex joined to the first, gives a normal even when
  // some neighbouring sides are collinear or the outline is concave.
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const ModelVertex& p = ring[i];
    const ModelVertex& q = ring[(i + 1) % ring.size()];
    nx += (double{p.y} - q.y) * (double{p.z} + q.z);
    ny += (double{p.z} - q.z) * (double{p.x} + q.x);
    nz += (double{p.x} - q.x) * (double{p.y} + q.y);
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A ring that encloses almost no area has no usable normal and counts as not planar.
  if (length <= kDegenerateNormal) return 0;
  nx /= length, ny /= length, nz /= length;
  const ModelVertex& on = ring[ring.size() - 2];
  const float plane[4] = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz),
                          static_cast<float>(-(nx * on.x + ny * on.y + nz * on.z))};
  for (const ModelVertex& v : ring) {
    if (std::fabs(PlaneDistance(v, plane)) > kPlanarTolerance) return 0;
  }
  return 1;
}

// The deletion works on the current model and cursor range, so both are pointed at this polygon
// and put back afterwards. A model of -2 is ignored.
void DeleteModelPolygon(std::int16_t model, std::int32_t polygon) {
  if (model == -2) return;
  const std::int16_t savedModel = CurrentModelIndex;
  const EditCursor savedCursor = CurrentEditCursor;
  CurrentModelIndex = model;
  CurrentEditCursor.polygonFirst = CurrentEditCursor.polygonLast = static_cast<std::uint16_t>(polygon);
  DeleteCurrentPolygonRange();
  CurrentModelIndex = savedModel;
  CurrentEditCursor = savedCursor;
}

int RegeneratePartMesh(std::int16_t part) {
  PartRecord record;
  if (GetPartRecordCopy(part, &record) != 0 || (record.flags & kPartGenerated) == 0 || record.pointsPerRow <= 0)
    return 0;
  const int c = record.subdivisions;
  const std::int32_t columns = record.pointsPerRow;
  const auto rows = static_cast<std::int32_t>(record.entryCount / static_cast<std::uint32_t>(columns));
  const int wrapU = (record.flags & kPartWrapColumns) != 0 ? 1 : 0;
  const int wrapV = (record.flags & kPartWrapRows) != 0 ? 1 : 0;
  // Three more columns or rows close the surface: six columns make 3 cells when open and 6 when
  // wrapped.
  const std::int32_t columnsC = columns + 3 * wrapU;
  const std::int32_t rowsR = rows + 3 * wrapV;
  std::int16_t model = -1;
  if (GetObjectAttr(record.owner, kObjectDataIndexCode, &model) != 0) return 0;
  CurrentPartScope scope(part);

  std::uint32_t caps = record.flags & (kPartFirstCap | kPartLastCap);
  if ((record.flags & kPartKindMask) == kPartKindRing) {
    const auto count = static_cast<std::int32_t>(record.entryCount);
    // Each k covers four segments, so the passes overlap and rewrite the same positions.
    for (std::int32_t k = 0; k < count; ++k) RegenerateRingSegments(count, c, k, model, wrapU);
  } else {
    bool cellsDone = true;
    for (std::int32_t b = 3; b < rowsR && cellsDone; ++b) {
      for (std::int32_t a = 3; a < columnsC && cellsDone; ++a)
        cellsDone = EvaluatePatchCell(a, b, columnsC, rowsR, c, wrapU, wrapV, model) != 0;
    }
    if (cellsDone && caps != 0) {
      // g counts a row's vertices without the closing one; w and h add that one in an open
      // direction. With c = 4, six wrapped columns and six open rows, g = 24 and vertexRows = 12,
      // so the grid has 24 * 13 = 312 vertices. The first cap's copies fill 312 to 335 and the
      // last cap's 336 to 359.
      const std::int32_t g = c * (columnsC - 3);
      const std::int32_t w = 1 - wrapU, h = 1 - wrapV;
      const std::int32_t vertexRows = c * (rowsR - 3);
      // Two polygons per mesh square; the cap polygons are numbered straight after them. The same
      // example gives 2 * 16 * 6 * 3 = 576, the first cap's number.
      const auto gridPolygons = static_cast<std::uint16_t>(2 * c * c * (columnsC - 3) * (rowsR - 3));
      bool ok = true;
      if ((caps & kPartFirstCap) != 0) {
        if (VertexRingIsPlanar(model, 0, g - 1) != 0) {
          ok = CopyVertices(model, 0, (g + w) * (vertexRows + h), g);
        } else {
          // A cap whose border is no longer flat loses its polygon and its flag together.
          caps &= ~kPartFirstCap;
          DeleteModelPolygon(model, gridPolygons);
        }
      }
      if (ok && (caps & kPartLastCap) != 0) {
        const std::int32_t m = (vertexRows + 1) * (g + w) - 1;
        // This is taken after the first cap's test: if that cap is gone, the last cap's polygon
        // number is one lower and its vertices are expected g places earlier.
        const std::int32_t firstCapSet = (caps & kPartFirstCap) != 0 ? 1 : 0;
        if (VertexRingIsPlanar(model, m - g + 1, m) != 0) {
          ok = CopyVertices(model, m - g + 1, (vertexRows + h) * (g + w) + firstCapSet * g, g);
        } else {
          caps &= ~kPartLastCap;
          DeleteModelPolygon(model, gridPolygons + firstCapSet);
        }
      }
      // A failed copy falls back to the recorded caps, so the stored flags stay as they were.
      if (!ok) caps = record.flags & (kPartFirstCap | kPartLastCap);
    }
    if (caps != (record.flags & (kPartFirstCap | kPartLastCap))) {
      PartRecord* stored = GetPartRecord(part);
      stored->flags = (stored->flags & ~(kPartFirstCap | kPartLastCap)) | caps;
      GetObjectRecord(record.owner)->flags &= ~0x80u;
    }
  }
  UpdatePartBounds(part);
  ComputeModelBoundingBox(model);
  return 1;
}
