/*
 * Carries points between world, view and screen space and keeps the camera state those mappings
 * need. Going out, a point passes through a view matrix, is scaled by CameraDistance over its
 * depth when perspective is on, and reaches the viewport through the view window and its scales;
 * the ScreenTo functions run these steps backwards. UpdateProjection derives window and scales
 * from the distance, the lens and the viewport, so the setters for these call it. Matrices are
 * refreshed separately: UpdateViewMatrix and UpdateCameraMatrix each renew a matrix together with
 * its inverse, and the mappings that use the stored ones read what was last left there.
 */
#include "geometry/camera_view.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"

// View depth at which perspective scaling is exactly 1: points there keep their x and y, nearer
// ones grow and farther ones shrink.
double CameraDistance = 0.0;
int PerspectiveOn = 1;
// Right and bottom are inclusive: 0 to 639 is 640 pixels wide.
ViewportRect Viewport{0, 0, 0, 0};
// The part of the view plane at depth CameraDistance that fills the viewport; UpdateProjection
// keeps it symmetric about 0.
double ViewXMin = 0.0, ViewXMax = 0.0, ViewYMin = 0.0, ViewYMax = 0.0;
double ScaleX = 1.0, ScaleY = 1.0;
double ViewZoom = 1.0;
int ProjectionMode = 0;
int WorkingAreaWidth = 4, WorkingAreaHeight = 3;
double PixelAspect = 1.0;
std::uint8_t OutputModeByte = 0;
double OutputAspect = 1.0;
std::uint8_t RenderOptionByte = 0;
float QuarterTurnOffset = 0.0f;
int DeferredRedrawFlag = 0;

