/*
 * Sets up camera objects, chooses which one drives the view, turns the view between three kinds
 * and places a camera at a light. A camera is an object record whose dataIndex names a slot in the
 * camera record table, while the active camera also has live state outside that table. After a
 * change of ActiveCameraHandle or of the active slot's record, the live state has to be set again.
 * The light view resets its camera, activates it, moves and turns it, then sets ViewSource, which
 * the refresh and the beam outline test before acting.
 */
#include "scene/camera_objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/camera_moves.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"
#include "solids/object_visibility.h"

std::int16_t SceneCameraHandle = -1;
std::int16_t LightCameraHandle = -1;
std::int16_t DCCameraHandle = -1;
std::int16_t ViewLightHandle = -1;
int ViewSource = 0;
std::uint8_t ReducedLightLens = 0;
int CurrentViewKind = 1;

namespace {

constexpr double kDegrees = 57.2957795130823;
constexpr std::uint8_t kCameraGrey = 175;
constexpr int kLightCameraKind = 1;
// Both limits are 89 degrees, 89 / 57.2958 = 1.553343 radians, just short of the right angle where
// the tangent has no finite value.
constexpr double kMaxBeamAngle = 89.0 / kDegrees;
constexpr double kMaxBeamRadians = 1.553343;
constexpr int kBeamSides = 20;

Matrix4 Identity() {
  Matrix4 m;
  m.SetIdentity();
  return m;
}

int SlotOf(std::int16_t handle) {
  for (int slot = 0; slot < kCameraSlotCount; ++slot)
    if (CameraSlotTable[slot] == handle) return slot;
  return kCameraSlotCount;
}

// Re-derives the live camera state from the active camera's record.
void RederiveLiveCamera() {
  ComputeActiveCameraMatrix();
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  SetCameraLookAt(target, position);
  double lens = 0.0;
  GetCameraLens(&lens);
  SetCameraLens(lens);
  const ObjectRecord* record = GetObjectRecord(ActiveCameraHandle);
  const Vector3 b = record->pointB, a = record->pointA;
  SetCameraObjectVectors(&b, &a);
}

// Turns the active camera about the line through its target given by two camera-frame points.
void TurnAboutTargetLine(double angle, Vector3 a, Vector3 b) {
  // The first call takes a camera-frame point to world coordinates, the second undoes the camera
  // transform. The order matters, since each inverse expects the frame the other leaves or takes.
  for (Vector3* p : {&a, &b}) {
    ApplyInverseCameraRotation(p);
    ApplyInverseCameraTransform(p);
  }
  RotateCameraAboutCameraLine(angle, a.x, a.y, a.z, b.x, b.y, b.z);
}

// The axis runs parallel to the camera's x axis through the target, CameraDistance ahead, so the
// camera swings over or under the target at an unchanged distance.
void TurnHorizontal(double angle) {
  const auto d = static_cast<float>(CameraDistance);
  TurnAboutTargetLine(angle, {0.0f, 0.0f, d}, {1.0f, 0.0f, d});
}

void TurnVertical(double angle) {
  const auto d = static_cast<float>(CameraDistance);
  TurnAboutTargetLine(angle, {0.0f, 0.0f, d}, {0.0f, 1.0f, d});
}

bool ValidKind(int kind) { return kind >= 1 && kind <= 3; }

double Length(const Vector3& v) { return std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z); }

}  // namespace

