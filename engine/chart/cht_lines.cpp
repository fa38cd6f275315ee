// 2D line charts and the routines line-like renderers share: markers, the
// line-with-markers group, the thick-line outline, offset-line intersection
// and the truncation of a line during a step-by-step build.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

// The part of one value axis's mapping that turns a value into a y position: the range, the device
// units per value unit, and the y of the baseline that lengths are measured from.
struct ValueSet {
  double minimum, maximum, scale;
  int32_t base;
};

// Every axis number other than 1 yields the second value axis, so the renderers that take the
// number from a series skip those with an axis other than 1 or 2 before calling this.
ValueSet SetOf(const chtChart* c, int axis) {
  const chtValueMapping& m = c->valueMapping;
  if (axis == 1) return {m.y1Min, m.y1Max, m.y1Scale, m.y1Base};
  return {m.y2Min, m.y2Max, m.y2Scale, m.y2Base};
}

// The distance of a value from the baseline.
LONG ValueLength(const ValueSet& set, double v) {
  double length = set.minimum >= 0 ? v - set.minimum : set.maximum > 0 ? v : v - set.maximum;
  return static_cast<LONG>(length * set.scale + 0.5);
}

// The value row of each series in list order: in a combination chart a
// high-low-close series takes 3 rows and a high-low-open-close series 4.
class ValueRows {
 public:
  explicit ValueRows(const chtChart* c) : combination_((c->type & CHT_COMBINATION) != 0) {}
  LONG operator()(const chtSeries* series) {
    const LONG row = next_;
    next_ += !combination_ ? 1 : series->plotAs == 5 ? 3 : series->plotAs == 8 ? 4 : 1;
    return row;
  }

 private:
  bool combination_;
  LONG next_ = 0;
};

LONG AddPolyline(chtChart* c, chtGroup* group, uint32_t style, std::initializer_list<POINT> points) {
  chtPolyline* line = nullptr;
  if (LONG r = chtMake(&line, c, style, static_cast<LONG>(points.size()), false)) return r;
  LONG i = 0;
  for (const POINT& p : points) line->SetPoint(i++, p.x, p.y);
  group->Add(line, true);
  return CHT_OK;
}

// The element gets one point more than the list holds, because the first corner is repeated at the
// end to close the shape: four corners make five points.
LONG AddClosed(chtChart* c, chtGroup* group, uint32_t style, std::initializer_list<POINT> points) {
  chtPolygon* polygon = nullptr;
  if (LONG r = chtMake(&polygon, c, style, static_cast<LONG>(points.size()) + 1, false)) return r;
  LONG i = 0;
  for (const POINT& p : points) polygon->SetPoint(i++, p.x, p.y);
  polygon->SetPoint(i, points.begin()->x, points.begin()->y);
  group->Add(polygon, true);
  return CHT_OK;
}

}  // namespace

// Here h is half the marker's size, measured from its centre (x, y). The alternate layout replaces
// the h passed in with a fixed one. Just the low byte of shape selects the form, and an unlisted
// value, 0 included, draws a square. Since y grows downwards, y - h is the top.
extern "C" LONG chtAddMarker(chtChart* c, chtGroup* group, LONG series, LONG x, LONG y, LONG shape, LONG h) {
  if (c->alternateLayout) h = 2730;
  const uint32_t style = 0x80000000u | static_cast<uint32_t>(series);
  switch (shape & 0xFF) {
    case 2: return AddClosed(c, group, style, {{x - h, y}, {x, y - h}, {x + h, y}, {x, y + h}});
    case 3: return AddClosed(c, group, style, {{x, y - h}, {x + h, y + h}, {x - h, y + h}});
    // Shapes 4 and 5 share the two diagonals; shape 5 adds a vertical stroke through the centre.
    // Each stroke is an element of its own in the group.
    case 4:
    case 5:
      if (LONG r = AddPolyline(c, group, style, {{x - h, y - h}, {x + h, y + h}})) return r;
      if (LONG r = AddPolyline(c, group, style, {{x + h, y - h}, {x - h, y + h}})) return r;
      return (shape & 0xFF) == 5 ? AddPolyline(c, group, style, {{x, y - h}, {x, y + h}}) : CHT_OK;
    case 6: return AddPolyline(c, group, style, {{x, y}, {x + h, y}});
    case 7: return AddPolyline(c, group, style, {{x - h, y}, {x + h, y}});
    case 8: {
      chtEllipse* e = nullptr;
      if (LONG r = chtMake(&e, c, style)) return r;
      e->SetBounds(x - h, y - h, x + h, y + h);
      group->Add(e, true);
      return CHT_OK;
    }
    case 9:
      if (LONG r = AddPolyline(c, group, style, {{x, y - h}, {x, y + h}})) return r;
      return AddPolyline(c, group, style, {{x - h, y}, {x + h, y}});
    default: return AddClosed(c, group, style, {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}});
  }
}

