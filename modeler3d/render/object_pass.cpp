/*
 * Takes one scene object from its stored records to the flat or smooth polygon pass.
 * RenderSceneObject builds the model-to-camera matrix, drops objects that are invisible or outside
 * the view, projects the vertices into a shared array and hands over the surface settings. Much of
 * the result travels in globals: the matrices must be set before a box or vertex is projected, and
 * the box test sets NoClipping, which the vertex loop then reads. Two small guard classes end the
 * drawing and give back the vertex array on each way out.
 */
#include "render/object_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "geometry/camera_view.h"
#include "geometry/model_records.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_producer.h"
#include "raster/raster_memory.h"
#include "render/flat_pass.h"
#include "render/highlight_tables.h"
#include "render/map_images.h"
#include "render/vector_routines.h"
#include "scene/display_producer.h"
#include "geometry/scalar_math.h"
#include "geometry/link_lists.h"
#include "raster/material_record.h"
#include "render/map_application.h"
#include "scene/light_symbols.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render/smooth_pass.h"

// A transparency of 254 or 255 hides the surface itself. Such an object is still drawn for its
// highlight, unless it is unlit, or because it refracts.
bool ObjectIsDrawn(std::uint8_t transparency, double highlight, bool unlit, bool refracting) {
  return refracting || transparency <= 253 || (highlight >= kVisibleHighlight && !unlit);
}

// NormalisedViewMatrix and NearLimit are read after SetupPointProjection has been given this
// object's matrix; keep that order. BackMatrix undoes ModelToClip and then applies ModelToCamera,
// so it leads from clip space to camera space.
void SetObjectRenderMatrices(const Matrix4& modelToCamera) {
  SetupPointProjection(modelToCamera);
  ModelToCamera = modelToCamera;
  ModelToClip = NormalisedViewMatrix;
  Matrix4 inverse{};
  ModelToClip.GetInverse(inverse);
  inverse.MultiplyInto(BackMatrix, ModelToCamera);
  NearClipDepth = NearLimit;
}

namespace {

// The matrix is used as three rows of four with the translation in the fourth column. The sums go
// to a separate array because v is both input and output; writing in place would feed the new x
// into the y row.
void Transform(const Matrix4& m, float v[3]) {
  double out[3];
  for (int r = 0; r < 3; ++r)
    out[r] = double{m.m[4 * r]} * v[0] + double{m.m[4 * r + 1]} * v[1] + double{m.m[4 * r + 2]} * v[2] + m.m[4 * r + 3];
  for (int r = 0; r < 3; ++r) v[r] = static_cast<float>(out[r]);
}

// With RoundAtConversion a value of 12.7 is passed on as 13.2, without it as 12.7.
std::int32_t ToShort(double v) { return TruncToShort(RoundAtConversion ? v + 0.5 : v); }

// Reads the float's bits as a signed integer: a set sign bit makes it negative and +0 gives 0, so
// -0 counts as not positive too.
bool NotPositive(float z) {
  std::int32_t bits;
  std::memcpy(&bits, &z, sizeof bits);
  return bits <= 0;
}

}  // namespace

