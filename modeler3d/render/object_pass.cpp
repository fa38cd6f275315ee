#include "render/object_pass.h"

#include <cmath>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/scalar_math.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_state.h"

bool ObjectIsDrawn(std::uint8_t transparency, double highlight, bool unlit, bool refracting) {
  return refracting || transparency <= 253 || (highlight >= kVisibleHighlight && !unlit);
}

void SetObjectRenderMatrices(const Matrix4& modelToCamera) {
  SetupPointProjection(modelToCamera);
  ModelToCamera = modelToCamera;
  ModelToClip = NormalisedViewMatrix;
  Matrix4 inverse{};
  ModelToClip.GetInverse(inverse);
  inverse.MultiplyInto(BackMatrix, ModelToCamera);
  NearClipDepth = NearLimit;
}

namespace {

void Transform(const Matrix4& m, float v[3]) {
  double out[3];
  for (int r = 0; r < 3; ++r)
    out[r] = double{m.m[4 * r]} * v[0] + double{m.m[4 * r + 1]} * v[1] + double{m.m[4 * r + 2]} * v[2] + m.m[4 * r + 3];
  for (int r = 0; r < 3; ++r) v[r] = static_cast<float>(out[r]);
}

std::int32_t ToShort(double v) { return TruncToShort(RoundAtConversion ? v + 0.5 : v); }

bool NotPositive(float z) {
  std::int32_t bits;
  std::memcpy(&bits, &z, sizeof bits);
  return bits <= 0;
}

}  // namespace

int ProjectSceneVertex(SceneVertex& vertex, int flags) {
  float p[3] = {vertex.screenX, vertex.screenY, vertex.clipDepth};
  const float cx = ProjectionCentre[0], cy = ProjectionCentre[1], hx = ProjectionScale[0], hy = ProjectionScale[1];
  if (SphericalProjectionOn) {
    Transform(ModelToCamera, p);
    SphericalProject(p);
    vertex.screenX = static_cast<float>(p[0] * hx * 2 / (ProjectionWindow[1] - ProjectionWindow[0]) + cx);
    vertex.screenY = static_cast<float>(p[1] * hy * 2 / (ProjectionWindow[3] - ProjectionWindow[2]) + cy);
    vertex.clipDepth = p[2];
    vertex.shortX = static_cast<std::int16_t>(static_cast<std::int32_t>(vertex.screenX));
    vertex.shortY = static_cast<std::int16_t>(static_cast<std::int32_t>(vertex.screenY));
    return 0;
  }
  Transform(ModelToClip, p);
  const double x = p[0], y = p[1];
  float z = p[2];
  vertex.screenX = p[0];
  vertex.screenY = p[1];
  vertex.clipDepth = p[2];
  int code = 0;
  if (flags & kProjectCodes) {
    if (z < NearClipDepth) code |= kClipNear;
    const bool region = IsRegionPass() != 0;
    const double w = PerspectiveOn ? z : 1.0;
    if (x < -(region ? WindowLimitLeft : 1.0) * w) code |= kClipLeft;
    if (x > (region ? WindowLimitRight : 1.0) * w) code |= kClipRight;
    if (y < -(region ? WindowLimitBottom : 1.0) * w) code |= kClipBelow;
    if (y > (region ? WindowLimitTop : 1.0) * w) code |= kClipAbove;
  }
  if (PerspectiveOn && NotPositive(z)) code |= kClipBehindEye;
  if (!(flags & kProjectScreen)) return code;
  double sx, sy;
  if (PerspectiveOn) {
    if (std::fabs(z) < 0.0001f) z = z < 0 ? -0.0001f : 0.0001f;
    sx = x * hx / z + cx;
    sy = y * hy / z + cy;
  } else {
    sx = x * hx + cx;
    sy = y * hy + cy;
  }
  vertex.screenX = static_cast<float>(sx);
  vertex.screenY = static_cast<float>(sy);
  const std::int32_t ix = ToShort(vertex.screenX), iy = ToShort(vertex.screenY);
  if (ix == kScreenOverflow || iy == kScreenOverflow) code |= kClipOverflow;
  vertex.shortX = static_cast<std::int16_t>(ix);
  vertex.shortY = static_cast<std::int16_t>(iy);
  if ((code & kClipOverflow) || (PerspectiveOn && (code & kClipBehindEye))) {
    vertex.shortX = static_cast<std::int16_t>(0x8000);
    vertex.shortY = static_cast<std::int16_t>(code);
  }
  return code;
}

BoxVisibility ClassifyObjectBox(const Vector3& low, const Vector3& high) {
  NoClipping = 0;
  if (SphericalProjectionOn) {
    NoClipping = 1;
    return BoxVisibility::kInside;
  }
  if (MirrorFrameFlag) return BoxVisibility::kClipped;
  int all = 0xFF, any = 0;
  for (int corner = 0; corner < 8; ++corner) {
    SceneVertex v{};
    v.screenX = (corner & 1) ? high.x : low.x;
    v.screenY = (corner & 2) ? high.y : low.y;
    v.clipDepth = (corner & 4) ? high.z : low.z;
    const int code = ProjectSceneVertex(v, kProjectCodes);
    all &= code;
    any |= code;
  }
  if (all != 0) return BoxVisibility::kOutside;
  if (any == 0) {
    NoClipping = 1;
    return BoxVisibility::kInside;
  }
  return BoxVisibility::kClipped;
}

double ObjectShininess(double setting, bool highQuality, bool perPixel) {
  if (!highQuality || perPixel) return setting;
  return 10 * (setting == 0 ? 0.1 : setting);
}

int ObjectShininessInteger(double setting, int highlightSetting) {
  if (setting >= 0.27 || (highlightSetting & 0x1)) return static_cast<int>(setting + 1.5);
  return 0;
}