// Coverage is a 16.16 fraction of the series drawn so far, spread evenly over the n - 1 segments
// whatever their lengths. The line is shortened in place: the end of the segment in progress is
// moved and count is lowered, so later users of the line see just the part built.
extern "C" void chtTruncatePolyline(chtChart* c, chtPolyline* line, LONG row) {
  const LONG coverage = chtCellCoverage(c, row, 0);
  const LONG n = line->count;
  if (coverage >= 0x10000 || n < 2) return;
  // Before the series has started, the line collapses to two equal points instead of losing them
  // all, so it keeps the two points chtThickLineOutline insists on.
  if (coverage <= 0) {
    line->SetPoint(1, line->points[0].x, line->points[0].y);
    line->count = 2;
    return;
  }
  // With n = 5 and coverage 0xA000 (0.625), 0.625 * 4 = 2.5 gives m = 2 + 2 = 4. The segment in
  // progress starts at d = 2/4 = 0x8000, and f = 4 * (0xA000 - 0x8000) = 0x8000, so the fourth
  // point ends up halfway between the third and its old place. The 64-bit product keeps long lines
  // from overflowing.
  const LONG m = std::min<LONG>(static_cast<LONG>(static_cast<int64_t>(coverage) * (n - 1) / 65536) + 2, n);
  const LONG d = MulDiv(m - 2, 0x10000, n - 1);
  const LONG f = (n - 1) * (coverage - d);
  // Both ends are copied first, because SetPoint overwrites the second of them while its old
  // position is still needed for x and y.
  const POINT before = line->points[m - 2], last = line->points[m - 1];
  line->SetPoint(m - 1, before.x + bxFixMul(f, last.x - before.x), before.y + bxFixMul(f, last.y - before.y));
  line->count = m;
}

// Takes over the line whether it succeeds or fails: the line ends up in the group or is deleted
// here, so the caller must not delete it afterwards. The result is handed out through out on
// success, and out stays null otherwise. After a truncation the line's count is the shortened one,
// so markers appear just for the points reached.
extern "C" LONG chtLineWithMarkers(chtChart* c, chtPolyline* line, chtGroup** out, LONG series) {
  *out = nullptr;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) {
    delete line;
    return r;
  }
  chtGroupPtr owned(group);
  int32_t interval[4];
  chtCellInterval(c, interval, series, 0);
  std::copy(interval, interval + 4, line->interval);
  const LONG n = line->count;
  const bool keepLine = !(c->alternateLayout && !c->showSeriesLine);
  // Markers are placed from this copy, so they need nothing from the line once it has been handed
  // to the group.
  std::vector<POINT> points(line->points, line->points + n);
  if (keepLine) {
    line->id = 0x80008000u | static_cast<uint32_t>(c->pointCount + 1) << 16 | static_cast<uint32_t>(series);
    group->Add(line, true);
  }
  LONG result = CHT_OK;
  if (!(c->alternateLayout && !c->showMarkers)) {
    const LONG h = MulDiv(c->plotBox.y1 - c->plotBox.y0, c->lineThickness, 2000);
    chtSeries* s = c->series;
    // The walk ends with null when the list is shorter than the series number; shape 0 then
    // selects the square.
    for (LONG i = 0; s != nullptr && i < series; ++i) s = s->next;
    const LONG shape = s != nullptr ? s->optionC : 0;
    for (LONG k = 0; k < n && result == CHT_OK; ++k) {
      result = chtAddMarker(c, group, series, points[static_cast<size_t>(k)].x, points[static_cast<size_t>(k)].y, shape, h);
      if (result != CHT_OK || group->Last() == nullptr) break;
      chtElement* mark = group->Last();
      mark->id = 0x80008000u | static_cast<uint32_t>(k) << 16 | static_cast<uint32_t>(series);
      // Each marker gets its share of the series' interval, found by interpolating between its two
      // ends. With {0, 100, 300, 200} and n = 5, marker 2 gets v = 50 and w = 200 + 50 = 250,
      // stored as {50, 50, 250, 250}. A single point takes the start values, as n - 1 would be a
      // zero divisor.
      const LONG v = interval[0] + (n > 1 ? MulDiv(interval[1] - interval[0], k, n - 1) : 0);
      const LONG w = interval[3] + (n > 1 ? MulDiv(interval[2] - interval[3], k, n - 1) : 0);
      mark->interval[0] = mark->interval[1] = v;
      mark->interval[2] = mark->interval[3] = w;
    }
  }
  // This comes before the result is tested so that a line left out of the group is freed on
  // failure too.
  if (!keepLine) delete line;
  if (result != CHT_OK) return result;
  *out = owned.release();
  return CHT_OK;
}

