// The 3D pie: Bézier top faces lifted onto a disc, with the outer rim, the
// inner rim of a ring pie and the cut faces that can be seen from the front.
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

// Builds a tilted pie from flat faces in space. For each series chtRender3DPie turns the value
// into an angle range, lays down the top face through cht_pie::Outline and, when the pie has both
// inclination and thickness, adds rims and cut faces to a separate wall group. Slice angles are
// kept in tenths of a degree and rounded to whole degrees for the walls. Angles from 0 to 180
// count as the front half, and the top lies at the smaller z. A failing helper ends the drawing
// with its status, and faces already added stay in the group.
constexpr double kArc = cht_pie::kArcControl;

LONG Degrees(LONG a) { return (a % 360 + 360) % 360; }

struct Radii {
  LONG x, y;
};

// The point at angle a (whole degrees) on the radii around p.
POINT At(const int32_t* p, LONG a, Radii r) {
  return {p[0] + bxFixMul(r.x, chtCos(Degrees(a))), p[1] + bxFixMul(r.y, chtSin(Degrees(a)))};
}

// Turns the angle by 90 degrees and folds it into 0..180, so the back (270) gets 0 and the front
// (90) gets 180, while side tells the two flanks apart. Angle 0 gives key 90 with side 0; angle
// 180 gives 270, folded to 90 with side 1.
LONG KeyOf(LONG angle, uint8_t* side) {
  LONG key = Degrees(angle + 90);
  *side = key > 180;
  return key > 180 ? 360 - key : key;
}

void Wall(chtElement* e, LONG series) {
  e->id = 0x80018000u | static_cast<uint32_t>(series);
  static_cast<chtShape*>(e)->SetShade(50);
}

}  // namespace

// A rim's ends are pulled in by two degrees so that its keys differ from those of a cut face on
// the same edge: 30 to 120 is keyed as 32 and 118, giving 122 and 152. A cut face passes one angle
// twice and keeps it.
extern "C" void chtSetAngleKeys(chtElement* face, LONG a, LONG b) {
  if (a != b) {
    a += 2;
    b -= 2;
  }
  face->angleStart = static_cast<int16_t>(KeyOf(a, &face->sideStart));
  face->angleEnd = static_cast<int16_t>(KeyOf(b, &face->sideEnd));
}

extern "C" LONG chtAddPieCut(chtChart* c, chtGroup* group, LONG angle, const int32_t* p, const LONG* outer,
                             const LONG* inner, LONG hd, LONG series) {
  chtFace* face = nullptr;
  if (LONG r = chtMake(&face, c, 0x80000000u | static_cast<uint32_t>(series), 5L, false)) return r;
  if (LONG r = group->Add(face, true)) return r;
  Wall(face, series);
  if (LONG r = chtCellInterval(c, face->interval, series, 0)) return r;
  // Without a hole the inner radii are zero, so both inner points fall on the slice centre and the
  // face runs from the rim to the axis.
  const POINT o = At(p, angle, {outer[0], outer[1]}), i = At(p, angle, {inner[0], inner[1]});
  face->SetPoint(0, o.x, o.y, p[2] + hd);
  face->SetPoint(1, i.x, i.y, p[2] + hd);
  face->SetPoint(2, i.x, i.y, p[2] - hd);
  face->SetPoint(3, o.x, o.y, p[2] - hd);
  face->SetPoint(4, o.x, o.y, p[2] + hd);
  chtSetAngleKeys(face, angle, angle);
  return CHT_OK;
}

