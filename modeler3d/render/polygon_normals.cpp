/*
 * Computes polygon normals with Newell's sum and averages them into vertex normals.
 * AccumulateAveragedNormals adds each smooth polygon's normal to the records of its corners, then
 * FinishVertexNormals normalises the sums or, for vertices on two polygons, tries to interpolate
 * from finished neighbours. The sign of a record's count carries the state: positive while
 * summing, negative once finished. The projected normals and the interpolation read
 * CurrentSceneVertices, which must already hold the model's vertices. The global SecondVectors
 * decides whether the second vector of each record is handled too.
 */
#include "render/polygon_normals.h"

#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/scene_vertex.h"

namespace {

constexpr std::uint32_t kContour = 0x2;
constexpr std::uint32_t kFlat = 0x20;
constexpr std::uint32_t kReversed = 0x40;

Vector3 CameraPoint(const SceneVertex& v) { return {v.cameraX, v.cameraY, v.cameraZ}; }

// The vertex of a model-relative edge; -1 when the edge is missing.
int EdgeVertex(std::int16_t model, int edge) {
  ModelEdge e{};
  if (GetModelEdgeCopy(model, edge, &e) != 0) return -1;
  return e.vertex;
}

// Also refuses vertex -1 and numbers outside the records, so a vertex that passes can index
// records directly.
bool Finished(std::span<const AveragedNormalRecord> records, int vertex) {
  return vertex >= 0 && static_cast<std::size_t>(vertex) < records.size() && records[vertex].count < 0;
}

struct ScreenPoint {
  double x, y, z;
};

// An unknown vertex lands on the origin instead of failing.
ScreenPoint Screen(int vertex) {
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= CurrentSceneVertices.size()) return {0, 0, 0};
  const SceneVertex& v = CurrentSceneVertices[vertex];
  return {v.screenX, v.screenY, v.clipDepth};
}

// The square of twice the triangle's area, taken in screen x, y and depth: (0,0,0), (2,0,0),
// (0,3,0) gives 36. The root is left out because the sizes are only compared with each other.
double SquaredCross(int a, int b, int c) {
  const ScreenPoint pa = Screen(a), pb = Screen(b), pc = Screen(c);
  const double ux = pb.x - pa.x, uy = pb.y - pa.y, uz = pb.z - pa.z;
  const double vx = pc.x - pa.x, vy = pc.y - pa.y, vz = pc.z - pa.z;
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return cx * cx + cy * cy + cz * cz;
}

void Normalise(float v[3]) {
  const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                  static_cast<double>(v[2]) * v[2]);
  // A zero vector stays zero rather than being divided by zero.
  if (length == 0) return;
  for (int k = 0; k < 3; ++k) v[k] = static_cast<float>(v[k] / length);
}

void Add(float sum[3], const Vector3& v) {
  sum[0] += v.x;
  sum[1] += v.y;
  sum[2] += v.z;
}

// Next and previous corner of a polygon whose corners run first .. last.
int Forward(int corner, int first, int last) { return corner >= last ? first : corner + 1; }
int Backward(int corner, int first, int last) { return corner <= first ? last : corner - 1; }

// The first finished vertex met walking from the corner (not the corner
// itself), other than the excluded one; -1 when the walk comes back.
int FirstFinished(std::int16_t model, std::span<const AveragedNormalRecord> records, int corner, int first, int last,
                  bool forward, int excluded) {
  // The walk wraps round at the polygon's ends and stops on returning to the starting corner, so
  // each other corner is tried once.
  for (int c = forward ? Forward(corner, first, last) : Backward(corner, first, last); c != corner;
       c = forward ? Forward(c, first, last) : Backward(c, first, last)) {
    const int v = EdgeVertex(model, c);
    if (v != excluded && Finished(records, v)) return v;
  }
  return -1;
}

// The finished corner vertex, other than a and b, that makes the widest
// screen triangle with them; -1 when there is none.
int WidestThird(std::int16_t model, std::span<const AveragedNormalRecord> records, int corner, int first, int last,
                int a, int b, bool includeCorner) {
  int best = -1;
  // Starting below zero lets even a triangle without area be chosen; InterpolateNormalAtVertex is
  // what turns degenerate ones down.
  double widest = -1e30;
  int c = includeCorner ? corner : Forward(corner, first, last);
  // The test comes after the step so that a walk starting at the corner itself still goes round
  // once; a walk starting one further on ends before reaching it.
  do {
    const int v = EdgeVertex(model, c);
    if (v != a && v != b && Finished(records, v)) {
      const double size = SquaredCross(a, b, v);
      if (size > widest) {
        widest = size;
        best = v;
      }
    }
    c = Forward(c, first, last);
  } while (c != corner);
  return best;
}

}  // namespace

