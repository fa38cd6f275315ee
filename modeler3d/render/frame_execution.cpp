/*
 * Runs one frame from the re-entry guard to a result code. ExecuteFrame leaves early for an empty
 * scene, draws a preview when RoundAtConversion is off, and otherwise prepares tables, region and
 * extents before calling RenderFrameRows. SetupRenderRegion has to come before
 * PrepareObjectExtents, because it resets DepthRange and may double the viewport from which the
 * projection centre and scale are derived. PrepareObjectExtents then walks the object tree,
 * filling ObjectScanExtents, widening DepthRange and pushing one bucket entry for each root whose
 * subtree reaches a row.
 */
#include "render/frame_execution.h"

#include <platform/clock.h>

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/image_producer.h"
#include "render/background.h"
#include "render/highlight_tables.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "render/wire_preview.h"
#include "scene/light_records.h"
#include "scene/light_symbols.h"
#include "scene/selection_filters.h"

std::vector<ObjectScanExtent> ObjectScanExtents;
int LastFrameResult = kFrameDone;
std::uint8_t FrameTooLargeFlag = 0;
int DoubledViewportLeft = -1;

namespace {

// First lines start above any row and last lines below, so TakeInto adopts the first real range
// unchanged: taking in 40..90 gives 40..90. A last line of -1 is the test for "reaches no row"
// throughout.
constexpr ObjectScanExtent kNoExtent{0x7FFF, -1, 0x7FFF, -1};

// Lights count only while they are visible, and a mirror frame goes ahead even with no models
// loaded.
bool SceneIsEmpty() {
  return !HasLoadedModels() && (LightsVisible == 0 || LightCount == 0) && MirrorFrameFlag == 0;
}

// The parent is the normalised camera matrix for a root and the parent object's own result for a
// child, so transforms accumulate down the tree.
Matrix4 ObjectToCamera(const ObjectRecord& object, const Matrix4& parent) {
  Matrix4 out{};
  object.transform.MultiplyInto(out, parent);
  return out;
}

void TakeInto(ObjectScanExtent* group, std::int16_t first, std::int16_t last) {
  group->groupFirstLine = std::min(group->groupFirstLine, first);
  group->groupLastLine = std::max(group->groupLastLine, last);
}

// Growing the vector can move its storage, so the returned reference must not be held across
// another call. New slots start as kNoExtent.
ObjectScanExtent& ExtentOf(std::int16_t handle) {
  const auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(handle));
  if (ObjectScanExtents.size() <= index) ObjectScanExtents.resize(index + 1, kNoExtent);
  return ObjectScanExtents[index];
}

// The drawn argument carries the pass's selection result down the tree; the object's own flag and
// kind must still agree.
bool DrawnMesh(const ObjectRecord& object, bool drawn) {
  return drawn && (object.flags & kObjectDrawn) && ObjectKind(object) == kKindMesh;
}

// The extent of an object seen by the spherical camera: its vertices
// projected one by one.
int SphericalExtent(const ObjectRecord& object, const Matrix4& toCamera, const ModelRecord& model,
                    ObjectScanExtent* extent) {
  double lowY = 1e33, highY = -1e33, lowKey = 1e33, highKey = -1e33;
  for (int i = 0; i < model.vertexCount; ++i) {
    Vector3 v{};
    if (GetModelVertexCopy(object.dataIndex, i, &v) != 0) return 0;
    toCamera.TransformPoint(v, v);
    float p[3] = {v.x, v.y, v.z};
    SphericalProject(p);
    lowY = std::min(lowY, double{p[1]});
    highY = std::max(highY, double{p[1]});
    // Under perspective the key is -1 / z, which rises with depth: 2 gives -0.5 and 10 gives -0.1.
    // The floor of 0.1 keeps the key at -10 or above.
    const double key = PerspectiveOn ? -1 / std::max(double{p[2]}, 0.1) : p[2];
    lowKey = std::min(lowKey, key);
    highKey = std::max(highKey, key);
  }
  *extent = kNoExtent;
  // Without a vertex the bounds still hold their 1e33 start values, which must not reach the
  // conversion to int below.
  if (model.vertexCount == 0) return 1;
  // Widens the range by half its span at each end: keys -0.5..-0.1 give -0.7..0.1.
  const double half = (highKey - lowKey) / 2;
  DepthRange[0] = std::min(DepthRange[0], lowKey - half);
  DepthRange[1] = std::max(DepthRange[1], highKey + half);
  const double toWindow = 2 / (ProjectionWindow[3] - ProjectionWindow[2]);
  const double first = (ProjectionCentre[1] + ProjectionScale[1] * lowY * toWindow) * 0.25;
  const double last = (ProjectionCentre[1] + ProjectionScale[1] * highY * toWindow) * 0.25;
  int firstLine = static_cast<int>(first);
  // A first line in the upper half of the region is moved to its top. For rows 0..479 the middle
  // is 239, so 200 becomes 0 while 300 stays.
  if (firstLine <= RenderRegion.top + (RenderRegion.bottom - RenderRegion.top) / 2) firstLine = RenderRegion.top;
  extent->firstLine = extent->groupFirstLine = static_cast<std::int16_t>(firstLine);
  extent->lastLine = extent->groupLastLine = static_cast<std::int16_t>(last);
  return 1;
}

}  // namespace

