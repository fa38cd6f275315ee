/*
 * Gives the corners of one polygon smooth normals by averaging the normals of the model's polygons
 * at each vertex. GetPolygonCornerNormals drives the work: it sizes the scratch array to the
 * vertex count, AccumulateVertexNormals clears the records and sums into them,
 * AverageScratchRecord finishes those the polygon touches, and the array is released again. The
 * handle and capacity are shared by these functions, and both the summing and the averaging depend
 * on the global SecondVectors, so the steps must run in that order.
 */
#include "render/normal_scratch.h"

#include <cmath>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/pools.h"
#include "raster/raster_memory.h"
#include "render/object_state.h"
#include "render/offscreen_buffer.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "render/sparkles.h"
#include "render/vector_routines.h"

namespace {

// The first three masks are tested against a polygon's flags, the last against a model record's.
constexpr std::uint32_t kContour = 0x2;
constexpr std::uint32_t kFlat = 0x20;
constexpr std::uint32_t kReversed = 0x40;
constexpr std::uint32_t kModelEdgeNormals = 0x4;

PoolHandle Scratch = -1;
// The last valid index, not a record count: 100 records give 99. It is 0 both for one record and
// for no array, so Scratch has to be tested as well.
std::uint32_t Capacity = 0;

ScratchRecord* Element(std::uint32_t index) {
  return static_cast<ScratchRecord*>(PoolElementPtr(Scratch, index));
}

// A zero vector is left as it is, so normals that cancel out give (0, 0, 0) instead of a division
// by zero.
void Normalise(float v[3]) {
  const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                  static_cast<double>(v[2]) * v[2]);
  if (length == 0) return;
  for (int k = 0; k < 3; ++k) v[k] = static_cast<float>(v[k] / length);
}

Vector3 Negated(const Vector3& v) { return {-v.x, -v.y, -v.z}; }

// When the edge cannot be read, the model's origin is transformed in place of the corner.
// SecondVectors decides whether the result is also projected.
Vector3 ModelCorner(std::int16_t model, std::int32_t edge, const Matrix4& matrix) {
  ModelEdge e{};
  Vector3 p{};
  if (GetModelEdgeCopy(model, edge, &e) == 0) GetModelVertexCopy(model, e.vertex, &p);
  matrix.TransformPoint(p, p);
  if (SecondVectors) ProjectPerspective(&p);
  return p;
}

}  // namespace

std::uint32_t ScratchCapacity() { return Capacity; }

// The array only grows. With 100 records held, Capacity is 99: n = 100 returns at once, n = 101
// resizes and sets it to 100. A failed resize releases the scratch array along with the other
// buffers, so records written earlier are gone.
int EnsureScratchCapacity(std::uint32_t n) {
  if (Scratch < 0) {
    if (PoolAlloc(std::max<std::uint32_t>(n, 1), 0, sizeof(ScratchRecord), &Scratch) != 0) {
      Scratch = -1;
      Renderer().ReportError(kScratchUnavailable);
      return 1;
    }
    Capacity = std::max<std::uint32_t>(n, 1) - 1;
    return 0;
  }
  if (Capacity + 1 >= n) return 0;
  if (PoolResize(Scratch, n) != 0) {
    Renderer().ReportError(kScratchCannotGrow);
    ReleaseRenderMemory();
    return 1;
  }
  Capacity = n - 1;
  return 0;
}

int ReadScratchRecord(ScratchRecord* record, std::uint32_t index) {
  // The handle is tested first because index 0 passes the capacity test even when there is no
  // array.
  ScratchRecord* element = Scratch < 0 || index > Capacity ? nullptr : Element(index);
  if (!element) {
    Renderer().ReportError(kScratchIndexOutOfRange);
    return kScratchIndexOutOfRange;
  }
  std::memcpy(record, element, sizeof *record);
  return 0;
}