Matrix4 ViewMatrixInverse{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
Matrix4 CameraMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
Matrix4 CameraMatrixInverse{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
Matrix4 RenderCameraMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
int ViewTurnedFlag = 0;
float DefaultLensFactor = 0.0f, DefaultCameraDistance = 0.0f;
float ProjectionViewDistance = 0.0f;
double ViewLens = kDefaultViewLens;

namespace {

constexpr double kReferenceDistance = 600.0;  // 3.0 × 200.0
// Smallest divisor used when unprojecting, so the result stays finite with CameraDistance near 0.
constexpr double kMinUnprojectDistance = 1e-6;
constexpr double kBehindCameraFactor = 1000000.0;
constexpr std::uint8_t kDeviceProjection = 0x80;

// Without an active camera, the empty record's slot 0, read without clearing that record.
std::uint16_t ActiveSlot() {
  if (ActiveCameraHandle == -1) return 0;
  return static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
}

Matrix4 Identity() {
  Matrix4 m;
  m.SetIdentity();
  return m;
}

// R · Tr(-P.x, -P.y, +P.z) · T · F.
Matrix4 CameraChain(const Matrix4& rotation, const Vector3& position, const Matrix4& transform) {
  // The first argument of Mat4Multiply acts on the point first, so the z flip comes before the
  // transform, the shift and the rotation. With identity matrices and a camera at z = 600, a world
  // point at z = 5 becomes -5 and then 595, a positive depth in front of the camera.
  Matrix4 flip = Identity();
  flip.m[10] = -1.0f;
  Matrix4 m;
  Mat4Multiply(flip.m, transform.m, m.m);
  TranslateMatrix(m.m, -position.x, -position.y, position.z);
  Mat4Multiply(m.m, rotation.m, m.m);
  return m;
}

// Computes in double from the float elements, with the translation in elements 3, 7 and 11; the
// bottom row is not used.
void Affine(const Matrix4& m, double x, double y, double z, double* ox, double* oy, double* oz) {
  const float* e = m.m;
  *ox = e[0] * x + e[1] * y + e[2] * z + e[3];
  *oy = e[4] * x + e[5] * y + e[6] * z + e[7];
  *oz = e[8] * x + e[9] * y + e[10] * z + e[11];
}

Vector3 FloatPoint(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Inverse of the factor in ProjectPerspective: at depth 1200 with a CameraDistance of 600, offsets
// are doubled to undo the halving.
double UnprojectScale(double z) {
  const double d = std::fabs(CameraDistance) < kMinUnprojectDistance ? kMinUnprojectDistance : CameraDistance;
  return z / d;
}

// dz is a depth in pixels relative to CameraDistance, so at dz = 0 the scale is 1 and perspective
// changes nothing.
void ScreenToViewCore(double sx, double sy, double dz, bool perspective, double* x, double* y, double* z) {
  *x = (sx - Viewport.left) / ScaleX + ViewXMin;
  *y = (sy - Viewport.top) / ScaleY + ViewYMin;
  *z = dz / ScaleY + CameraDistance;
  if (perspective && PerspectiveOn != 0) {
    const double s = UnprojectScale(*z);
    *x *= s;
    *y *= s;
  }
}

Matrix4 ThroughCameraMatrix() {
  Matrix4 transform, view;
  GetCameraTransform(&transform);
  ComputeViewMatrix(&transform, &view);
  return view;
}

void WriteActiveAttr(int code, const void* value) { SetCameraAttr(ActiveSlot(), code, value); }

}  // namespace

void ComputeCameraMatrix(const CameraRecord* record, Matrix4* out) {
  *out = CameraChain(record->rotation, record->position, record->transform);
}

void ComputeViewMatrix(const Matrix4* transform, Matrix4* out) {
  // The chain is a function of its three inputs alone; the last one made comes
  // again for every object made current under an unmoved camera.
  struct KeptChain {
    Matrix4 rotation;
    Matrix4 transform;
    Vector3 position;
    Matrix4 chain;
  };
  static KeptChain kept{};
  // Needed beside the zeroed chain: an all-zero camera and transform would otherwise match it
  // before any chain had been computed.
  static bool haveKept = false;
  // The inputs are compared where they are; a free slot reads as the zeros of
  // the store's empty record, here without clearing that record.
  static const CameraRecord kNoCamera = [] {
    CameraRecord zeros;
    std::memset(static_cast<void*>(&zeros), 0, sizeof zeros);
    return zeros;
  }();
  // The slot is checked against the count and the table before its record is used, so a free or
  // out-of-range slot falls back to the zeros.
  const std::uint16_t slot = ActiveSlot();
  const CameraRecord* camera =
      slot < kCameraSlotCount && CameraSlotTable[slot] != -1 ? &CameraRecords[slot] : &kNoCamera;
  // The chain needs the camera's position only, not its target.
  if (!haveKept || std::memcmp(&kept.rotation, &camera->rotation, sizeof kept.rotation) != 0 ||
      std::memcmp(&kept.transform, transform, sizeof kept.transform) != 0 ||
      std::memcmp(&kept.position, &camera->position, sizeof kept.position) != 0) {
    // The inputs are compared by their bits, so 0.0 against -0.0 counts as a change and merely
    // costs a recomputation.
    KeptChain now;
    now.rotation = camera->rotation;
    now.transform = *transform;
    now.position = camera->position;
    now.chain = CameraChain(now.rotation, now.position, now.transform);
    kept = now;
    haveKept = true;
  }
  *out = kept.chain;
}

void ComputeActiveCameraMatrix() { ComputeCameraMatrix(GetCameraRecord(ActiveSlot()), &RenderCameraMatrix); }

void GetActiveCameraMatrix(Matrix4* out) {
  ComputeActiveCameraMatrix();
  *out = RenderCameraMatrix;
}

void UpdateViewMatrix() {
  ComputeCameraMatrix(GetCameraRecord(ActiveSlot()), &ViewMatrix);
  // The inversion gets a copy, so ViewMatrix keeps its value whatever Mat4Invert does with its
  // input. Matrix and inverse must change together, or points sent to the screen and back would
  // not return to their place.
  Matrix4 source = ViewMatrix;
  Mat4Invert(source.m, ViewMatrixInverse.m);
}

// Builds the same chain as UpdateViewMatrix but keeps it in a second pair, so that the stored view
// and the active camera can differ; the Unproject functions convert between the two.
void UpdateCameraMatrix() {
  ComputeCameraMatrix(GetCameraRecord(ActiveSlot()), &CameraMatrix);
  Matrix4 source = CameraMatrix;
  Mat4Invert(source.m, CameraMatrixInverse.m);
}

// Camera attribute codes as used in this file: 702 transform, 703 rotation, 704 position, 705
// distance, 706 lens.
int GetCameraTransform(Matrix4* out) { return GetCameraAttr(ActiveSlot(), 702, out->m); }
int GetCameraRotation(Matrix4* out) { return GetCameraAttr(ActiveSlot(), 703, out->m); }

// The matrix is stored first, because RenderCameraMatrix is then rebuilt from the record. This
// function does not call UpdateViewMatrix.
int SetCameraTransform(const Matrix4* m) {
  const int result = SetCameraAttr(ActiveSlot(), 702, m->m);
  ComputeActiveCameraMatrix();
  return result;
}

int SetCameraRotation(const Matrix4* m) {
  const int result = SetCameraAttr(ActiveSlot(), 703, m->m);
  ComputeActiveCameraMatrix();
  return result;
}

// Only the distance to the target is stored, not the direction, and the rotation is not written. A
// position of (0, 300, 400) with the target at the origin gives 500.
void SetCameraLookAt(Vector3 target, Vector3 position) {
  const double dx = double{target.x} - position.x, dy = double{target.y} - position.y,
               dz = double{target.z} - position.z;
  CameraDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float distance = static_cast<float>(CameraDistance);
  WriteActiveAttr(704, &position);
  WriteActiveAttr(705, &distance);
  ComputeActiveCameraMatrix();
  UpdateProjection();
}

// Recovers the target from the stored position, rotation and distance: the point straight ahead at
// that distance is taken back through the inverse of shift and rotation. The camera's transform
// has no part in it.
void GetCameraTarget(Vector3* target, Vector3* position) {
  const CameraRecord& record = *GetCameraRecord(ActiveSlot());
  *position = record.position;
  Matrix4 m = Identity();
  TranslateMatrix(m.m, -record.position.x, -record.position.y, record.position.z);
  Mat4Multiply(m.m, record.rotation.m, m.m);
  Matrix4 inverse;
  m.GetInverse(inverse);
  Vector3 point{0.0f, 0.0f, record.distance};
  inverse.TransformPoint(point, point);
  // The shifted frame counts z the other way round. A camera at z = 600 with distance 500 and no
  // rotation gives 500 - 600 = -100, so the target lies at z = 100.
  point.z = -point.z;
  *target = point;
}

void SetCameraLens(double lens) {
  const float value = static_cast<float>(lens);
  // Has to come before UpdateProjection, which reads the lens back from the camera.
  WriteActiveAttr(706, &value);
  UpdateProjection();
}

void GetCameraLens(double* lens) {
  // Stays 0 if the attribute call stores nothing, and UpdateProjection then leaves the projection
  // alone.
  float value = 0.0f;
  GetCameraAttr(ActiveSlot(), 706, &value);
  *lens = value;
}

void GetCameraObjectVectors(Vector3* a, Vector3* b) {
  GetObjectAttr(ActiveCameraHandle, 12, a);
  GetObjectAttr(ActiveCameraHandle, 11, b);
}

void SetCameraObjectVectors(const Vector3* a, const Vector3* b) {
  SetObjectAttr(ActiveCameraHandle, 12, a);
  SetObjectAttr(ActiveCameraHandle, 11, b);
}

void SetViewport(int left, int top, int right, int bottom) {
  // An empty or inverted rectangle is ignored and the old viewport stays.
  if (right <= left || bottom <= top) return;
  Viewport = {left, top, right, bottom};
  UpdateProjection();
}

void GetViewport(int* left, int* top, int* right, int* bottom) {
  *left = Viewport.left;
  *top = Viewport.top;
  *right = Viewport.right;
  *bottom = Viewport.bottom;
}

double GetViewZoom() { return ViewZoom; }

void SetViewZoom(double zoom) {
  // A negative zoom is ignored. An accepted one affects the window only in ProjectionMode 1.
  if (zoom < 0.0) return;
  ViewZoom = zoom;
  UpdateProjection();
}

void GetProjectionFactors(double* xmin, double* xmax, double* ymin, double* ymax) {
  *xmin = ViewXMin;
  *xmax = ViewXMax;
  *ymin = ViewYMin;
  *ymax = ViewYMax;
}

void GetProjectionScales(float* sx, float* sy) {
  *sx = static_cast<float>(ScaleX);
  *sy = static_cast<float>(ScaleY);
}

void GetOutputRectWorld(double* x0, double* x1, double* y0, double* y1) {
  int rect[4] = {0, 0, 0, 0};
  Services().ComputeOutputRect(rect);
  Vector3 corners[2];
  for (int c = 0; c < 2; ++c) {
    double x, y, z;
    ScreenToView(rect[2 * c], rect[2 * c + 1], 0.0, &x, &y, &z);
    corners[c] = FloatPoint(x, y, z);
    // Undoes the rotation before the transform, the reverse of the order in which CameraChain
    // applies them.
    ApplyInverseCameraRotation(&corners[c]);
    ApplyInverseCameraTransform(&corners[c]);
  }
  *x0 = corners[0].x;
  *y0 = corners[0].y;
  *x1 = corners[1].x;
  *y1 = corners[1].y;
}

// Adding 0.5 before the truncation rounds to the nearest pixel, 99.6 to 100. When y overflows, x
// is marked as well, so a caller that checks only x notices both cases.
void ViewToScreen(double x, double y, std::int16_t* sx, std::int16_t* sy) {
  const std::int32_t px = TruncToShort((x - ViewXMin) * ScaleX + Viewport.left + 0.5);
  const std::int32_t py = TruncToShort((y - ViewYMin) * ScaleY + Viewport.top + 0.5);
  *sx = static_cast<std::int16_t>(py == kScreenOverflow ? kScreenOverflow : px);
  *sy = static_cast<std::int16_t>(py);
}

// Neither rounds nor marks overflow, so the result can lie far outside the viewport.
void ViewToScreenF(double x, double y, float* sx, float* sy) {
  *sx = static_cast<float>((x - ViewXMin) * ScaleX + Viewport.left);
  *sy = static_cast<float>((y - ViewYMin) * ScaleY + Viewport.top);
}

void ProjectPerspective(Vector3* p) {
  if (PerspectiveOn == 0) return;
  // A point level with or behind the camera gets a huge factor instead of a division by zero or a
  // mirrored image, which throws it far out unless it lies near the axis. z itself is left alone,
  // so callers can still take the depth from it.
  const double factor = p->z > 0.0f ? CameraDistance / p->z : kBehindCameraFactor;
  p->x = static_cast<float>(p->x * factor);
  p->y = static_cast<float>(p->y * factor);
}

void ViewPointToScreen(double x, double y, double z, std::int16_t* sx, std::int16_t* sy) {
  Vector3 p = FloatPoint(x, y, z);
  ProjectPerspective(&p);
  ViewToScreen(p.x, p.y, sx, sy);
}

void ViewPointToScreenF(double x, double y, double z, float* sx, float* sy) {
  Vector3 p = FloatPoint(x, y, z);
  ProjectPerspective(&p);
  ViewToScreenF(p.x, p.y, sx, sy);
}

void WorldToScreen(double x, double y, double z, std::int16_t* sx, std::int16_t* sy) {
  Vector3 p = FloatPoint(x, y, z);
  Mat4TransformPoint(ViewMatrix.m, &p);
  ProjectPerspective(&p);
  ViewToScreen(p.x, p.y, sx, sy);
}

void WorldToScreenF(double x, double y, double z, float* sx, float* sy) {
  Vector3 p = FloatPoint(x, y, z);
  Mat4TransformPoint(ViewMatrix.m, &p);
  ProjectPerspective(&p);
  ViewToScreenF(p.x, p.y, sx, sy);
}

// Batch form of WorldToScreen that reads the view state once before the loop. Both output arrays
// need room for points.size() values.
void WorldPointsToScreen(std::span<const Vector3> points, std::int16_t* xs, std::int16_t* ys) {
  const float* e = ViewMatrix.m;
  const double m[12] = {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11]};
  const bool perspective = PerspectiveOn != 0;
  const double distance = CameraDistance;
  const double xmin = ViewXMin, ymin = ViewYMin, scaleX = ScaleX, scaleY = ScaleY;
  const double left = Viewport.left, top = Viewport.top;
  const std::size_t count = points.size();
  for (std::size_t i = 0; i < count; ++i) {
    const double x = points[i].x, y = points[i].y, z = points[i].z;
    // Rounding to float here and after the perspective factor follows the single-point path, which
    // keeps its point in floats.
    float vx = static_cast<float>(m[0] * x + m[1] * y + m[2] * z + m[3]);
    float vy = static_cast<float>(m[4] * x + m[5] * y + m[6] * z + m[7]);
    const float vz = static_cast<float>(m[8] * x + m[9] * y + m[10] * z + m[11]);
    if (perspective) {
      const double factor = vz > 0.0f ? distance / vz : kBehindCameraFactor;
      vx = static_cast<float>(vx * factor);
      vy = static_cast<float>(vy * factor);
    }
    const double sx = (vx - xmin) * scaleX + left + 0.5;
    const double sy = (vy - ymin) * scaleY + top + 0.5;
    // The range is tested on the double, because converting an out-of-range value to an integer is
    // undefined. NaN fails the test too and ends as overflow.
    const bool yInRange = sy > -32768.0 && sy < 32767.0;
    const bool xInRange = yInRange && sx > -32768.0 && sx < 32767.0;
    ys[i] = static_cast<std::int16_t>(yInRange ? static_cast<std::int32_t>(sy) : kScreenOverflow);
    xs[i] = static_cast<std::int16_t>(xInRange ? static_cast<std::int32_t>(sx) : kScreenOverflow);
  }
}

// Depth comes out in pixels, 0 at CameraDistance and positive beyond it: with ScaleY 2 and
// distance 600, a view z of 650 gives 100. ScreenToView takes the same measure as dz.
void WorldToScreenDepth(double x, double y, double z, float* sx, float* sy, float* depth) {
  Vector3 p = FloatPoint(x, y, z);
  Mat4TransformPoint(ViewMatrix.m, &p);
  *depth = static_cast<float>((p.z - CameraDistance) * ScaleY);
  ProjectPerspective(&p);
  ViewToScreenF(p.x, p.y, sx, sy);
}

void WorldToScreenDepth16(double x, double y, double z, std::int16_t* sx, std::int16_t* sy, std::int16_t* depth) {
  Vector3 p = FloatPoint(x, y, z);
  Mat4TransformPoint(ViewMatrix.m, &p);
  *depth = static_cast<std::int16_t>(TruncToShort((p.z - CameraDistance) * ScaleY));
  ProjectPerspective(&p);
  ViewToScreen(p.x, p.y, sx, sy);
}

// Builds the view from the active camera, so it does not depend on ViewMatrix being up to date.
// The chain kept by ComputeViewMatrix makes repeated calls cheap.
void WorldToScreenThroughCamera(double x, double y, double z, std::int16_t* sx, std::int16_t* sy) {
  const Matrix4 view = ThroughCameraMatrix();
  Vector3 p = FloatPoint(x, y, z);
  Mat4TransformPoint(view.m, &p);
  ProjectPerspective(&p);
  ViewToScreen(p.x, p.y, sx, sy);
}

void WorldToScreenThroughCameraF(double x, double y, double z, float* sx, float* sy) {
  const Matrix4 view = ThroughCameraMatrix();
  Vector3 p = FloatPoint(x, y, z);
  Mat4TransformPoint(view.m, &p);
  ProjectPerspective(&p);
  ViewToScreenF(p.x, p.y, sx, sy);
}

void ScreenToView(double sx, double sy, double dz, double* x, double* y, double* z) {
  ScreenToViewCore(sx, sy, dz, true, x, y, z);
}

void ScreenToView16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z) {
  ScreenToView(sx, sy, dz, x, y, z);
}

// Stays on the plane at depth CameraDistance, where perspective has no effect, and returns 1 in
// every case.
int ScreenToViewPlane(double sx, double sy, double* x, double* y) {
  *x = (sx - Viewport.left) / ScaleX + ViewXMin;
  *y = (sy - Viewport.top) / ScaleY + ViewYMin;
  return 1;
}

int ScreenToViewPlane16(std::int16_t sx, std::int16_t sy, double* x, double* y) { return ScreenToViewPlane(sx, sy, x, y); }

// Relies on ViewMatrixInverse as last stored; it does not refresh it.
void ScreenToEditSpace(double sx, double sy, double dz, double* x, double* y, double* z) {
  double vx, vy, vz;
  ScreenToView(sx, sy, dz, &vx, &vy, &vz);
  Affine(ViewMatrixInverse, vx, vy, vz, x, y, z);
}

void ScreenToEditSpace16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z) {
  ScreenToEditSpace(sx, sy, dz, x, y, z);
}

