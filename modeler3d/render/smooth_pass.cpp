/*
 * Turns a model's polygons into scan records with a normal or a lit colour at each corner, and for
 * a refracting object also into ray-scene triangles. PrepareObjectPolygons computes polygon
 * normals, derives vertex normals from them, then walks the polygons in model order, because edge
 * numbers are a running sum and a contour relies on the main polygon before it.
 * PreparePolygonVertices shades the corners of each polygon or triangle and pushes them into the
 * clip pipeline. Much state passes through globals such as CurrentClipState, ContourPolygon,
 * PolygonFeatures and RasterOutOfMemory, so two passes cannot run at the same time.
 */
#include "render/smooth_pass.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "raster/edge_table.h"
#include "raster/material_record.h"
#include "raster/pixel_light.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "raster/ray_scene.h"
#include "render/clip_pipeline.h"
#include "render/normal_groups.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/polygon_layers.h"
#include "render/polygon_normals.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render/scene_vertex.h"
#include "render/surface_gradients.h"
#include "render/vector_routines.h"
#include "render/vertex_light.h"

int SmoothPolygonsDropped = 0;

namespace {

constexpr std::uint32_t kOwnColour = 0x1;
constexpr std::uint32_t kContour = 0x2;
constexpr std::uint32_t kFlat = 0x20;
constexpr std::uint32_t kReversed = 0x40;
constexpr std::uint32_t kMirrorSkipped = 0x400;
constexpr std::uint32_t kRefractionOptions = 0x4 | 0x8;
// Shares its bit with kPolygonSecondaryVector. The volume mark is set on triangles of the
// ray-scene path, while PreparePolygonVertices sets the other meaning only on records that have no
// rayScene.
constexpr std::uint32_t kPolygonVolume = kPolygonSecondaryVector;
constexpr std::uint32_t kModelShadowsOnly = 0x10;
constexpr std::uint32_t kPolygonReversedFlag = 0x800;

Vector3 Transformed(const Matrix4& m, const Vector3& v) {
  Vector3 out{};
  return m.TransformPoint(out, v);
}

// An index outside the scene's vertices gives the origin instead of an error, so callers get a
// usable but meaningless point.
Vector3 CameraPoint(int vertex) {
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= CurrentSceneVertices.size()) return {};
  const SceneVertex& v = CurrentSceneVertices[vertex];
  return {v.cameraX, v.cameraY, v.cameraZ};
}