// The record holds a point on each line, then the direction of each, all in 16.16. For a line
// through (0, 0) along (1, 1) and one through (4, 0) along (1, -1), the slopes are 1 and -1, so x
// = (0 + 0 + 4) / 2 = 2, and y comes out as 2 from the inverse slopes. The lines must not be
// parallel, since both divisors would be zero.
extern "C" void chtIntersectLines(const int32_t* record, POINT* out) {
  std::feclearexcept(FE_ALL_EXCEPT);
  double v[8];
  for (int i = 0; i < 8; ++i) v[i] = record[i] / 65536.0;
  // Vertical and horizontal directions would make a slope or its inverse infinite. A nonzero 16.16
  // component is at least 1/65536, about 1.5e-5, so this replaces exact zeros and leaves real
  // directions alone.
  for (int i = 4; i < 8; ++i)
    if (std::fabs(v[i]) < 1e-8) v[i] = v[i] < 0 ? -1e-8 : 1e-8;
  const double ax = v[0], ay = v[1], bx = v[2], by = v[3], dax = v[4], day = v[5], dbx = v[6], dby = v[7];
  const double sa = day / dax, sb = dby / dbx;
  const double ia = dax / day, ib = dbx / dby;
  const double x = (sa * ax + (by - ay) - sb * bx) / (sa - sb);
  const double y = (ia * ay + (bx - ax) - ib * by) / (ia - ib);
  out->x = static_cast<LONG>(std::trunc(x * 65536 + 0.5));
  out->y = static_cast<LONG>(std::trunc(y * 65536 + 0.5));
}