// Leaves out the perspective scale even when PerspectiveOn is set. As dz changes, the point moves
// straight along view z instead of along the ray through the pixel.
void ScreenToEditSpaceFlat(double sx, double sy, double dz, double* x, double* y, double* z) {
  double vx, vy, vz;
  ScreenToViewCore(sx, sy, dz, false, &vx, &vy, &vz);
  Affine(ViewMatrixInverse, vx, vy, vz, x, y, z);
}

void ScreenToEditSpaceFlat16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z) {
  ScreenToEditSpaceFlat(sx, sy, dz, x, y, z);
}

// Uses CameraMatrixInverse without a refresh, so UpdateCameraMatrix has to run first when the
// camera has changed.
void ScreenToWorldThroughCamera(double sx, double sy, double dz, double* x, double* y, double* z) {
  double vx, vy, vz;
  ScreenToView(sx, sy, dz, &vx, &vy, &vz);
  Affine(CameraMatrixInverse, vx, vy, vz, x, y, z);
}

void ScreenToWorldThroughCamera16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z) {
  ScreenToWorldThroughCamera(sx, sy, dz, x, y, z);
}

void ScreenToWorldViaEdit(double sx, double sy, double dz, double* x, double* y, double* z) {
  double ex, ey, ez;
  ScreenToEditSpace(sx, sy, dz, &ex, &ey, &ez);
  Matrix4 ancestors, world;
  ComputeObjectWorldMatrix(CurrentObjectHandle, 0, &ancestors);
  // The object's own transform acts first and its ancestors' after it, so the point is taken as
  // lying in the current object's frame.
  Mat4Multiply(GetObjectRecord(CurrentObjectHandle)->transform.m, ancestors.m, world.m);
  Affine(world, ex, ey, ez, x, y, z);
}

