#include "render/smooth_pass.h"

#include <cmath>
#include <vector>

#include "geometry/model_store.h"
#include "raster/edge_table.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "render/clip_pipeline.h"
#include "render/normal_groups.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/polygon_normals.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render/scene_vertex.h"
#include "render/vector_routines.h"
#include "render/vertex_light.h"

int SmoothPolygonsDropped = 0;

namespace {

constexpr std::uint32_t kOwnColour = 0x1;
constexpr std::uint32_t kContour = 0x2;
constexpr std::uint32_t kFlat = 0x20;
constexpr std::uint32_t kReversed = 0x40;
constexpr std::uint32_t kMirrorSkipped = 0x400;

Vector3 Transformed(const Matrix4& m, const Vector3& v) {
  Vector3 out{};
  return m.TransformPoint(out, v);
}

Vector3 CameraPoint(int vertex) {
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= CurrentSceneVertices.size()) return {};
  const SceneVertex& v = CurrentSceneVertices[vertex];
  return {v.cameraX, v.cameraY, v.cameraZ};
}

// Restores the clip pipeline state of the caller and ends contour mode.
struct PipelineScope {
  ClipPipelineState pipeline;
  ClipPipelineState* kept = CurrentClipState;
  PipelineScope() { CurrentClipState = &pipeline; }
  ~PipelineScope() {
    CurrentClipState = kept;
    ContourPolygon = 0;
  }
  PipelineScope(const PipelineScope&) = delete;
  PipelineScope& operator=(const PipelineScope&) = delete;
};

}  // namespace

std::array<std::uint16_t, 3> EncodeNormal(const Vector3& n) {
  const float c[3] = {n.x, n.y, n.z};
  std::array<std::uint16_t, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = static_cast<std::uint16_t>(static_cast<int>(c[i] * 8191) + 8191);
  return out;
}