// Builds two chains, one above and one below the line, each running from the first point to the
// last. Both go through a start cap, the joins at inner points and an end cap. The line is just
// read and stays with the caller, and t is half the thickness. Angles are whole degrees, positive
// where the line descends on the page.
extern "C" LONG chtThickLineOutline(chtChart* c, const chtPolyline* line, LONG series, chtPolygon** out) {
  *out = nullptr;
  const LONG n = line->count;
  if (n < 2) return CHT_NOT_ENOUGH_DATA;
  const LONG t = MulDiv(c->plotBox.y1 - c->plotBox.y0, c->lineThickness, 2000);
  const POINT* p = line->points;
  auto angle = [&](LONG i) {
    return static_cast<LONG>(std::trunc(0.5 + std::atan2(p[i + 1].y - p[i].y, p[i + 1].x - p[i].x) * 57.29577866666166));
  };
  // Gives the perpendicular step from the line to its edge: side 1 goes up and side -1 down. For a
  // level line, side 1 is (0, -t).
  auto offset = [&](LONG a, int side) {
    return POINT{side * bxFixMul(t, chtSin(a)), -side * bxFixMul(t, chtCos(a))};
  };
  std::vector<POINT> upper{p[0]}, lower{p[0]};
  const LONG first = angle(0);
  const LONG ts = bxFixMul(t, chtSin(first)), tc = bxFixMul(t, chtCos(first));
  // The ends are cut vertically, so nothing sticks out to the left of the first point. On a
  // descending start the upper edge's perpendicular offset lies to the right and is used as it is,
  // while the lower one would lie to the left. The lower edge therefore begins straight below the
  // point at t / cos: at 60 degrees and t = 100, that is 200 down. Slopes within one degree count
  // as level.
  if (first >= 2) {
    upper.push_back({p[0].x, p[0].y - tc});
    upper.push_back({p[0].x + ts, p[0].y - tc});
    lower.push_back({p[0].x, p[0].y + bxFixDiv(t, chtCos(first))});
  } else if (first < -1) {
    upper.push_back({p[0].x, p[0].y - bxFixDiv(t, chtCos(first))});
    lower.push_back({p[0].x, p[0].y + tc});
    lower.push_back({p[0].x - ts, p[0].y + tc});
  } else {
    upper.push_back({p[0].x, p[0].y - t});
    lower.push_back({p[0].x, p[0].y + t});
  }
  for (LONG i = 1; i + 1 < n; ++i) {
    const LONG a0 = angle(i - 1), a1 = angle(i);
    for (int side : {1, -1}) {
      std::vector<POINT>& chain = side == 1 ? upper : lower;
      const POINT o0 = offset(a0, side), o1 = offset(a1, side);
      // On the inside of a bend the two offset edges cross and are cut at their intersection; on
      // the outside they part, and two points bevel the corner. From 30 to -30 degrees with t =
      // 100, the upper x offsets go from 50 to -50, so the upper edges meet, while the lower ones
      // go from -50 to 50 and get both points. The strict comparison also keeps equal angles,
      // whose edges are parallel, away from the intersection.
      if (o1.x < o0.x) {
        const int32_t record[8] = {p[i].x + o0.x, p[i].y + o0.y, p[i].x + o1.x, p[i].y + o1.y,
                                   p[i].x - p[i - 1].x, p[i].y - p[i - 1].y, p[i + 1].x - p[i].x, p[i + 1].y - p[i].y};
        POINT meet;
        chtIntersectLines(record, &meet);
        chain.push_back(meet);
      } else {
        chain.push_back({p[i].x + o0.x, p[i].y + o0.y});
        chain.push_back({p[i].x + o1.x, p[i].y + o1.y});
      }
    }
  }
  const POINT last = p[n - 1];
  const LONG a = angle(n - 2);
  const LONG es = bxFixMul(t, chtSin(a)), ec = bxFixMul(t, chtCos(a));
  // The end cap mirrors the start cap. The min and max against the chain's last point keep a short
  // final segment from folding the outline back over the preceding join.
  if (a < -1) {
    const LONG y = std::min(last.y - ec, upper.back().y);
    upper.push_back({std::max(last.x + es, upper.back().x), y});
    upper.push_back({last.x, y});
    lower.push_back({last.x, std::min(last.y + bxFixDiv(t, chtCos(a)), lower.back().y)});
  } else if (a >= 2) {
    upper.push_back({last.x, std::max(last.y - bxFixDiv(t, chtCos(a)), upper.back().y)});
    const LONG y = std::max(last.y + ec, lower.back().y);
    lower.push_back({std::max(last.x - es, lower.back().x), y});
    lower.push_back({last.x, y});
  } else {
    upper.push_back({last.x, last.y - t});
    lower.push_back({last.x, last.y + t});
  }
  upper.push_back(last);
  lower.push_back(last);
  chtPolygon* polygon = nullptr;
  const auto count = static_cast<LONG>(upper.size() + lower.size());
  if (LONG r = chtMake(&polygon, c, 0x80000000u | static_cast<uint32_t>(series), count, false)) return r;
  LONG k = 0;
  // Going forwards along the upper chain and backwards along the lower one gives a single loop
  // that starts and ends at the first point. A level line of two points has four points in each
  // chain, so eight in the polygon.
  for (const POINT& q : upper) polygon->SetPoint(k++, q.x, q.y);
  for (auto it = lower.rbegin(); it != lower.rend(); ++it) polygon->SetPoint(k++, it->x, it->y);
  chtCellInterval(c, polygon->interval, series, 0);
  *out = polygon;
  return CHT_OK;
}