void ScreenToWorldViaEdit16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z) {
  ScreenToWorldViaEdit(sx, sy, dz, x, y, z);
}

// A pixel has no depth of its own, so the reference point supplies it: its view depth scales the
// screen offsets and is used again on the way back.
void ScreenToWorldAtDepthOf(double sx, double sy, Vector3 reference, double* x, double* y, double* z) {
  Matrix4 view = ThroughCameraMatrix();
  double rx, ry, depth;
  Affine(view, reference.x, reference.y, reference.z, &rx, &ry, &depth);
  double vx = (sx - Viewport.left) / ScaleX + ViewXMin;
  double vy = (sy - Viewport.top) / ScaleY + ViewYMin;
  if (PerspectiveOn != 0) {
    const double s = UnprojectScale(depth);
    vx *= s;
    vy *= s;
  }
  Matrix4 inverse;
  Mat4Invert(view.m, inverse.m);
  double wz;
  Affine(inverse, vx, vy, depth, x, y, &wz);
  *z = CameraDistance - wz;
}

// Sends a point through the active camera and back out through the stored view. When the two
// matrices agree it returns unchanged apart from rounding; UnprojectThroughCamera goes the
// opposite way.
void UnprojectThroughView(double x, double y, double z, double* ox, double* oy, double* oz) {
  UpdateCameraMatrix();
  Matrix4 m;
  Mat4Multiply(CameraMatrix.m, ViewMatrixInverse.m, m.m);
  Affine(m, x, y, z, ox, oy, oz);
}

