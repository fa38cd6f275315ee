#include "geometry/object_transforms.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"

Matrix4 CurrentObjectMatrix = {};
Matrix4 CurrentObjectInverseSource = {};

namespace {

constexpr double kDegrees = 57.295779513082302;
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoMove = 1;
constexpr int kUndoScale = 2;
constexpr int kUndoStretch = 3;
constexpr int kAnimMoveX = 35;
constexpr int kAnimScale = 4;
constexpr int kAnimStretchX = 38;
constexpr int kCommandMove = 1044;
constexpr int kCommandScale = 1045;
constexpr int kCommandStretch = 1040;

std::vector<std::int16_t> Listed(ObjectFilter filter) {
  SelectionManager& manager = TheSelectionManager();
  const int count = manager.Count(filter);
  const std::unique_ptr<std::int16_t[]> list = count > 0 ? manager.List(filter) : nullptr;
  if (!list) return {};
  return {list.get(), list.get() + count};
}

Matrix4& CurrentTransform() { return GetObjectRecord(CurrentObjectHandle)->transform; }

Matrix4 Inverse(const Matrix4& m) {
  Matrix4 inverse;
  m.GetInverse(inverse);
  return inverse;
}

// The ancestors' product without translation, inverted: world directions
// into the object's parent frame.
Matrix4 ParentDirections(std::int16_t handle, bool scaleOnly) {
  Matrix4 p;
  GetObjectWorldMatrix(handle, 0, &p);
  p.ClearTranslation();
  if (scaleOnly) p.ExtractScale();
  p.Invert();
  return p;
}

void RecordMove(std::int16_t handle, const Vector3& d) {
  const double values[] = {d.x, d.y, d.z};
  Services().RecordUndo(kUndoMove, handle, values);
}

void AnimateMove(std::int16_t handle, const Vector3& d) {
  const float parts[3] = {d.x, d.y, d.z};
  for (int k = 0; k < 3; ++k) {
    const double value[] = {parts[k]};
    Services().AnimRecordChange(kAnimMoveX + k, handle, value);
  }
}

bool IsMeshOrGroup(std::int16_t handle) {
  const std::uint32_t kind = ObjectKind(*GetObjectRecord(handle));
  return kind == kKindMesh || kind == kKindGroup;
}

void Refresh(std::int16_t handle, int recalcCamera) {
  TheSelectionManager().InvalidateScreenRect(handle);
  if (recalcCamera != 0) RecalcCameraView(0);
}

}  // namespace

Matrix4 CurrentObjectMatrixInverse() { return Inverse(CurrentObjectInverseSource); }

void TranslateCurrentObject(double dx, double dy, double dz) {
  Matrix4& transform = CurrentTransform();
  CurrentObjectMatrix = transform;
  CurrentObjectMatrix.Translate(dx, dy, dz);
  CurrentObjectInverseSource = CurrentObjectMatrix;
  transform = CurrentObjectMatrix;
  SceneChangedFlag = 1;
}

void StretchCurrentObject(const float a[3], const float b[3], double factor) {
  CurrentObjectMatrix = CurrentTransform();
  CurrentObjectInverseSource = CurrentObjectMatrix;
  StretchMatrixAlongLine(factor, a, b, &CurrentObjectMatrix);
  CurrentTransform() = CurrentObjectMatrix;
  SceneChangedFlag = 1;
}

void StretchMatrixAlongLine(double factor, const float a[3], const float b[3], Matrix4* m) {
  double dx = double{b[0]} - a[0], dy = double{b[1]} - a[1];
  const double dz = double{b[2]} - a[2];
  if (std::fabs(dy) < 1e-9) dy = 1e-9;
  double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (std::fabs(length) < 1e-9) length = 1e-9;
  const double point[3] = {a[0], a[1], a[2]};
  // Along +y the heading and tilt are the zeros atan2 and asin give for dx and -dz.
  const bool alongY = dx == 0.0 && dz == 0.0 && dy > 0.0;
  if (alongY && m->StretchAlongYAfter(point, factor)) return;
  const double az = alongY ? dx : std::atan2(dx, dy) * kDegrees;
  const double ax = alongY ? -dz : std::asin(std::clamp(-dz / length, -1.0, 1.0)) * kDegrees;
  Matrix4 s;
  s.SetIdentity();
  s.StretchAboutLine(point, az, ax, factor);
  s.MultiplyInto(*m, *m);
}

