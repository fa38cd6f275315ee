#include "geometry/object_rotation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/hierarchy_drawing.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "geometry/vertex_insertion.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"
#include "scene/light_symbols.h"

int SceneChangedFlag = 0;
int MoveSharedVerticesTogether = 0;
std::uint8_t CameraReloadFlag = 0;

namespace {

constexpr double kDegrees = 57.2957795130823;
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoRotation = 5;
constexpr int kAnimRotation = 3;
constexpr int kCommandRotate = 1041;
constexpr int kCommandRemoveRotation = 1050;
constexpr std::uint32_t kPartOutlineValid = 0x40;

std::vector<std::int16_t> Listed(ObjectFilter filter) {
  SelectionManager& manager = TheSelectionManager();
  const int count = manager.Count(filter);
  const std::unique_ptr<std::int16_t[]> list = count > 0 ? manager.List(filter) : nullptr;
  if (!list) return {};
  return {list.get(), list.get() + count};
}

bool IsRotatable(std::int16_t handle) { return IsMeshLightOrGroupObject(GetObjectRecord(handle)) != 0; }

// Each non-group object in turn is shown through the view's camera.
void ReloadEach(const std::vector<std::int16_t>& objects) {
  for (const std::int16_t handle : objects) {
    SetCurrentObject(handle);
    if (IsRotatable(handle)) ReloadActiveCamera();
  }
}

void RecordRotation(bool undo, std::int16_t handle, double angle, const Vector3& a, const Vector3& b) {
  const double values[] = {angle, a.x, a.y, a.z, b.x, b.y, b.z};
  if (undo) Services().RecordUndo(kUndoRotation, handle, values);
  Services().AnimRecordChange(kAnimRotation, handle, values);
}

void FinishObject(std::int16_t handle, int refreshAfter) {
  TheSelectionManager().InvalidateScreenRect(handle);
  if (refreshAfter != 0) RecalcCameraView(0);
  Services().AnimUpdateObjectTree(handle, 0);
}

void RotateAbout(double angle, const Vector3& a, const Vector3& b) {
  RotateCurrentObjectAboutAxis(angle, a.x, a.y, a.z, b.x, b.y, b.z);
}

void AxisCorrection(const Vector3& w, const Vector3& fallback, double* angle, float axis[3]) {
  const Matrix4& m = GetObjectRecord(CurrentObjectHandle)->transform;
  Vector3 tip, origin{0.0f, 0.0f, 0.0f};
  m.TransformPoint(tip, w);
  m.TransformPoint(origin, origin);
  Vector3 v{tip.x - origin.x, tip.y - origin.y, tip.z - origin.z};
  for (float* c : {&v.x, &v.y, &v.z}) {
    if (std::fabs(*c) < 0.001f) *c = 0.0f;
  }
  const double length = std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
  // A collapsed axis has no direction to correct.
  if (length == 0.0) {
    *angle = 0.0;
    axis[0] = fallback.x;
    axis[1] = fallback.y;
    axis[2] = fallback.z;
    return;
  }
  const double cosine = std::clamp((double{v.x} * w.x + double{v.y} * w.y + double{v.z} * w.z) / length, -1.0, 1.0);
  *angle = -kDegrees * std::acos(cosine);
  if (std::fabs(*angle + 180.0) >= 0.0001) {
    axis[0] = w.y * v.z - w.z * v.y;
    axis[1] = w.z * v.x - w.x * v.z;
    axis[2] = w.x * v.y - w.y * v.x;
  } else {
    axis[0] = fallback.x;
    axis[1] = fallback.y;
    axis[2] = fallback.z;
  }
}

// Converts the active camera's record to the view's kind for the duration of
// the work, then puts the record back.
template <typename Work>
void WithViewCamera(Work work) {
  const int kind = CurrentViewKind;
  const auto slot = static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
  CameraRecord record, original;
  const bool have = GetCameraRecordCopy(slot, &record) == 0;
  if (have) {
    original = record;
    ConvertCameraKind(&record, kind, 1);
    SetCameraRecord(slot, &record);
  }
  work();
  if (have) SetCameraRecord(slot, &original);
  CurrentViewKind = kind;
}

// The heading and tilt that turn a direction onto y, kept for the directions
// last met: an animated turn meets the same axis frame after frame.
struct AxisAngles {
  bool used = false;
  std::uint32_t direction[3] = {};  // the bits of dx, dy, dz
  float heading = 0.0f;
  float tilt = 0.0f;
};
constexpr int kRecentAxisBits = 4;
thread_local std::array<AxisAngles, std::size_t{1} << kRecentAxisBits> recentAxes;

const AxisAngles& HeadingAndTilt(float dx, float dy, float dz) {
  const std::uint32_t bits[3] = {std::bit_cast<std::uint32_t>(dx), std::bit_cast<std::uint32_t>(dy),
                                 std::bit_cast<std::uint32_t>(dz)};
  const std::uint64_t key = (std::uint64_t{bits[0]} << 32 | bits[1]) ^ (std::uint64_t{bits[2]} * 0x9E3779B97F4A7C15ull);
  AxisAngles& kept = recentAxes[(key * 0xD6E8FEB86659FD93ull) >> (64 - kRecentAxisBits)];
  if (kept.used && std::equal(bits, bits + 3, kept.direction)) return kept;
  if (std::fabs(dy) >= 0.00001f) {
    kept.heading = static_cast<float>(std::atan2(dx, dy) * kDegrees);
  } else {
    kept.heading = dx > 0.0f ? 90.0f : -90.0f;
  }
  float length = std::sqrt(dz * dz + dy * dy + dx * dx);
  if (std::fabs(length) < 0.00001f) length = 0.00001f;
  kept.tilt = static_cast<float>(std::asin(std::clamp(-(dz / length), -1.0f, 1.0f)) * kDegrees);
  std::copy(bits, bits + 3, kept.direction);
  kept.used = true;
  return kept;
}

}  // namespace

