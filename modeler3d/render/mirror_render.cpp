/*
 * Renders what a flat mirror shows into the map's picture. It measures the mirror's polygons on
 * the screen and reads the mirror plane through the user's camera, then re-makes the active camera
 * at the reflected position and hides the mirror's objects while a frame is drawn. Most of the
 * work passes through globals such as the render region, clip bounds, render purpose and active
 * camera, so they are kept first and written back afterwards. Measuring has to come before the
 * camera changes, and the camera is restored last.
 */
#include <cstdint>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "raster/position_clip.h"
#include "render/clip_pipeline.h"
#include "render/environment_links.h"
#include "render/environment_passes.h"
#include "render/map_application.h"
#include "render/map_passes.h"
#include "render/mirror_pictures.h"
#include "render/object_pass.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/reflection_coordinates.h"
#include "render/render_state.h"
#include "render/vector_routines.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/current_object.h"
#include "solids/object_visibility.h"

namespace {

// With this link flag set, every polygon of a carrying object is measured and polygon 0 supplies
// the plane; otherwise the mapped polygon serves for both.
constexpr std::uint32_t kWholeModel = 0x40000;
// Scratch bit in an object's state that remembers, for the length of one mirror frame, whether the
// object was drawn.
constexpr std::uint32_t kStateWasDrawn = 0x800;
constexpr std::uint32_t kPolygonContinuesRun = 0x2;
constexpr std::uint32_t kPolygonMirrorItself = 0x400;

// The mapped polygon of a mesh and the polygons that continue it.
struct PolygonRun {
  std::int16_t model;
  std::int32_t first;
  std::int32_t last;
};

void MarkRun(const PolygonRun& run, bool on) {
  // Both ends of the run are included. Switching off clears the bit whatever its value was before
  // the run was marked.
  for (std::int32_t p = run.first; p <= run.last; ++p)
    if (ModelPolygon* polygon = GetModelPolygon(run.model, p))
      polygon->flags = on ? polygon->flags | kPolygonMirrorItself : polygon->flags & ~kPolygonMirrorItself;
}

Vector3 Apply(const Matrix4& m, const Vector3& p) {
  Vector3 out{};
  m.TransformPoint(out, p);
  return out;
}

// The active camera's view matrix, world to view.
Matrix4 ActiveCameraView() {
  // Built afresh on each call, so the same helper gives the user's view at first and the mirror
  // camera's view once the camera has been re-made.
  Matrix4 transform{}, view{};
  GetCameraTransform(&transform);
  ComputeViewMatrix(&transform, &view);
  return view;
}

// The first edge of each polygon of the model, in polygon order.
std::vector<std::int32_t> FirstEdges(std::int16_t model, int count) {
  // Edges lie polygon after polygon, so each start is the running sum of the side counts: polygons
  // of 4, 3 and 5 sides start at edges 0, 4 and 7.
  std::vector<std::int32_t> first;
  std::int32_t edge = 0;
  for (int p = 0; p < count; ++p) {
    first.push_back(edge);
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    edge += polygon ? polygon->sideCount : 0;
  }
  return first;
}

// Feeds the polygon's corners, model space, through the measuring pipeline.
void MeasurePolygon(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge) {
  const ModelPolygon* record = GetModelPolygon(model, polygon);
  if (!record) return;
  // Reset and flush bracket the corners so that each polygon passes through as a loop of its own.
  // NormalisedViewMatrix has to belong to this model's object, which is why the caller refreshes
  // the matrices before measuring.
  ResetPositionClip();
  for (int k = 0; k < record->sideCount; ++k) {
    const ModelEdge* edge = GetModelEdge(model, firstEdge + k);
    const ModelVertex* vertex = edge ? GetModelVertex(model, edge->vertex) : nullptr;
    if (!vertex) continue;
    ClipPosition(Apply(NormalisedViewMatrix, Vector3{vertex->x, vertex->y, vertex->z}));
  }
  FlushPositionClip();
}

}  // namespace