extern "C" LONG chtAddPieRim(chtChart* c, chtGroup* group, LONG b0, LONG b1, const int32_t* p, const LONG* inner,
                             const LONG* outer, LONG hd, LONG series, LONG useInner) {
  if (b0 == b1) return CHT_OK;
  const bool split = b1 - b0 > 90;
  chtFace* face = nullptr;
  // One start point and six Bézier pieces of three points make 19; cutting both arcs in two adds
  // two pieces and makes 25. The calls below must fill exactly this many.
  if (LONG r = chtMake(&face, c, 0x80000000u | static_cast<uint32_t>(series), split ? 25L : 19L, true)) return r;
  if (LONG r = group->Add(face, true)) return r;
  Wall(face, series);
  if (LONG r = chtCellInterval(c, face->interval, series, 0)) return r;
  chtSetAngleKeys(face, b0, b1);
  const Radii R = useInner ? Radii{inner[0], inner[1]} : Radii{outer[0], outer[1]};
  const Radii M{(inner[0] + outer[0]) / 2, (inner[1] + outer[1]) / 2};
  // Only positions are wrapped. Spans use the raw b1 - b0, so 180 to 360 stays a span of 180
  // although e becomes 0. Callers pass b0 below b1 and at most 180 degrees apart, since an arc is
  // cut into two pieces at most.
  const LONG a = Degrees(b0), e = Degrees(b1);
  const LONG top = p[2] - hd, bottom = p[2] + hd;
  LONG n = 0;
  auto add = [&](POINT q, LONG z) { face->SetPoint(n++, q.x, q.y, z); };
  // A straight side is written as a Bézier piece whose control points sit on its own ends, because
  // the whole outline is one curve.
  auto straight = [&](POINT from, POINT to, LONG z0, LONG z1) {
    add(from, z0);
    add(to, z1);
    add(to, z1);
  };
  // Control lengths of a piece of `span` whole degrees along the radii.
  auto lengths = [](Radii r, LONG span) {
    // The quarter circle's control length shrinks in proportion to the span, so 45 degrees gets
    // half of it.
    return Radii{MulDiv(static_cast<LONG>(r.x * kArc), span * 10, 900), MulDiv(static_cast<LONG>(r.y * kArc), span * 10, 900)};
  };
  auto forward = [&](Radii r, LONG u, LONG v, Radii l, LONG z) {
    const POINT pu = At(p, u, r), pv = At(p, v, r);
    const LONG su = chtSin(Degrees(u)), cu = chtCos(Degrees(u)), sv = chtSin(Degrees(v)), cv = chtCos(Degrees(v));
    add({pu.x - bxFixMul(l.x, su), pu.y + bxFixMul(l.y, cu)}, z);
    add({pv.x + bxFixMul(l.x, sv), pv.y - bxFixMul(l.y, cv)}, z);
    add(pv, z);
  };
  auto backward = [&](Radii r, LONG v, LONG u, Radii l, LONG z) {
    const POINT pu = At(p, u, r), pv = At(p, v, r);
    const LONG su = chtSin(Degrees(u)), cu = chtCos(Degrees(u)), sv = chtSin(Degrees(v)), cv = chtCos(Degrees(v));
    add({pv.x + bxFixMul(l.x, sv), pv.y - bxFixMul(l.y, cv)}, z);
    add({pu.x - bxFixMul(l.x, su), pu.y + bxFixMul(l.y, cu)}, z);
    add(pu, z);
  };
  add(At(p, a, R), bottom);
  straight(At(p, a, R), At(p, a, R), bottom, top);
  straight(At(p, a, R), At(p, a, M), top, top);
  if (!split) {
    forward(M, a, e, lengths(M, b1 - b0), top);
  } else {
    const LONG m = Degrees(b0 + 90);
    forward(M, a, m, lengths(M, 90), top);
    forward(M, m, e, lengths(M, b1 - b0 - 90), top);
  }
  straight(At(p, e, M), At(p, e, R), top, top);
  straight(At(p, e, R), At(p, e, R), top, bottom);
  if (!split) {
    backward(R, e, a, lengths(R, b1 - b0), bottom);
  } else {
    // The way back takes its full quarter from the far end. For 20 to 150 the upper arc breaks at
    // 110 and this one at 60.
    const LONG m = Degrees(b1 - 90);
    backward(R, e, m, lengths(R, 90), bottom);
    backward(R, m, a, lengths(R, b1 - b0 - 90), bottom);
  }
  return CHT_OK;
}

