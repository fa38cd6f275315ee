#include "solids/object_visibility.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/services.h"
#include "images/scene_context.h"

double GridSpacingX = 0.0, GridSpacingY = 0.0, ViewScaleFactor = 1.0;
double EffectiveGridSpacingX = 4.0, EffectiveGridSpacingY = 4.0;

namespace {

constexpr double kMinGridSpacing = 4.0;
constexpr std::uint32_t kPolygonHole = 0x2;

double Snap(double value, double origin, double spacing) {
  const double d = value - origin;
  const double n = std::trunc(d >= 0.0 ? d / spacing + 0.5 : d / spacing - 0.5);
  return n * spacing + origin;
}

}  // namespace

int HideObject(std::int16_t handle) {
  GetObjectRecord(handle)->flags &= ~kObjectDrawn;
  return 1;
}

int ShowObject(std::int16_t handle) {
  GetObjectRecord(handle)->flags |= kObjectDrawn;
  return 1;
}

int MakeFileName(char* out, std::size_t outSize, const char* folder, const char* name, const char* extension) {
  if (outSize == 0) return -1;
  const std::size_t lengths[3] = {std::strlen(folder), std::strlen(name), std::strlen(extension)};
  if (lengths[0] + lengths[1] + 1 + lengths[2] + 1 > outSize) {
    out[0] = 0;
    return -1;
  }
  char* at = out;
  for (const auto& [text, length] : {std::pair{folder, lengths[0]}, std::pair{name, lengths[1]}}) {
    std::memcpy(at, text, length);
    at += length;
  }
  *at++ = '.';
  std::memcpy(at, extension, lengths[2] + 1);
  return 0;
}

void SnapPointToGrid(double* x, double* y) {
  EffectiveGridSpacingX = std::fabs(GridSpacingX * ViewScaleFactor);
  EffectiveGridSpacingY = std::fabs(GridSpacingY * ViewScaleFactor);
  if (EffectiveGridSpacingX < kMinGridSpacing) EffectiveGridSpacingX = kMinGridSpacing;
  if (EffectiveGridSpacingY < kMinGridSpacing) EffectiveGridSpacingY = kMinGridSpacing;
  const Vector3 pivot = GetObjectRecord(0)->pivot;
  float ox = 0.0f, oy = 0.0f;
  WorldToScreenThroughCameraF(pivot.x, pivot.y, pivot.z, &ox, &oy);
  *x = Snap(*x, ox, EffectiveGridSpacingX);
  *y = Snap(*y, oy, EffectiveGridSpacingY);
}

std::int32_t LastPolygonOfGroup(std::int16_t model, std::int32_t p) {
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  std::int32_t last = p;
  while (last + 1 < count && (GetModelPolygon(model, last + 1)->flags & kPolygonHole) != 0) ++last;
  return last;
}

int SwapInts(std::int32_t* a, std::int32_t* b) {
  std::swap(*a, *b);
  return 1;
}

int SwapFloats(float* a, float* b) {
  std::swap(*a, *b);
  return 1;
}

void ResetRenderCaches() {
  if (g_sceneContext != nullptr) g_sceneContext->Registry().DeleteAll();
  Services().ResetRendererCaches();
}
