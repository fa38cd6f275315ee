/*
 * Turns objects into integer screen rectangles by projecting their vertices through a matrix that
 * already ends in the camera's view. ComputeScreenRectByKind is the gate: it honours the valid
 * flag, dispatches on the object's kind and then sets the flag. Groups recurse through the same
 * gate for their children, so nested objects are cached on the way. An all-zero rectangle stands
 * for nothing to show, and the group union relies on that.
 */
#include "scene/screen_rects.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/image_types.h"
#include "scene/light_records.h"
#include "scene/symbol_shapes.h"

namespace {

constexpr double kRadiansToDegrees = 57.2957795130823;
constexpr int kMinimumExtent = 6;

class Bounds {
 public:
  // Transforms, projects and maps the point to 16-bit screen coordinates; the comparison runs in
  // 32 bits to match the fields.
  void Add(const Matrix4& matrix, const Vector3& v) {
    Vector3 p;
    matrix.TransformPoint(p, v);
    ProjectPerspective(&p);
    std::int16_t sx = 0, sy = 0;
    ViewToScreen(p.x, p.y, &sx, &sy);
    left_ = std::min<std::int32_t>(left_, sx);
    right_ = std::max<std::int32_t>(right_, sx);
    top_ = std::min<std::int32_t>(top_, sy);
    bottom_ = std::max<std::int32_t>(bottom_, sy);
  }
  bool Empty() const { return left_ > right_; }
  void Store(std::int32_t rect[4]) const {
    if (Empty()) {
      std::fill(rect, rect + 4, 0);
      return;
    }
    rect[0] = left_, rect[1] = top_, rect[2] = right_, rect[3] = bottom_;
  }

 private:
  // The ranges start inverted, so the first point sets all four sides and left above right means
  // no point was added.
  std::int32_t left_ = INT32_MAX, top_ = INT32_MAX, right_ = INT32_MIN, bottom_ = INT32_MIN;
};

// Widens [low, high] to the minimum extent, the lower side taking the larger half.
void Widen(std::int32_t& low, std::int32_t& high) {
  if (high - low >= kMinimumExtent) return;
  // For [10, 11] the shortfall d is 5: low drops by 3 to 7 and high rises by 2 to 13, which gives
  // an extent of 6.
  const std::int32_t d = kMinimumExtent - (high - low);
  low -= d - d / 2;
  high += d / 2;
}

bool IsZero(const std::int32_t rect[4]) { return rect[0] == 0 && rect[1] == 0 && rect[2] == 0 && rect[3] == 0; }

}  // namespace

Matrix4* ComputeObjectViewMatrix(Matrix4* out, const ObjectRecord* record) {
  Matrix4 m = record->transform;
  // The handle comes from the record's position in the table, so record must point into the table
  // and not at a copy.
  const auto handle = static_cast<std::int16_t>(record - GetObjectRecord(0));
  if (handle >= 0 && handle < static_cast<std::int64_t>(ObjectTable.count)) {
    for (std::int16_t parent = ParentOf(handle); parent != -1; parent = ParentOf(parent))
      m.Concatenate(GetObjectRecord(parent)->transform);
  }
  Matrix4 cameraTransform, view;
  GetCameraTransform(&cameraTransform);
  ComputeViewMatrix(&cameraTransform, &view);
  m.MultiplyInto(*out, view);
  return out;
}

void ComputeScreenRectByKind(const Matrix4& matrix, ObjectRecord* record) {
  // Whoever moves an object or the camera must clear this flag, or the old rectangle stays in use.
  if ((record->state & kStateScreenRectValid) != 0) return;
  switch (ObjectKind(*record)) {
    case kKindMesh:
      ComputeMeshScreenRect(record->screenRect, matrix, record->dataIndex);
      break;
    case kKindLight:
      ComputeLightScreenRect(record->screenRect, matrix, static_cast<std::uint16_t>(record->dataIndex));
      break;
    case kKindGroup:
      if (record->firstChild != -1) ComputeGroupScreenRect(record->screenRect, matrix, record->firstChild);
      break;
    default:
      std::fill(record->screenRect, record->screenRect + 4, 0);
      break;
  }
  record->state |= kStateScreenRectValid;
}

