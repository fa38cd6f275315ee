// Spider plots (each series an outline around the centre, one spoke per
// point) and histograms (one bar per bin of counted values).
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

// Builds flat spider and histogram shapes and adds them to the caller's group. The spider turns
// each value into a distance from the centre along its point's spoke and closes the outline; with
// area fill 2 it adds an inner ring at the distance of zero. The histogram turns bin counts into
// bars standing on the bottom of the box. Both scale lengths by the cell coverage while position
// is at most 0x10000 and draw them in full beyond it.
LONG chtRenderSpider(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  const LONG points = c->pointCount;
  if (c->seriesCount < 1 || points < 3) return CHT_NOT_ENOUGH_DATA;
  const chtAxis& y = c->axes[1];
  if (!(y.maximum > y.minimum)) return CHT_ZERO_RANGE;
  const LONG radius = std::min(box.x1 - box.x0, box.y1 - box.y0) / 2;
  const LONG cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const double k = radius / (y.maximum - y.minimum);
  const bool stepping = position <= 0x10000;
  // Spokes run counter-clockwise from the right, or clockwise from the top.
  auto angle = [&](LONG p) {
    // Whole degrees, rounded. With 4 points, point 1 is at 90 and lies at the top; in the
    // alternate layout it becomes 0 and lies to the right.
    const LONG a = MulDiv(360, p, points);
    return c->alternateLayout ? 90 - a : a;
  };
  auto at = [&](LONG length, LONG p) {
    const LONG a = angle(p);
    return POINT{cx + bxFixMul(length, chtCos(a)), cy - bxFixMul(length, chtSin(a))};
  };
  const LONG fill = c->areaFill;
  // Runs backwards, so series 0 is added to the group last.
  for (LONG s = c->seriesCount - 1; s >= 0; --s) {
    // The filled ring needs points + 1 for the closed outline, one for the ring's start, points
    // for the way back and one to close: 2 * points + 3.
    const LONG count = fill == 2 ? 2 * points + 3 : points + 1;
    const uint32_t style = fill != 0           ? 0x80000000u | static_cast<uint32_t>(s)
                           : c->alternateLayout ? 0x40000000u | static_cast<uint32_t>(c->seriesCount)
                                                : 0x40000000u | static_cast<uint32_t>(s);
    chtPolyline* line = nullptr;
    if (LONG r = chtMake(&line, c, style, count, false)) return r;
    chtCellInterval(c, line->interval, s, 0);
    const LONG coverage = stepping ? chtCellCoverage(c, s, 0) : 0x10000;
    for (LONG p = 0; p < points; ++p) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, s, p)) {
        // The line has not joined the group yet, so it must be freed here.
        delete line;
        return r;
      }
      v = std::clamp(v, y.minimum, y.maximum);
      const POINT q = at(bxFixMul(coverage, static_cast<LONG>((v - y.minimum) * k + 0.5)), p);
      line->SetPoint(p, q.x, q.y);
    }
    line->SetPoint(points, line->points[0].x, line->points[0].y);
    if (fill == 2) {
      // With a range of -50..50 and radius 100 the ring lies at 50. When the minimum is not
      // negative it shrinks to the centre.
      const LONG zero = static_cast<LONG>(std::max(0.0, -y.minimum) * k + 0.5);
      LONG n = points + 1;
      const POINT start = at(zero, 0);
      line->SetPoint(n++, start.x, start.y);
      // The ring runs against the outline's direction and ends on spoke 0, where it joins the
      // outline's start again.
      for (LONG p = points - 1; p >= 0; --p) {
        const POINT q = at(zero, p);
        line->SetPoint(n++, q.x, q.y);
      }
      line->SetPoint(n, line->points[0].x, line->points[0].y);
    }
    if (fill == 0 && c->alternateLayout) {
      chtGroup* wrapped = nullptr;
      if (LONG r = chtLineWithMarkers(c, line, &wrapped, s)) return r;
      group->Add(wrapped, true);
      continue;
    }
    line->id = 0x80008000u | static_cast<uint32_t>(s);
    group->Add(line, !c->alternateLayout);
  }
  return CHT_OK;
}

LONG chtRenderHistogram(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 1 || c->bins == nullptr) return CHT_NOT_ENOUGH_DATA;
  const auto top = static_cast<LONG>(c->axes[1].maximum + 0.5);
  if (top <= 0 || c->binColumns <= 0) return CHT_ZERO_RANGE;
  const LONG w = (box.x1 - box.x0) / c->binColumns;
  // Margin on either side of a bar: a column 100 wide with interColumnX 60 gives 20, so the bar is
  // 60 wide.
  const LONG m = MulDiv(w, 100 - c->interColumnX, 200);
  const bool stepping = position <= 0x10000;
  LONG drawn = 0;
  for (LONG j = 0; j < c->binColumns; ++j) {
    const LONG count = std::min<LONG>(c->bins[j], top);
    if (count <= 0) continue;
    const LONG coverage = stepping ? chtCellCoverage(c, drawn, 0) : 0x10000;
    if (coverage != 0) {
      chtRect* bar = nullptr;
      if (LONG r = chtMake(&bar, c, 0x80000000u)) return r;
      bar->SetBounds(box.x0 + j * w + m, box.y1 - bxFixMul(coverage, MulDiv(box.y1 - box.y0, count, top)),
                     box.x0 + j * w + w - m, box.y1);
      chtCellInterval(c, bar->interval, drawn, 0);
      bar->id = 0x80008000u | static_cast<uint32_t>(j) << 16;
      group->Add(bar, true);
    }
    // Counts non-empty bins, also those not showing yet, so a bar keeps its build step; the id
    // uses the column j instead.
    ++drawn;
  }
  return CHT_OK;
}