// The value axes must be mapped before SetOf is read. Each series becomes one line, shortened
// while a build is running, and then either a group with markers or a thick outline.
LONG chtRenderLines(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 2) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, 4)) return r;
  if (c->valueMapping.plottedSeries == 0) return CHT_NOT_ENOUGH_DATA;
  const LONG points = c->pointCount;
  const LONG e = (box.x1 - box.x0) / points;
  const bool centred = c->alternateLayout && c->centredPoints;
  int32_t sweep[4];
  chtGetBuildValues(c, sweep);
  ValueRows rowOf(c);
  if (centred) {
    const ValueSet y1 = SetOf(c, 1);
    // In the centred layout a vertical line joins the lowest and highest series value at each of
    // the first 32 points at most. These go into the group before the series lines.
    for (LONG i = 0; i < std::min<LONG>(points, 32); ++i) {
      double lo = 0, hi = 0;
      for (LONG s = 0; s < c->seriesCount; ++s) {
        double v = 0;
        if (LONG r = chtGetValue(c, &v, s, i)) return r;
        lo = s == 0 ? v : std::min(lo, v);
        hi = s == 0 ? v : std::max(hi, v);
      }
      lo = std::clamp(lo, y1.minimum, y1.maximum);
      hi = std::clamp(hi, y1.minimum, y1.maximum);
      const LONG x = box.x0 + i * e + e / 2;
      const uint32_t style = 0x40000000u | static_cast<uint32_t>(std::min<LONG>(c->seriesCount, 31));
      chtPolyline* line = nullptr;
      if (LONG r = chtMake(&line, c, style, 2L, false)) return r;
      line->SetPoint(0, x, y1.base - ValueLength(y1, lo));
      line->SetPoint(1, x, y1.base - ValueLength(y1, hi));
      line->id = 0x80008000u | static_cast<uint32_t>(points + i + 1) << 16;
      std::copy(sweep, sweep + 4, line->interval);
      group->Add(line, true);
    }
  }
  const bool combination = (c->type & CHT_COMBINATION) != 0;
  for (chtSeries* series = c->series; series != nullptr; series = series->next) {
    // The row is taken before the tests below can skip the series; otherwise the rows of the
    // series after it would shift.
    const LONG row = rowOf(series);
    if (combination && series->plotAs != 4) continue;
    if (series->axis != 1 && series->axis != 2) continue;
    const ValueSet set = SetOf(c, series->axis);
    if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
    chtPolyline* line = nullptr;
    if (LONG r = chtMake(&line, c, 0x40000000u | static_cast<uint32_t>(series->number), points, false)) return r;
    for (LONG k = 0; k < points; ++k) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, row, k)) {
        delete line;
        return r;
      }
      v = std::clamp(v, set.minimum, set.maximum);
      // With a box 1000 wide and 5 points, e is 200: the centred and combination forms both run
      // from 100 to 900, the middle of each slot, and the plain form runs from 0 to 1000. The
      // combination form spreads the remainder of the division by points over the positions.
      const LONG x = centred       ? box.x0 + k * e + e / 2
                     : combination ? box.x0 + MulDiv(box.x1 - box.x0 - e, k, points - 1) + e / 2
                                   : box.x0 + MulDiv(box.x1 - box.x0, k, points - 1);
      line->SetPoint(k, x, set.base - ValueLength(set, v));
    }
    if (position <= 0x10000) chtTruncatePolyline(c, line, row);
    const uint32_t id = 0x80008000u | static_cast<uint32_t>(points) << 16 | static_cast<uint32_t>(row);
    if (c->alternateLayout || c->showMarkers) {
      chtGroup* wrapped = nullptr;
      // The line now belongs to chtLineWithMarkers even if it fails, unlike in the other branch,
      // where it is merely read and must be deleted here.
      if (LONG r = chtLineWithMarkers(c, line, &wrapped, row)) return r;
      wrapped->id = id;
      group->Add(wrapped, true);
    } else {
      chtPolygon* outline = nullptr;
      LONG r = chtThickLineOutline(c, line, row, &outline);
      delete line;
      if (r != CHT_OK) return r;
      outline->id = id;
      group->Add(outline, false);
    }
  }
  return CHT_OK;
}