// The handle must already be in CameraSlotTable. Otherwise dataIndex becomes 8, which the record
// functions reject, and the writes to the slot are skipped.
void InitCameraObject(std::int16_t handle) {
  const bool special = handle != -1 && (handle == DCCameraHandle || handle == LightCameraHandle);
  const std::uint32_t kind = special ? kKindSystemCamera : kKindCamera;
  const int slot = SlotOf(handle);
  ObjectRecord* record = GetObjectRecord(handle);
  record->flags |= kObjectInUse;
  if (!special) {
    std::memset(record->name, 0, sizeof record->name);
    record->pointA.x = 0.0f;
  }
  SetObjectKind(*record, kind);
  record->pointB = record->pointA = {0.0f, 0.0f, 0.0f};
  record->dataIndex = static_cast<std::int16_t>(slot);
  record->flags |= kObjectDrawn;
  record->color[0] = record->color[1] = record->color[2] = kCameraGrey;
  record->color[3] = 0;

  const Matrix4 identity = Identity();
  // The active camera is reset through the live setters so that the live state follows. Owner,
  // kind and symbol scale are written straight to the slot.
  if (handle == ActiveCameraHandle) {
    SetCameraTransform(&identity);
    SetCameraRotation(&identity);
    SetCameraLookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, DefaultCameraDistance});
    SetCameraLens(DefaultLensFactor);
    const Vector3 zero{0.0f, 0.0f, 0.0f};
    SetCameraObjectVectors(&zero, &zero);
    if (slot < kCameraSlotCount) {
      const std::int32_t owner = static_cast<std::uint16_t>(ActiveCameraHandle);
      const std::int32_t ownerKind = static_cast<std::int32_t>(kind);
      const float scale = 1.0f;
      const auto s = static_cast<std::uint16_t>(slot);
      SetCameraAttr(s, 701, &owner);
      SetCameraAttr(s, 708, &ownerKind);
      SetCameraAttr(s, 707, &scale);
    }
  } else if (slot < kCameraSlotCount) {
    CameraRecord camera{};
    camera.owner = static_cast<std::uint16_t>(handle);
    camera.transform = identity;
    camera.rotation = identity;
    camera.position = {0.0f, 0.0f, DefaultCameraDistance};
    camera.distance = DefaultCameraDistance;
    camera.lens = DefaultLensFactor;
    camera.kind = static_cast<std::int16_t>(kind);
    camera.symbolScale = 1.0f;
    SetCameraRecord(static_cast<std::uint16_t>(slot), &camera);
  }
}

int SetUpSceneCamera() {
  ResetCameraSlots();
  const std::int16_t handle = CreateObjectRecord(kCreateKeepCounter | kCreateNoAnimation, 0);
  if (handle < 0) return 1;
  // The slot entry and the active handle must be set before InitCameraObject, which looks the slot
  // up by handle and resets the live camera only for the active one.
  CameraSlotTable[0] = handle;
  ActiveCameraHandle = SceneCameraHandle = handle;
  InitCameraObject(handle);
  return 1;
}

int SetActiveCamera(std::int16_t handle) {
  ActiveCameraHandle = handle;
  RederiveLiveCamera();
  return ShowObject(handle);
}

// Goes by way of kind 1, the unturned view. From 2 to 3 means 90 degrees about the x-parallel
// axis, then 90 about the y-parallel one; from 3 to 1 is a single -90.
int TurnCameraToViewKind(int from, int to) {
  if (from == to) return 0;
  if (!ValidKind(from) || !ValidKind(to)) return -1;
  if (from == 2) TurnHorizontal(90.0);
  if (from == 3) TurnVertical(-90.0);
  if (to == 2) TurnHorizontal(-90.0);
  if (to == 3) TurnVertical(90.0);
  return 0;
}

// Borrows the active camera's slot because the turns act on the live camera. The turned record
// must be copied out before the saved one goes back, and the last re-derivation matches the live
// state to it again.
int ConvertCameraKind(CameraRecord* record, int from, int to) {
  if (from == to) return 0;
  if (!ValidKind(from) || !ValidKind(to)) return -1;
  const auto slot = static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
  CameraRecord saved{};
  if (GetCameraRecordCopy(slot, &saved) != 0) return -1;
  SetCameraRecord(slot, record);
  RederiveLiveCamera();
  if (from == 2) TurnVertical(90.0);
  if (from == 3) TurnVertical(-90.0);
  if (to == 2) TurnVertical(-90.0);
  if (to == 3) TurnVertical(90.0);
  GetCameraRecordCopy(slot, record);
  SetCameraRecord(slot, &saved);
  RederiveLiveCamera();
  return 0;
}

