#include "raster/position_clip.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "render/clip_pipeline.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_state.h"

namespace {

constexpr int kStages = 5;

struct Point {
  double x, y, z;
};

struct Stage {
  Point first{};
  bool seen = false;
  Point previous{};
  bool previousInside = false;
};

Stage stages[kStages];
PositionClipWindow* target = nullptr;

std::int16_t Clamp16(double v, int low, int high) {
  const double c = std::clamp(v, static_cast<double>(low), static_cast<double>(high));
  return static_cast<std::int16_t>(static_cast<std::int32_t>(c));
}

void WidenWindow(const Point& p) {
  double z = p.z;
  if (PerspectiveOn && std::abs(z) <= 1e-10) z = std::signbit(z) ? -1e-10 : 1e-10;
  // The projection may count quarter pixels; the window is in whole ones.
  const double unit = 1 << SubPixelShift;
  const double sx = ((PerspectiveOn ? p.x / z : p.x) * ProjectionScale[0] + ProjectionCentre[0]) / unit;
  const double sy = ((PerspectiveOn ? p.y / z : p.y) * ProjectionScale[1] + ProjectionCentre[1]) / unit;
  const std::int16_t x = Clamp16(sx, RenderRegion.left, RenderRegion.right);
  const std::int16_t y = Clamp16(sy, RenderRegion.top, RenderRegion.bottom);
  PositionClipWindow& w = *target;
  if (!w.seen) {
    w.low[0] = w.high[0] = x;
    w.low[1] = w.high[1] = y;
    w.seen = true;
    return;
  }
  w.low[0] = std::min(w.low[0], x), w.high[0] = std::max(w.high[0], x);
  w.low[1] = std::min(w.low[1], y), w.high[1] = std::max(w.high[1], y);
}

// The measuring pipeline leaves out the near plane unless clipping there is on.
int LastStage() { return target && !(ClipOptionBits & 0x1) ? kStages - 1 : kStages; }

double W(const Point& p) { return PerspectiveOn ? p.z : 1.0; }

// A measured window in a region pass is bounded by the region's side factors.
double Limit(double factor) { return target && IsRegionPass() ? factor : 1.0; }

// The signed distance inside the stage's plane; inside when not negative.
double PlaneValue(int stage, const Point& p) {
  switch (stage) {
    case 0: return p.x + Limit(WindowLimitLeft) * W(p);
    case 1: return Limit(WindowLimitBottom) * W(p) - p.y;
    case 2: return Limit(WindowLimitRight) * W(p) - p.x;
    case 3: return p.y + Limit(WindowLimitTop) * W(p);
    default: return p.z - NearLimit;
  }
}

void WidenDepthRange(double z) {
  const double key = PerspectiveOn ? -1 / std::max(z, 0.0001) : z;
  DepthRange[0] = std::min(DepthRange[0], key);
  DepthRange[1] = std::max(DepthRange[1], key);
}

void Feed(int stage, const Point& v);

void PassOn(int stage, const Point& v) {
  if (stage + 1 < LastStage())
    Feed(stage + 1, v);
  else if (target)
    WidenWindow(v);
  else
    WidenDepthRange(v.z);
}

void Feed(int stage, const Point& v) {
  Stage& s = stages[stage];
  const double value = PlaneValue(stage, v);
  const bool inside = value >= 0;
  if (!s.seen) {
    s.seen = true;
    s.first = v;
  } else {
    if (inside != s.previousInside) {
      double denominator = value - PlaneValue(stage, s.previous);
      if (std::abs(denominator) <= 1e-10) denominator = std::signbit(denominator) ? -1e-10 : 1e-10;
      const double t = value / denominator;
      const Point& p = s.previous;
      PassOn(stage, {v.x + t * (p.x - v.x), v.y + t * (p.y - v.y), v.z + t * (p.z - v.z)});
    }
    if (inside) PassOn(stage, v);
  }
  s.previous = v;
  s.previousInside = inside;
}

}  // namespace

void ResetPositionClip() {
  for (Stage& s : stages) s.seen = false;
}

void ClipPosition(const Vector3& vertex) { Feed(0, {vertex.x, vertex.y, vertex.z}); }

void FlushPositionClip() {
  for (int stage = 0; stage < LastStage(); ++stage)
    if (stages[stage].seen) Feed(stage, stages[stage].first);
}

void DirectPositionClipToWindow(PositionClipWindow* window) { target = window; }

void DirectPositionClipToDepthRange() { target = nullptr; }

void ClipPolygonPositions(std::span<const Vector3> corners) {
  ResetPositionClip();
  for (const Vector3& corner : corners) ClipPosition(corner);
  FlushPositionClip();
}
