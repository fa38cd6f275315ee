/*
 * Turns light and camera objects into line symbols, either projected and drawn on the display or
 * appended to the shared outline arrays. Lights take their pose from position and target through
 * PlaceLight; cameras take theirs from the inverse of their view matrix through CameraPlacement.
 * Drawing and outlining share these helpers, so a symbol is outlined much as it is drawn, apart
 * from the limits PlaceLight sets. The camera path works through global state: it switches the
 * active camera for a moment and leaves the caller's view in ViewMatrix.
 */
#include "scene/light_symbols.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"

std::int32_t RenderFlagsMode = 0;
std::uint8_t SymbolRedrawFlag = 0;
std::uint32_t ViewOptionBits = 0;

namespace {

constexpr double kRadiansToDegrees = 57.2957795130823;
// The cone limits are half-angles in radians: 87.5 and 0.5 degrees for drawing, 85 degrees for the
// outline. The upper ones keep tan(cone) finite and moderate, about 22.9 and 11.4.
constexpr double kDrawnConeMax = 1.5271630955;
constexpr double kDrawnConeMin = 0.00872664626;
constexpr double kBoxedConeMax = 1.4835298641951804;
constexpr double kDrawnMinDistance = 0.01;
constexpr int kSpotConeLastPolylines = 3;
constexpr int kDistantRayVertices = 8;
constexpr int kDistantRayIndices = 16;
constexpr int kFirstHoodVertex = 32;

// A light symbol in its own buffers, placed by the light's record.
struct PlacedLight {
  // Private copies, since PlaceLight stretches the vertices and the outline code later transforms
  // them in place. The counts in full describe the whole shape, those in used the part to show.
  Vector3 vertices[kLightSymbolMaxVertices];
  std::uint16_t indices[kLightSymbolMaxIndices];
  std::uint16_t lengths[kLightSymbolMaxPolylines];
  SymbolShapeCounts full{};
  SymbolShapeCounts used{};
  Matrix4 placement;
};

// Orients the symbol's +y from the light's position to its target, stretches
// a spot light's cone to the target and drops the rays a distant light hides.
bool PlaceLight(const LightRecord& light, bool drawing, PlacedLight& out) {
  if (GetSymbolShape(light.kind, out.vertices, out.indices, out.lengths, &out.full) == 0) return false;
  out.used = out.full;
  const double dx = double{light.target.x} - light.position.x;
  const double dy = double{light.target.y} - light.position.y;
  const double dz = double{light.target.z} - light.position.z;
  double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
  double cone = light.coneAngle;
  if (light.kind == kLightSpot) {
    // Drawing bounds the cone on both sides and keeps the distance above zero; the outline caps
    // the cone alone. A drawn spot light whose target lies on its position thus gets distance 0.01
    // and elevation 0.
    if (drawing) {
      cone = std::clamp(cone, kDrawnConeMin, kDrawnConeMax);
      dist = std::max(dist, kDrawnMinDistance);
    } else if (cone > kBoxedConeMax) {
      cone = kBoxedConeMax;
    }
  }
  const double s = dz / dist;
  // The sine of the tilt is dz / dist. A light at (0, 0, 10) aimed at the origin gives -1, so -90
  // degrees. If position and target coincide, 0 / 0 is NaN and the symbol points straight down;
  // the clamp keeps rounding from pushing asin out of its domain.
  const double elevation = std::isnan(s) ? -90.0 : std::asin(std::clamp(s, -1.0, 1.0)) * kRadiansToDegrees;
  // Measured from +y towards +x, hence the minus sign in RotateZ: a target along +x gives 90
  // degrees. For a vertical aim, atan2 could return 180 degrees on a negative zero, so drawing
  // fixes the angle at 0.
  const double azimuth = drawing && dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(dx, dy) * kRadiansToDegrees;
  out.placement.SetIdentity();
  // The tilt about x must come before the turn about z, and the move last, so that both rotations
  // act about the symbol's own origin.
  out.placement.RotateX(elevation);
  out.placement.RotateZ(-azimuth);
  out.placement.Translate(light.position.x, light.position.y, light.position.z);

  if (light.kind == kLightDistant && (light.flags & kLightSymbolDetail) == 0) {
    // The rays are the tail of the shape's arrays, so lowering the counts is enough to hide them
    // and no index needs changing.
    out.used.polylines -= 1;
    out.used.vertices -= kDistantRayVertices;
    out.used.indices -= kDistantRayIndices;
  }
  if (light.kind == kLightSpot) {
    // The cone's radius at the target: a half-angle of 45 degrees and a distance of 10 give 10.
    const double r = std::tan(cone) * dist;
    auto stretch = [&](int i) {
      out.vertices[i].x = static_cast<float>(out.vertices[i].x * r);
      out.vertices[i].z = static_cast<float>(out.vertices[i].z * r);
      out.vertices[i].y = static_cast<float>(dist);
    };
    // The two vertex ranges that belong to the cone's far end. They are tied to the layout of the
    // spot shape and must change with it.
    for (int i = 28; i <= 47; ++i) stretch(i);
    for (int i = 61; i <= 65; ++i) stretch(i);
  }
  return true;
}

// Draws each polyline as a closed loop through the projected points.
void DrawPolylines(std::span<const std::uint16_t> lengths, const std::uint16_t* indices, const std::int16_t* xs,
                   const std::int16_t* ys) {
  // Start of the current polyline within the shared index list; with lengths 4 and 3 the second
  // one begins at indices[4]. A length of 0 draws nothing.
  int at = 0;
  for (std::uint16_t n : lengths) {
    if (n > 0) {
      const std::uint16_t first = indices[at];
      DisplayMoveTo(xs[first], ys[first]);
      for (int k = 1; k < n; ++k) DisplayLineTo(xs[indices[at + k]], ys[indices[at + k]]);
      DisplayLineTo(xs[first], ys[first]);
    }
    at += n;
  }
}

void ColorOf(const ObjectRecord& record) {
  SetLineColor(static_cast<std::uint16_t>(record.color[0] * 256), static_cast<std::uint16_t>(record.color[1] * 256),
               static_cast<std::uint16_t>(record.color[2] * 256), static_cast<std::uint16_t>(record.color[3] * 256));
}

// Ties EndDrawing to the scope, so the early returns after the pass has begun still close it.
class DrawingPass {
 public:
  DrawingPass() { TheDisplayProducer().BeginDrawing(); }
  ~DrawingPass() { TheDisplayProducer().EndDrawing(); }
  DrawingPass(const DrawingPass&) = delete;
  DrawingPass& operator=(const DrawingPass&) = delete;
};

// Checks all three arrays before anything is written. AppendSymbol does no checks of its own, so
// it must be called only after this succeeds; a symbol then goes in whole or not at all.
bool HasRoom(const SymbolShapeCounts& counts) {
  return OutlinePolygonCount + counts.polylines <= OutlinePolygonCapacity &&
         OutlineEntryCount + counts.indices <= OutlineEntryCapacity &&
         OutlineVertexCount + counts.vertices <= OutlineVertexCapacity;
}

// Appends the mapped vertices, the indices above the first new vertex and the lengths.
void AppendSymbol(const Vector3* mapped, const std::uint16_t* indices, const std::uint16_t* lengths,
                  const SymbolShapeCounts& used) {
  // Taken before the vertices are added, as it is the offset of the first new one: with 100
  // vertices present, symbol index 3 becomes entry 103.
  const auto base = static_cast<std::uint16_t>(OutlineVertexCount);
  for (int i = 0; i < used.vertices; ++i) OutlineVertices[static_cast<std::size_t>(OutlineVertexCount++)] = mapped[i];
  for (int i = 0; i < used.indices; ++i) {
    OutlineEdgeFlags[static_cast<std::size_t>(OutlineEntryCount)] = 1;
    OutlineEntries[static_cast<std::size_t>(OutlineEntryCount++)] = base + indices[i];
  }
  for (int i = 0; i < used.polylines; ++i) OutlinePolygons[static_cast<std::size_t>(OutlinePolygonCount++)] = lengths[i];
}

// The camera's placement: the inverse of its view matrix times its symbol scale.
bool CameraPlacement(std::int16_t handle, Matrix4& inverse, float& scale) {
  CameraRecord record{};
  if (GetCameraRecordCopy(static_cast<std::uint16_t>(GetObjectRecord(handle)->dataIndex), &record) != 0) return false;
  Matrix4 view;
  ComputeCameraMatrix(&record, &view);
  Mat4Invert(view.m, inverse.m);
  scale = record.symbolScale;
  return true;
}

// W · (S · p), the hood's pyramid left unscaled while the frustum shows.
Vector3 PlaceCameraPoint(const Matrix4& inverse, float scale, int i, const Vector3& p) {
  // The pyramid is built from the camera's real distance, so the symbol scale must not touch it;
  // the body below vertex 32 is still scaled.
  const bool unscaled = (ViewOptionBits & kViewCameraFrustum) != 0 && i >= kFirstHoodVertex;
  Vector3 q = unscaled ? p : Vector3{p.x * scale, p.y * scale, p.z * scale};
  inverse.TransformPoint(q, q);
  return q;
}

}  // namespace