// During a build an area rises from the baseline instead of being cut off: each height is
// multiplied by the coverage, so a length of 600 at 0x8000 is drawn as 300. A finished chart uses
// 0x10000, which leaves the heights as they are.
LONG chtRenderAreas(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 2) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, 3)) return r;
  if (c->valueMapping.plottedSeries == 0) return CHT_NOT_ENOUGH_DATA;
  const LONG points = c->pointCount;
  const bool combination = (c->type & CHT_COMBINATION) != 0;
  // Half a slot is left free at each side so that the points fall on the slot centres, as
  // chtRenderLines does in a combination chart.
  const LONG inset = combination ? (box.x1 - box.x0) / points / 2 : 0;
  const LONG xa = box.x0 + inset, xb = box.x1 - inset;
  const bool stepping = position <= 0x10000;
  ValueRows rowOf(c);
  LONG s = 0;
  // Here s counts list positions and row counts value rows; they differ after a series that takes
  // several rows. Values are read by row, while style, interval and coverage go by s.
  for (chtSeries* series = c->series; series != nullptr; series = series->next, ++s) {
    const LONG row = rowOf(series);
    if (combination && series->plotAs != 3) continue;
    if (series->axis != 1 && series->axis != 2) continue;
    const ValueSet set = SetOf(c, series->axis);
    if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
    chtPolygon* area = nullptr;
    // The three extra points are the two baseline corners and a repeat of the first one, which
    // closes the polygon.
    if (LONG r = chtMake(&area, c, 0x80000000u | static_cast<uint32_t>(s), points + 3, false)) return r;
    area->id = 0x80008000u | static_cast<uint32_t>(row);
    chtCellInterval(c, area->interval, s, 0);
    const LONG coverage = stepping ? chtCellCoverage(c, s, 0) : 0x10000;
    area->SetPoint(0, xa, set.base);
    for (LONG k = 0; k < points; ++k) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, row, k)) {
        delete area;
        return r;
      }
      v = std::clamp(v, set.minimum, set.maximum);
      area->SetPoint(k + 1, xa + MulDiv(xb - xa, k, points - 1), set.base - bxFixMul(coverage, ValueLength(set, v)));
    }
    area->SetPoint(points + 1, xb, set.base);
    area->SetPoint(points + 2, xa, set.base);
    group->Add(area, true);
  }
  return CHT_OK;
}