void RotateCurrentObjectAboutAxis(double angle, double x1, double y1, double z1, double x2, double y2, double z2) {
  const auto fx = static_cast<float>(x1), fy = static_cast<float>(y1), fz = static_cast<float>(z1);
  const float dx = static_cast<float>(x2) - fx, dy = static_cast<float>(y2) - fy, dz = static_cast<float>(z2) - fz;
  const AxisAngles& angles = HeadingAndTilt(dx, dy, dz);
  const double point[3] = {fx, fy, fz};
  GetObjectRecord(CurrentObjectHandle)->transform.RotateAboutLine(point, angles.heading, angles.tilt, angle);
  SceneChangedFlag = 1;
}

void TransformCurrentObject(double angle, double x1, double y1, double z1, double x2, double y2, double z2) {
  const Matrix4& m = GetObjectRecord(CurrentObjectHandle)->transform;
  Vector3 a{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1)};
  Vector3 b{static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(z2)};
  m.TransformPoint(a, a);
  m.TransformPoint(b, b);
  RotateAbout(angle, a, b);
}

void RotateSelectionAboutViewAxis(AxisRotationRequest request) {
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected), objects = Listed(IsNotGroupObject);
  if (selected.empty() || objects.empty()) return;
  if (request.reloadFirst != 0) ReloadEach(objects);
  const bool group = request.recordUndo != 0 && request.openUndoGroup != 0;
  if (group) Services().RecordUndo(kUndoGroupOpen, -1, {});
  for (const std::int16_t handle : selected) {
    SetCurrentObject(handle);
    if (!IsRotatable(handle)) continue;
    const Matrix4& own = GetObjectRecord(handle)->transform;
    Vector3 a{request.p1[0], request.p1[1], request.p1[2]}, b{request.p2[0], request.p2[1], request.p2[2]};
    for (Vector3* p : {&a, &b}) {
      Mat4TransformPoint(ViewMatrixInverse.m, p);
      own.TransformPoint(*p, *p);
    }
    RotateAbout(request.angle, a, b);
    RecordRotation(request.recordUndo != 0, handle, request.angle, a, b);
    FinishObject(handle, request.refreshAfter);
  }
  if (group) {
    Services().RecordUndo(kUndoGroupClose, -1, {});
    Services().SetLastCommandId(kCommandRotate);
  }
}

void RotateSelectionAboutAxis(double angle, const float p1[3], const float p2[3], int reloadFirst, int refreshAfter) {
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected), objects = Listed(IsNotGroupObject);
  if (selected.empty() || objects.empty()) return;
  if (reloadFirst != 0) ReloadEach(objects);
  const Vector3 a{p1[0], p1[1], p1[2]}, b{p2[0], p2[1], p2[2]};
  Services().RecordUndo(kUndoGroupOpen, -1, {});
  for (const std::int16_t handle : selected) {
    SetCurrentObject(handle);
    if (!IsRotatable(handle)) continue;
    RotateAbout(angle, a, b);
    RecordRotation(true, handle, angle, a, b);
    FinishObject(handle, refreshAfter);
  }
  Services().RecordUndo(kUndoGroupClose, -1, {});
}