void ScaleObjectAboutPivot(double sx, double sy, double sz) {
  ObjectRecord* record = GetObjectRecord(CurrentObjectHandle);
  CurrentObjectMatrix = record->transform;
  CurrentObjectInverseSource = CurrentObjectMatrix;
  if (record->pivot.x == 0.0f && record->pivot.y == 0.0f && record->pivot.z == 0.0f) {
    Vector3 centre;
    GetSelectionCenter(&centre.x, &centre.y, &centre.z);
    record = GetObjectRecord(CurrentObjectHandle);
    record->pivot = centre;
  }
  const Vector3 pivot = record->pivot;
  if (sx == sy && sy == sz) {
    Vector3 c;
    CurrentObjectMatrix.TransformPoint(c, pivot);
    CurrentObjectMatrix.Translate(-c.x, -c.y, -c.z);
    CurrentObjectMatrix.Scale(sx, sy, sz);
    CurrentObjectMatrix.Translate(c.x, c.y, c.z);
  } else {
    const double factors[3] = {sx, sy, sz};
    const float from[3] = {pivot.x, pivot.y, pivot.z};
    for (int k = 0; k < 3; ++k) {
      if (factors[k] == 1.0) continue;
      float to[3] = {pivot.x, pivot.y, pivot.z};
      to[k] += 1.0f;
      StretchMatrixAlongLine(factors[k], from, to, &CurrentObjectMatrix);
    }
  }
  record->transform = CurrentObjectMatrix;
  SceneChangedFlag = 1;
}

void MoveSelectionBy(Vector3 offset, int record, int reselect, int recalcCamera, int group) {
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected), objects = Listed(IsNotGroupObject);
  if (selected.empty()) return;
  GeometryServices& services = Services();
  const bool grouped = record != 0 && group != 0;
  if (grouped) services.RecordUndo(kUndoGroupOpen, -1, {});
  if (reselect != 0 && record != 0) {
    for (const std::int16_t handle : objects) {
      SetCurrentObject(handle);
      ReloadActiveCamera();
    }
  }
  bool movedLight = false;
  for (const std::int16_t handle : selected) {
    SetCurrentObject(handle);
    Vector3 local;
    ParentDirections(handle, false).TransformPoint(local, offset);
    TranslateCurrentObject(local.x, local.y, local.z);
    movedLight = movedLight || ObjectKind(*GetObjectRecord(handle)) == kKindLight;
    Refresh(handle, recalcCamera);
    if (record != 0) {
      RecordMove(handle, local);
      AnimateMove(handle, local);
      services.AnimUpdateObjectTree(handle, 1);
    }
  }
  if (movedLight) services.UpdateLightTransforms();
  if (grouped) {
    services.RecordUndo(kUndoGroupClose, -1, {});
    services.SetLastCommandId(kCommandMove);
  }
}

void ScaleSelection(int sx, int sy, double factor, int reselect, int recalcCamera, int record, int group) {
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected), objects = Listed(IsNotGroupObject);
  if (selected.empty() || objects.empty()) return;
  GeometryServices& services = Services();
  std::vector<Vector3> centres(selected.size());
  for (std::size_t i = 0; i < selected.size(); ++i) {
    SetCurrentObject(selected[i]);
    Vector3 c;
    GetSelectionCenter(&c.x, &c.y, &c.z);
    Matrix4 frame;
    ComputeObjectViewFrame(&frame);
    Mat4TransformPoint(frame.m, &c);
    centres[i] = c;
  }
  Vector3 world;
  ComputeSelectionCenter(&world, 1);
  double px, py, pz;
  ScreenToWorldAtDepthOf(sx, sy, world, &px, &py, &pz);
  if (reselect != 0) {
    for (const std::int16_t handle : objects) {
      SetCurrentObject(handle);
      if (IsMeshOrGroup(handle)) ReloadActiveCamera();
    }
  }
  const bool grouped = record != 0 && group != 0;
  if (grouped) services.RecordUndo(kUndoGroupOpen, -1, {});
  bool scaled = false;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const std::int16_t handle = selected[i];
    SetCurrentObject(handle);
    const Vector3 spread{static_cast<float>((factor - 1.0) * (centres[i].x - px)),
                         static_cast<float>((factor - 1.0) * (centres[i].y - py)),
                         static_cast<float>((factor - 1.0) * (centres[i].z - pz))};
    Vector3 t;
    ParentDirections(handle, true).TransformPoint(t, spread);
    t.z = -t.z;
    if (!IsMeshOrGroup(handle)) continue;
    if (record != 0) {
      const double values[] = {factor, factor, factor};
      services.RecordUndo(kUndoScale, handle, values);
    }
    ScaleObjectAboutPivot(factor, factor, factor);
    if (record != 0) {
      const double value[] = {factor};
      services.AnimRecordChange(kAnimScale, handle, value);
      RecordMove(handle, t);
    }
    TranslateCurrentObject(t.x, t.y, t.z);
    if (record != 0) AnimateMove(handle, t);
    Refresh(handle, recalcCamera);
    services.AnimUpdateObjectTree(handle, 1);
    scaled = true;
  }
  if (grouped) {
    services.RecordUndo(kUndoGroupClose, -1, {});
    if (scaled) services.SetLastCommandId(kCommandScale);
  }
}

