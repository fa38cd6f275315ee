// The scale lines of 2D charts: major and minor grid lines, tick marks and
// zero lines, each run in a container of its own in the backdrop group.
#include <platform/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

using Line = chtGridLine;

// The closest two lines of a 2D grid may stand, in 16.16 inches: 1/600 inch.
constexpr int64_t kFinestSpacing = 65536 / 600;
// The most lines of one run: a ten-inch axis at that spacing. A longer axis
// shows no more apart on any page, and its lines stay within memory.
constexpr int64_t kMostLines = 6000;

std::vector<chtGridLine> GridPositions(const chtChart* c, int axis, LONG start, LONG length, int scaleAxis,
                                       bool fromTop, bool withMinor, int64_t spacing);

bool IsValueAxis(const chtChart* c, int axis) { return axis == 1 || axis == 2 || chtBaseType(c->type) == CHT_SCATTER; }

// The positions of an axis's lines along x or y of the inner plot box, the
// value axes cut to their scale.
std::vector<Line> Positions(const chtChart* c, int axis, bool alongX, bool withMinor) {
  const chtBox& inner = c->innerPlotBox;
  return GridPositions(c, axis, alongX ? inner.x0 : inner.y0, alongX ? inner.x1 - inner.x0 : inner.y1 - inner.y0,
                       IsValueAxis(c, axis) ? axis : -1, !alongX, withMinor, kFinestSpacing);
}

// One container of two-point lines, one at each position of the run:
// vertical lines from y = a to y = b, or horizontal ones from x = a to x = b.
LONG AddRun(chtChart* c, chtGroup* backdrop, const std::vector<Line>& lines, bool vertical, LONG a, LONG b,
            uint32_t overrideId) {
  if (lines.empty()) return CHT_OK;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  backdrop->Add(group, true);
  for (const Line& l : lines) {
    const uint32_t id = overrideId != 0 ? overrideId : l.id;
    chtPolyline* line = nullptr;
    if (LONG r = chtMake(&line, c, id, 2L, false)) return r;
    line->id = id;
    if (vertical) {
      line->SetPoint(0, l.position, a);
      line->SetPoint(1, l.position, b);
    } else {
      line->SetPoint(0, a, l.position);
      line->SetPoint(1, b, l.position);
    }
    group->Add(line, true);
  }
  return CHT_OK;
}

// The lines no closer than `spacing` units.
std::vector<chtGridLine> GridPositions(const chtChart* c, int axis, LONG start, LONG length, int scaleAxis,
                                       bool fromTop, bool withMinor, int64_t spacing) {
  const chtAxis& a = c->axes[axis];
  std::vector<chtGridLine> lines;
  LONG count = a.divisions;
  if (count <= 0) return lines;
  LONG s = start, n = length;
  if (scaleAxis >= 0) {
    const chtAxis& scale = c->axes[scaleAxis];
    if (scale.range == 0) return lines;
    const double low = fromTop ? scale.maximum - scale.scaleMaximum : scale.scaleMinimum - scale.minimum;
    const double high = fromTop ? scale.scaleMinimum - scale.minimum : scale.maximum - scale.scaleMaximum;
    const double cutLow = n * low / scale.range;
    const double cutHigh = n * high / scale.range;
    // A scale that is not finite, or that moves the lines off the coordinate range, places none.
    const double first = s + std::trunc(cutLow);
    const double span = n - std::trunc(cutLow) - std::trunc(cutHigh);
    if (!std::isfinite(first) || !std::isfinite(span) || std::abs(first) > INT32_MAX || std::abs(span) > INT32_MAX ||
        std::abs(first + span) > INT32_MAX)
      return lines;
    s = static_cast<LONG>(first);
    n = static_cast<LONG>(span);
  }
  // No more lines than the length can show apart.
  const LONG units = static_cast<LONG>(std::min(std::abs(int64_t{n}) / spacing, kMostLines));
  count = std::min(count, std::max<LONG>(units, 1));
  const LONG m = std::min<LONG>(a.minorDivisions, units / count);
  const uint32_t major = 0x10010000u | static_cast<uint32_t>(axis);
  const uint32_t minor = 0x10020000u | static_cast<uint32_t>(axis);
  for (LONG k = 0; k <= count; ++k) {
    const LONG at = s + MulDiv(n, k, count);
    lines.push_back({at, major});
    if (withMinor && a.minorGrid && m >= 2 && k < count)
      for (LONG j = 1; j < m; ++j) lines.push_back({at + MulDiv(n / count, j, m), minor});
  }
  return lines;
}

}  // namespace

