#include "drawing/curve_fit.h"

#include <qndul50/fixed.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/engine_state.h"
#include "render/rescale.h"
#include "render/outline.h"

namespace {

using Wide = __int128;

constexpr LONG kOne = 0x10000;
constexpr double kDegreesPerRadian = 57.29577957855229;
constexpr LONG kStraightTolerance = 0x9FFFF;  // just under 10 degrees, 16.16

LONG Distance(const POINT& a, const POINT& b) {
  const LONG dx = std::labs(b.x - a.x);
  const LONG dy = std::labs(b.y - a.y);
  return (dx + dy + 2 * std::max(dx, dy) + 1) / 3;
}

// Direction of a vector in degrees, 0 along +x and 90 along +y.
double Direction(LONG dx, LONG dy) {
  if (dx == 0 && dy == 0) return 0;
  if (dx == 0) return dy > 0 ? 90 : -90;
  if (dy == 0) return dx > 0 ? 0 : 180;
  return std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * kDegreesPerRadian;
}

// The unsigned angle between two directions, folded into 0 to 180.
double Between(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

LONG Fixed(double degrees) { return static_cast<LONG>(std::lround(degrees * kOne)); }

LONG FixedBetween(LONG a, LONG b) {
  int64_t d = (static_cast<int64_t>(a) - b) % (360LL * kOne);
  if (d < 0) d = -d;
  return static_cast<LONG>(d > 180LL * kOne ? 360LL * kOne - d : d);
}

// Division rounded to the nearest, halves away from zero.
Wide DivRound(Wide n, Wide d) {
  if (d < 0) n = -n, d = -d;
  return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

std::vector<LONG> Corners(const POINT* p, LONG count) {
  std::vector<LONG> corners{0};
  if (count >= 10) {
    for (LONG i = 2; i <= count - 3; ++i) {
      const double back = Direction(p[i - 2].x - p[i].x, p[i - 2].y - p[i].y);
      const double ahead = Direction(p[i + 2].x - p[i].x, p[i + 2].y - p[i].y);
      if (Between(back, ahead) <= 90) corners.push_back(i);
    }
  }
  corners.push_back(count - 1);
  return corners;
}

struct Segment {
  POINT p1;
  POINT p2;
  LONG error;
  bool empty;  // all points on one spot
};

struct Basis {
  int64_t h00, h01, h10, h11;
};

Basis HermiteAt(LONG t) {
  const int64_t t2 = bxFixMul(t, t);
  const int64_t t3 = bxFixMul(static_cast<LONG>(t2), t);
  const int64_t h01 = 3 * t2 - 2 * t3;
  return {kOne - h01, h01, t3 - 2 * t2 + t, t3 - t2};
}

Segment FitSegment(const POINT* d, LONG start, LONG end) {
  const POINT p0 = d[start];
  const POINT p3 = d[end];
  const LONG intervals = end - start;
  if (intervals == 1) {
    return {{(2 * p0.x + p3.x) / 3, (2 * p0.y + p3.y) / 3}, {(p0.x + 2 * p3.x) / 3, (p0.y + 2 * p3.y) / 3}, 0, false};
  }
  if (intervals == 2) {
    const POINT m = d[start + 1];
    return {{(2 * p0.x + m.x) / 3, (2 * p0.y + m.y) / 3}, {(2 * p3.x + m.x) / 3, (2 * p3.y + m.y) / 3}, 0, false};
  }
  std::vector<LONG> t(intervals + 1);
  int64_t total = 0;
  for (LONG k = 1; k <= intervals; ++k) total += Distance(d[start + k - 1], d[start + k]);
  if (total == 0) return {p0, p3, 0, true};
  int64_t sum = 0;
  for (LONG k = 1; k < intervals; ++k) {
    sum += Distance(d[start + k - 1], d[start + k]);
    t[k] = static_cast<LONG>(DivRound(static_cast<Wide>(sum) * kOne, total));
  }
  t[intervals] = kOne;

  // Least squares for the end tangents with the end points fixed; sums keep
  // the 16.16 products whole (A and b at 2^32).
  std::vector<Basis> basis(intervals + 1);
  Wide a11 = 0, a12 = 0, a22 = 0, b1x = 0, b2x = 0, b1y = 0, b2y = 0;
  for (LONG k = 0; k <= intervals; ++k) {
    const Basis& h = basis[k] = HermiteAt(t[k]);
    const POINT& q = d[start + k];
    const Wide rx = (static_cast<Wide>(q.x) << 16) - h.h00 * p0.x - h.h01 * p3.x;
    const Wide ry = (static_cast<Wide>(q.y) << 16) - h.h00 * p0.y - h.h01 * p3.y;
    a11 += static_cast<Wide>(h.h10) * h.h10;
    a12 += static_cast<Wide>(h.h10) * h.h11;
    a22 += static_cast<Wide>(h.h11) * h.h11;
    b1x += h.h10 * rx;
    b2x += h.h11 * rx;
    b1y += h.h10 * ry;
    b2y += h.h11 * ry;
  }
  Wide det = a11 * a22 - a12 * a12;
  if (det == 0) det = 1;
  const Wide a11n = a11 != 0 ? a11 : 1;
  // Tangents in 16.16.
  const Wide t1x = DivRound((a11 * b2x - a12 * b1x) * kOne, det);
  const Wide t1y = DivRound((a11 * b2y - a12 * b1y) * kOne, det);
  const Wide t0x = DivRound(b1x * kOne - a12 * t1x, a11n);
  const Wide t0y = DivRound(b1y * kOne - a12 * t1y, a11n);

  Segment segment{};
  segment.p1 = {p0.x + static_cast<LONG>(DivRound(t0x, 3 * kOne)), p0.y + static_cast<LONG>(DivRound(t0y, 3 * kOne))};
  segment.p2 = {p3.x - static_cast<LONG>(DivRound(t1x, 3 * kOne)), p3.y - static_cast<LONG>(DivRound(t1y, 3 * kOne))};
  for (LONG k = 0; k <= intervals; ++k) {
    const Basis& h = basis[k];
    const Wide cx = DivRound((h.h00 * p0.x + h.h01 * p3.x) * static_cast<Wide>(kOne) + h.h10 * t0x + h.h11 * t1x,
                             static_cast<Wide>(kOne) * kOne);
    const Wide cy = DivRound((h.h00 * p0.y + h.h01 * p3.y) * static_cast<Wide>(kOne) + h.h10 * t0y + h.h11 * t1y,
                             static_cast<Wide>(kOne) * kOne);
    const POINT& q = d[start + k];
    Wide ex = q.x - cx;
    Wide ey = q.y - cy;
    if (ex < 0) ex = -ex;
    if (ey < 0) ey = -ey;
    const Wide e = ex > ey ? ex : ey;
    if (e > segment.error) segment.error = e > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(e);
  }
  return segment;
}

// Nearly equal end tangents make a straight segment.
void Straighten(const POINT& p0, Segment& s, const POINT& p3) {
  const LONG ax = s.p1.x - p0.x, ay = s.p1.y - p0.y;
  const LONG bx = p3.x - s.p2.x, by = p3.y - s.p2.y;
  if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) return;
  if (FixedBetween(Fixed(Direction(ax, ay)), Fixed(Direction(bx, by))) > kStraightTolerance) return;
  s.p1 = p0;
  s.p2 = p3;
}

}  // namespace

extern "C" LONG gfxFitBezier(const POINT* points, LONG count, LONG tolerance, POINT** chain) {
  if (chain == nullptr) return 0;
  *chain = nullptr;
  if (points == nullptr || count < 1) return 0;
  std::vector<POINT> out{points[0]};
  const std::vector<LONG> corners = Corners(points, count);
  for (size_t c = 0; c + 1 < corners.size(); ++c) {
    const LONG last = corners[c + 1];
    LONG start = corners[c];
    LONG end = last;
    while (start < last) {
      Segment segment = FitSegment(points, start, end);
      if (segment.error > tolerance / 2 && end - start > 1) {
        end = (start + end) / 2;
        continue;
      }
      if (!segment.empty) {
        // Two points keep their control points at the thirds of the chord.
        if (end - start > 1) Straighten(points[start], segment, points[end]);
        out.push_back(segment.p1);
        out.push_back(segment.p2);
        out.push_back(points[end]);
      }
      start = end;
      end = last;
    }
  }
  const LONG n = static_cast<LONG>(out.size());
  auto* block = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), n));
  if (block == nullptr) return 0;
  std::memcpy(block, out.data(), sizeof(POINT) * out.size());
  *chain = block;
  return n;
}