void ComputeZAxisCorrection(double* angle, float axis[3]) {
  AxisCorrection({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, angle, axis);
}

void ComputeXAxisCorrection(double* angle, float axis[3]) {
  AxisCorrection({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, angle, axis);
}

void RemoveSelectionRotation(int reloadFirst, int recordUndo) {
  SelectionManager& manager = TheSelectionManager();
  if (manager.Count(IsObjectSelected) == 0 || manager.Count(IsNotGroupObject) == 0) return;
  manager.PushState(0);
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected), objects = Listed(IsNotGroupObject);
  if (reloadFirst != 0) ReloadEach(objects);
  if (recordUndo != 0) Services().RecordUndo(kUndoGroupOpen, -1, {});
  for (const std::int16_t handle : selected) {
    SetCurrentObject(handle);
    manager.SelectOnly(handle, 1);
    if (!IsRotatable(handle)) continue;
    Vector3 centre;
    ComputeSelectionCenter(&centre, 1);
    SetCurrentObject(handle);
    Vector3 p;
    GetObjectRecord(handle)->transform.TransformPoint(p, centre);
    for (auto* correction : {&ComputeZAxisCorrection, &ComputeXAxisCorrection}) {
      double angle = 0.0;
      float axis[3];
      correction(&angle, axis);
      const Vector3 q{p.x + axis[0], p.y + axis[1], p.z + axis[2]};
      if (angle == 0.0) continue;
      RotateAbout(angle, p, q);
      if (recordUndo != 0) RecordRotation(true, handle, angle, p, q);
    }
    FinishObject(CurrentObjectHandle, reloadFirst);
  }
  if (recordUndo != 0) {
    Services().RecordUndo(kUndoGroupClose, -1, {});
    Services().SetLastCommandId(kCommandRemoveRotation);
  }
  manager.PopState();
}

int SelectionHasRotation() {
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected);
  for (const std::int16_t handle : selected) {
    SetCurrentObject(handle);
    if (!IsRotatable(handle)) continue;
    double angle = 0.0;
    float axis[3];
    ComputeZAxisCorrection(&angle, axis);
    if (angle != 0.0) return 1;
    ComputeXAxisCorrection(&angle, axis);
    if (angle != 0.0) return 1;
  }
  return 0;
}

void RedrawCurrentObject(int mode) {
  DisplayProducer& display = TheDisplayProducer();
  const int kind = CurrentViewKind;
  display.BeginDrawing();
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  CurrentViewKind = 1;
  if (mode == 4 || mode == 17 || mode == 18) {
    const ObjectRecord record = *GetObjectRecord(CurrentObjectHandle);
    UpdateCurrentObjectViewMatrix();
    if ((record.flags & kObjectDrawn) != 0) {
      GeometryServices& services = Services();
      switch (ObjectKind(record)) {
        case kKindMesh:
          services.DrawObjectWithMatrix(CurrentObjectHandle, ViewMatrix);
          break;
        case kKindCamera:
          DrawCameraSymbol(CurrentObjectHandle, ViewMatrix, 1);
          break;
        case kKindLight:
          if (LightsVisible != 0) DrawLightSymbol(CurrentObjectHandle, ViewMatrix, 1);
          break;
        default:
          break;
      }
      if (record.firstChild != -1) services.DrawObjectTree(record.firstChild, ViewMatrix);
    }
  } else if (mode == 19) {
    DrawCurrentObjectHierarchy();
  }
  if (kind != 1) {
    CurrentViewKind = kind;
    SetViewport(left, top, right, bottom);
  }
  display.EndDrawing();
}

void RedrawCurrentObjectMode3() {
  const int kind = CurrentViewKind;
  RedrawCurrentObject(3);
  CurrentViewKind = kind;
}

int ReloadActiveCamera() {
  CameraReloadFlag = 1;
  WithViewCamera([] {
    if (Services().RenderDeviceIsReady() == 0) RedrawCurrentObject(19);
  });
  CameraReloadFlag = 0;
  return UpdateCurrentObjectViewMatrix();
}