void StretchSelection(Vector3 a, Vector3 b, double factor, int reselect, int recalcCamera, int record, int group) {
  const std::vector<std::int16_t> selected = Listed(IsObjectSelected), objects = Listed(IsNotGroupObject);
  if (selected.empty() || objects.empty()) return;
  GeometryServices& services = Services();
  if (reselect != 0) {
    for (const std::int16_t handle : objects) {
      SetCurrentObject(handle);
      if (ObjectKind(*GetObjectRecord(handle)) == kKindMesh) ReloadActiveCamera();
    }
  }
  const bool grouped = record != 0 && group != 0;
  if (grouped) services.RecordUndo(kUndoGroupOpen, -1, {});
  bool stretched = false;
  const float given[3] = {b.x, b.y, b.z};
  for (const std::int16_t handle : selected) {
    SetCurrentObject(handle);
    Vector3 from = a, to = b;
    Mat4TransformPoint(ViewMatrixInverse.m, &from);
    Mat4TransformPoint(ViewMatrixInverse.m, &to);
    if (!IsMeshOrGroup(handle)) continue;
    if (record != 0) {
      const double values[] = {from.x, from.y, from.z, to.x, to.y, to.z, factor};
      services.RecordUndo(kUndoStretch, handle, values);
    }
    const float pa[3] = {from.x, from.y, from.z}, pb[3] = {to.x, to.y, to.z};
    StretchCurrentObject(pa, pb, factor);
    if (record != 0) {
      for (int k = 0; k < 3; ++k) {
        const double value[] = {factor};
        if (given[k] != 0.0f) services.AnimRecordChange(kAnimStretchX + k, handle, value);
      }
    }
    Refresh(handle, recalcCamera);
    services.AnimUpdateObjectTree(handle, 1);
    stretched = true;
  }
  if (grouped) {
    services.RecordUndo(kUndoGroupClose, -1, {});
    if (stretched) services.SetLastCommandId(kCommandStretch);
  }
}

Vector3* MoveSelectionCenterTo(Vector3* out, double x, double y, double z, int record) {
  Vector3 offset{0.0f, 0.0f, 0.0f};
  // The box is that of exactly the non-group objects counted.
  const std::vector<std::int16_t> objects = Listed(IsNotGroupObject);
  double minX, maxX, maxY, minY, maxZ, minZ;
  if (!objects.empty() && ComputeObjectsBounds(objects.data(), static_cast<int>(objects.size()), &minX, &maxX, &maxY,
                                               &minY, &maxZ, &minZ) != 0) {
    offset = {static_cast<float>(x - (minX + maxX) / 2.0), static_cast<float>(y - (minY + maxY) / 2.0),
              static_cast<float>(z - (minZ + maxZ) / 2.0)};
    MoveSelectionBy(offset, record, 0, 0, 1);
  }
  *out = offset;
  return out;
}

Vector3* CenterSelectionAtOrigin(Vector3* out, int record) { return MoveSelectionCenterTo(out, 0.0, 0.0, 0.0, record); }

Vector3* FindSelectionExtremeAlong(Vector3* out, const float a[3], const float b[3]) {
  *out = {0.0f, 0.0f, 0.0f};
  const double d[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
  const double lengthSquared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (lengthSquared == 0.0) return out;
  bool found = false;
  double best = FLT_MAX;
  for (const std::int16_t handle : Listed(IsNotGroupObject)) {
    const ObjectRecord* record = GetObjectRecord(handle);
    if (ObjectKind(*record) != kKindMesh) continue;
    Matrix4 w;
    GetObjectWorldMatrix(handle, 0, &w);
    Mat4Multiply(record->transform.m, w.m, w.m);
    const std::int16_t model = record->dataIndex;
    const std::uint16_t count = GetModelRecord(model)->vertexCount;
    for (std::int32_t v = 0; v < count; ++v) {
      Vector3 p = *GetModelVertex(model, v);
      Mat4TransformPoint(w.m, &p);
      const double s = (d[0] * (p.x - a[0]) + d[1] * (p.y - a[1]) + d[2] * (p.z - a[2])) / lengthSquared;
      if (s < best) best = s;
      found = true;
    }
  }
  if (!found) return out;
  *out = {static_cast<float>(a[0] + best * d[0]), static_cast<float>(a[1] + best * d[1]),
          static_cast<float>(a[2] + best * d[2])};
  return out;
}