// Each polygon reaches from the running sum down to the common baseline, not to the area beneath
// it, so the drawing order is what leaves a visible band per series.
LONG chtRenderStackedAreas(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 2) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
  const ValueSet set = SetOf(c, 1);
  if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
  const double k = static_cast<double>(box.y1 - box.y0) / (set.maximum - set.minimum);
  // In a box from 0 to 1000 with a range of -20 to 80, k is 10 and the zero line lies at 1000 -
  // 200 = 800.
  const LONG base = set.minimum > 0   ? box.y1
                    : set.maximum > 0 ? box.y1 + static_cast<LONG>(set.minimum * k)
                                      : box.y0;
  const auto height = [&](double v) { return std::max(std::min(set.maximum, v), std::max(set.minimum, 0.0)); };
  const LONG points = c->pointCount;
  const LONG last = c->seriesCount - 1;
  // In a 100 percent chart the last series always ends at the top, so a plain rectangle stands in
  // for it. It is added first, and the other areas leave its share uncovered.
  const LONG stacked = c->percent100 ? last : c->seriesCount;
  if (c->percent100) {
    chtPolygon* background = nullptr;
    if (LONG r = chtMake(&background, c, 0x80000000u | static_cast<uint32_t>(last), 4L, false)) return r;
    std::unique_ptr<chtPolygon> owned(background);
    background->id = 0x80008000u | static_cast<uint32_t>(last);
    chtCellInterval(c, background->interval, last, 0);
    const LONG top = base - static_cast<LONG>(height(1) * k);
    background->SetPoint(0, box.x1, base);
    background->SetPoint(1, box.x0, base);
    background->SetPoint(2, box.x0, top);
    background->SetPoint(3, box.x1, top);
    if (LONG r = group->Add(owned.release(), true)) return r;
  }
  // Polygon i belongs to stacked series stacked - 1 - i, so the first
  // series is drawn last, over the ones stacked on it.
  std::vector<std::unique_ptr<chtPolygon>> areas;
  for (LONG i = 0; i < stacked; ++i) {
    const LONG j = stacked - 1 - i;
    chtPolygon* area = nullptr;
    if (LONG r = chtMake(&area, c, 0x80000000u | static_cast<uint32_t>(j), points + 2, false)) return r;
    areas.emplace_back(area);
    area->id = 0x80008000u | static_cast<uint32_t>(i);
    chtCellInterval(c, area->interval, j, 0);
    area->SetPoint(0, box.x1, base);
    area->SetPoint(1, box.x0, base);
  }
  const bool stepping = position <= 0x10000;
  std::vector<LONG> tops(static_cast<size_t>(points), base);
  for (LONG p = 0; p < points; ++p) {
    double total = 1;
    // The total counts negative values as zero and includes the last series, although that one is
    // not stacked. Values 30, 50 and 20 give running sums of 0.3 and 0.8, and the remaining 0.2 is
    // background.
    if (c->percent100) {
      total = 0;
      for (LONG j = 0; j < c->seriesCount; ++j) {
        double v = 0;
        if (LONG r = chtGetValue(c, &v, j, p)) return r;
        total += std::max(v, 0.0);
      }
      if (total == 0) continue;
    }
    const LONG x = box.x0 + MulDiv(box.x1 - box.x0, p, points - 1);
    double sum = 0;
    for (LONG j = 0; j < stacked; ++j) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, j, p)) return r;
      // The scaling applies to the value and not to total, so in a 100 percent chart the shares
      // grow towards their final size during a build.
      if (stepping) v = v * chtCellCoverage(c, j, 0) / 65536.0;
      sum += std::max(v / total, 0.0);
      const LONG y = base - static_cast<LONG>(k * height(sum));
      areas[static_cast<size_t>(stacked - 1 - j)]->SetPoint(p + 2, x, y);
      // Each series overwrites the entry, which leaves the top of the whole stack for the drop
      // lines.
      tops[static_cast<size_t>(p)] = y;
    }
  }
  for (std::unique_ptr<chtPolygon>& area : areas)
    if (LONG r = group->Add(area.release(), true)) return r;
  if (!(c->alternateLayout && c->showDropLines)) return CHT_OK;
  int32_t sweep[4];
  chtGetBuildValues(c, sweep);
  for (LONG p = 0; p + 1 < points; ++p) {
    const LONG x = box.x0 + MulDiv(box.x1 - box.x0, p, points - 1);
    chtPolyline* line = nullptr;
    if (LONG r = chtMake(&line, c, 0x40000000u | static_cast<uint32_t>(stacked), 2L, false)) return r;
    line->SetPoint(0, x, base);
    line->SetPoint(1, x, tops[static_cast<size_t>(p)]);
    line->id = 0x80008000u | static_cast<uint32_t>(p + points) << 16;
    std::copy(sweep, sweep + 4, line->interval);
    if (LONG r = group->Add(line, true)) return r;
  }
  return CHT_OK;
}

// The order of the passes is the stacking order: areas at the back, then columns, the two high-low
// kinds, and lines in front. Each pass is run just when the list holds a series for it, and a
// series with any plotAs other than 3, 4, 5 or 8 counts as a column.
LONG chtRenderCombination(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  bool area = false, column = false, line = false, close = false, open = false;
  for (const chtSeries* s = c->series; s != nullptr; s = s->next) {
    area = area || s->plotAs == 3;
    line = line || s->plotAs == 4;
    close = close || s->plotAs == 5;
    open = open || s->plotAs == 8;
    column = column || (s->plotAs != 3 && s->plotAs != 4 && s->plotAs != 5 && s->plotAs != 8);
  }
  if (area)
    if (LONG r = chtRenderAreas(c, box, position, group)) return r;
  if (column)
    if (LONG r = chtRenderColumns(c, box, position, group)) return r;
  if (close)
    if (LONG r = chtRenderHighLowOf(c, box, position, group, 5)) return r;
  if (open) {
    // The type word's bit 0 tells the shared routines a high-low-open-close step is under way.
    c->type = static_cast<chtChartType>(c->type | 1);
    const LONG r = chtRenderHighLowOf(c, box, position, group, 8);
    // The bit is cleared before the result is tested, so a failed step does not leave the chart
    // with a changed type.
    c->type = static_cast<chtChartType>(c->type & ~1);
    if (r != CHT_OK) return r;
  }
  if (line) return chtRenderLines(c, box, position, group);
  return CHT_OK;
}
