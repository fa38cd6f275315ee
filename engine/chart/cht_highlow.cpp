// 2D high-low-close and high-low-open-close charts: per point and series a
// high-low line with open and close ticks, or a candlestick when grouped.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <array>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

struct HighLowSet {
  double minimum, maximum, scale;
  int32_t base;
};

HighLowSet HighLowSetOf(const chtChart* c, int axis) {
  const chtValueMapping& m = c->valueMapping;
  if (axis == 1) return {m.y1Min, m.y1Max, m.y1Scale, m.y1Base};
  return {m.y2Min, m.y2Max, m.y2Scale, m.y2Base};
}

// The screen y of a value scaled by a coverage.
LONG HighLowY(const HighLowSet& set, double v, LONG coverage) {
  v = std::max(v, set.minimum);
  const double length = set.minimum >= 0 ? v - set.minimum : set.maximum > 0 ? v : v - set.maximum;
  return set.base - bxFixMul(coverage, static_cast<LONG>(length * set.scale));
}

LONG AddStroke(chtChart* c, chtGroup* group, uint32_t style, const int32_t* interval, POINT a, POINT b) {
  chtPolyline* line = nullptr;
  if (LONG r = chtMake(&line, c, style, 2L, false)) return r;
  line->SetPoint(0, a.x, a.y);
  line->SetPoint(1, b.x, b.y);
  std::copy(interval, interval + 4, line->interval);
  group->Add(line, true);
  return CHT_OK;
}

}  // namespace

LONG chtRenderHighLowOf(chtChart* c, const chtBox& box, LONG position, chtGroup* group, LONG type) {
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, type)) return r;
  const LONG plotted = c->valueMapping.plottedSeries;
  if (plotted == 0) return CHT_NOT_ENOUGH_DATA;
  const bool open = type == 8;
  const bool grouped = c->alternateLayout != 0;
  const bool combination = (c->type & CHT_COMBINATION) != 0;
  const LONG w = (box.x1 - box.x0) / c->pointCount;
  const LONG s = grouped ? w : w / plotted;
  const LONG d = !grouped ? MulDiv(s, 4, 10) : open ? MulDiv(s, 2, 10) : MulDiv(s, 1, 15);
  const bool stepping = position <= 0x10000;
  const LONG values = open ? 4 : 3;
  // Where each of high, low, open and close sits among a series' rows.
  const std::array<LONG, 4> at = grouped && open ? std::array<LONG, 4>{1, 2, 0, 3}
                                                 : open ? std::array<LONG, 4>{0, 1, 2, 3} : std::array<LONG, 4>{0, 1, -1, 2};
  if (grouped && open && c->showValueLines) {
    const HighLowSet set = HighLowSetOf(c, c->series != nullptr && c->series->axis == 2 ? 2 : 1);
    for (LONG r = 0; r < 4; ++r) {
      chtPolyline* line = nullptr;
      if (LONG e = chtMake(&line, c, 0x40000000u | static_cast<uint32_t>(r), c->pointCount, false)) return e;
      for (LONG i = 0; i < c->pointCount; ++i) {
        double v = 0;
        if (LONG e = chtGetValue(c, &v, r, i)) {
          delete line;
          return e;
        }
        const LONG coverage = stepping ? chtCellCoverage(c, 0, i) : 0x10000;
        line->SetPoint(i, box.x0 + i * w + s / 2, HighLowY(set, std::clamp(v, set.minimum, set.maximum), coverage));
      }
      chtGroup* wrapped = nullptr;
      if (LONG e = chtLineWithMarkers(c, line, &wrapped, r)) return e;
      group->Add(wrapped, true);
    }
  }
  for (LONG i = 0; i < c->pointCount; ++i) {
    LONG slot = 0, nextRow = 0, listPosition = 0;
    for (chtSeries* series = c->series; series != nullptr; series = series->next, ++listPosition) {
      LONG row = nextRow;
      if (combination) {
        nextRow += series->plotAs == 5 ? 3 : series->plotAs == 8 ? 4 : 1;
        if (series->plotAs != type) continue;
      } else {
        row = listPosition * values;
      }
      if (series->axis != 1 && series->axis != 2) continue;
      if (grouped && slot > 0) break;
      const HighLowSet set = HighLowSetOf(c, series->axis);
      const LONG x = box.x0 + i * w + s / 2 + slot * s;
      ++slot;
      chtGroup* cell = nullptr;
      if (LONG r = chtMake(&cell, c)) return r;
      cell->SetTag(1);
      cell->id = 0x80008000u | static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(listPosition);
      int32_t interval[4];
      chtCellInterval(c, interval, listPosition, i);
      std::copy(interval, interval + 4, cell->interval);
      group->Add(cell, true);
      const LONG coverage = stepping ? chtCellCoverage(c, listPosition, i) : 0x10000;
      if (coverage == 0) continue;
      std::array<LONG, 4> y{};
      for (LONG k = 0; k < 4; ++k) {
        if (at[static_cast<size_t>(k)] < 0) continue;
        double v = 0;
        if (LONG r = chtGetValue(c, &v, row + at[static_cast<size_t>(k)], i)) return r;
        y[static_cast<size_t>(k)] = HighLowY(set, v, coverage);
      }
      const LONG high = y[0], low = y[1], openY = y[2], close = y[3];
      LONG top = std::min(high, std::min(low, close)), bottom = std::max(high, std::max(low, close));
      if (open) top = std::min(top, openY), bottom = std::max(bottom, openY);
      if (grouped && open) {
        const LONG upper = std::min(openY, close), lower = std::max(openY, close);
        if (LONG r = AddStroke(c, cell, 0x80000004u, interval, {x, top}, {x, std::min(upper, bottom)})) return r;
        if (LONG r = AddStroke(c, cell, 0x80000004u, interval, {x, std::max(lower, top)}, {x, bottom})) return r;
        chtRect* body = nullptr;
        if (LONG r = chtMake(&body, c, openY < close ? 0x80000006u : 0x80000005u)) return r;
        body->SetBounds(x - d, upper, x + d, lower);
        std::copy(interval, interval + 4, body->interval);
        cell->Add(body, true);
        continue;
      }
      const uint32_t style = grouped ? 0x80000004u : 0x40000000u | static_cast<uint32_t>(listPosition);
      if (LONG r = AddStroke(c, cell, style, interval, {x, top}, {x, bottom})) return r;
      if (open)
        if (LONG r = AddStroke(c, cell, style, interval, {x - d, openY}, {x, openY})) return r;
      if (LONG r = AddStroke(c, cell, style, interval, {x, close}, {x + d, close})) return r;
    }
  }
  return CHT_OK;
}

LONG chtRenderHighLow(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  return chtRenderHighLowOf(c, box, position, group, c->type & 0xFF);
}