// The arctangent of x / z covers half a turn, so a positive z adds the other 180 degrees: (1, 0,
// 1) gives yaw 45 + 180 = 225 and pitch 90, (0, 0, -1) gives 0 and 90.
void LightViewAngles(Vector3 d, double* yaw, double* pitch) {
  // Keeps the division finite; a zero direction comes out as yaw 180, pitch 90.
  if (std::fabs(d.z) < 0.00001f) d.z = 0.00001f;
  const double length = Length(d);
  *yaw = std::atan2(double{d.x} / d.z, 1.0) * kDegrees + (d.z > 0.0f ? 180.0 : 0.0);
  *pitch = std::acos(std::clamp(length > 0.0 ? d.y / length : 0.0, -1.0, 1.0)) * kDegrees;
}

// On success the light camera stays active; finish restores only the selection, current object and
// model index.
int ViewThroughLight(int, std::int16_t light) {
  const std::int16_t keptObject = CurrentObjectHandle;
  const std::int16_t keptModel = CurrentModelIndex;
  const std::int16_t previousCamera = ActiveCameraHandle;
  SelectionManager& selection = TheSelectionManager();
  selection.PushState(0);
  const auto finish = [&](int result) {
    selection.PopState();
    SetCurrentObject(keptObject);
    CurrentModelIndex = keptModel;
    return result;
  };

  if (LightCameraHandle == -1) LightCameraHandle = Services().CreateCameraObject(kLightCameraKind);
  // Starting from the default pose keeps the moves below from adding to those of an earlier call.
  InitCameraObject(LightCameraHandle);
  SetActiveCamera(LightCameraHandle);
  SelectOnlyObject(light);

  LightRecord record{};
  if (GetLightRecordCopy(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex), &record) != 0) {
    SetActiveCamera(previousCamera);
    return finish(0);
  }
  ViewLightHandle = light;
  const Vector3 p0 = record.position, t0 = record.target;
  // A light aimed straight up or down lies along y, so a reference point above it would define no
  // roll; a point beside it on x serves instead.
  const bool aimed = std::fabs(t0.x - p0.x) >= 0.0001f || std::fabs(t0.z - p0.z) >= 0.0001f;
  const Vector3 u0 = aimed ? Vector3{p0.x, p0.y + 1.0f, p0.z} : Vector3{p0.x + 1.0f, p0.y, p0.z};
  double world[3][3];
  const Vector3* sources[3] = {&p0, &t0, &u0};
  for (int i = 0; i < 3; ++i)
    UnprojectThroughCamera(sources[i]->x, sources[i]->y, sources[i]->z, &world[i][0], &world[i][1], &world[i][2]);
  const double* p = world[0];
  const double* t = world[1];
  const double* u = world[2];

  // The reset camera sits at (0, 0, CameraDistance), so this lands it on the light: for distance
  // 10 and p = (2, 3, 4) the shift is (2, 3, -6).
  TranslateCamera(p[0], p[1], p[2] - CameraDistance);

  double yaw = 0.0, pitch = 0.0;
  LightViewAngles({static_cast<float>(t[0] - p[0]), static_cast<float>(t[1] - p[1]), static_cast<float>(t[2] - p[2])},
                  &yaw, &pitch);
  Matrix4 m = Identity();
  RotateMatrixX(m.m, pitch);
  RotateMatrixY(m.m, yaw);
  // With yaw and pitch undone, the reference direction shows the remaining roll in the xy plane:
  // (0, 1, 0) gives -90 + 90 = 0.
  Matrix4 inverse;
  Mat4Invert(m.m, inverse.m);
  Vector3 r{static_cast<float>(u[0] - p[0]), static_cast<float>(u[1] - p[1]), static_cast<float>(u[2] - p[2])};
  Mat4TransformPoint(inverse.m, &r);
  const double roll = std::atan2(-r.y, r.x) * kDegrees + 90.0;

  RotateCameraRotationAboutLine(yaw, 0, 0, 0, 0, 1, 0);
  RotateCameraRotationAboutLine(pitch, 0, 0, 0, 1, 0, 0);
  RotateCameraRotationAboutLine(roll, 0, 0, 0, 0, 0, 1);

  // A half-angle of 0.5 makes cone 1, the tangent about 0.731 and the lens about 0.228, or 0.076
  // when reduced.
  const double cone = 2.0 * record.coneAngle;
  double lens = 0.5 / (3.0 * std::tan(0.5 * cone * (1.3831579 - 0.12062269371 * cone)));
  if (ReducedLightLens != 0) lens *= 0.33333334;
  SetCameraLens(lens);
  ViewSource = 2;
  return finish(1);
}

