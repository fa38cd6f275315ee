// The web behind a Spider Plot: a spoke per point with its tick marks, and a
// ring per value division, circles or, with `alternateLayout`, polygons.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

class Web {
 public:
  Web(chtChart* c, chtGroup* group) : c_(c), group_(group) {
    const chtBox& p = c->plotBox;
    radius_ = std::min(p.x1 - p.x0, p.y1 - p.y0) / 2;
    cx_ = (p.x0 + p.x1) / 2;
    cy_ = (p.y0 + p.y1) / 2;
  }

  LONG Radius() const { return radius_; }

  // The point at `length` along the direction of `degrees`, counted
  // counter-clockwise on the screen from the right.
  POINT At(LONG length, LONG degrees, LONG across = 0) const {
    return {cx_ + bxFixMul(length, chtCos(degrees)) + bxFixMul(across, chtSin(degrees)),
            cy_ - bxFixMul(length, chtSin(degrees)) + bxFixMul(across, chtCos(degrees))};
  }

  LONG Line(uint32_t id, POINT a, POINT b) {
    chtPolyline* line = nullptr;
    if (LONG r = chtMake(&line, c_, id, 2L, false)) return r;
    line->id = id;
    line->SetPoint(0, a.x, a.y);
    line->SetPoint(1, b.x, b.y);
    group_->Add(line, true);
    return CHT_OK;
  }

  LONG Ring(LONG r, LONG points) {
    constexpr uint32_t kRing = 0x10010001;
    if (!c_->alternateLayout) {
      chtEllipse* circle = nullptr;
      if (LONG result = chtMake(&circle, c_, kRing)) return result;
      circle->id = kRing;
      circle->SetBounds(cx_ - r, cy_ - r, cx_ + r, cy_ + r);
      group_->Add(circle, true);
      return CHT_OK;
    }
    chtPolyline* ring = nullptr;
    if (LONG result = chtMake(&ring, c_, kRing, points + 1, false)) return result;
    ring->id = kRing;
    for (LONG i = 0; i <= points; ++i) {
      const POINT q = At(r, MulDiv(360, i % points, points) + 90);
      ring->SetPoint(i, q.x, q.y);
    }
    group_->Add(ring, true);
    return CHT_OK;
  }

 private:
  chtChart* c_;
  chtGroup* group_;
  LONG radius_, cx_, cy_;
};

}  // namespace

LONG chtSpiderWeb(chtChart* c) {
  c->backdrop.reset();
  const LONG n = c->pointCount;
  if (c->seriesCount < 1 || n < 3) return CHT_NOT_ENOUGH_DATA;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  chtGroupPtr owned(group);
  Web web(c, group);
  const chtAxis& x = c->axes[0];
  const chtAxis& y = c->axes[1];
  const LONG r = web.Radius(), t = c->tickLength, w = y.divisions;
  const bool spokes = x.ticksInside || x.ticksOutside || x.majorGrid || y.ticksInside || y.ticksOutside;
  if ((!c->alternateLayout || y.zeroLine) && spokes) {
    for (LONG i = 0; i < n; ++i) {
      const LONG angle = MulDiv(360, i, n) + (c->alternateLayout ? 90 : 0);
      if (x.majorGrid)
        if (LONG result = web.Line(0x10010000, web.At(0, angle), web.At(r, angle))) return result;
      for (LONG k = 1; x.ticksInside && k < w; ++k) {
        const LONG rk = MulDiv(r, k, w);
        if (LONG result = web.Line(0x8000000, web.At(rk - t, angle), web.At(rk + t, angle))) return result;
      }
      if (x.ticksOutside)
        if (LONG result = web.Line(0x8000000, web.At(r - t, angle), web.At(r + t, angle))) return result;
      for (LONG k = 1; y.ticksInside && k < w; ++k) {
        const LONG rk = MulDiv(r, k, w);
        if (LONG result = web.Line(0x8000001, web.At(rk, angle, -t), web.At(rk, angle, t))) return result;
      }
      if (y.ticksOutside)
        if (LONG result = web.Line(0x8000001, web.At(r, angle, -t), web.At(r, angle, t))) return result;
    }
  }
  for (LONG k = 1; y.majorGrid && w > 0 && k <= w; ++k)
    if (LONG result = web.Ring(MulDiv(r, k, w), n)) return result;
  LONG zero = 0;
  if (chtZeroPosition(&y, 0, r, &zero))
    if (LONG result = web.Ring(zero, n)) return result;
  c->backdrop = std::move(owned);
  return CHT_OK;
}
