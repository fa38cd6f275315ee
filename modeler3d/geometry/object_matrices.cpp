/*
 * Builds the view matrices of the current object and measures the boxes and centres of objects.
 * Both need world matrices, made from the ancestors' product (GetObjectWorldMatrix with flag 0)
 * with the object's own transform multiplied in afterwards. The bounds functions test the handle,
 * let ObjectBox gather points into a Box, and pass that through Answer to the caller.
 * GetSelectionCenter changes the shared selection for a moment and puts it back.
 */
#include "geometry/object_matrices.h"

#include <algorithm>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/current_object.h"
#include "scene/light_records.h"

namespace {

// view · (ancestors · own) of the current object; view alone without one.
void ComposeWithCurrentObject(Matrix4* view) {
  if (CurrentObjectHandle == -1) return;
  Matrix4 object;
  GetObjectWorldMatrix(CurrentObjectHandle, 0, &object);
  Mat4Multiply(GetObjectRecord(CurrentObjectHandle)->transform.m, object.m, object.m);
  Mat4Multiply(object.m, view->m, view->m);
}

// The box grows over points compared as floats.
struct Box {
  // Until a point arrives min and max are placeholders; the first point replaces the zeros, so the
  // origin does not creep into the box. Points (5, 2, -1) and (3, 4, 0) give min (3, 2, -1) and
  // max (5, 4, 0).
  bool found = false;
  float min[3] = {0, 0, 0};
  float max[3] = {0, 0, 0};

  void Add(const Vector3& p) {
    const float v[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
      min[i] = found ? std::min(min[i], v[i]) : v[i];
      max[i] = found ? std::max(max[i], v[i]) : v[i];
    }
    found = true;
  }
  void Add(const Box& other) {
    // An empty box still holds zeros, and adding its corners would stretch this one to the origin.
    if (!other.found) return;
    Add(Vector3{other.min[0], other.min[1], other.min[2]});
    Add(Vector3{other.max[0], other.max[1], other.max[2]});
  }
};

Matrix4 WorldMatrix(std::int16_t object) {
  Matrix4 m;
  GetObjectWorldMatrix(object, 0, &m);
  Mat4Multiply(GetObjectRecord(object)->transform.m, m.m, m.m);
  return m;
}

Box ObjectBox(std::int16_t object, int world) {
  Box box;
  const ObjectRecord* record = GetObjectRecord(object);
  switch (ObjectKind(*record)) {
    case kKindGroup:
      for (std::int16_t child = record->firstChild; child != -1; child = GetObjectRecord(child)->nextSibling) {
        // Each child has its own frame, so the boxes can be joined only in world space.
        box.Add(ObjectBox(child, 1));
      }
      break;
    case kKindMesh: {
      const ModelRecord* model = GetModelRecord(record->dataIndex);
      const Matrix4 m = WorldMatrix(object);
      for (std::int32_t i = 0; i < model->vertexCount; ++i) {
        Vector3 p = *GetModelVertex(record->dataIndex, i);
        if (world != 0) Mat4TransformPoint(m.m, &p);
        box.Add(p);
      }
      break;
    }
    case kKindLight: {
      LightRecord light;
      // A light whose record cannot be read adds no point, and the box stays empty.
      if (GetLightRecordCopy(static_cast<std::uint16_t>(record->dataIndex), &light) != 0) break;
      Vector3 p = light.position;
      if (world != 0) Mat4TransformPoint(WorldMatrix(object).m, &p);
      box.Add(p);
      break;
    }
    default:
      break;
  }
  return box;
}

// A record with zero flags would read as a mesh, since kKindMesh is 0, so callers test the handle
// before ObjectBox looks at the kind.
bool IsObject(std::int16_t handle) {
  ObjectRecord copy;
  return GetObjectRecordCopy(handle, &copy) == 0;
}

// Without a box the outputs are left unwritten, so the return value must be tested before they are
// read. For y and z the maximum comes before the minimum, for x after it.
int Answer(const Box& box, double* minX, double* maxX, double* maxY, double* minY, double* maxZ, double* minZ) {
  if (!box.found) return 0;
  *minX = box.min[0];
  *maxX = box.max[0];
  *maxY = box.max[1];
  *minY = box.min[1];
  *maxZ = box.max[2];
  *minZ = box.min[2];
  return 1;
}

}  // namespace

int UpdateCurrentObjectViewMatrix() {
  // Without a camera in the active slot the transform reads as zeros, as its rotation does.
  Matrix4 transform{}, view;
  GetCameraTransform(&transform);
  ComputeViewMatrix(&transform, &view);
  ComposeWithCurrentObject(&view);
  ViewMatrix = view;
  Mat4Invert(view.m, ViewMatrixInverse.m);
  return 0;
}

void ComputeObjectViewFrame(Matrix4* out) {
  // Here the answer is the identity itself, not the view of an identity camera.
  if (CurrentObjectHandle == -1) {
    out->SetIdentity();
    return;
  }
  Matrix4 identity;
  identity.SetIdentity();
  ComputeViewMatrix(&identity, out);
  ComposeWithCurrentObject(out);
}

int ComputeObjectBounds(std::int16_t object, double* minX, double* maxX, double* maxY, double* minY, double* maxZ,
                        double* minZ, int world) {
  if (!IsObject(object)) return 0;
  return Answer(ObjectBox(object, world), minX, maxX, maxY, minY, maxZ, minZ);
}

int ComputeObjectsBounds(const std::int16_t* handles, int n, double* minX, double* maxX, double* maxY, double* minY,
                         double* maxZ, double* minZ) {
  Box box;
  for (int i = 0; i < n; ++i) {
    if (IsObject(handles[i])) box.Add(ObjectBox(handles[i], 1));
  }
  return Answer(box, minX, maxX, maxY, minY, maxZ, minZ);
}

int ComputeObjectCenter(std::int16_t object, float* xyz, int world) {
  double minX, maxX, maxY, minY, maxZ, minZ;
  if (xyz == nullptr || ComputeObjectBounds(object, &minX, &maxX, &maxY, &minY, &maxZ, &minZ, world) == 0) return 0;
  xyz[0] = static_cast<float>((minX + maxX) / 2.0);
  xyz[1] = static_cast<float>((minY + maxY) / 2.0);
  xyz[2] = static_cast<float>((minZ + maxZ) / 2.0);
  return 1;
}

void GetSelectionCenter(float* x, float* y, float* z) {
  SelectionManager& manager = TheSelectionManager();
  // Read before the selection calls and set again after the restore, so the caller keeps its
  // current object whatever those calls do to it.
  const std::int16_t current = CurrentObjectHandle;
  SavedSelection saved;
  manager.SaveSelection(saved, 0);
  manager.PushState(0);
  manager.SelectOnly(current, 1);
  Vector3 centre;
  ComputeSelectionCenter(&centre, 0);
  manager.PopState();
  manager.RestoreSelection(saved);
  SetCurrentObject(current);
  *x = centre.x;
  *y = centre.y;
  *z = centre.z;
}