void DrawLightSymbol(std::int16_t handle, const Matrix4& view, int options) {
  // AddSymbolToBoundingBoxes leaves out the same light, so no outline appears around a symbol that
  // is not drawn.
  if (ViewSource == 2 && handle == ViewLightHandle) return;
  ObjectRecord record{};
  if (GetObjectRecordCopy(handle, &record) != 0 || ObjectKind(record) != kKindLight || (record.flags & kObjectDrawn) == 0)
    return;
  if (LightsVisible == 0 || RenderFlagsMode != 0) return;
  DrawingPass pass;
  if (SymbolRedrawFlag != 0) {
    SetLineColor(0, 0, 0, 0xFFFF);
  } else {
    ColorOf(record);
  }
  LightRecord light{};
  if (GetLightRecordCopy(static_cast<std::uint16_t>(record.dataIndex), &light) != 0) return;
  PlacedLight placed;
  if (!PlaceLight(light, true, placed)) return;
  // Only the polylines are dropped; the cone's vertices are still projected but no line refers to
  // them.
  if (light.kind == kLightSpot && (options & 0x2) != 0) placed.used.polylines -= kSpotConeLastPolylines;

  Matrix4 combined;
  // The placement acts first, taking the symbol into the light's own space, and the view second.
  placed.placement.MultiplyInto(combined, view);
  std::int16_t xs[kLightSymbolMaxVertices], ys[kLightSymbolMaxVertices];
  for (int i = 0; i < placed.used.vertices; ++i) {
    Vector3 p;
    combined.TransformPoint(p, placed.vertices[i]);
    ViewPointToScreen(p.x, p.y, p.z, &xs[i], &ys[i]);
  }
  DrawPolylines(std::span(placed.lengths, static_cast<std::size_t>(placed.used.polylines)), placed.indices, xs, ys);
}