// The vertex comes in with model-space coordinates in screenX, screenY and clipDepth, and they are
// overwritten, so projecting the same vertex twice needs them set again. The result is a set of
// clip bits. The spherical branch ignores the flags and returns 0.
int ProjectSceneVertex(SceneVertex& vertex, int flags) {
  float p[3] = {vertex.screenX, vertex.screenY, vertex.clipDepth};
  const float cx = ProjectionCentre[0], cy = ProjectionCentre[1], hx = ProjectionScale[0], hy = ProjectionScale[1];
  if (SphericalProjectionOn) {
    Transform(ModelToCamera, p);
    SphericalProject(p);
    vertex.screenX = static_cast<float>(p[0] * hx * 2 / (ProjectionWindow[1] - ProjectionWindow[0]) + cx);
    vertex.screenY = static_cast<float>(p[1] * hy * 2 / (ProjectionWindow[3] - ProjectionWindow[2]) + cy);
    vertex.clipDepth = p[2];
    vertex.shortX = static_cast<std::int16_t>(static_cast<std::int32_t>(vertex.screenX));
    vertex.shortY = static_cast<std::int16_t>(static_cast<std::int32_t>(vertex.screenY));
    return 0;
  }
  Transform(ModelToClip, p);
  const double x = p[0], y = p[1];
  float z = p[2];
  vertex.screenX = p[0];
  vertex.screenY = p[1];
  vertex.clipDepth = p[2];
  int code = 0;
  if (flags & kProjectCodes) {
    if (z < NearClipDepth) code |= kClipNear;
    const bool region = IsRegionPass() != 0;
    // In perspective the limits widen with depth: at z = 2 and a limit of 1, x = 2.5 exceeds 2 and
    // gets kClipRight. Without perspective w stays 1. A region pass replaces the limit of 1 with
    // its own on each side.
    const double w = PerspectiveOn ? z : 1.0;
    if (x < -(region ? WindowLimitLeft : 1.0) * w) code |= kClipLeft;
    if (x > (region ? WindowLimitRight : 1.0) * w) code |= kClipRight;
    if (y < -(region ? WindowLimitBottom : 1.0) * w) code |= kClipBelow;
    if (y > (region ? WindowLimitTop : 1.0) * w) code |= kClipAbove;
  }
  // Set even when the caller did not ask for codes, because the screen step below needs it.
  if (PerspectiveOn && NotPositive(z)) code |= kClipBehindEye;
  if (!(flags & kProjectScreen)) return code;
  double sx, sy;
  if (PerspectiveOn) {
    // Keeps the division finite near the eye plane while preserving the sign. Only the local z
    // changes; clipDepth keeps the real depth.
    if (std::fabs(z) < 0.0001f) z = z < 0 ? -0.0001f : 0.0001f;
    // With x = 0.5, z = 2, a scale of 320 and a centre of 320 this gives 80 + 320 = 400.
    sx = x * hx / z + cx;
    sy = y * hy / z + cy;
  } else {
    sx = x * hx + cx;
    sy = y * hy + cy;
  }
  vertex.screenX = static_cast<float>(sx);
  vertex.screenY = static_cast<float>(sy);
  const std::int32_t ix = ToShort(vertex.screenX), iy = ToShort(vertex.screenY);
  if (ix == kScreenOverflow || iy == kScreenOverflow) code |= kClipOverflow;
  vertex.shortX = static_cast<std::int16_t>(ix);
  vertex.shortY = static_cast<std::int16_t>(iy);
  // A point with no usable short position carries 0x8000 in shortX as a marker and its clip bits
  // in shortY, so shortX has to be looked at before shortY is taken as a coordinate.
  if ((code & kClipOverflow) || (PerspectiveOn && (code & kClipBehindEye))) {
    vertex.shortX = static_cast<std::int16_t>(0x8000);
    vertex.shortY = static_cast<std::int16_t>(code);
  }
  return code;
}

// Outside means that the eight corners share at least one clip bit, so they all lie beyond the
// same limit. Four corners to the left and four to the right share none, yet the box may cross the
// view, so it counts as clipped. NoClipping is set only when no corner has a bit, or under the
// spherical projection.
BoxVisibility ClassifyObjectBox(const Vector3& low, const Vector3& high) {
  NoClipping = 0;
  if (SphericalProjectionOn) {
    NoClipping = 1;
    return BoxVisibility::kInside;
  }
  if (MirrorFrameFlag) return BoxVisibility::kClipped;
  int all = 0xFF, any = 0;
  for (int corner = 0; corner < 8; ++corner) {
    SceneVertex v{};
    // The three bits of the corner number choose low or high per axis: corner 5 is high x, low y,
    // high z.
    v.screenX = (corner & 1) ? high.x : low.x;
    v.screenY = (corner & 2) ? high.y : low.y;
    v.clipDepth = (corner & 4) ? high.z : low.z;
    const int code = ProjectSceneVertex(v, kProjectCodes);
    all &= code;
    any |= code;
  }
  if (all != 0) return BoxVisibility::kOutside;
  if (any == 0) {
    NoClipping = 1;
    return BoxVisibility::kInside;
  }
  return BoxVisibility::kClipped;
}

// Only high quality without per-pixel shading rescales: 0.5 becomes 5, and 0 is taken as 0.1 and
// becomes 1, so the result is not 0 there.
double ObjectShininess(double setting, bool highQuality, bool perPixel) {
  if (!highQuality || perPixel) return setting;
  return 10 * (setting == 0 ? 0.1 : setting);
}

