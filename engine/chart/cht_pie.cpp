// 2D pies: one slice per series outlined by cubic Béziers, exploded slices,
// a hole in the middle, and one ring per point with grouped values.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_pie_outline.h"
#include "chart/cht_render.h"

namespace {

using cht_pie::Ellipse;

// The slice of `series` from a0 to a1 tenths between the two ellipses.
LONG AddSlice(chtChart* c, chtGroup* group, LONG series, const Ellipse& outer, const Ellipse& inner, LONG a0,
              LONG a1) {
  const bool hole = inner.rx != 0 || inner.ry != 0;
  chtPolygon* slice = nullptr;
  if (LONG r = chtMake(&slice, c, 0x80000000u | static_cast<uint32_t>(series), cht_pie::SliceRoom(a1 - a0, hole), true))
    return r;
  cht_pie::Outline outline([slice](LONG i, POINT p) { slice->SetPoint(i, p.x, p.y); });
  outline.Slice(outer, inner, a0, a1);
  slice->count = outline.Written();
  slice->id = 0x80008000u | static_cast<uint32_t>(series);
  if (LONG r = chtCellInterval(c, slice->interval, series, 0)) {
    delete slice;
    return r;
  }
  group->Add(slice, true);
  return CHT_OK;
}

}  // namespace

LONG chtRenderPie(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  const LONG seriesCount = c->seriesCount;
  if (seriesCount < 1 || seriesCount > static_cast<LONG>(sizeof c->explode) || c->pointCount < 1)
    return CHT_NOT_ENOUGH_DATA;
  LONG most = 0;
  if (c->explodeSegments)
    for (LONG s = 0; s < seriesCount; ++s) most = std::max<LONG>(most, c->explode[s]);
  LONG rx = (box.x1 - box.x0) / 2, ry = (box.y1 - box.y0) / 2;
  if (c->alternateLayout) rx = ry = std::min(rx, ry);
  rx = MulDiv(rx, 100, most + 100);
  ry = MulDiv(ry, 100, most + 100);
  const LONG irx = MulDiv(rx, c->pieInnerRadius, 100), iry = MulDiv(ry, c->pieInnerRadius, 100);
  const bool rings = c->alternateLayout && c->ringPerPoint;
  const LONG ringCount = rings ? c->pointCount : 1;
  const LONG sx = (rx - irx) / ringCount, sy = (ry - iry) / ringCount;
  const POINT centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};

  const LONG pos = position;
  const int32_t* sweep = c->build.sweep;
  const bool falling = (c->build.firstSweep == 1 && pos > sweep[0] && pos < sweep[1]) ||
                       (c->build.secondSweep == 0 && pos > sweep[2] && pos < sweep[3]);
  const LONG start = (c->pieStartAngle + (falling ? 360 : 0)) * 10;
  const bool stepping = position <= 0x10000;

  for (LONG k = 0; k < ringCount; ++k) {
    const LONG point = rings ? k : 0;
    Ellipse inner{centre, rings ? irx + k * sx : irx, rings ? iry + k * sy : iry};
    Ellipse outer{centre, rings ? inner.rx + sx : rx, rings ? inner.ry + sy : ry};
    double total = c->axes[1].maximum;
    if (c->alternateLayout) {
      total = 0;
      for (LONG s = 0; s < seriesCount; ++s) {
        double v = 0;
        if (LONG r = chtGetValue(c, &v, s, point)) return r;
        total += std::fabs(v);
      }
    }
    if (total == 0) return CHT_ZERO_RANGE;
    const bool explodes = c->explodeSegments && k == ringCount - 1;
    LONG drawnAngle = start, fullAngle = start;
    for (LONG i = 0; i < seriesCount; ++i) {
      const LONG s = falling ? seriesCount - 1 - i : i;
      double v = 0;
      if (LONG r = chtGetValue(c, &v, s, point)) return r;
      v = std::fabs(v);
      const double drawn = stepping ? v * chtCellCoverage(c, s, point) / 65536.0 : v;
      if (drawn == 0) continue;
      if (v > total) return CHT_OK;
      const LONG drawnSpan = 1 + static_cast<LONG>(3600 * drawn / total);
      const LONG fullSpan = 1 + static_cast<LONG>(3600 * v / total);
      const LONG a0 = falling ? drawnAngle - drawnSpan : drawnAngle;
      const LONG f0 = falling ? fullAngle - fullSpan : fullAngle;
      drawnAngle = falling ? a0 : a0 + drawnSpan;
      fullAngle = falling ? f0 : f0 + fullSpan;
      Ellipse o = outer, in = inner;
      if (explodes) {
        const LONG m = ((f0 + f0 + fullSpan) / 20 % 360 + 360) % 360;
        const LONG ex = MulDiv(outer.rx, c->explode[s], 100), ey = MulDiv(outer.ry, c->explode[s], 100);
        const POINT moved{centre.x + bxFixMul(ex, chtCos(m)), centre.y + bxFixMul(ey, chtSin(m))};
        o.centre = in.centre = moved;
      }
      if (LONG r = AddSlice(c, group, s, o, in, a0, a0 + drawnSpan)) return r;
    }
  }
  return CHT_OK;
}