// The object-to-camera matrix scaled like the point projection's normalised
// view matrix, so that x / z and y / z run from -1 to 1 across the view.
// The spherical projection of an environment map works on plain camera space.
Matrix4 NormalisedCameraMatrix() {
  if (SphericalProjectionOn) return RenderCameraMatrix;
  double xmin, xmax, ymin, ymax;
  GetProjectionFactors(&xmin, &xmax, &ymin, &ymax);
  // A view 4 units wide gets an x scale of 0.5, so x / z of 2 at its edge becomes 1.
  const double scales[3] = {2 / (xmax - xmin), 2 / (ymax - ymin), 1 / CameraDistance};
  Matrix4 m = RenderCameraMatrix;
  // Whole rows are scaled, translation column included, so the scale acts after the camera
  // transform.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m.m[4 * r + c] = static_cast<float>(m.m[4 * r + c] * scales[r]);
  return m;
}

int RenderFrame() {
  if (FrameInProgress) return 0;
  RenderStatus = 0;
  return ExecuteFrame();
}

// A call made while a frame runs returns before LastFrameResult is touched, so that frame's result
// is not overwritten.
int ExecuteFrame() {
  const DWORD start = GetTickCount();
  if (FrameInProgress) return 0;
  RenderStatus = 0;
  // Each return from here on has to go through finish, which clears this flag; a plain return
  // would block all later frames.
  FrameInProgress = 1;
  LastFrameResult = kFrameDone;
  auto finish = [&](int result) {
    LastFrameResult = result;
    FrameInProgress = 0;
    return result == kFrameDone ? static_cast<int>(GetTickCount() - start) : 0;
  };
  if (SceneIsEmpty()) return finish(kFrameDone);
  Renderer().UpdateCameraTarget();
  ComputeActiveCameraMatrix();
  if (!RoundAtConversion) {
    if (!MapProjectionFlag) ClearDisplayToBackground();
    DrawScenePreview(kPreviewDraw);
    return finish(kFrameDone);
  }
  // Viewport and region are still untouched here, so resetting the tables is enough to undo the
  // work.
  if (Renderer().PrepareFrameTables() != 0 || Renderer().RasterOutOfMemory()) {
    Renderer().ResetFrameTables();
    return finish(kFrameOutOfMemory);
  }
  // Saved before SetupRenderRegion, which can overwrite both the region and the viewport.
  const RegionRect kept = RenderRegion;
  int viewport[4];
  GetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
  // Shared by the failure and success paths. The viewport is put back only if it was doubled;
  // DoubledViewportLeft itself keeps its value until the next SetupRenderRegion.
  auto release = [&] {
    Renderer().ResetFrameTables();
    if (DoubledViewportLeft != -1) SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    RenderRegion = kept;
  };
  if (!SetupRenderRegion()) {
    release();
    return finish(kFrameNotPrepared);
  }
  if (!PrepareObjectExtents() || Renderer().RasterOutOfMemory()) {
    // Read before release resets the tables, so the result code reflects the state at the failure.
    const bool memory = Renderer().RasterOutOfMemory();
    release();
    return finish(memory ? kFrameOutOfMemory : kFrameNotPrepared);
  }
  // This is a result code, not a row count: finish stores it and returns the elapsed time only for
  // kFrameDone.
  const int rows = Renderer().RenderFrameRows();
  release();
  return finish(rows);
}