// Adding 1.5 before truncation rounds and then adds one: 2.6 gives 4. A setting below 0.27 gives
// 0, unless bit 0x1 of the highlight setting is on; then 0 gives 1.
int ObjectShininessInteger(double setting, int highlightSetting) {
  if (setting >= 0.27 || (highlightSetting & 0x1)) return static_cast<int>(setting + 1.5);
  return 0;
}

namespace {

// The kObject masks belong to the object's flags, the kSummary masks to its state and the kModel
// masks to the model's flags.
constexpr std::uint32_t kObjectInsideOnly = 0x80;
constexpr std::uint32_t kObjectMirrored = 0x100;
constexpr std::uint32_t kObjectUnlit = 0x20000000;
constexpr std::uint32_t kObjectPolygonMirrors = 1u << 22;
constexpr std::uint32_t kSummaryMirrorMaps = 0x40;
constexpr std::uint32_t kSummaryViewMaps = 0x200;
constexpr std::uint32_t kModelBoxValid = 0x2;
constexpr std::uint32_t kModelCornerNormals = 0x4;
constexpr std::uint32_t kModelPlainSurface = 0x8;

// Drawing on the display producer, ended however the pass ends.
class DrawingOnDisplay {
 public:
  // The producer is remembered, so EndDrawing reaches the one that began even if
  // ActiveDisplayProducer changes during the pass.
  DrawingOnDisplay() : producer_(ActiveDisplayProducer) {
    if (producer_) producer_->BeginDrawing();
  }
  DrawingOnDisplay(const DrawingOnDisplay&) = delete;
  DrawingOnDisplay& operator=(const DrawingOnDisplay&) = delete;
  ~DrawingOnDisplay() {
    if (producer_) producer_->EndDrawing();
  }

 private:
  ImageProducer* producer_;
};

// The scene-vertex array of one object, given back however the pass ends.
class SceneVertexArray {
 public:
  explicit SceneVertexArray(std::uint32_t count) {
    // The vertices are built inside memory handed out by AllocArray32, so a SceneVertex that
    // outgrows 32 bytes must stop the build rather than overrun the array.
    static_assert(sizeof(SceneVertex) <= 32 && alignof(SceneVertex) <= 16);
    if (std::uint8_t* bytes = AllocArray32(count)) {
      auto* vertices = new (bytes) SceneVertex[count];
      CurrentSceneVertices = {vertices, count};
    }
  }
  SceneVertexArray(const SceneVertexArray&) = delete;
  SceneVertexArray& operator=(const SceneVertexArray&) = delete;
  ~SceneVertexArray() {
    // The global view is emptied before its memory goes, so it does not point at a released array.
    // Held also relies on this: after a failed allocation the view must still be empty from the
    // previous object.
    CurrentSceneVertices = {};
    ReleaseArray32();
  }
  bool Held() const { return !CurrentSceneVertices.empty(); }
};

// Writes each polygon's model-space normal into its corners, reversed where
// the polygon's winding bit equals the mirrored flag, and marks the model's
// corner normals valid; false after a failed read or a stop by the user.
bool StoreCornerNormals(std::int16_t model, bool mirrored) {
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return false;
  std::int32_t first = 0;
  for (std::int32_t i = 0; i < record.polygonCount; ++i) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(model, i, &polygon) != 0) return false;
    const std::int32_t sides = polygon.sideCount;
    if (sides >= 3) {
      if (PollRenderAbort(-1) != 0) return false;
      Vector3 normal{};
      ComputePolygonNormal(&normal, model, i, first);
      if (((polygon.flags & 0x40) != 0) == mirrored) normal = {-normal.x, -normal.y, -normal.z};
      for (std::int32_t k = 0; k < sides; ++k) {
        ModelEdge* edge = GetModelEdge(model, first + k);
        if (!edge) return false;
        edge->edgeVector = normal;
      }
    }
    // Polygons with fewer than three sides get no normal but still own edges, so the index moves
    // on for them too.
    first += sides;
  }
  // Set only after the last polygon, so a pass that stopped halfway does not leave the normals
  // marked valid.
  if (ModelRecord* stored = GetModelRecord(model)) stored->flags |= kModelCornerNormals;
  return true;
}