int GetCameraSymbolPoints(std::int16_t handle, Vector3 vertices[kCameraSymbolVertices],
                          std::uint16_t indices[kCameraSymbolIndices], std::uint16_t lengths[kCameraSymbolPolylines],
                          SymbolShapeCounts* counts) {
  if (GetSymbolShape(kSymbolCamera, vertices, indices, lengths, counts) == 0) return 0;
  if ((ViewOptionBits & kViewCameraFrustum) == 0) return 1;
  // The lens, the viewport and CameraDistance are read while this camera is active, so the
  // previous one may be restored only after the last of those reads.
  const std::int16_t previous = ActiveCameraHandle;
  SetActiveCamera(handle);
  double lens = 1.0;
  GetCameraLens(&lens);
  // Half the pyramid's width per unit of distance. With lens 1, CameraDistance 12 and a 400 by 300
  // viewport of pixel aspect 1, t is 1/6, the half-width 2 and the half-height 1.5.
  const double t = 0.5 / (3.0 * lens);
  // The hood's first four vertices collapse into the apex at the camera's origin; the next four
  // become the corners of the far rectangle.
  for (int i = 32; i < 36; ++i) vertices[i] = {0, 0, 0};
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  const double hw = CameraDistance * t;
  const double aspect = static_cast<double>(bottom - top) / static_cast<double>(right - left) / PixelAspect;
  const auto w = static_cast<float>(hw), h = static_cast<float>(hw * aspect), d = static_cast<float>(CameraDistance);
  vertices[36] = {w, h, d};
  vertices[37] = {-w, h, d};
  vertices[38] = {-w, -h, d};
  vertices[39] = {w, -h, d};
  SetActiveCamera(previous);
  return 1;
}