// Restores the clip pipeline state of the caller and ends contour mode.
struct PipelineScope {
  // The pipeline state lives inside the scope object and CurrentClipState points at it, so the old
  // pointer must be back before the object dies. The destructor does this on each return path of
  // the pass. A copy would restore the pointer a second time, hence the deleted copy operations.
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

// The map entry's second flags of the link at a position of the model's list.
std::uint8_t LinkOptions(std::int16_t model, std::int32_t position) {
  // A link that cannot be resolved gives 0, which callers read as a link with no options set.
  std::uint16_t entry = 0xFFFF;
  if (GetModelLinkIndex(model, position, &entry) != 0 || entry >= MaterialTable.size()) return 0;
  return MaterialTable[entry].options;
}

// What the object's polygons share.
struct ObjectState {
  // Either groups or averaged is filled, depending on arguments->grouped. The averaged records are
  // indexed by model vertex and are finished lazily, by the first corner that needs them.
  const SmoothPassArguments* arguments;
  std::int16_t model;
  ModelRecord record;
  std::span<NormalGroup> groups;
  std::vector<AveragedNormalRecord> averaged;
};

// What one main polygon (and its contours) hands its vertices.
struct PolygonState {
  // One instance is reused for the whole object. A contour changes first, sides, contour and the
  // reversed bit, and otherwise takes the normal, facing, colours and layers left by its main
  // polygon.
  ModelPolygon main;
  Vector3 normal;
  int facing;
  std::uint8_t base[4];
  float colour[4];
  AppliedLayers layers;
  // The projected-space normal, for layers of kinds 1 and 3 shaded per pixel.
  bool projectedInUse;
  Vector3 projected;
  int projectedFacing;
  bool gradient;
  PlaneGradient plane;
  std::int32_t first;  // the polygon's first edge and its side count
  int sides;
  bool contour;
};

// The vertex normal of a corner: its group's, the polygon's for a flat
// polygon, or its averaged normal, bent to the silhouette where it faces
// the other way from the polygon; and the same of its projected-space
// normal against the projected point, when the polygon uses one.
struct CornerNormals {
  Vector3 normal;
  Vector3 projected;
};
// The flat shortcut applies only without grouping; with groups, the group record decides even for
// a flat polygon. Flat normals are returned as they are, with no bending to the silhouette.
CornerNormals CornerNormal(ObjectState& object, const PolygonState& polygon, std::int32_t polygonIndex,
                           std::int32_t edgeIndex, int vertex, const Vector3& point) {
  if (!object.arguments->grouped && (polygon.main.flags & kFlat)) return {polygon.normal, polygon.projected};
  AveragedNormalRecord found{};
  const AveragedNormalRecord* r = &found;
  if (object.arguments->grouped) {
    FindGroupRecord(object.groups, polygonIndex, vertex, &found);
  } else {
    // The count doubles as a state. A record with count 1 is first tried against the neighbouring
    // polygons and is finished in the ordinary way only if that fails. It then gets -1, so later
    // corners at the same vertex skip both branches and reuse the result.
    AveragedNormalRecord& record = object.averaged[static_cast<std::size_t>(vertex)];
    if (record.count > 1) {
      FinishAveragedNormal(record);
    } else if (record.count == 1) {
      if (!FillNormalFromNeighbours(object.model, polygon.first, polygon.first + polygon.sides - 1, edgeIndex, vertex,
                                    object.averaged, record))
        FinishAveragedNormal(record);
      record.count = -1;
    }
    r = &record;
  }
  // The normal is copied out before any bending, since the record is shared by the other polygons
  // at this vertex and their facing may differ.
  CornerNormals out{{r->normal[0], r->normal[1], r->normal[2]}, {r->second[0], r->second[1], r->second[2]}};
  Vector3 view{};
  // FacingTest also fills view, which the bend needs, so the test has to come first.
  if (FacingTest(out.normal, point, &view) != polygon.facing) BendNormalToSilhouette(view, polygon.normal, &out.normal);
  if (polygon.projectedInUse) {
    // ProjectPerspective works in place, so it gets a copy and the caller's camera-space point
    // stays intact.
    Vector3 projectedPoint = point;
    ProjectPerspective(&projectedPoint);
    if (FacingTest(out.projected, projectedPoint, &view) != polygon.projectedFacing)
      BendNormalToSilhouette(view, polygon.projected, &out.projected);
  }
  return out;
}

// Hands the corners (edge indices) of one polygon or triangle to the clip
// pipeline, or with emit false only gathers their layers' bounds; -1 when a
// record cannot be had. The scan record is completed, or given back when
// none of its edges reached a scan line (dropped set). Layer records that
// the polygon's triangles share are neither given back nor given their
// shift counts here.
int PreparePolygonVertices(ObjectState& object, PolygonState& polygon, std::int32_t polygonIndex,
                           RasterPolygon* raster, std::span<const std::int32_t> edges, bool emit, bool sharedLayers,
                           bool* dropped) {
  *dropped = false;
  CurrentClipState->BeginPolygon();
  ContourPolygon = polygon.contour ? 1 : 0;
  // The outline count starts again with each main polygon and runs on through its contours.
  if (!polygon.contour) OutlineCount = 0;
  const bool perPixel = ObjectPerPixel != 0;
  const bool gradientPairs = perPixel && (polygon.layers.packed & 0x10);
  // The head of the layer records gathered over all corners. It is handed to CornerLayerRecords
  // each time and freed on every way out of the function.
  RasterNode* nodes = nullptr;
  ClipVertex last{};
  for (const std::int32_t edgeIndex : edges) {
    ModelEdge corner{};
    Vector3 v{};
    if (GetModelEdgeCopy(object.model, edgeIndex, &corner) != 0 ||
        GetModelVertexCopy(object.model, corner.vertex, &v) != 0) {
      FreeRasterNodeList(nodes);
      return -1;
    }
    const Vector3 point = CameraPoint(corner.vertex);
    const CornerNormals normals = CornerNormal(object, polygon, polygonIndex, edgeIndex, corner.vertex, point);
    const Vector3& n = normals.normal;
    ClipVertex cv{};
    if (perPixel) {
      // Shaded per pixel, the colour channels carry the encoded normal instead of a colour, and
      // secondary carries the projected-space normal when there is one.
      const std::array<std::uint16_t, 3> encoded = EncodeNormal(n);
      cv.colour = {encoded[0], encoded[1], encoded[2], 0};
      if (polygon.projectedInUse) {
        const std::array<std::uint16_t, 3> second = EncodeNormal(normals.projected);
        cv.secondary = {second[0], second[1], second[2], 0};
      }
    } else {
      LitColour second{};
      std::uint16_t flat[3] = {};
      // With a plane gradient the corner's colour is interpolated from values set up for the whole
      // polygon; otherwise the light model is evaluated at this corner.
      cv.colour = polygon.gradient ? InterpolatePlaneGradient(point, polygon.plane, &second)
                                   : EvaluateLightModel(point, n, polygon.normal, polygon.colour, &second, flat);
      // With no polygon feature set and a zero fourth channel, the second colour is added into the
      // main one here. In each case it is also passed on in secondary.
      if (PolygonFeatures == 0 && cv.colour[3] == 0) AddSecondColour(cv.colour, second);
      cv.secondary = second;
    }
    if (polygon.layers.count) {
      cv.map.chain =
          CornerLayerRecords(LayerPass::kSmooth, object.record, corner, polygon.layers, !polygon.contour, &nodes);
      if (!cv.map.chain) {
        FreeRasterNodeList(nodes);
        return -1;
      }
      cv.mapList = nodes;
    }
    if (gradientPairs) ComputeGradientPair(point, n, cv.map);
    // By now the corner's layer records have been made, which is all a call without emit is for.
    // Nothing below may run then, as raster can be null.
    if (!emit) continue;
    // The spherical route takes camera-space positions, while the other two expect clip space.
    cv.position = Transformed(SphericalProjectionOn ? ModelToCamera : ModelToClip, v);
    cv.polygonReference = edgeIndex;
    cv.sceneVertex = corner.vertex;
    cv.polygon = raster;
    last = cv;
    if (SphericalProjectionOn)
      AddSphericalVertex(cv);
    else if (NoClipping)
      ProjectClipVertex(cv);
    else
      ClipToLeftPlane(cv);
    // The pipeline calls return no status here; running out of raster memory shows only in this
    // flag, which is tested again after the flush.
    if (RasterOutOfMemory) break;
  }
  // The flush gets the last corner again to finish the polygon. That vertex still holds the layer
  // chain and mapList, so the nodes are freed only afterwards.
  if (emit && !RasterOutOfMemory) FlushClipPipeline(last);
  if (emit && !polygon.contour && !sharedLayers) SetLayerShiftCounts(polygon.layers);
  FreeRasterNodeList(nodes);
  if (RasterOutOfMemory) return -1;
  // A contour adds its edges to the main polygon's record, which was already completed when the
  // main polygon itself went through here.
  if (polygon.contour || !emit) return 0;
  if (raster->pendingEdgeCount == 0 && !raster->edgeList) {
    // Detaches the layer list before the record is freed, because the polygon's other triangles
    // and its ray surface still use it.
    if (sharedLayers) raster->layerList = nullptr;
    FreePolygonRecordWithLinks(raster);
    *dropped = true;
    return 0;
  }
  const std::uint16_t flat[3] = {0, 0, 0};
  // Shaded per pixel, a polygon seen from behind (a flat outline turned
  // away, the inside of an open shape) is lit on the side the eye sees, as
  // the shading per corner already lights it.
  const PolygonShading shading{ObjectPerPixel && !polygon.facing ? 1 : 0,
                               object.arguments->object.centre,
                               object.arguments->object.halfDiagonal,
                               polygon.base,
                               flat,
                               polygon.layers.packed,
                               polygon.layers.count,
                               polygon.normal,
                               polygon.projectedInUse ? 1 : 0,
                               polygon.facing};
  if (object.record.flags & kModelShadowsOnly) raster->flags |= kPolygonShadowsOnly;
  if (polygon.main.flags & kReversed) raster->flags |= kPolygonReversedFlag;
  if (polygon.projectedInUse && !raster->rayScene) raster->flags |= kPolygonSecondaryVector;
  FillRasterPolygon(shading, *raster);
  return 0;
}

// The record is reset to defaults except for owner, which the allocator has set and which must
// survive the reset. The layer list is attached, not copied.
RasterPolygon* NewRasterPolygon(const PolygonState& polygon) {
  RasterPolygon* raster = AllocPolygonRecord();
  if (!raster) return nullptr;
  RecordLink* owner = raster->owner;
  *raster = RasterPolygon{};
  raster->owner = owner;
  raster->layerList = polygon.layers.count ? polygon.layers.list : nullptr;
  return raster;
}

}  // namespace