// Sums over all the edges, so concave and slightly bent outlines work as well. The unit square
// (0,0), (1,0), (1,1), (0,1) at z = 0 sums to nz = 2 and gives (0, 0, 1). No points give the zero
// vector.
Vector3 NewellNormalOfPoints(std::span<const Vector3> points, bool reverse) {
  double nx = 0, ny = 0, nz = 0;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& p = points[i];
    const Vector3& q = points[(i + 1) % n];
    nx += (static_cast<double>(p.y) - q.y) * (static_cast<double>(p.z) + q.z);
    ny += (static_cast<double>(p.z) - q.z) * (static_cast<double>(p.x) + q.x);
    nz += (static_cast<double>(p.x) - q.x) * (static_cast<double>(p.y) + q.y);
  }
  if (reverse) nx = -nx, ny = -ny, nz = -nz;
  // The two negations are independent: a reversed polygon in a mirror picture gets its original
  // direction back.
  if (MirrorFrameFlag) nx = -nx, ny = -ny, nz = -nz;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // The length is twice the polygon's area, so this catches collinear or coinciding corners before
  // the division.
  if (length < 1e-8) return {0, 0, 0};
  return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

int NewellNormal(std::int16_t model, std::int32_t firstEdge, int sides, Vector3* out, bool reverse) {
  std::vector<Vector3> points;
  points.reserve(sides);
  for (int k = 0; k < sides; ++k) {
    Vector3 p{};
    GetModelVertexCopy(model, EdgeVertex(model, firstEdge + k), &p);
    points.push_back(p);
  }
  *out = NewellNormalOfPoints(points, reverse);
  return 1;
}

int ProjectedPolygonNormal(std::int16_t model, std::int32_t firstEdge, int sides, Vector3* out, bool reverse) {
  std::vector<Vector3> points;
  points.reserve(sides);
  for (int k = 0; k < sides; ++k) {
    const int v = EdgeVertex(model, firstEdge + k);
    Vector3 p{};
    // A corner without a scene vertex goes into the projection as the origin, which keeps the
    // number of points equal to the number of sides.
    if (v >= 0 && static_cast<std::size_t>(v) < CurrentSceneVertices.size()) p = CameraPoint(CurrentSceneVertices[v]);
    ProjectPerspective(&p);
    points.push_back(p);
  }
  *out = NewellNormalOfPoints(points, reverse);
  return 1;
}

// Fills normals[i] for each polygon that has at least three sides, is not a contour and fits the
// span; the other entries keep what the caller put there. An unreadable model record also answers
// 1 and leaves normals unchanged.
int ComputePolygonNormals(std::int16_t model, std::span<Vector3> normals, bool mirrored, int flags) {
  if (flags & kNormalsNone) return 1;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return 1;
  std::int32_t first = 0;
  std::vector<Vector3> points;
  for (int i = 0; i < record.polygonCount; ++i) {
    ModelPolygon polygon{};
    // Without its side count the start of the next polygon's edges is unknown, so the loop has to
    // end here.
    if (GetModelPolygonCopy(model, i, &polygon) != 0) break;
    const int sides = polygon.sideCount;
    if (sides >= 3 && !(polygon.flags & kContour) && static_cast<std::size_t>(i) < normals.size()) {
      const bool turned = (polygon.flags & kReversed) != 0;
      if (flags & kNormalsCameraSpace) {
        points.clear();
        for (int k = 0; k < sides; ++k) {
          const int v = EdgeVertex(model, first + k);
          points.push_back(v >= 0 && static_cast<std::size_t>(v) < CurrentSceneVertices.size()
                               ? CameraPoint(CurrentSceneVertices[v])
                               : Vector3{});
        }
        // The reverse test is the opposite of the model-space one below: a polygon that is neither
        // turned nor mirrored is summed as it stands here, and negated there.
        normals[i] = NewellNormalOfPoints(points, turned != mirrored);
      } else {
        NewellNormal(model, first, sides, &normals[i], turned == mirrored);
      }
    }
    // Polygons store no edge offset here, so skipped ones must be counted too: after polygons of 4
    // and 3 sides the next starts at edge 7.
    first += sides;
  }
  return 1;
}