void DrawCameraSymbol(std::int16_t handle, const Matrix4& view, int) {
  ObjectRecord record{};
  if (GetObjectRecordCopy(handle, &record) != 0 || ObjectKind(record) != kKindCamera ||
      (record.flags & kObjectDrawn) == 0)
    return;
  if (RenderFlagsMode != 0 || ViewSource == 0) return;
  DrawingPass pass;
  if (SymbolRedrawFlag != 0) {
    // Lines in the background's colour disappear against an empty background; a light's symbol
    // turns black instead.
    std::uint16_t background[4] = {0, 0, 0, 0};
    Services().GetBackgroundValues(background);
    SetLineColor(background[0], background[1], background[2], background[3]);
  } else {
    ColorOf(record);
  }
  Vector3 vertices[kCameraSymbolVertices];
  std::uint16_t indices[kCameraSymbolIndices], lengths[kCameraSymbolPolylines];
  SymbolShapeCounts counts{};
  if (GetCameraSymbolPoints(handle, vertices, indices, lengths, &counts) == 0) return;
  Matrix4 inverse;
  float scale = 1.0f;
  if (!CameraPlacement(handle, inverse, scale)) return;
  // WorldToScreen takes no matrix, so the view has to be in the global before the loop. It stays
  // there after the return.
  ViewMatrix = view;
  std::int16_t xs[kCameraSymbolVertices], ys[kCameraSymbolVertices];
  for (int i = 0; i < counts.vertices; ++i) {
    const Vector3 p = PlaceCameraPoint(inverse, scale, i, vertices[i]);
    WorldToScreen(p.x, p.y, p.z, &xs[i], &ys[i]);
  }
  DrawPolylines(std::span(lengths, static_cast<std::size_t>(counts.polylines)), indices, xs, ys);
}

void AddSymbolToBoundingBoxes(const Matrix4& objectMatrix) {
  if (CurrentObjectHandle == SceneCameraHandle) {
    // Where the views draw it: the camera record's placement and scale.
    Vector3 vertices[kCameraSymbolVertices];
    std::uint16_t indices[kCameraSymbolIndices], lengths[kCameraSymbolPolylines];
    SymbolShapeCounts counts{};
    Matrix4 inverse;
    float scale = 1.0f;
    if (!CameraPlacement(CurrentObjectHandle, inverse, scale)) return;
    if (GetCameraSymbolPoints(CurrentObjectHandle, vertices, indices, lengths, &counts) == 0 || !HasRoom(counts))
      return;
    // The camera record alone places these points in the world; objectMatrix is used only for
    // lights.
    for (int i = 0; i < counts.vertices; ++i) vertices[i] = PlaceCameraPoint(inverse, scale, i, vertices[i]);
    AppendSymbol(vertices, indices, lengths, counts);
    return;
  }
  if (ViewSource == 2 && CurrentObjectHandle == ViewLightHandle) return;
  AddLightSymbolToBoundingBoxes(objectMatrix);
}

// The current object must be a light, since its data index is used as a light index without a test
// of its kind.
void AddLightSymbolToBoundingBoxes(const Matrix4& objectMatrix) {
  const LightRecord* light = GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(CurrentObjectHandle)->dataIndex));
  if (light == nullptr) return;
  PlacedLight placed;
  // Room is asked for the full shape, so a distant light with hidden rays still needs space for
  // them.
  if (!PlaceLight(*light, false, placed) || !HasRoom(placed.full)) return;
  Matrix4 combined;
  placed.placement.MultiplyInto(combined, objectMatrix);
  for (int i = 0; i < placed.used.vertices; ++i) combined.TransformPoint(placed.vertices[i], placed.vertices[i]);
  AppendSymbol(placed.vertices, placed.indices, placed.lengths, placed.used);
}