void UnprojectThroughCamera(double x, double y, double z, double* ox, double* oy, double* oz) {
  UpdateCameraMatrix();
  Matrix4 m;
  Mat4Multiply(ViewMatrix.m, CameraMatrixInverse.m, m.m);
  Affine(m, x, y, z, ox, oy, oz);
}

int InitViewAndCamera() {
  // A nonzero default set beforehand is kept. Otherwise 25 / 66.1416 gives a lens of about 0.378
  // and a distance of about 226.8.
  if (DefaultLensFactor == 0.0f) {
    DefaultLensFactor = static_cast<float>(25.0 / (3.0 * 22.0472));
    DefaultCameraDistance = static_cast<float>(DefaultLensFactor * kReferenceDistance / 1.0);
  }
  CameraDistance = DefaultCameraDistance;
  // Starting window, which UpdateProjection leaves in place as long as the camera reports a lens
  // of 0.
  ViewXMax = kReferenceDistance / (DefaultLensFactor * 3.0 * 2.0);
  ViewYMax = ViewXMax * 480 / (PixelAspect * 640);
  ViewXMin = -ViewXMax;
  ViewYMin = -ViewYMax;
  Viewport = {0, 0, 639, 479};
  SetUpSceneCamera();
  UpdateProjection();

  const float lens = DefaultLensFactor;
  WriteActiveAttr(706, &lens);
  // With the lens stored, the half width is distance / (6 * lens) = 600 / 6 = 100. Under the
  // initial globals the half height is 75 and both scales are 640 / 200 = 3.2.
  UpdateProjection();

  const Vector3 position{0.0f, 0.0f, static_cast<float>(CameraDistance)};
  WriteActiveAttr(704, &position);
  // Measured from the position to the origin, so with the identity rotation written below the
  // target is the origin.
  CameraDistance = std::sqrt(double{position.x} * position.x + double{position.y} * position.y +
                             double{position.z} * position.z);
  const float distance = static_cast<float>(CameraDistance);
  WriteActiveAttr(705, &distance);
  ComputeActiveCameraMatrix();
  UpdateProjection();

  const Matrix4 identity = Identity();
  WriteActiveAttr(702, identity.m);
  ComputeActiveCameraMatrix();
  WriteActiveAttr(703, identity.m);
  ComputeActiveCameraMatrix();
  return 0;
}