// Refuses to start during a frame but does not set FrameInProgress itself. When the flags rule the
// pass out, it just returns the tiny elapsed time; an abort returns 0.
int RunTimedScenePass(int total, int* counter) {
  if (FrameInProgress) return 0;
  const DWORD start = GetTickCount();
  RenderStatus = 0;
  if (!MapProjectionFlag && !MirrorFrameFlag && !MapRenderFlag && RenderFlagsMode == 2) {
    Renderer().RunEnvironmentPassB(total, counter);
    if (PollRenderAbort(0)) return 0;
  }
  return static_cast<int>(GetTickCount() - start);
}

void ClearDisplayToBackground() {
  if (BackgroundMode == kBackgroundPicture || !ActiveDisplayProducer) return;
  IntPair colour;
  // Keeps the upper byte of each channel, with element 0 highest: 0xFF00, 0x8000, 0x4000 pack to
  // 0xFF8040.
  if (BackgroundMode != kBackgroundSuperblack)
    colour.pixel = (BackgroundColor[2] >> 8) | (BackgroundColor[1] & 0xFF00) | ((BackgroundColor[0] >> 8) << 16);
  ActiveDisplayProducer->Clear(colour);
}

int SetupRenderRegion() {
  // An inverted range, so the first object measured sets both ends.
  DepthRange[0] = 1e33;
  DepthRange[1] = -1e33;
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  // A region pass keeps the region its caller set; other passes cover the whole viewport.
  if (!IsRegionPass()) RenderRegion = {left, top, right, bottom};
  DoubledViewportLeft = -1;
  if (SubPixelMode && (RenderOptionByte & kRasterDoubleResolution) && !SphericalProjectionOn) {
    // Tested on the whole display, not the viewport, and fails the frame. A height of 4096 doubles
    // to exactly 8192 and still passes; 4097 does not.
    if (2 * DisplayProducerWidth() > kMaxRasterWidth || 2 * DisplayProducerHeight() > kMaxRasterHeight) {
      RenderStatus = 1;
      FrameTooLargeFlag = 1;
      return 0;
    }
    if (2 * right + 2 < kMaxRasterWidth && 2 * bottom + 2 < kMaxRasterWidth) {
      DoubledViewportLeft = left;
      // Edges are inclusive, hence the extra 1 on the right and bottom: 0..319 (320 columns)
      // becomes 0..639 (640 columns). The region below follows the same rule.
      SetViewport(2 * left, 2 * top, 2 * right + 1, 2 * bottom + 1);
    }
  }
  if (DoubledViewportLeft != -1) {
    for (float& c : ProjectionCentre) c *= 2.0f;
    for (float& s : ProjectionScale) s *= 2.0f;
    ProjectionUnit *= 2.0f;
    RegionRect& r = RenderRegion;
    r = {2 * r.left, 2 * r.top, 2 * r.right + 1, 2 * r.bottom + 1};
  }
  return 1;
}

// A failed read or bucket push returns 0 and ends the walk, and ExecuteFrame then abandons the
// frame.
int PrepareObjectExtents() {
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  float sx = (right - left + 1) * 0.5f, sy = (bottom - top + 1) * 0.5f;
  float cx = left + sx, cy = top + sy;
  ProjectionUnit = 1.0f;
  ProjectionScale[2] = static_cast<float>(CameraDistance);
  // Centre and scale are held in quarter pixels here: a viewport of 0..639 has centre and half
  // width 320, which become 1280. The shift of 2 matches that factor of 4.
  if (SubPixelMode) {
    cx *= 4.0f;
    cy *= 4.0f;
    sx *= 4.0f;
    sy *= 4.0f;
    SubPixelShift = 2;
  } else {
    SubPixelShift = 0;
  }
  if (!RoundAtConversion) {
    cx += 0.5f;
    cy += 0.5f;
  }
  ProjectionCentre[0] = cx;
  ProjectionCentre[1] = cy;
  ProjectionScale[0] = sx;
  ProjectionScale[1] = sy;
  Renderer().ResetObjectRenderMatrices();
  ObjectScanExtents.assign(ObjectTable.count, kNoExtent);

  const Matrix4 camera = NormalisedCameraMatrix();
  for (std::int16_t handle = FirstRootObject; handle != -1;) {
    ObjectRecord object{};
    if (GetObjectRecordCopy(handle, &object) != 0) return 0;
    if (ObjectInUse(object)) {
      const Matrix4 toCamera = ObjectToCamera(object, camera);
      // In a marked pass only selected roots are drawn, and the answer is handed down to the
      // children.
      const bool drawn = !IsMarkedPass() || TheSelectionManager().IndexOf(handle, IsObjectSelected) >= 0;
      // Worked on as a copy: the walk below the object may grow the table.
      ObjectScanExtent extent = ExtentOf(handle);
      if (DrawnMesh(object, drawn)) {
        if (!ComputeObjectExtent(object, toCamera, &extent)) return 0;
      } else {
        // A root that is not drawn has no rows of its own, but its children are still walked,
        // since one of them may be CurrentObjectHandle.
        extent.lastLine = -1;
        extent.groupFirstLine = 0x7FFF;
        extent.groupLastLine = -1;
      }
      // The entry line must be the first row of the whole subtree, or a child above its parent
      // would be entered too late. A root on 50..90 with a child on 20..40 enters at 20.
      std::int16_t entryLine = -1;
      if (object.firstChild != -1) {
        if (!ComputeChildExtents(object.firstChild, toCamera, drawn, &extent)) return 0;
        if (extent.lastLine != -1) TakeInto(&extent, extent.firstLine, extent.lastLine);
        if (extent.groupLastLine != -1) entryLine = extent.groupFirstLine;
      } else if (extent.lastLine != -1) {
        entryLine = extent.firstLine;
      }
      ExtentOf(handle) = extent;
      if (entryLine != -1 &&
          Renderer().PushBucketEntry(entryLine, static_cast<std::uint16_t>(handle) | 0x8000u) != 0)
        return 0;
    }
    // Taken outside the in-use test, so an unused record still leads on to its siblings.
    handle = object.nextSibling;
  }
  return 1;
}