int WriteScratchRecord(const ScratchRecord* record, std::uint32_t index) {
  ScratchRecord* element = Scratch < 0 || index > Capacity ? nullptr : Element(index);
  if (!element) {
    Renderer().ReportError(kScratchIndexOutOfRange);
    return kScratchIndexOutOfRange;
  }
  std::memcpy(element, record, sizeof *record);
  return 0;
}

void ReleaseScratchArray() {
  if (Scratch >= 0) PoolFree(&Scratch);
  Scratch = -1;
  Capacity = 0;
}

void ReleaseRenderMemory() {
  ReleaseScratchArray();
  ReleaseArray44();
  ReleaseArray32();
  ReleaseArray12();
  // The stars of a stopped render are not drawn.
  if (SparkleSwitch && RenderStatus != 0) ReleaseSparklePoints();
}

void ClearRenderError() { RenderStatus = 0; }

// The count of -1 marks a finished record. Since it is not 0, a second call would divide by -1 and
// turn the normal round, so the count must be checked before calling.
void AverageScratchRecord(ScratchRecord& record) {
  if (record.count != 0) {
    for (float& c : record.normal) c /= static_cast<float>(record.count);
    if (SecondVectors)
      for (float& c : record.projected) c /= static_cast<float>(record.count);
  }
  Normalise(record.normal);
  if (SecondVectors) Normalise(record.projected);
  record.count = -1;
}

void GetProjectedPolygonNormal(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                               const Matrix4& matrix) {
  *out = {};
  ModelPolygon p{};
  if (GetModelPolygonCopy(model, polygon, &p) != 0 || p.sideCount < 3) return;
  const int n = p.sideCount;
  const auto corner = [&](int k) { return ModelCorner(model, firstEdge + k, matrix); };
  int start = 0;
  // The window slides by one corner while the last normal was degenerate. With five sides it tries
  // corners 0-1-2, 1-2-3 and 2-3-4, and then, below, the closing 3-4-0. A triangle has only the
  // first window.
  do {
    Normal3Points(out, corner(start), corner(start + 1), corner(start + 2));
  } while (GeometryErrorFlag && ++start + 2 < n);
  if (GeometryErrorFlag && n > 3) Normal3Points(out, corner(n - 2), corner(n - 1), corner(0));
}

int AccumulateVertexNormals(std::int16_t model, int polygonCount, int vertexCount, int reversed, int modeFlags) {
  // The array must already hold vertexCount records; nothing here makes it grow.
  for (int v = 0; v < vertexCount; ++v)
    if (ScratchRecord* r = Element(static_cast<std::uint32_t>(v))) *r = ScratchRecord{};
  // Overwrites the global, so a caller that needs the earlier value has to keep it.
  SecondVectors = (modeFlags & kScratchNoProjected) ? 0 : 1;
  std::uint32_t running = 0;
  Vector3 normal{}, projected{};
  std::int32_t offset = 0;
  for (int i = 0; i < polygonCount; ++i) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(model, i, &polygon) != 0) return 0;
    const int sides = polygon.sideCount;
    if (sides >= 3) {
      const bool contour = (polygon.flags & kContour) != 0;
      // A contour polygon takes over the flags of the polygon before it, except for its own
      // reversed bit. It also adds that polygon's normal, since normal and projected outlive the
      // iteration; after a flat polygon it is skipped too.
      running = contour ? (running & ~kReversed) | (polygon.flags & kReversed) : polygon.flags;
      if (PollRenderAbort(-1) != 0) return 0;
      if (!(running & kFlat)) {
        if (!contour) {
          const bool turned = (polygon.flags & kReversed) != 0;
          if (!(modeFlags & kScratchNoNormals)) {
            // The two sources take opposite tests: an unturned polygon with reversed 0 keeps its
            // camera-space normal, but has its model-space normal negated.
            if (modeFlags & kScratchCameraSpace) {
              normal = GetPolygonNormalInFrame(model, i, offset, ModelToCamera);
              if (turned != (reversed != 0)) normal = Negated(normal);
            } else {
              ComputePolygonNormal(&normal, model, i, offset);
              if (turned == (reversed != 0)) normal = Negated(normal);
            }
          }
          if (SecondVectors) {
            GetProjectedPolygonNormal(&projected, model, i, offset, ModelToCamera);
            if (turned) projected = Negated(projected);
          }
        }
        for (int k = 0; k < sides; ++k) {
          ModelEdge e{};
          if (GetModelEdgeCopy(model, offset + k, &e) != 0) return 0;
          ScratchRecord* r = Element(e.vertex);
          if (!r || e.vertex >= static_cast<std::uint32_t>(vertexCount)) continue;
          if (!(modeFlags & kScratchNoNormals)) {
            r->normal[0] += normal.x;
            r->normal[1] += normal.y;
            r->normal[2] += normal.z;
          }
          if (SecondVectors) {
            r->projected[0] += projected.x;
            r->projected[1] += projected.y;
            r->projected[2] += projected.z;
          }
          ++r->count;
        }
      }
    }
    // Edges of successive polygons lie one after another, so polygons that add nothing must still
    // advance the offset.
    offset += sides;
  }
  return 1;
}