LONG chtRender3DPie(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  const LONG seriesCount = c->seriesCount;
  if (seriesCount < 1 || seriesCount > static_cast<LONG>(sizeof c->explode) || c->pointCount < 1)
    return CHT_NOT_ENOUGH_DATA;
  // Half the thickness, hence 200 for a percentage: 50 percent of a depth of 65536 gives 16384 on
  // either side of the middle.
  LONG hd = MulDiv(box.z1 - box.z0, c->pieThickness, 200);
  LONG most = 0;
  if (c->explodeSegments)
    for (LONG s = 0; s < seriesCount; ++s) most = std::max<LONG>(most, c->explode[s]);
  const LONG halfWidth = (box.x1 - box.x0) / 2;
  // Leaves room for the slice pushed out furthest. With an explosion of 25 the radius is 80
  // percent of the half width, and the shift of a quarter of that radius uses up the remaining 20.
  LONG rx = MulDiv(halfWidth, 100, most + 100);
  LONG ry = MulDiv(c->alternateLayout ? halfWidth : (box.y1 - box.y0) / 2, 100, most + 100);
  const LONG irx = MulDiv(rx, c->pieInnerRadius, 100), iry = MulDiv(ry, c->pieInnerRadius, 100);
  if (!c->pieLabelsInside) {
    rx -= 8191;
    ry -= 8191;
  }
  if (c->alternateLayout) hd = bxFixDiv(bxFixMul(hd, rx), halfWidth);
  const bool hole = irx != 0 || iry != 0;
  const bool stepping = position <= 0x10000;
  chtGroup* walls = nullptr;
  bool cut = false;
  if (c->pieInclination != 0 && c->pieThickness != 0) {
    // Slice sides show only when a hole, an explosion or an unfinished build opens the disc;
    // otherwise neighbouring slices cover them.
    if (hole || (c->explodeSegments && most > 0) || position < 0x10000) {
      chtGroup* empty = nullptr;
      if (LONG r = chtMake(&empty, c)) return r;
      if (LONG r = group->Add(empty, true)) return r;
      cut = true;
    }
    if (LONG r = chtMake(&walls, c)) return r;
    if (LONG r = group->Add(walls, true)) return r;
  }
  const LONG cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2, cz = (box.z0 + box.z1) / 2;
  const double total = c->axes[1].maximum;
  if (total == 0) return CHT_ZERO_RANGE;
  const int32_t* sweep = c->build.sweep;
  const bool falling = (c->build.firstSweep == 1 && position > sweep[0] && position < sweep[1]) ||
                       (c->build.secondSweep == 0 && position > sweep[2] && position < sweep[3]);
  // A falling build walks the series from last to first and the angles down from one turn further
  // on, so each slice ends up about where the rising order puts it.
  const LONG start = (c->pieStartAngle + (falling ? 360 : 0)) * 10;
  const LONG outer[2] = {rx, ry}, inner[2] = {irx, iry};
  LONG drawnAngle = start, fullAngle = start;
  for (LONG i = 0; i < seriesCount; ++i) {
    const LONG s = falling ? seriesCount - 1 - i : i;
    double v = 0;
    if (LONG r = chtGetValue(c, &v, s, 0)) return r;
    v = std::fabs(v);
    const double drawn = stepping ? v * chtCellCoverage(c, s, 0) / 65536.0 : v;
    // A zero value or a slice not yet reached takes no angle at all.
    if (drawn == 0) continue;
    if (v > total) return CHT_OK;
    // The added tenth keeps even the smallest slice from having an empty span; a third of the
    // total gives 1201.
    const LONG drawnSpan = 1 + static_cast<LONG>(3600 * drawn / total);
    const LONG fullSpan = 1 + static_cast<LONG>(3600 * v / total);
    const LONG a0 = falling ? drawnAngle - drawnSpan : drawnAngle;
    const LONG f0 = falling ? fullAngle - fullSpan : fullAngle;
    drawnAngle = falling ? a0 : a0 + drawnSpan;
    fullAngle = falling ? f0 : f0 + fullSpan;
    const LONG a1 = a0 + drawnSpan;
    int32_t p[3] = {cx, cy, cz};
    if (c->explodeSegments) {
      // The middle of the full slice, not of the part drawn so far, sets the direction, so an
      // exploded slice doesn't swing while it grows. From 0 with a span of 901 tenths this is 45
      // degrees.
      const LONG m = ((f0 + f0 + fullSpan) / 20 % 360 + 360) % 360;
      p[0] += bxFixMul(MulDiv(rx, c->explode[s], 100), chtCos(m));
      p[1] += bxFixMul(MulDiv(ry, c->explode[s], 100), chtSin(m));
    }
    const POINT centre{p[0], p[1]};
    const Ellipse out{centre, rx, ry}, in{centre, irx, iry};
    chtFace* top = nullptr;
    if (LONG r = chtMake(&top, c, 0x80000000u | static_cast<uint32_t>(s), cht_pie::SliceRoom(a1 - a0, hole), true))
      return r;
    if (LONG r = group->Add(top, true)) return r;
    top->id = 0x80008000u | static_cast<uint32_t>(s);
    if (LONG r = chtCellInterval(c, top->interval, s, 0)) return r;
    cht_pie::Outline outline([top, z = cz - hd](LONG k, POINT q) { top->SetPoint(k, q.x, q.y, z); });
    outline.Slice(out, in, a0, a1);
    // SliceRoom doubles the room for a hole, which is more than gets written: a span of 901 with a
    // hole reserves 26 points and uses 19.
    top->SetPointCount(outline.Written());
    if (walls == nullptr) continue;
    const LONG a = Degrees((a0 + 5) / 10), b = Degrees((a1 + 5) / 10);
    auto rim = [&](LONG from, LONG to, bool useInner) {
      return chtAddPieRim(c, walls, from, to, p, inner, outer, hd, s, useInner);
    };
    LONG r = CHT_OK;
    if (a != b) {
      // Clips the outer rim to the front half. A slice from 150 round the back to 30 needs two
      // pieces, 150 to 180 and 0 to 30.
      if (a < 180 && b < 180 && a < b) r = rim(a, b, false);
      else if (a < 180 && b < 180) r = rim(a, 180, false), r = r ? r : rim(0, b, false);
      else if (a < 180) r = rim(a, 180, false);
      else if (b < 180) r = rim(0, b, false);
      else if (a > 180 && b > 180 && b < a) r = rim(0, 180, false);
    }
    if (r != CHT_OK) return r;
    if (!cut) continue;
    // A start edge faces the front on the left half of the disc, an end edge on the right half.
    if (a > 90 && a < 270)
      if (LONG e = chtAddPieCut(c, walls, a, p, outer, inner, hd, s)) return e;
    if (b < 90 || b > 270)
      if (LONG e = chtAddPieCut(c, walls, b, p, outer, inner, hd, s)) return e;
    if (!hole || a == b) continue;
    // The wall of the hole is seen on its far side, so it is clipped to 180..360. The end is
    // passed as 360 rather than 0 to keep the span positive.
    if (a > 180 && b > 180 && a < b) r = rim(a, b, true);
    else if (a > 180 && b > 180) r = rim(a, 360, true), r = r ? r : rim(180, b, true);
    else if (a > 180) r = rim(a, 360, true);
    else if (b > 180) r = rim(180, b, true);
    else if (b < 180 && b < a) r = rim(180, 360, true);
    if (r != CHT_OK) return r;
  }
  return CHT_OK;
}