int GetObjectDataIndex(std::int16_t handle, std::int16_t* index) {
  ObjectRecord record;
  if (GetObjectRecordCopy(handle, &record) != 0) return -1;
  *index = record.dataIndex;
  return 0;
}

void UpdateProjection() {
  double lens = 0.0;
  GetCameraLens(&lens);
  // The divisions below need a nonzero lens; without one the previous window and scales stay in
  // force.
  if (lens == 0.0) return;
  ProjectionViewDistance = static_cast<float>(CameraDistance);
  const double h = CameraDistance / (3.0 * lens * 2.0);
  const double W = Viewport.right - Viewport.left + 1;
  const double H = Viewport.bottom - Viewport.top + 1;
  if (OutputModeByte != 0) {
    if ((RenderOptionByte & kDeviceProjection) != 0) {
      // This branch does not set the window itself, yet the scales at the end are still computed
      // from it.
      Services().RenderDeviceLensHook(static_cast<float>(lens));
    } else {
      ViewXMax = h;
      // Caps the height at that of a 640 by 480 picture. With h = 100, both aspects 1 and a square
      // viewport, the height of 100 exceeds 75, so both half sizes become 75 and the scales stay
      // equal.
      const double limit = h * 480 / (OutputAspect * 640);
      ViewYMax = h * H / (W * PixelAspect);
      if (ViewYMax > limit) {
        ViewYMax = limit;
        ViewXMax = W * PixelAspect * limit / H;
      }
    }
  } else {
    switch (ProjectionMode) {
      case 0:
        // Compares the two shapes by cross-multiplying. A 1000 by 480 viewport against a 4 by 3
        // area gives 1920 < 3000, so the half height is fixed at 75 for h = 100 and the half width
        // becomes 156.25, which keeps both scales at 3.2.
        if (static_cast<double>(WorkingAreaWidth) * H < static_cast<double>(WorkingAreaHeight) * W) {
          ViewYMax = h * WorkingAreaHeight / WorkingAreaWidth;
          ViewXMax = W * ViewYMax * PixelAspect / H;
        } else {
          ViewXMax = h;
          ViewYMax = H * h / (W * PixelAspect);
        }
        break;
      case 1: {
        // The window grows with the viewport, so a larger viewport shows more of the scene at
        // nearly the same scale. Doubling the zoom halves the window.
        const double x = CameraDistance / (3.0 * ViewZoom * lens * 2.0);
        ViewXMax = x * (Viewport.right - Viewport.left) / 640;
        ViewYMax = 0.75 * x * (Viewport.bottom - Viewport.top) / 480;
        break;
      }
      case 2: {
        // Sized by the working area instead of the viewport, and the zoom has no effect.
        const double x = CameraDistance / (3.0 * lens * 2.0);
        ViewXMax = x * WorkingAreaWidth / 640;
        ViewYMax = 0.75 * x * WorkingAreaHeight / 480;
        break;
      }
      default:
        // Leads to the fallback for ScaleY below, while the width keeps its last value.
        ViewYMax = 0.0;
        break;
    }
  }
  ViewXMin = -ViewXMax;
  ViewYMin = -ViewYMax;
  // A window without extent gets a large finite scale, which avoids a division by zero.
  ScaleX = ViewXMax == ViewXMin ? 1e10 : W / (ViewXMax - ViewXMin);
  ScaleY = ViewYMax == ViewYMin ? 1e10 : H / (ViewYMax - ViewYMin);
}