std::vector<chtGridLine> chtGridPositions(const chtChart* c, int axis, LONG start, LONG length, int scaleAxis,
                                          bool fromTop, bool withMinor) {
  return GridPositions(c, axis, start, length, scaleAxis, fromTop, withMinor, 1);
}

extern "C" BOOL chtZeroPosition(const chtAxis* a, LONG from, LONG to, LONG* out) {
  if (!a->zeroLine || a->scaleMinimum > 0 || a->scaleMaximum < 0 || a->range == 0 || !std::isfinite(a->range)) return FALSE;
  const double at = from + (static_cast<double>(to) - from) * -a->scaleMinimum / a->range;
  if (!std::isfinite(at) || std::abs(at) > INT32_MAX) return FALSE;
  *out = static_cast<LONG>(at);
  return TRUE;
}

LONG chtGridRunX2D(chtChart* chart, chtGroup* group, const std::vector<chtGridLine>& lines, LONG ya, LONG yb,
                   uint32_t id) {
  return AddRun(chart, group, lines, true, ya, yb, id);
}

LONG chtGridRunY2D(chtChart* chart, chtGroup* group, const std::vector<chtGridLine>& lines, LONG xa, LONG xb,
                   uint32_t id) {
  return AddRun(chart, group, lines, false, xa, xb, id);
}

LONG chtZeroLine2D(chtChart* chart, chtGroup* group, int axis, LONG xa, LONG ya, LONG xb, LONG yb) {
  if (!chart->axes[axis].zeroLine) return CHT_OK;
  const uint32_t id = 0x10010000u | static_cast<uint32_t>(axis);
  chtGroup* container = nullptr;
  if (LONG r = chtMake(&container, chart)) return r;
  group->Add(container, true);
  chtPolyline* line = nullptr;
  if (LONG r = chtMake(&line, chart, id, 2L, false)) return r;
  line->id = id;
  line->SetPoint(0, xa, ya);
  line->SetPoint(1, xb, yb);
  container->Add(line, true);
  return CHT_OK;
}

LONG chtGrid2D(chtChart* c, chtGroup* group) {
  const chtBox& p = c->plotBox;
  const chtBox& inner = c->innerPlotBox;
  const bool bars = chtBaseType(c->type) == CHT_BAR;
  const LONG t = c->tickLength;
  for (int axis = 0; axis <= 2; ++axis) {
    const chtAxis& a = c->axes[axis];
    const bool allowed = axis != 2 || chtAxisLabelsAllowed(c, 2);
    // X runs along x except on bars; the value axes run across it.
    const bool alongX = (axis == 0) != bars;
    const LONG lo = alongX ? p.y0 : p.x0, hi = alongX ? p.y1 : p.x1;
    auto run = [&](const std::vector<Line>& lines, LONG from, LONG to, uint32_t id = 0) {
      return alongX ? chtGridRunX2D(c, group, lines, from, to, id) : chtGridRunY2D(c, group, lines, from, to, id);
    };
    if (allowed && a.majorGrid && run(Positions(c, axis, alongX, true), lo, hi) != CHT_OK) return CHT_OK;
    LONG zero = 0;
    const bool hasZero = alongX ? chtZeroPosition(&a, inner.x0, inner.x1, &zero)
                                : chtZeroPosition(&a, inner.y1, inner.y0, &zero);
    if (hasZero && (alongX ? chtZeroLine2D(c, group, axis, zero, lo, zero, hi)
                           : chtZeroLine2D(c, group, axis, lo, zero, hi, zero)) != CHT_OK)
      return CHT_OK;
    if (!allowed || !(a.ticksInside || a.ticksOutside) || a.divisions == 0) continue;
    const LONG i = a.ticksInside ? t : 0, o = a.ticksOutside ? t : 0;
    const uint32_t tickId = 0x8000000u | static_cast<uint32_t>(axis);
    const std::vector<Line> ticks = Positions(c, axis, alongX, false);
    // Ticks stand on the bottom (x runs) or left (y runs) edge, mirrored on the opposite one.
    if (run(ticks, alongX ? hi - i : lo + i, alongX ? hi + o : lo - o, tickId) != CHT_OK) return CHT_OK;
    if (!c->alternateLayout && run(ticks, alongX ? lo + i : hi - i, alongX ? lo - o : hi + o, tickId) != CHT_OK)
      return CHT_OK;
  }
  return CHT_OK;
}