// The smooth path's projected-space normals: per-pixel shading outside the
// spherical projection, for an object that asks for them and carries a
// kind-3 layer (options 0x2 and 0x8) or a kind-1 layer without a linked
// entry (options 0x2 and 0x4).
bool WantsSecondVectors(const ObjectRecord& object, const ModelRecord& model) {
  if (!ObjectPerPixel || SphericalProjectionOn || !(RenderOptions & 0x2)) return false;
  const bool asksKindThree = (RenderOptions & 0x8) && ((object.state & 0x4) || (object.flags & (1u << 21)));
  const bool asksKindOne = (RenderOptions & 0x4) && ((object.state & 0x8) || (object.flags & (1u << 20)));
  for (std::int32_t i = 0; (asksKindThree || asksKindOne) && i < model.linkCount; ++i) {
    std::uint16_t entry = 0xFFFF;
    if (GetModelLinkIndex(object.dataIndex, i, &entry) != 0 || entry >= MaterialTable.size()) continue;
    const MaterialRecord& map = MaterialTable[entry];
    // The kind sits in bits 8 and 9 of the map's flags: 0x300 gives 3, 0x100 gives 1.
    const std::uint32_t kind = (map.flags >> 8) & 3;
    if ((asksKindThree && kind == 3) || (asksKindOne && kind == 1 && map.linkedEntry == -1)) return true;
  }
  return false;
}

}  // namespace