// Siblings are handled by the loop and descendants by recursion. Once an object counts as drawn,
// so does everything beneath it; under an undrawn parent only CurrentObjectHandle starts a drawn
// branch.
int ComputeChildExtents(std::int16_t first, const Matrix4& parent, int parentDrawn, ObjectScanExtent* group) {
  for (std::int16_t handle = first; handle != -1;) {
    ObjectRecord child{};
    if (GetObjectRecordCopy(handle, &child) != 0) return 0;
    if (ObjectInUse(child)) {
      const bool drawn = parentDrawn || handle == CurrentObjectHandle;
      const Matrix4 toCamera = ObjectToCamera(child, parent);
      ObjectScanExtent extent = kNoExtent;
      if (DrawnMesh(child, drawn) && !ComputeObjectExtent(child, toCamera, &extent)) return 0;
      if (extent.lastLine != -1) TakeInto(group, extent.firstLine, extent.lastLine);
      if (child.firstChild != -1) {
        // The child's own extent serves as the group of its descendants, and the result is then
        // folded into the caller's group, so rows travel up one level at a time.
        if (!ComputeChildExtents(child.firstChild, toCamera, drawn, &extent)) return 0;
        if (extent.groupLastLine != -1) TakeInto(group, extent.groupFirstLine, extent.groupLastLine);
      }
      // Stored only after the recursion, which may itself grow the table.
      ExtentOf(handle) = extent;
    }
    handle = child.nextSibling;
  }
  return 1;
}