int RecalcCameraView(int redraw) {
  WithViewCamera([redraw] {
    if (redraw != 0) {
      Services().RenderDeviceUpdateObject(CurrentObjectHandle, 1);
    } else {
      Services().InvalidateObjectInView(CurrentObjectHandle);
    }
    if (Services().RenderDeviceIsReady() == 0) RedrawCurrentObject(19);
  });
  return UpdateCurrentObjectViewMatrix();
}

int RefreshWithViewCamera() {
  WithViewCamera([] { RedrawCurrentObject(7); });
  return UpdateCurrentObjectViewMatrix();
}

int MoveCurrentVertex(double x, double y, double z) {
  const std::int16_t model = CurrentModelIndex;
  const ModelRecord* record = GetModelRecord(model);
  const auto vertex = static_cast<std::uint16_t>(CurrentEditCursor.vertexSlot);
  int references = 0;
  for (std::int32_t e = 0; e < record->edgeCount; ++e) references += GetModelEdge(model, e)->vertex == vertex ? 1 : 0;
  if (references < 2 || MoveSharedVerticesTogether != 0) {
    ModelVertex* position = GetModelVertex(model, vertex);
    KeptEditVertexPosition = *position;
    double px, py, pz;
    ScreenToEditSpace(x, y, z, &px, &py, &pz);
    *position = {static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
  } else {
    std::int16_t offset = 0;
    GetPolygonFirstEdge(model, CurrentEditCursor.polygonFirst, &offset);
    const int sides = GetModelPolygon(model, CurrentEditCursor.polygonFirst)->sideCount;
    std::int32_t starting = -1;
    for (int k = 0; k < sides && starting < 0; ++k) {
      if (GetModelEdge(model, offset + k)->vertex == vertex) starting = offset + k;
    }
    const std::int32_t added = InsertCurrentModelVertex(x, y, z);
    if (added >= 0 && starting >= 0) {
      GetModelEdge(model, starting)->vertex = static_cast<std::uint16_t>(added);
      CurrentEditCursor.vertexSlot = static_cast<std::int16_t>(added);
    }
  }
  ComputeModelBoundingBox(model);
  GetPartRecord(GetObjectRecord(CurrentObjectHandle)->partIndex)->flags &= ~kPartOutlineValid;
  return 1;
}

int OffsetCurrentObjectVertices(double dx, double dy, double dz) {
  const std::int16_t model = CurrentModelIndex;
  ModelRecord record;
  if (GetModelRecordCopy(model, &record) != 0) return -1;
  // One mark per vertex of the model, however many it has.
  std::vector<bool> moved(record.vertexCount, false);
  std::int32_t edge = 0;
  for (std::int32_t j = 0; j < record.polygonCount; ++j) {
    const int sides = GetModelPolygon(model, j)->sideCount;
    for (int k = 0; k < sides; ++k) {
      const std::uint16_t v = GetModelEdge(model, edge + k)->vertex;
      if (v >= moved.size() || moved[v]) continue;
      moved[v] = true;
      ModelVertex* p = GetModelVertex(model, v);
      *p = {static_cast<float>(p->x + dx), static_cast<float>(p->y + dy), static_cast<float>(p->z + dz)};
    }
    edge += sides;
  }
  ComputeModelBoundingBox(model);
  GetPartRecord(GetObjectRecord(CurrentObjectHandle)->partIndex)->flags &= ~kPartOutlineValid;
  return 0;
}

int DrawCurrentPolygonOutline() {
  if (DisplayDrawingOff != 0) return 0;
  const std::int16_t model = CurrentModelIndex;
  const std::uint16_t polygon = CurrentEditCursor.polygonFirst;
  std::int16_t offset = 0;
  if (GetPolygonFirstEdge(model, polygon, &offset) != 0) return 0;
  const ModelPolygon* record = GetModelPolygon(model, polygon);
  std::int16_t firstX = 0, firstY = 0;
  for (int k = 0; k < record->sideCount; ++k) {
    const ModelVertex& p = *GetModelVertex(model, GetModelEdge(model, offset + k)->vertex);
    Vector3 q = p;
    Mat4TransformPoint(ViewMatrix.m, &q);
    std::int16_t sx, sy;
    ViewPointToScreen(q.x, q.y, q.z, &sx, &sy);
    if (k == 0) {
      firstX = sx;
      firstY = sy;
      DisplayMoveTo(sx, sy);
    } else {
      DisplayLineTo(sx, sy);
    }
  }
  if (record->sideCount > 0 && (record->flags & 0x100) == 0) DisplayLineTo(firstX, firstY);
  return 0;
}