// Call it once per record: a second call would make count positive again and the record would look
// unfinished. Dividing by count is not needed, since the sum is brought to unit length.
void FinishAveragedNormal(AveragedNormalRecord& record) {
  record.count = -record.count;
  Normalise(record.normal);
  if (SecondVectors) Normalise(record.second);
}

// Weighs the normals of three vertices by where the vertex lies in their screen triangle. The
// neighbours index records unchecked, so they must be valid and finished. When it answers 0, out
// is unchanged.
int InterpolateNormalAtVertex(const int neighbours[3], int vertex, AveragedNormalRecord& out,
                              std::span<const AveragedNormalRecord> records) {
  const ScreenPoint a = Screen(neighbours[0]), b = Screen(neighbours[1]), c = Screen(neighbours[2]);
  const ScreenPoint p = Screen(vertex);
  // Twice the signed area of a triangle in one coordinate plane.
  const auto area = [](double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
  };
  double w[3];
  bool found = false;
  // Tries the planes xy, yz and xz in turn and uses the first in which the triangle is not seen
  // edge-on.
  for (int plane = 0; plane < 3 && !found; ++plane) {
    const auto u = [&](const ScreenPoint& s) { return plane == 1 ? s.y : s.x; };
    const auto v = [&](const ScreenPoint& s) { return plane == 0 ? s.y : s.z; };
    const double whole = area(u(a), v(a), u(b), v(b), u(c), v(c));
    if (std::fabs(whole) <= 0.0001) continue;
    // Each weight is the part of the area opposite its corner. For a (0,0), b (4,0), c (0,4) and
    // the vertex (1,1) the whole is 16 and the weights are 8/16, 4/16 and 4/16.
    w[0] = area(u(p), v(p), u(b), v(b), u(c), v(c)) / whole;
    w[1] = area(u(a), v(a), u(p), v(p), u(c), v(c)) / whole;
    w[2] = area(u(a), v(a), u(b), v(b), u(p), v(p)) / whole;
    found = true;
  }
  if (!found) return 0;
  // The vertex may lie outside the triangle, with negative weights, but only a little way. With
  // the same triangle, a vertex at (6,0) has a weight of 24/16 = 1.5 and is refused.
  for (double weight : w)
    if (std::fabs(weight) > 1.25) return 0;
  float normal[3] = {0, 0, 0}, second[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const AveragedNormalRecord& n = records[neighbours[k]];
    for (int j = 0; j < 3; ++j) {
      normal[j] += static_cast<float>(w[k] * n.normal[j]);
      second[j] += static_cast<float>(w[k] * n.second[j]);
    }
  }
  Normalise(normal);
  std::copy(normal, normal + 3, out.normal);
  if (SecondVectors) {
    Normalise(second);
    std::copy(second, second + 3, out.second);
  }
  // Marks the record as finished, which requires a positive count on entry; 0 would stay 0.
  out.count = -out.count;
  return 1;
}

int FillNormalFromNeighbours(std::int16_t model, int firstCorner, int lastCorner, int corner, int vertex,
                             std::span<AveragedNormalRecord> records, AveragedNormalRecord& out) {
  const int ahead = FirstFinished(model, records, corner, firstCorner, lastCorner, true, -1);
  if (ahead < 0) return 0;
  // Leaving out the vertex found ahead keeps the two distinct when the polygon has only one
  // finished corner.
  const int behind = FirstFinished(model, records, corner, firstCorner, lastCorner, false, ahead);
  if (behind < 0) return 0;
  const int third = WidestThird(model, records, corner, firstCorner, lastCorner, ahead, behind, false);
  if (third < 0) return 0;
  const int neighbours[3] = {ahead, behind, third};
  return InterpolateNormalAtVertex(neighbours, vertex, out, records);
}