// Returns 0 only for failed reads. An object outside the view is a success that leaves kNoExtent.
int ComputeObjectExtent(const ObjectRecord& object, const Matrix4& toCamera, ObjectScanExtent* extent) {
  ModelRecord model{};
  if (GetModelRecordCopy(object.dataIndex, &model) != 0) return 0;
  if (!(model.flags & kModelBoundingBoxMarked)) {
    ComputeModelBoundingBox(object.dataIndex);
    // Read again because the local copy still holds the corners from before the box was computed.
    if (GetModelRecordCopy(object.dataIndex, &model) != 0) return 0;
  }
  if (SphericalProjectionOn) return SphericalExtent(object, toCamera, model, extent);
  // The camera-space box by interval arithmetic, row by row.
  double low[3], high[3];
  const float boxLow[3] = {model.minCorner.x, model.minCorner.y, model.minCorner.z};
  const float boxHigh[3] = {model.maxCorner.x, model.maxCorner.y, model.maxCorner.z};
  for (int r = 0; r < 3; ++r) {
    low[r] = high[r] = toCamera.m[4 * r + 3];
    for (int c = 0; c < 3; ++c) {
      const double a = double{toCamera.m[4 * r + c]} * boxLow[c], b = double{toCamera.m[4 * r + c]} * boxHigh[c];
      // A negative coefficient swaps the ends: -2 over 1..3 gives -6..-2. Taking the smaller and
      // larger product term by term keeps low below high.
      low[r] += std::min(a, b);
      high[r] += std::max(a, b);
    }
  }
  *extent = kNoExtent;
  double left = 1, right = 1, bottom = 1, topLimit = 1;
  if (IsRegionPass()) {
    left = WindowLimitLeft;
    right = WindowLimitRight;
    bottom = WindowLimitBottom;
    topLimit = WindowLimitTop;
  }
  // The far depth is where the view is widest. With limits of 1 and a far depth of 5, a box
  // starting at x = 4 is kept, though it would lie outside at depth 2.
  const double w = PerspectiveOn ? high[2] : 1.0;
  // As the vertex projection clips: the bottom limit on the side of
  // negative y, the top limit on the side of positive y.
  if ((PerspectiveOn && high[2] < 0) || high[0] < -left * w || low[0] > right * w || high[1] < -bottom * w ||
      low[1] > topLimit * w)
    return 1;

  // So close to the eye the box's reciprocals grow very large, so they are kept out of DepthRange
  // and the transformed polygon corners go to ClipPolygonDepths instead. Polygons with flag 0x2 or
  // a failed read are skipped without failing the frame.
  bool nearEye = false;
  if (PerspectiveOn && (low[2] <= 0.1 || high[2] <= 0.1)) {
    nearEye = true;
    for (int p = 0; p < model.polygonCount; ++p) {
      ModelPolygon face{};
      std::int16_t firstEdge = 0;
      if (GetModelPolygonCopy(object.dataIndex, p, &face) != 0 || (face.flags & 0x2) ||
          GetPolygonFirstEdge(object.dataIndex, p, &firstEdge) != 0)
        continue;
      std::vector<Vector3> corners;
      for (int k = 0; k < face.sideCount; ++k) {
        ModelEdge edge{};
        Vector3 v{};
        if (GetModelEdgeCopy(object.dataIndex, firstEdge + k, &edge) != 0 ||
            GetModelVertexCopy(object.dataIndex, edge.vertex, &v) != 0)
          break;
        corners.push_back(toCamera.TransformPoint(v, v));
      }
      Renderer().ClipPolygonDepths(corners);
    }
  }
  const double cy = ProjectionCentre[1], sy = ProjectionScale[1];
  double first, last;
  if (PerspectiveOn) {
    // Depths up to 0.0001 are not divided by; the fixed values 10000 and 0.0001 take the place of
    // the near and far reciprocals.
    const bool nearFormed = low[2] > 0.0001, farFormed = high[2] > 0.0001;
    const double nearReciprocal = nearFormed ? 1 / low[2] : 10000, farReciprocal = farFormed ? 1 / high[2] : 0.0001;
    // Picks the depth that gives the smallest line. For y = -1 at depths 2..4, near gives -0.5 and
    // far -0.25, so near wins; for y = 1 far wins with 0.25. The last line uses the opposite
    // choice.
    const bool firstUsesNear = low[1] < 0;
    first = low[1] * (firstUsesNear ? nearReciprocal : farReciprocal) * sy + cy + 0.5;
    // A line built on a substituted reciprocal means nothing, so it falls back to 0 and the clamp
    // below raises it to the region's top if needed.
    if (!(firstUsesNear ? nearFormed : farFormed)) first = 0;
    last = high[1] * (high[1] < 0 ? farReciprocal : nearReciprocal) * sy + cy + 0.5;
    if (!nearEye) {
      // Stored as -1 / z, the same key SphericalExtent uses, so greater still means farther:
      // depths 2..4 give -0.5..-0.25.
      DepthRange[0] = std::min(DepthRange[0], -nearReciprocal);
      DepthRange[1] = std::max(DepthRange[1], -farReciprocal);
    }
  } else {
    first = cy + sy * low[1] + 0.5;
    last = cy + sy * high[1] + 0.5;
    DepthRange[0] = std::min(DepthRange[0], low[2]);
    DepthRange[1] = std::max(DepthRange[1], high[2]);
  }
  if (RenderFlagsMode == 2) {
    first *= 0.25;
    last *= 0.25;
  }
  // With a region of 0..479, a first of 101.7 becomes row 100 and a first of -20 becomes 0, while
  // a last of 600 stops at 479.
  const int firstLine = std::max(RenderRegion.top, static_cast<int>(first - 1));
  const int lastLine = std::min(RenderRegion.bottom, static_cast<int>(last - 1));
  extent->firstLine = static_cast<std::int16_t>(firstLine);
  extent->lastLine = static_cast<std::int16_t>(lastLine);
  extent->groupFirstLine = extent->firstLine;
  extent->groupLastLine = extent->lastLine;
  return 1;
}