void ComputeMeshScreenRect(std::int32_t rect[4], const Matrix4& matrix, std::int16_t model) {
  ModelRecord info{};
  GetModelRecordCopy(model, &info);
  Bounds bounds;
  for (std::int32_t i = 0; i < info.vertexCount; ++i) {
    if (const ModelVertex* v = GetModelVertex(model, i)) bounds.Add(matrix, *v);
  }
  bounds.Store(rect);
  // A mesh without projected vertices keeps its zero rectangle; widening it would make it non-zero
  // and a group would then count it.
  if (bounds.Empty()) return;
  Widen(rect[0], rect[2]);
  Widen(rect[1], rect[3]);
}

void ComputeLightScreenRect(std::int32_t rect[4], const Matrix4& matrix, std::uint16_t lightIndex) {
  // Cleared first so that each early return below leaves the rectangle meaning nothing to show.
  std::fill(rect, rect + 4, 0);
  const LightRecord* light = GetLightRecord(lightIndex);
  if (LightsVisible == 0 || light == nullptr) return;
  Vector3 vertices[kLightSymbolMaxVertices];
  SymbolShapeCounts counts{};
  if (GetSymbolShape(light->kind, vertices, nullptr, nullptr, &counts) == 0) return;

  const double dx = light->target.x - light->position.x;
  const double dy = light->target.y - light->position.y;
  const double dz = light->target.z - light->position.z;
  // The clamp keeps rounding from pushing asin out of its domain. A target equal to the position
  // gives 0/0, which passes through as NaN and becomes a pitch of -90, the same as a light aimed
  // straight along -z.
  const double ratio = std::clamp(dz / std::sqrt(dx * dx + dy * dy + dz * dz), -1.0, 1.0);
  const double pitch = std::isnan(ratio) ? -90.0 : std::asin(ratio) * kRadiansToDegrees;
  const double yaw = dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(dx, dy) * kRadiansToDegrees;
  Matrix4 symbol;
  symbol.SetIdentity();
  symbol.RotateX(pitch);
  symbol.RotateZ(-yaw);
  symbol.Translate(light->position.x, light->position.y, light->position.z);
  Matrix4 combined;
  symbol.MultiplyInto(combined, matrix);

  Bounds bounds;
  for (int i = 0; i < counts.vertices; ++i) bounds.Add(combined, vertices[i]);
  bounds.Store(rect);
}

void ComputeGroupScreenRect(std::int32_t rect[4], const Matrix4& matrix, std::int16_t firstChild) {
  bool any = false;
  Rect u;
  for (std::int16_t child = firstChild; child >= 0 && child < static_cast<std::int64_t>(ObjectTable.count);
       child = GetObjectRecord(child)->nextSibling) {
    ObjectRecord* record = GetObjectRecord(child);
    if ((record->state & kStateScreenRectValid) == 0) {
      Matrix4 childMatrix;
      // The matrix passed in already carries the group's own transform, so only the child's is put
      // in front of it.
      record->transform.MultiplyInto(childMatrix, matrix);
      ComputeScreenRectByKind(childMatrix, record);
    }
    const std::int32_t* r = record->screenRect;
    // A hidden light or empty mesh would otherwise drag the union to the screen origin.
    if (IsZero(r)) continue;
    const Rect childRect{r[0], r[1], r[2], r[3]};
    if (any) {
      u.Union(childRect);
    } else {
      u = childRect;
      any = true;
    }
  }
  rect[0] = u.left, rect[1] = u.top, rect[2] = u.right, rect[3] = u.bottom;
}