// Vertices that only one polygon meets are not finished here: their count stays 1 and their sum is
// not normalised. SecondVectors must still have the value used while summing.
void FinishVertexNormals(std::int16_t model, std::span<AveragedNormalRecord> records, int flags) {
  std::size_t pending = 0;
  for (AveragedNormalRecord& r : records) {
    if (r.count > 2)
      FinishAveragedNormal(r);
    else if (r.count > 0)
      ++pending;
  }
  if (flags & kAverageRepair) {
    bool progress = true;
    // A vertex finished in one pass can serve as neighbour in the next, so passes repeat until one
    // changes nothing. Vertices with count 1 are part of pending but are never repaired here, so
    // it is progress that ends the loop for them.
    while (progress && pending > 0) {
      progress = false;
      for (std::size_t v = 0; v < records.size(); ++v) {
        AveragedNormalRecord& r = records[v];
        if (r.count != 2) continue;
        const int corner1 = r.corner[0], first1 = r.firstEdge[0], last1 = r.lastEdge[0];
        const int corner2 = r.corner[1], first2 = r.firstEdge[1], last2 = r.lastEdge[1];
        const int ahead = FirstFinished(model, records, corner1, first1, last1, true, -1);
        if (ahead < 0) continue;
        int behind = FirstFinished(model, records, corner1, first1, last1, false, ahead);
        // The first polygon may have just one finished corner; the second neighbour then comes
        // from the second polygon.
        if (behind < 0) behind = FirstFinished(model, records, corner2, first2, last2, false, ahead);
        if (behind < 0) continue;
        // The third corner is taken from the second polygon, so that both sides of the shared edge
        // have a say.
        const int third = WidestThird(model, records, corner2, first2, last2, ahead, behind, false);
        if (third < 0) continue;
        const int neighbours[3] = {ahead, behind, third};
        if (InterpolateNormalAtVertex(neighbours, static_cast<int>(v), r, records)) {
          progress = true;
          --pending;
        }
      }
    }
  }
  // Whatever the repair could not settle, or all two-polygon vertices when no repair was asked
  // for, falls back to the plain average of its two polygons.
  for (AveragedNormalRecord& r : records)
    if (r.count == 2) FinishAveragedNormal(r);
}

// Clears the records it uses, so earlier sums are lost. On failure it answers 0 and leaves partial
// sums with positive counts.
int AccumulateAveragedNormals(std::int16_t model, int polygonCount, int vertexCount, int flags,
                              std::span<AveragedNormalRecord> records, std::span<const Vector3> polygonNormals) {
  const std::size_t used = std::min(records.size(), static_cast<std::size_t>(std::max(vertexCount, 0)));
  records = records.first(used);
  for (AveragedNormalRecord& r : records) r = AveragedNormalRecord{};
  // The global is borrowed for this call and put back at the end; errors leave the loop by break
  // rather than return so that the restore is always reached.
  const std::uint8_t keptSecond = SecondVectors;
  SecondVectors = (flags & kAverageNoSecond) ? 0 : 1;
  Vector3 normal{}, projected{};
  int offset = 0;
  int result = 1;
  for (int i = 0; i < polygonCount && result; ++i) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(model, i, &polygon) != 0) {
      result = 0;
      break;
    }
    const int sides = polygon.sideCount;
    if (sides >= 3 && !(polygon.flags & kFlat)) {
      // A contour has no normal of its own: its corners add the values still held from the last
      // smooth polygon that was not a contour.
      if (!(polygon.flags & kContour)) {
        normal = static_cast<std::size_t>(i) < polygonNormals.size() ? polygonNormals[i] : Vector3{};
        if (SecondVectors && !ProjectedPolygonNormal(model, offset, sides, &projected, (polygon.flags & kReversed) != 0))
          result = 0;
      }
      for (int k = 0; k < sides && result; ++k) {
        const int v = EdgeVertex(model, offset + k);
        if (v < 0) {
          result = 0;
          break;
        }
        if (static_cast<std::size_t>(v) >= records.size()) continue;
        AveragedNormalRecord& r = records[v];
        // Two slots are enough, because the repair looks only at vertices with exactly two
        // polygons; further ones just add to the sums and the count.
        if (r.count < 2) {
          r.polygon[r.count] = static_cast<std::int16_t>(i);
          r.corner[r.count] = static_cast<std::int16_t>(offset + k);
          r.firstEdge[r.count] = static_cast<std::int16_t>(offset);
          r.lastEdge[r.count] = static_cast<std::int16_t>(offset + sides - 1);
        }
        if (!(flags & kAveragePositionsOnly)) Add(r.normal, normal);
        if (SecondVectors) Add(r.second, projected);
        ++r.count;
      }
    }
    // Flat polygons and those with fewer than three sides add nothing, but their edges still have
    // to be passed over.
    offset += sides;
  }
  if (result) FinishVertexNormals(model, records, flags);
  SecondVectors = keptSecond;
  return result;
}