// The cheap rejections come first: unreadable records, an invisible surface, an empty model, a box
// outside the view. The vertex array is taken only after them. It is declared after the drawing
// guard, so it is released before EndDrawing is called.
void RenderSceneObject(std::int16_t handle) {
  UpdateObjectLayerFeatures(handle);
  ObjectRecord object{};
  ModelRecord model{};
  if (GetObjectRecordCopy(handle, &object) != 0 || GetModelRecordCopy(object.dataIndex, &model) != 0) return;
  RenderModelIndex = object.dataIndex;
  const bool unlit = (object.flags & kObjectUnlit) != 0;
  double refraction = 0;
  if (!ObjectIsDrawn(object.color[3], object.surfaceLevel, unlit, FindRefractingLayer(object.dataIndex, &refraction)))
    return;
  // Maps that follow the view or a mirror take their coordinates first.
  if (RenderFlagsMode != 0 && ((object.state & (kSummaryMirrorMaps | kSummaryViewMaps)) ||
                               (object.flags & kObjectPolygonMirrors))) {
    ProjectObjectMaps(handle);
    // The local record is a copy and does not see what the projection stored in the model, so it
    // is read again.
    if (GetModelRecordCopy(object.dataIndex, &model) != 0) return;
  }
  if (model.polygonCount == 0 || model.vertexCount == 0) return;

  Matrix4 ancestors{}, world{}, modelToCamera{};
  ComputeObjectWorldMatrix(handle, 0, &ancestors);
  // The order is object, then ancestors, then camera; the first argument of MultiplyInto receives
  // the product.
  object.transform.MultiplyInto(world, ancestors);
  world.MultiplyInto(modelToCamera, RenderCameraMatrix);
  SetObjectRenderMatrices(modelToCamera);
  DrawingOnDisplay drawing;
  // Channels are widened to 16 bits: 255 becomes 65280, which still fits.
  SetLineColor(static_cast<std::uint16_t>(object.color[0] * 256), static_cast<std::uint16_t>(object.color[1] * 256),
               static_cast<std::uint16_t>(object.color[2] * 256), static_cast<std::uint16_t>(object.color[3] * 256));

  if (!(model.flags & kModelBoxValid)) {
    // The current model is switched only for the box computation and then put back. The record is
    // read again afterwards, because the copy still holds the old corners and flags.
    const std::int16_t kept = CurrentModelIndex;
    CurrentModelIndex = object.dataIndex;
    ComputeModelBoundingBox(object.dataIndex);
    CurrentModelIndex = kept;
    if (GetModelRecordCopy(object.dataIndex, &model) != 0) return;
  }
  if (ClassifyObjectBox(model.minCorner, model.maxCorner) == BoxVisibility::kOutside) return;

  // The mode is the four bits above the lowest one: flags of 0x6 give mode 3, which is per-pixel
  // and metal, and 0x4 gives mode 2, per-pixel only.
  const int shadingMode = static_cast<int>((object.flags >> 1) & 15);
  ObjectPerPixel = (shadingMode == 2 || shadingMode == 3) && !PerPixelShadingOff;
  MetalShading = shadingMode == 3;
  UnlitObject = unlit;
  PlainSurface = PlainSurfaceOption && (model.flags & kModelPlainSurface);
  HighlightStrength = object.surfaceLevel;
  // Truncated, not rounded: a strength of 0.5 gives 127.
  HighlightStrength255 = static_cast<int>(HighlightStrength * 255);
  HighlightLevel = static_cast<std::uint16_t>(HighlightStrength255);
  // Reads ObjectPerPixel, so it must follow the assignment above.
  Shininess = ObjectShininess(object.surfaceSpread, HighQualityFlag != 0, ObjectPerPixel != 0);
  ShininessInteger = ObjectShininessInteger(object.surfaceSpread, HighlightSetting);
  SecondVectors = 0;

  SceneVertexArray vertices(model.vertexCount);
  if (!vertices.Held()) return;
  for (std::uint32_t i = 0; i < model.vertexCount; ++i) {
    Vector3 p{};
    if (GetModelVertexCopy(object.dataIndex, static_cast<std::int32_t>(i), &p) != 0) return;
    SceneVertex& v = CurrentSceneVertices[i];
    // Both triples start as the model-space point. The projection overwrites the screen one, and
    // the camera one is transformed separately below.
    v.screenX = v.cameraX = p.x;
    v.screenY = v.cameraY = p.y;
    v.clipDepth = v.cameraZ = p.z;
    // A box found wholly inside lets the vertices skip the limit tests. The returned code is
    // dropped, so it survives only in shortY of marked vertices.
    ProjectSceneVertex(v, kProjectScreen | (NoClipping ? 0 : kProjectCodes));
    float camera[3] = {v.cameraX, v.cameraY, v.cameraZ};
    Transform(ModelToCamera, camera);
    v.cameraX = camera[0];
    v.cameraY = camera[1];
    v.cameraZ = camera[2];
  }

  FlatPassArguments arguments{};
  if (HighQualityFlag && ObjectPerPixel) {
    float centre[3] = {(model.minCorner.x + model.maxCorner.x) / 2, (model.minCorner.y + model.maxCorner.y) / 2,
                       (model.minCorner.z + model.maxCorner.z) / 2};
    Transform(ModelToCamera, centre);
    std::copy(centre, centre + 3, ObjectCentre);
    // Half the distance between the corners where the centre is, in camera
    // space: a scaled object's reflection sphere scales with it.
    float low[3] = {model.minCorner.x, model.minCorner.y, model.minCorner.z};
    float high[3] = {model.maxCorner.x, model.maxCorner.y, model.maxCorner.z};
    Transform(ModelToCamera, low);
    Transform(ModelToCamera, high);
    const double dx = double{high[0]} - low[0], dy = double{high[1]} - low[1], dz = double{high[2]} - low[2];
    // With transformed corners (0, 0, 0) and (2, 4, 4) the diagonal is 6 and the result 3.
    ObjectHalfDiagonal = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
  } else {
    ObjectCentre[0] = ObjectCentre[1] = ObjectCentre[2] = 0.0f;
    ObjectHalfDiagonal = 0.0;
  }
  arguments.model = object.dataIndex;
  std::copy(object.color, object.color + 4, arguments.colour);
  std::copy(ObjectCentre, ObjectCentre + 3, arguments.centre);
  arguments.halfDiagonal = ObjectHalfDiagonal;
  arguments.insideOnly = InsideOnlyOption && (object.flags & kObjectInsideOnly);
  arguments.mirrored = (object.flags & kObjectMirrored) != 0;
  arguments.cornerNormalsValid = (model.flags & kModelCornerNormals) != 0;
  // Shading mode 0 needs a normal in each corner, so they are made on first use. After a failure
  // the flag stays false and the pass still runs, told that the normals are not valid.
  if (shadingMode == 0 && !arguments.cornerNormalsValid)
    arguments.cornerNormalsValid = StoreCornerNormals(object.dataIndex, arguments.mirrored);
  arguments.shadingMode = shadingMode;
  // Smoothly shaded objects take the smooth path in the sub-pixel mode;
  // those whose edges mix smooth and sharp ones are smoothed by groups.
  if (SubPixelMode && shadingMode != 0 && !PlainSurface) {
    // Must come after ObjectPerPixel is set, since WantsSecondVectors reads it. On the flat path
    // SecondVectors keeps the 0 given above.
    SecondVectors = WantsSecondVectors(object, model) ? 1 : 0;
    PrepareObjectPolygons(SmoothPassArguments{arguments, (object.flags & kObjectMixedSmoothing) != 0});
    return;
  }
  RenderObjectPolygonsFlat(arguments);
}
