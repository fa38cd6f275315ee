// 2D pies: one slice per series outlined by cubic Béziers, exploded slices,
// a hole in the middle, and one ring per point with grouped values.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

constexpr double kArcControl = 0.55228475;  // a quarter circle's Bézier control length
constexpr LONG kQuarter = 900;              // tenths of a degree

LONG SinOf(LONG tenths) { return chtSin(((tenths / 10) % 360 + 360) % 360); }
LONG CosOf(LONG tenths) { return chtCos(((tenths / 10) % 360 + 360) % 360); }

struct Ellipse {
  POINT centre;
  LONG rx, ry;
  POINT At(LONG tenths) const {
    return {centre.x + bxFixMul(rx, CosOf(tenths)), centre.y + bxFixMul(ry, SinOf(tenths))};
  }
  LONG ControlX(LONG piece) const { return MulDiv(static_cast<LONG>(rx * kArcControl), piece, kQuarter); }
  LONG ControlY(LONG piece) const { return MulDiv(static_cast<LONG>(ry * kArcControl), piece, kQuarter); }
};

class Outline {
 public:
  explicit Outline(chtPolygon* polygon) : polygon_(polygon) {}
  void Add(POINT p) { polygon_->SetPoint(written_++, p.x, p.y); }
  void Edge(POINT from, POINT to) {
    Add(from);
    Add(to);
    Add(to);
  }
  // The arc from a0 to a1 in quarters, the last piece the remainder, walked
  // forwards, or backwards from a1 when `back`.
  void Arc(const Ellipse& e, LONG a0, LONG a1, bool back) {
    const LONG sign = back ? -1 : 1;
    for (LONG b0 = back ? a1 : a0, left = a1 - a0; left > 0;) {
      const LONG piece = std::min(left, kQuarter);
      const LONG b1 = b0 + sign * piece;
      const LONG lx = e.ControlX(piece), ly = e.ControlY(piece);
      const POINT p0 = e.At(b0), p1 = e.At(b1);
      Add({p0.x - sign * bxFixMul(lx, SinOf(b0)), p0.y + sign * bxFixMul(ly, CosOf(b0))});
      Add({p1.x + sign * bxFixMul(lx, SinOf(b1)), p1.y - sign * bxFixMul(ly, CosOf(b1))});
      Add(p1);
      left -= piece;
      b0 = b1;
    }
  }
  LONG Written() const { return written_; }

 private:
  chtPolygon* polygon_;
  LONG written_ = 0;
};

// The slice of `series` from a0 to a1 tenths between the two ellipses.
LONG AddSlice(chtChart* c, chtGroup* group, LONG series, const Ellipse& outer, const Ellipse& inner, LONG a0,
              LONG a1) {
  const LONG sweep = a1 - a0;
  const bool hole = inner.rx != 0 || inner.ry != 0;
  const LONG room = (10 + 3 * ((sweep - 1) / kQuarter)) * (hole ? 2 : 1);
  chtPolygon* slice = nullptr;
  if (LONG r = chtMake(&slice, c, 0x80000000u | static_cast<uint32_t>(series), room, true)) return r;
  Outline outline(slice);
  outline.Add(inner.At(a0));
  outline.Edge(inner.At(a0), outer.At(a0));
  outline.Arc(outer, a0, a1, false);
  outline.Edge(outer.At(a1), inner.At(a1));
  if (hole) outline.Arc(inner, a0, a1, true);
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