int RefreshLightView(int) {
  if (ViewSource == 2 && ViewTurnedFlag == 0 && CurrentViewKind == 1) ViewThroughLight(0, ViewLightHandle);
  return 1;
}

void DrawLightBeamCircle() {
  if (ViewSource != 2 || ViewTurnedFlag != 0) return;
  LightRecord record{};
  if (GetLightRecordCopy(static_cast<std::uint16_t>(GetObjectRecord(ViewLightHandle)->dataIndex), &record) != 0 ||
      record.kind != kLightSpot)
    return;
  SetCurrentObject(ViewLightHandle);
  UpdateCurrentObjectViewMatrix();
  SetLineColorFromObject(ViewLightHandle);

  const Vector3 d{record.target.x - record.position.x, record.target.y - record.position.y,
                  record.target.z - record.position.z};
  const double length = Length(d);
  const double pitch = std::acos(std::clamp(length > 0.0 ? d.z / length : 0.0, -1.0, 1.0)) * kDegrees;
  const double yaw = std::atan2(d.x, d.y) * kDegrees;
  Matrix4 m = Identity();
  RotateMatrixX(m.m, pitch);
  RotateMatrixZ(m.m, -yaw);
  TranslateMatrix(m.m, record.position.x, record.position.y, record.position.z);

  const double angle = record.coneAngle > kMaxBeamAngle ? kMaxBeamRadians : record.coneAngle;
  const double distance = ProjectionViewDistance;
  const double radius = std::tan(angle) * distance;
  std::int16_t sx[kBeamSides], sy[kBeamSides];
  // Steps of 18 degrees round the local y axis; a half-angle of 45 degrees makes the radius equal
  // the distance.
  for (int i = 0; i < kBeamSides; ++i) {
    const double theta = i * 0.314159265358979;
    Vector3 point{static_cast<float>(radius * std::sin(theta)), static_cast<float>(distance),
                  static_cast<float>(radius * std::cos(theta))};
    Mat4TransformPoint(m.m, &point);
    Mat4TransformPoint(ViewMatrix.m, &point);
    ViewPointToScreen(point.x, point.y, point.z, &sx[i], &sy[i]);
  }
  DisplayMoveTo(sx[0], sy[0]);
  for (int i = 1; i < kBeamSides; ++i) DisplayLineTo(sx[i], sy[i]);
  DisplayLineTo(sx[0], sy[0]);
}

// Works in radians and stores the sum without limiting it; a failed read returns -1 with nothing
// written.
int AddToLightConeAngle(std::int16_t object, double delta) {
  const auto index = static_cast<std::uint16_t>(GetObjectRecord(object)->dataIndex);
  float cone = 0.0f;
  if (GetLightAttr(index, 1005, &cone) != 0) return -1;
  cone = static_cast<float>(cone + delta);
  return SetLightAttr(index, 1005, &cone);
}