int GetPolygonCornerNormals(std::int16_t model, std::int32_t polygon, std::span<Vector3> out, int reversed) {
  ModelRecord record{};
  ModelPolygon p{};
  if (GetModelRecordCopy(model, &record) != 0 || GetModelPolygonCopy(model, polygon, &p) != 0) return 0;
  if (p.sideCount < 3 || out.size() < p.sideCount) return 0;
  std::int16_t firstEdge = 0;
  if (GetPolygonFirstEdge(model, polygon, &firstEdge) != 0) return 0;
  const int sides = p.sideCount;
  if (record.flags & kModelEdgeNormals) {
    // Stored normals are directions: the translation would shift them, and a scale in the matrix
    // would change their length, hence the normalising below.
    Matrix4 turn = ModelToCamera;
    turn.ClearTranslation();
    for (int k = 0; k < sides; ++k) {
      ModelEdge e{};
      if (GetModelEdgeCopy(model, firstEdge + k, &e) != 0) return 0;
      turn.TransformPoint(out[k], e.edgeVector);
      float v[3] = {out[k].x, out[k].y, out[k].z};
      Normalise(v);
      out[k] = {v[0], v[1], v[2]};
    }
    return 1;
  }
  if (p.flags & kFlat) {
    Vector3 normal = GetPolygonNormalInFrame(model, polygon, firstEdge, ModelToCamera);
    if (((p.flags & kReversed) != 0) != (reversed != 0)) normal = Negated(normal);
    for (int k = 0; k < sides; ++k) out[k] = normal;
    return 1;
  }
  if (EnsureScratchCapacity(record.vertexCount) != 0) return 0;
  ObjectPerPixel = 0;
  RenderStatus = 0;
  // The summing call sets SecondVectors to 0, which also keeps the averaging off the projected
  // part. The value is put back on success and on failure alike.
  const std::uint8_t keptSecond = SecondVectors;
  int result = AccumulateVertexNormals(model, record.polygonCount, record.vertexCount, reversed,
                                       kScratchCameraSpace | kScratchNoProjected);
  for (int k = 0; k < sides && result; ++k) {
    ModelEdge e{};
    ScratchRecord r{};
    if (GetModelEdgeCopy(model, firstEdge + k, &e) != 0 || ReadScratchRecord(&r, e.vertex) != 0) {
      result = 0;
      break;
    }
    // A count of 1 already holds a single polygon's normal. A finished record reads back as -1, so
    // a vertex the polygon uses twice is not averaged twice.
    if (r.count > 1) {
      AverageScratchRecord(r);
      WriteScratchRecord(&r, e.vertex);
    }
    out[k] = {r.normal[0], r.normal[1], r.normal[2]};
  }
  SecondVectors = keptSecond;
  ReleaseScratchArray();
  return result;
}