int PrepareObjectPolygons(const SmoothPassArguments& arguments) {
  const FlatPassArguments& object = arguments.object;
  const std::int16_t model = object.model;
  SmoothPolygonsDropped = 0;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return kSmoothFailed;
  std::vector<Vector3> polygonNormals(record.polygonCount);
  ComputePolygonNormals(model, polygonNormals, object.mirrored, kNormalsCameraSpace);
  std::vector<AveragedNormalRecord> averaged;
  std::span<NormalGroup> groups;
  struct GroupRelease {
    bool held;
    ~GroupRelease() {
      if (held) ReleaseNormalGroups();
    }
  } release{arguments.grouped};
  if (arguments.grouped) {
    if (BuildNormalGroups(model, kGroupsNoProjected, polygonNormals, &groups, object.mirrored) != 0) return kSmoothFailed;
  } else {
    averaged.resize(record.vertexCount);
    if (!AccumulateAveragedNormals(model, record.polygonCount, record.vertexCount, kAverageRepair | kAverageNoSecond,
                                   averaged, polygonNormals))
      return kSmoothFailed;
  }

  PipelineScope scope;
  ModelPolygon main{};
  RasterPolygon* mainRaster = nullptr;
  bool mainDropped = false;
  int facing = 0;
  Vector3 mainNormal{};
  std::uint8_t base[4] = {};
  std::int32_t offset = 0;
  for (int i = 0; i < record.polygonCount; ++i) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(model, i, &polygon) != 0) return kSmoothFailed;
    const std::int32_t first = offset;
    offset += polygon.sideCount;
    if (polygon.sideCount < 3) {
      ++SmoothPolygonsDropped;
      continue;
    }
    const bool contour = (polygon.flags & kContour) != 0;
    if (MirrorFrameFlag) {
      if (polygon.flags & kMirrorSkipped) {
        main.flags |= kMirrorSkipped;
        continue;
      }
      if (contour && (main.flags & kMirrorSkipped)) continue;
    }
    if (PollRenderAbort(-1) != 0) return kSmoothStopped;
    if (contour) {
      if (mainDropped) continue;
      main.flags = (main.flags & ~kReversed) | (polygon.flags & kReversed);
    } else {
      main = polygon;
      mainDropped = false;
      mainNormal = polygonNormals[i];
      ModelEdge edge{};
      if (GetModelEdgeCopy(model, first, &edge) != 0) return kSmoothFailed;
      Vector3 view{};
      facing = FacingTest(polygonNormals[i], CameraPoint(edge.vertex), &view);
      if (object.insideOnly && facing) {
        mainDropped = true;
        ++SmoothPolygonsDropped;
        continue;
      }
      std::copy(object.colour, object.colour + 4, base);
      if (polygon.flags & kOwnColour)
        for (int k = 0; k < 4; ++k) base[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(polygon.value) >> (8 * k));
      PolygonFeatures = base[3] != 0 && !PlainSurface ? 0x800 : 0;
      mainRaster = AllocPolygonRecord();
      if (!mainRaster) return kSmoothFailed;
      RecordLink* owner = mainRaster->owner;
      *mainRaster = RasterPolygon{};
      mainRaster->owner = owner;
      OutlineCount = 0;
    }
    CurrentClipState->BeginPolygon();
    ContourPolygon = contour ? 1 : 0;
    const Vector3 polygonNormal = mainNormal;

    ClipVertex last{};
    for (int k = 0; k < polygon.sideCount && !RasterOutOfMemory; ++k) {
      ModelEdge corner{};
      Vector3 v{};
      if (GetModelEdgeCopy(model, first + k, &corner) != 0 || GetModelVertexCopy(model, corner.vertex, &v) != 0)
        return kSmoothFailed;
      const Vector3 point = CameraPoint(corner.vertex);
      Vector3 n{};
      if (arguments.grouped) {
        FindGroupNormal(groups, i, corner.vertex, &n);
      } else if (main.flags & kFlat) {
        n = polygonNormal;
      } else {
        AveragedNormalRecord& r = averaged[corner.vertex];
        if (r.count > 1) {
          FinishAveragedNormal(r);
        } else if (r.count == 1) {
          if (!FillNormalFromNeighbours(model, first, first + polygon.sideCount - 1, first + k, corner.vertex, averaged,
                                        r)) {
            FinishAveragedNormal(r);
          }
          r.count = -1;
        }
        n = {r.normal[0], r.normal[1], r.normal[2]};
      }
      if (!(main.flags & kFlat)) {
        Vector3 view{};
        if (FacingTest(n, point, &view) != facing) BendNormalToSilhouette(view, polygonNormal, &n);
      }
      const std::array<std::uint16_t, 3> encoded = EncodeNormal(n);
      ClipVertex cv{};
      cv.position = Transformed(SphericalProjectionOn ? ModelToCamera : ModelToClip, v);
      cv.colour = {encoded[0], encoded[1], encoded[2], 0};
      cv.polygonReference = first + k;
      cv.sceneVertex = corner.vertex;
      cv.polygon = mainRaster;
      last = cv;
      if (NoClipping)
        ProjectClipVertex(cv);
      else
        ClipToLeftPlane(cv);
    }
    if (!RasterOutOfMemory) FlushClipPipeline(last);
    if (RasterOutOfMemory) return kSmoothFailed;
    if (contour) continue;
    if (mainRaster->pendingEdgeCount == 0 && !mainRaster->edgeList) {
      FreePolygonRecordWithLinks(mainRaster);
      mainDropped = true;
      ++SmoothPolygonsDropped;
      continue;
    }
    const std::uint16_t flat[3] = {0, 0, 0};
    const PolygonShading shading{0, object.centre, object.halfDiagonal, base, flat, 0, 0, polygonNormal, 0, facing};
    FillRasterPolygon(shading, *mainRaster);
  }
  return kSmoothDone;
}