// Expects components within -1..1, which then fill 0..16382. For example 0.5 gives trunc(4095.5) +
// 8191 = 12286, -0.5 gives 4096 and 0 gives 8191. Truncation goes toward zero, so opposite
// components lie at equal distances from 8191.
std::array<std::uint16_t, 3> EncodeNormal(const Vector3& n) {
  const float c[3] = {n.x, n.y, n.z};
  std::array<std::uint16_t, 3> out{};
  for (int i = 0; i < 3; ++i) out[i] = static_cast<std::uint16_t>(static_cast<int>(c[i] * 8191) + 8191);
  return out;
}

// Links that cannot be resolved are passed over. When nothing is found, *refraction keeps the
// caller's value.
bool FindRefractingLayer(std::int16_t model, double* refraction) {
  ModelRecord record{};
  if (!(RenderOptions & kRefractionOptions) || GetModelRecordCopy(model, &record) != 0) return false;
  for (std::int32_t i = 0; i < record.linkCount; ++i) {
    std::uint16_t entry = 0xFFFF;
    if (GetModelLinkIndex(model, i, &entry) != 0 || entry >= MaterialTable.size()) continue;
    if (MaterialTable[entry].options & kMaterialRefracting) {
      *refraction = MaterialTable[entry].refraction;
      return true;
    }
  }
  return false;
}