extern "C" BOOL gfxSmoothOutline(qxPresentation* presentation, qxShapeOutline* outline) {
  if (outline == nullptr || outline->points == nullptr) return FALSE;
  POINT** const arrays[] = {&outline->points, &outline->shadow, &outline->unscaled};
  const qxScaleRecord& reference = engState().referenceScale;
  const qxScaleRecord& own = presentation != nullptr ? presentation->scale : reference;
  objRescaleOutline(outline, &own, &reference, FALSE);
  POINT* chain = nullptr;
  const LONG n = gfxFitBezier(outline->points, outline->count, 2000, &chain);
  bool fitted = n > 0 && n <= 0xFFFF;
  if (fitted && n > outline->count) {
    // Every array grows before any is used, so a failure leaves the outline whole.
    for (POINT** points : arrays) {
      if (*points == nullptr) continue;
      auto* grown =
          static_cast<POINT*>(bxResizePtrN(*points, static_cast<LONG>(sizeof(POINT)) * n));
      if (grown == nullptr) {
        fitted = false;
        break;
      }
      *points = grown;
    }
  }
  if (fitted) {
    for (POINT** points : arrays)
      if (*points != nullptr) std::memcpy(*points, chain, sizeof(POINT) * n);
    outline->count = static_cast<WORD>(n);
  }
  bxDisposPtr(chain);
  objRescaleOutline(outline, &reference, &own, FALSE);
  if (!fitted) return FALSE;
  bxBoundsOfPoints(&outline->bounds, outline->points, outline->count);
  outline->shadowBounds = outline->bounds;
  return TRUE;
}