int RenderMirrorPicture(int subPass, std::uint32_t kindMask, LinkRecord* map, const ImageHandle& picture,
                        const ImageHandle& restore) {
  if (subPass == 0) return 1;
  const std::int16_t owner = static_cast<std::int16_t>(LinkOwner(*map));
  const std::int16_t current = CurrentObjectHandle;
  const bool wholeModel = (map->flags & kWholeModel) != 0;
  const bool regionPass = IsRegionPass() != 0;
  const RegionRect keptRegion = RenderRegion;
  // The window limits are not assigned here before the restore; they are kept because the frame
  // rendered in between works with the same globals.
  const double keptLimits[4] = {WindowLimitLeft, WindowLimitRight, WindowLimitBottom, WindowLimitTop};
  const int keptClip[4] = {ScreenClipLeft, ScreenClipRight, ScreenClipBottom, ScreenClipTop};
  RegionRect viewport{};
  GetViewport(&viewport.left, &viewport.top, &viewport.right, &viewport.bottom);
  if (!regionPass) RenderRegion = viewport;

  // Where the mirror's polygons fall on the screen, and the first mapped
  // polygon's corner and normal in world space.
  PositionClipWindow local{};
  // From here on, clipped positions widen local, which gathers the polygons of all carriers into
  // one rectangle.
  DirectPositionClipToWindow(&local);
  std::vector<std::int16_t> carriers;
  std::vector<PolygonRun> runs;
  bool planeFound = false, planeFailed = false;
  Vector3 q{}, n{};
  // The mirror polygon: its model, index, first edge and model-to-world matrix.
  std::int16_t planeModel = -1;
  std::int32_t planePolygon = 0, planeEdge = 0;
  Matrix4 planeToWorld{};
  Matrix4 worldFromView{};
  // Taken while the user's camera is still active; it later turns view matrices into
  // model-to-world ones and yields the eye to be reflected.
  ActiveCameraView().GetInverse(worldFromView);
  for (const std::int16_t handle : ScopeObjects(owner)) {
    if (!CarriesMap(handle, kindMask, *map)) continue;
    carriers.push_back(handle);
    std::int32_t mapped = -1;
    FindObjectLayerForLink(kindMask, static_cast<std::int16_t>(LinkOwnIndex(*map)), *map, &mapped);
    const std::int16_t model = GetObjectRecordRaw(handle)->dataIndex;
    UpdateCurrentObjectViewMatrix();
    SetObjectRenderMatrices(ViewMatrix);
    const ModelRecord* record = GetModelRecord(model);
    const int count = record ? record->polygonCount : 0;
    const std::vector<std::int32_t> first = FirstEdges(model, count);
    for (int p = 0; p < count; ++p)
      if (wholeModel || p == mapped) MeasurePolygon(model, p, first[static_cast<std::size_t>(p)]);
    // Only single-polygon maps at high quality mark polygons. With polygon 5 mapped, 6 and 7
    // continuing it and 8 not, the run is 5 to 7.
    if (HighQualityFlag && !wholeModel && mapped >= 0 && mapped < count) {
      PolygonRun run{model, mapped, mapped};
      while (run.last + 1 < count && (GetModelPolygon(model, run.last + 1)->flags & kPolygonContinuesRun)) ++run.last;
      runs.push_back(run);
    }
    // The first readable carrier fixes the plane. Later ones still had to be measured above, since
    // they widen the window.
    if (planeFound) continue;
    const std::int32_t plane = !wholeModel && mapped >= 0 ? mapped : 0;
    Matrix4 toWorld{};
    // ViewMatrix leads from model to view; following it with the inverse camera view cancels the
    // camera and leaves model to world.
    ViewMatrix.MultiplyInto(toWorld, worldFromView);
    const ModelEdge* edge = plane < count ? GetModelEdge(model, first[static_cast<std::size_t>(plane)]) : nullptr;
    const ModelVertex* vertex = edge ? GetModelVertex(model, edge->vertex) : nullptr;
    if (!vertex) {
      // This cancels the whole picture, even if a later carrier supplies a plane.
      planeFailed = true;
      continue;
    }
    q = Apply(toWorld, Vector3{vertex->x, vertex->y, vertex->z});
    ComputePolygonNormalInFrame(&n, model, plane, first[static_cast<std::size_t>(plane)], toWorld);
    // The polygon's identity is kept, not just its normal, because the normal is computed again in
    // the clip frame.
    planeModel = model, planePolygon = plane, planeEdge = first[static_cast<std::size_t>(plane)];
    planeToWorld = toWorld;
    planeFound = true;
  }
  // Must come before the early return below: local lives in this call's stack frame, and clipping
  // must not go on writing to it.
  DirectPositionClipToDepthRange();
  SetCurrentObject(owner);
  UpdateCurrentObjectViewMatrix();
  KeptView kept{};
  KeepActiveCamera(&kept);
  // Without a mirror to read or a camera to reflect there is nothing to render.
  if (!planeFound || planeFailed || !kept.hasCamera) {
    // The camera has not been changed yet, so only the region and the current object need putting
    // back.
    RenderRegion = keptRegion;
    SetCurrentObject(current);
    return 0;
  }

  // The camera reflected in the mirror's plane.
  const double d = double{n.x} * q.x + double{n.y} * q.y + double{n.z} * q.z;
  // The view's origin and the points one unit along its z and y axes describe the camera fully.
  // For a floor mirror at y = 0, an eye at height 3 goes to -3 and its up point from 4 to -4, so
  // the reflected camera hangs upside down.
  const Vector3 eye = ReflectPointInPlane(Apply(worldFromView, {0, 0, 0}), q, n, d);
  const Vector3 forward = ReflectPointInPlane(Apply(worldFromView, {0, 0, 1}), q, n, d);
  const Vector3 up = ReflectPointInPlane(Apply(worldFromView, {0, 1, 0}), q, n, d);
  // The lens is read before the camera object is initialised again and set afterwards, so the
  // mirror picture keeps the user's view angle.
  double lens = 0;
  GetCameraLens(&lens);
  InitCameraObject(ActiveCameraHandle);
  SetActiveCamera(ActiveCameraHandle);
  SetCameraLens(lens);
  const CameraTurn turn = MirrorCameraTurn(eye, forward, up);
  // The re-made camera's eye is moved onto the reflected one.
  Matrix4 madeInverse{};
  ActiveCameraView().GetInverse(madeInverse);
  const Vector3 madeEye = Apply(madeInverse, {0, 0, 0});
  TranslateCamera(eye.x - madeEye.x, eye.y - madeEye.y, eye.z - madeEye.z);
  // MirrorCameraTurn takes out yaw first, then pitch, then roll; its angles only fit together when
  // applied in this same order.
  RotateCameraRotationAboutLine(turn.yaw, 0, 0, 0, 0, 1, 0);
  RotateCameraRotationAboutLine(turn.pitch, 0, 0, 0, 1, 0, 0);
  RotateCameraRotationAboutLine(turn.roll, 0, 0, 0, 0, 0, 1);
  Matrix4 rotation{};
  GetCameraRotation(&rotation);
  // Rotations keep handedness but a reflection reverses it, so no three turns can produce the
  // mirrored view. Negating the first row flips the x axis and supplies the missing reversal.
  for (int c = 0; c < 4; ++c) rotation.m[c] = -rotation.m[c];
  SetCameraRotation(&rotation);

  // The plane in the frame the clip stages work in (the mirror camera's
  // view scaled as the point projection scales it), facing away from it.
  {
    Matrix4 view = ActiveCameraView();
    double xmin, xmax, ymin, ymax;
    GetProjectionFactors(&xmin, &xmax, &ymin, &ymax);
    // Factors of -0.5 and 0.5 give a scale of 2. Whole rows are scaled, translation included, so
    // the scaling acts after the view transform.
    const double scales[3] = {2 / (xmax - xmin), 2 / (ymax - ymin), 1 / CameraDistance};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) view.m[4 * r + c] = static_cast<float>(view.m[4 * r + c] * scales[r]);
    Matrix4 toClip{};
    planeToWorld.MultiplyInto(toClip, view);
    const Vector3 q2 = Apply(view, q);
    Vector3 n2{};
    // The three scales can differ, and an unevenly scaled normal would no longer stand square to
    // its plane, so it is computed afresh from the polygon.
    ComputePolygonNormalInFrame(&n2, planeModel, planePolygon, planeEdge, toClip);
    const double d2 = double{n2.x} * q2.x + double{n2.y} * q2.y + double{n2.z} * q2.z;
    // The sign makes the fourth term the magnitude of d2: d2 = 4 flips the normal and stores 4,
    // while d2 = -4 keeps the normal and also stores 4. The frame's origin, the mirror eye, thus
    // gives a plane value of at least 0.
    const float sign = -d2 >= 0 ? 1.0f : -1.0f;
    MirrorPlane[0] = sign * n2.x, MirrorPlane[1] = sign * n2.y, MirrorPlane[2] = sign * n2.z;
    MirrorPlane[3] = static_cast<float>(-sign * d2);
  }


  // The mirror stays out of its own picture.
  for (const PolygonRun& run : runs) MarkRun(run, true);
  for (const std::int16_t handle : carriers) {
    ObjectRecord* object = GetObjectRecordRaw(handle);
    // The bit is written both ways before hiding, so a stale one cannot make an object visible
    // that was hidden to begin with.
    object->state = (object->state & ~kStateWasDrawn) | ((object->flags & kObjectDrawn) ? kStateWasDrawn : 0);
    HideObject(handle);
  }
  const int purpose = RenderPurpose;
  RenderPurpose = kPurposeEnvironmentFace;

  RegionRect window{};
  const RegionRect measured{local.low[0], local.low[1], local.high[0], local.high[1]};
  const bool wanted = MirrorPictureWindow(measured, viewport, regionPass, keptRegion, &window);
  // The edges are inclusive, hence the + 1: a viewport from 0 to 799 shown by a producer 1600 wide
  // gives 2, and a window edge at 100 becomes 200.
  const double sx = static_cast<double>(DisplayProducerWidth()) / (viewport.right - viewport.left + 1);
  const double sy = static_cast<double>(DisplayProducerHeight()) / (viewport.bottom - viewport.top + 1);
  const auto scaled = [](int v, int origin, double s) {
    return static_cast<int>(static_cast<std::int16_t>(static_cast<int>((v - origin) * s)));
  };
  // Frame rows count up from the bottom: the window's first row is its lowest.
  SetScreenClipBounds(scaled(window.left, viewport.left, sx), scaled(window.top, viewport.top, sy),
                      scaled(window.right, viewport.left, sx), scaled(window.bottom, viewport.top, sy));
  RenderRegion = window;
  PushRegionPass();
  MirrorFrameFlag = 1;
  // Without a wanted window only the drawing is skipped. The restore still runs, the window is
  // still stored and the call still succeeds.
  if (wanted) {
    ImageHandle target(map->picture);
    RenderFrameIntoPicture(dynamic_cast<ImageBuffer*>(target.GetImage()), window, picture, restore, &MirrorFrameFlag);
  }
  MirrorFrameFlag = 0;
  PopRegionPass();
  ScreenClipLeft = keptClip[0], ScreenClipRight = keptClip[1];
  ScreenClipBottom = keptClip[2], ScreenClipTop = keptClip[3];
  RenderRegion = keptRegion;
  WindowLimitLeft = keptLimits[0], WindowLimitRight = keptLimits[1];
  WindowLimitBottom = keptLimits[2], WindowLimitTop = keptLimits[3];
  RenderPurpose = purpose;
  for (const PolygonRun& run : runs) MarkRun(run, false);
  for (const std::int16_t handle : carriers) {
    ObjectRecord* object = GetObjectRecordRaw(handle);
    // Objects that were hidden before the call stay hidden.
    if (object->state & kStateWasDrawn) ShowObject(handle);
    object->state &= ~kStateWasDrawn;
  }
  SetCurrentObject(current);

  // Asked only after the shared state is back, so a stopped render leaves the scene as a finished
  // one does and merely skips the record.
  const bool stopped = PollRenderAbort(0) != 0;
  if (!stopped) {
    // The window words take the picture window, the crop its whole picture.
    map->quad814[0] = window.left, map->quad814[1] = window.top;
    map->quad814[2] = window.right, map->quad814[3] = window.bottom;
    map->quad813[0] = map->quad813[1] = 0;
    map->quad813[2] = map->quad813[3] = -1;
    SetLinkRecord(map, LinkOwnIndex(*map));
  }
  // The view matrix depends on the active camera, so it is recomputed after the camera has been
  // restored.
  RestoreMapCamera(kept);
  UpdateCurrentObjectViewMatrix();
  return stopped ? 0 : 1;
}
