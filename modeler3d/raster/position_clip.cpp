#include "raster/position_clip.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "render/point_projection.h"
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

double W(const Point& p) { return PerspectiveOn ? p.z : 1.0; }

// The signed distance inside the stage's plane; inside when not negative.
double PlaneValue(int stage, const Point& p) {
  switch (stage) {
    case 0: return p.x + W(p);
    case 1: return W(p) - p.y;
    case 2: return W(p) - p.x;
    case 3: return p.y + W(p);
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
  if (stage + 1 < kStages)
    Feed(stage + 1, v);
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
  for (int stage = 0; stage < kStages; ++stage)
    if (stages[stage].seen) Feed(stage, stages[stage].first);
}

void ClipPolygonPositions(std::span<const Vector3> corners) {
  ResetPositionClip();
  for (const Vector3& corner : corners) ClipPosition(corner);
  FlushPositionClip();
}