// Turns the camera by 90 degrees about a line at CameraDistance ahead of it: parallel to view x
// for kinds 0 and 1, to view y for 2 and 3. The two kinds of a pair turn in opposite directions.
// Other kinds return 0 with nothing changed.
int TurnViewQuarter(int kind, int redraw) {
  if (kind < 0 || kind > 3) return 0;
  Vector3 a, b;
  if (kind <= 1) {
    // QuarterTurnOffset shifts only this axis along the view depth; the one for kinds 2 and 3
    // ignores it.
    const auto depth = static_cast<float>(CameraDistance - QuarterTurnOffset);
    a = {0.0f, 0.0f, depth};
    b = {1.0f, 0.0f, depth};
  } else {
    const auto depth = static_cast<float>(CameraDistance);
    a = {0.0f, 0.0f, depth};
    b = {0.0f, 1.0f, depth};
  }
  // Both ends go through the same steps, rotation undone before transform, because the line is
  // laid out in view space and has to be carried out of it as a whole.
  ApplyInverseCameraRotation(&a);
  ApplyInverseCameraRotation(&b);
  ApplyInverseCameraTransform(&a);
  ApplyInverseCameraTransform(&b);
  double angle = 0.0;
  switch (kind) {
    // Only kinds 0 and 1 move the flag, which BuildBoundingBoxes reads when it places the
    // selection centre.
    case 0: ViewTurnedFlag = 1; angle = -90.0; break;
    case 1: ViewTurnedFlag = 0; angle = 90.0; break;
    case 2: angle = -90.0; break;
    default: angle = 90.0; break;
  }
  RotateCameraAboutCameraLine(angle, a.x, a.y, a.z, b.x, b.y, b.z);
  Services().SetRenderFlagsMode(0);
  if (redraw != 0) {
    Services().RedrawScene();
  } else {
    // No redraw happens on this path; the flag is left set instead.
    DeferredRedrawFlag = 1;
  }
  return 1;
}