int PrepareObjectPolygons(const SmoothPassArguments& arguments) {
  const FlatPassArguments& args = arguments.object;
  ObjectState object{&arguments, args.model, {}, {}, {}};
  const std::int16_t model = args.model;
  SmoothPolygonsDropped = 0;
  if (GetModelRecordCopy(model, &object.record) != 0) return kSmoothFailed;
  const ModelRecord& record = object.record;
  std::vector<Vector3> polygonNormals(record.polygonCount);
  ComputePolygonNormals(model, polygonNormals, args.mirrored, kNormalsCameraSpace);
  // Declared before the groups are built, so each later return, a failed build included, releases
  // them.
  struct GroupRelease {
    bool held;
    ~GroupRelease() {
      if (held) ReleaseNormalGroups();
    }
  } release{arguments.grouped};
  if (arguments.grouped) {
    if (BuildNormalGroups(model, SecondVectors ? 0 : kGroupsNoProjected, polygonNormals, &object.groups,
                          args.mirrored) != 0)
      return kSmoothFailed;
  } else {
    object.averaged.resize(record.vertexCount);
    if (!AccumulateAveragedNormals(model, record.polygonCount, record.vertexCount,
                                   kAverageRepair | (SecondVectors ? 0 : kAverageNoSecond), object.averaged,
                                   polygonNormals))
      return kSmoothFailed;
  }

  // A refracting object's polygons also become the triangles of its ray scene.
  RayScene* scene = nullptr;
  // Running values. A polygon with its own refracting link replaces both, and following polygons
  // without one inherit them. The index starts from the object's first refracting link, the
  // quality from 0.
  double refraction = 0;
  std::uint8_t quality = 0;
  if (FindRefractingLayer(model, &refraction)) {
    if (const int created = RayScenes().CreateRayScene(&scene); created != 0) return created;
    RayScenes().SetRaySceneView(scene, args.centre, args.halfDiagonal);
  }

  PipelineScope scope;
  PolygonState polygon{};
  RasterPolygon* mainRaster = nullptr;
  bool mainDropped = false;
  std::vector<std::int32_t> edges;
  std::vector<RayTriangleCorners> triangles;
  // Edges are stored polygon after polygon, so a polygon's first edge is the sum of the earlier
  // side counts: with 4, 3 and 5 sides the first edges are 0, 4 and 7. The sum must advance before
  // any continue below, or all later polygons would read wrong edges.
  std::int32_t offset = 0;
  for (int i = 0; i < record.polygonCount; ++i) {
    ModelPolygon current{};
    if (GetModelPolygonCopy(model, i, &current) != 0) return kSmoothFailed;
    const std::int32_t first = offset;
    offset += current.sideCount;
    if (current.sideCount < 3) {
      ++SmoothPolygonsDropped;
      continue;
    }
    const bool contour = (current.flags & kContour) != 0;
    // A skipped polygon leaves its mark in polygon.main.flags, so the contours that follow it are
    // skipped as well. The next main polygon that is not skipped overwrites the flags and so
    // clears the mark.
    if (MirrorFrameFlag) {
      if (current.flags & kMirrorSkipped) {
        polygon.main.flags |= kMirrorSkipped;
        continue;
      }
      if (contour && (polygon.main.flags & kMirrorSkipped)) continue;
    }
    // With a ray scene, contours are not sent down the pipeline on their own; the main polygon is
    // triangulated by its index instead.
    if (scene && contour) continue;
    if (PollRenderAbort(-1) != 0) return kSmoothStopped;
    polygon.first = first;
    polygon.sides = current.sideCount;
    polygon.contour = contour;
    bool emit = true;
    if (contour) {
      // When the main polygon was dropped, mainRaster is either already given back or belongs to
      // an earlier polygon, so a contour must not add edges to it.
      if (mainDropped) continue;
      polygon.main.flags = (polygon.main.flags & ~kReversed) | (current.flags & kReversed);
    } else {
      polygon.main = current;
      mainDropped = false;
      polygon.normal = polygonNormals[static_cast<std::size_t>(i)];
      ModelEdge edge{};
      if (GetModelEdgeCopy(model, first, &edge) != 0) return kSmoothFailed;
      Vector3 view{};
      // Facing is judged at the polygon's first vertex. Zero means it is seen from behind, so
      // insideOnly drops the polygons that face the eye.
      polygon.facing = FacingTest(polygon.normal, CameraPoint(edge.vertex), &view);
      if (args.insideOnly && polygon.facing) {
        mainDropped = true;
        ++SmoothPolygonsDropped;
        // A ray scene still needs the triangles of a dropped polygon, since rays can meet it; it
        // then goes on without scan records.
        if (!scene) continue;
        emit = false;
      }
      std::copy(args.colour, args.colour + 4, polygon.base);
      // The polygon's own colour is unpacked from the lowest byte up: the value 0x00112233 gives
      // base 0x33, 0x22, 0x11, 0x00.
      if (current.flags & kOwnColour)
        for (int k = 0; k < 4; ++k)
          polygon.base[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(current.value) >> (8 * k));
      PolygonFeatures = polygon.base[3] != 0 && !PlainSurface ? 0x800 : 0;
      if (!CollectPolygonLayers(LayerPass::kSmooth, model, current, polygon.main.flags, &polygon.layers))
        return kSmoothFailed;
      polygon.projectedInUse = ObjectPerPixel && SecondVectors && !SphericalProjectionOn &&
                               (polygon.layers.kinds == 1 || polygon.layers.kinds == 3);
      if (polygon.projectedInUse) {
        // A reversed polygon and a mirrored object each turn the normal round, and together they
        // cancel out, hence the exclusive or.
        ProjectedPolygonNormal(model, first, current.sideCount, &polygon.projected,
                               ((polygon.main.flags & kReversed) != 0) != args.mirrored);
        Vector3 projectedPoint = CameraPoint(edge.vertex);
        ProjectPerspective(&projectedPoint);
        polygon.projectedFacing = FacingTest(polygon.projected, projectedPoint, &view);
      }
      // When the layers carry colour bits the corners are lit as white rather than in the
      // polygon's own colour. The fourth channel comes from the polygon either way.
      for (int k = 0; k < 3; ++k) polygon.colour[k] = polygon.layers.colourBits ? 1.0f : polygon.base[k] / 255.0f;
      polygon.colour[3] = polygon.base[3] / 255.0f;
      polygon.gradient = false;
      // Meant for shading per corner only. The plane is used just when SetupPlaneGradient reports
      // kGradientShaded; with another result each corner goes through the light model.
      if (!ObjectPerPixel &&
          PolygonGradientTest(model, i, record.polygonCount, current.sideCount, (current.flags & kFlat) != 0)) {
        std::vector<Vector3> corners;
        for (int k = 0; k < current.sideCount; ++k)
          if (const ModelEdge* edge = GetModelEdge(model, first + k)) corners.push_back(CameraPoint(edge->vertex));
        polygon.gradient =
            SetupPlaneGradient(corners, polygon.normal, polygon.colour, &polygon.plane) == kGradientShaded;
      }
    }

    if (!scene) {
      if (!contour) {
        mainRaster = NewRasterPolygon(polygon);
        if (!mainRaster) return kSmoothFailed;
      }
      edges.resize(static_cast<std::size_t>(current.sideCount));
      for (int k = 0; k < current.sideCount; ++k) edges[static_cast<std::size_t>(k)] = first + k;
      bool dropped = false;
      if (PreparePolygonVertices(object, polygon, i, mainRaster, edges, true, false, &dropped) != 0)
        return kSmoothFailed;
      if (dropped) {
        // The record has been given back at this point, so the polygon's contours must be passed
        // over too.
        mainDropped = true;
        ++SmoothPolygonsDropped;
      }
      continue;
    }

    // The polygon's surface record: its own refracting link, when it has
    // one, gives the running refraction index and quality.
    RaySurface* surface = AllocRaySurface();
    if (!surface) return kSmoothFailed;
    bool ownRefraction = false, volume = false;
    // Stops at the first refracting link, so a volume link counts only up to and including that
    // one. With both refraction options off, no link is examined.
    for (int n = 0; (RenderOptions & kRefractionOptions) && n < current.vectorsPerSide; ++n) {
      const std::uint8_t options = LinkOptions(model, current.linkSlot + n);
      if (options & kMaterialVolume) volume = true;
      if (!(options & kMaterialRefracting)) continue;
      std::uint16_t entry = 0xFFFF;
      // The result needs no check: LinkOptions has just resolved the same slot and returned a
      // non-zero value, so the entry lies inside the table.
      GetModelLinkIndex(model, current.linkSlot + n, &entry);
      refraction = MaterialTable[entry].refraction;
      quality = static_cast<std::uint8_t>(MaterialTable[entry].firstWord);
      ownRefraction = true;
      break;
    }
    *surface = RaySurface{};
    surface->refraction = refraction;
    surface->quality = quality;
    surface->reflection = RayReflectionStrength;
    surface->transparency = polygon.base[3] / 255.0;
    // The surface keeps its first three channels in the opposite order from base.
    surface->colour[0] = polygon.base[2];
    surface->colour[1] = polygon.base[1];
    surface->colour[2] = polygon.base[0];
    surface->colour[3] = polygon.base[3];
    surface->packedLayers = polygon.layers.packed;
    surface->appliedLayers = static_cast<std::uint16_t>(polygon.layers.count);
    surface->layers = polygon.layers.count ? polygon.layers.list : nullptr;
    if (const int code = RayScenes().TriangulatePolygon(model, i, first, current.sideCount, &triangles); code != 0)
      return code;
    for (RayTriangleCorners& triangle : triangles) {
      // The tracer's corners in camera space, with their shading normals.
      for (int k = 0; k < 3; ++k) {
        ModelEdge corner{};
        if (GetModelEdgeCopy(model, triangle.edge[k], &corner) != 0) return kSmoothFailed;
        const Vector3 at = CameraPoint(corner.vertex);
        // The corner keeps its original edge number and the polygon's full edge range, so a
        // triangle gets the same normals as the whole polygon would.
        const Vector3 normal = CornerNormal(object, polygon, i, triangle.edge[k], corner.vertex, at).normal;
        const float p[3] = {at.x, at.y, at.z}, n[3] = {normal.x, normal.y, normal.z};
        for (int c = 0; c < 3; ++c) {
          triangle.source.point[k][c] = p[c];
          triangle.source.normal[k][c] = n[c];
        }
      }
      const float reference[3] = {polygon.normal.x, polygon.normal.y, polygon.normal.z};
      // Stored as fixed point with 16 fraction bits: 0.5 becomes 32768 and -1 becomes -65536.
      for (int c = 0; c < 3; ++c) triangle.source.reference[c] = static_cast<std::int32_t>(reference[c] * 65536);
      RayTriangle* traced = RayScenes().AddRayTriangle(scene, surface, triangle);
      if (!traced) return kSmoothFailed;
      RasterPolygon* raster = nullptr;
      if (emit) {
        raster = NewRasterPolygon(polygon);
        if (!raster) return kSmoothFailed;
        // Only polygons with a refracting link of their own lead the scan stage into the ray
        // scene. The others are still added to it as geometry.
        if (ownRefraction) {
          raster->rayScene = scene;
          raster->rayTriangle = traced;
        }
        if (volume) raster->flags |= kPolygonVolume;
      }
      bool dropped = false;
      if (PreparePolygonVertices(object, polygon, i, raster, triangle.edge, emit, true, &dropped) != 0)
        return kSmoothFailed;
    }
    // Done once after the last triangle, because all of them add to the bounds of the same layer
    // records.
    if (emit) SetLayerShiftCounts(polygon.layers);
  }
  // The grid is built last, when all triangles of the object are in the scene.
  if (scene) return RayScenes().BuildRaySceneGrid(scene);
  return kSmoothDone;
}
