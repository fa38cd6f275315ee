// 2D scatter and bubble charts: each series a set of (x, y) points against
// the X and Y1 axes, as markers with an optional series line or as bubbles.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

// Places a chart's points inside the plot box and adds them to the group as markers with an
// optional line, or as bubbles. Both renderers first refuse missing data and empty axis ranges,
// then read values by row and point, skip those outside the axes and scale the rest linearly. A
// position up to 0x10000 turns on stepping: the coverage from chtCellCoverage, with 0x10000 as the
// whole, then pulls a point towards the box's lower left corner. An error returns at once and
// leaves the elements already added in the group.
LONG chtRenderScatter(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (group == nullptr) return CHT_BAD_ARGUMENT;
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  const chtAxis& xa = c->axes[0];
  const chtAxis& ya = c->axes[1];
  // The negated comparisons refuse a NaN limit as well as an empty range, so the divisions below
  // never see a zero span.
  if (!(xa.maximum > xa.minimum) || !(ya.maximum > ya.minimum)) return CHT_ZERO_RANGE;
  const LONG m = std::max<LONG>(MulDiv(std::min(box.x1 - box.x0, box.y1 - box.y0), c->blockSize, 1000), 1);
  const bool shared = c->alternateLayout != 0;
  const bool numbered = shared && (c->transpose ? c->labelsInFirstColumn : c->labelsInFirstRow);
  const bool stepping = position <= 0x10000;
  LONG i = 0;
  for (chtSeries* series = c->series; series != nullptr && i < c->seriesCount; series = series->next, ++i) {
    // In the shared layout row 0 holds the x values and series i reads y from row i + 1; otherwise
    // series 2 reads the pair of rows 4 and 5. Numbered points have no x row: y moves up to row i
    // and x counts 1, 2, 3.
    const LONG xRow = shared ? 0 : 2 * i;
    const LONG yRow = !shared ? 2 * i + 1 : numbered ? i : i + 1;
    chtPolyline* line = nullptr;
    if (c->showSeriesLine) {
      if (LONG r = chtMake(&line, c, 0x40000000u | static_cast<uint32_t>(i), c->pointCount, false)) return r;
      for (LONG j = 0; j < c->pointCount; ++j) line->SetPoint(j, box.x0, box.y1);
      group->Add(line, true);
    }
    for (LONG j = 0; j < c->pointCount; ++j) {
      double x = j + 1, y = 0;
      if (!numbered)
        if (LONG r = chtGetValue(c, &x, xRow, j)) return r;
      if (LONG r = chtGetValue(c, &y, yRow, j)) return r;
      if (x < xa.minimum || x > xa.maximum || y < ya.minimum || y > ya.maximum) continue;
      const LONG coverage = stepping ? chtCellCoverage(c, i, j) : 0x10000;
      if (coverage == 0) continue;
      // With an axis from 0 to 10 and a box 200 wide, x = 5 lies 100 from the left edge; a
      // coverage of 0x8000 makes that 50.
      const LONG px = bxFixMul(coverage, static_cast<LONG>((x - xa.minimum) * (box.x1 - box.x0) / (xa.maximum - xa.minimum)));
      const LONG py = bxFixMul(coverage, static_cast<LONG>((box.y1 - box.y0) / (ya.maximum - ya.minimum) * (y - ya.minimum)));
      const LONG x0 = box.x0 + px, y0 = box.y1 - py;
      if (!shared) {
        if (LONG r = chtAddMarker(c, group, i, x0, y0, 0, m)) return r;
      } else {
        if (c->showMarkers)
          if (LONG r = chtAddMarker(c, group, i, x0, y0, series->optionC, m)) return r;
        if (line != nullptr) line->SetPoint(j, x0, y0);
      }
      chtElement* last = group->Last();
      if (last == nullptr) return CHT_BAD_ARGUMENT;
      chtCellInterval(c, last->interval, i, j);
      // Point 2 of series 1 gets 0x80028001. The series line uses pointCount as its point number,
      // one past the last real index, which keeps its id apart from the markers' ids.
      last->id = 0x80008000u | static_cast<uint32_t>(j) << 16 | static_cast<uint32_t>(i);
    }
    if (line != nullptr) {
      line->id = 0x80008000u | static_cast<uint32_t>(c->pointCount) << 16 | static_cast<uint32_t>(i);
      // The line was added before this series' markers, so next is the first of them and Last the
      // latest. The line takes entries 1 and 2 from the first and entries 0 and 3 from the latest.
      if (!stepping && line->next != nullptr) {
        std::copy(line->next->interval, line->next->interval + 4, line->interval);
        if (group->Last() != line) {
          line->interval[0] = group->Last()->interval[0];
          line->interval[3] = group->Last()->interval[3];
        }
      }
    }
  }
  return CHT_OK;
}

LONG chtRenderBubbles(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (group == nullptr) return CHT_BAD_ARGUMENT;
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  const chtAxis& xa = c->axes[0];
  const chtAxis& ya = c->axes[1];
  const chtAxis& za = c->axes[3];
  if (!(xa.maximum > xa.minimum) || !(ya.maximum > ya.minimum) || !(za.minimum < za.maximum)) return CHT_ZERO_RANGE;
  const LONG side = std::min(box.x1 - box.x0, box.y1 - box.y0);
  // With a side of 400 and a bubbleSize of 100, largest is 40 and smallest 20. A size a quarter of
  // the way up the axis then gives a radius of 20 + 40 * 0.5 = 40, and one at the maximum gives
  // 60.
  const double largest = std::max<LONG>(MulDiv(side, c->bubbleSize, 1000), 1);
  const LONG smallest = side / 20;
  const bool stepping = position <= 0x10000;
  for (LONG i = 0; i < c->pointCount; ++i)
    for (LONG j = 0; j < c->seriesCount; ++j) {
      double x = 0, y = 0, size = 0;
      if (LONG r = chtGetValue(c, &x, 3 * j, i)) return r;
      if (LONG r = chtGetValue(c, &y, 3 * j + 1, i)) return r;
      if (LONG r = chtGetValue(c, &size, 3 * j + 2, i)) return r;
      if (x < xa.minimum || x > xa.maximum || y < ya.minimum || y > ya.maximum) continue;
      const LONG coverage = stepping ? chtCellCoverage(c, j, i) : 0x10000;
      if (coverage == 0) continue;
      // A size above the axis is cut to the maximum and still drawn, while one below the minimum
      // is dropped, which also keeps the square root's argument from going negative.
      size = std::min(size, za.maximum);
      if (size < za.minimum) continue;
      // The area, not the radius, grows with the size.
      const LONG radius = bxFixMul(
          coverage,
          smallest + static_cast<LONG>(std::sqrt((size - za.minimum) * largest * largest / (za.maximum - za.minimum))));
      const LONG px = bxFixMul(coverage, static_cast<LONG>((x - xa.minimum) * (box.x1 - box.x0) / (xa.maximum - xa.minimum)));
      const LONG py = bxFixMul(coverage, static_cast<LONG>((box.y1 - box.y0) / (ya.maximum - ya.minimum) * (y - ya.minimum)));
      const LONG cx = box.x0 + px, cy = box.y1 - py;
      chtEllipse* bubble = nullptr;
      if (LONG r = chtMake(&bubble, c, 0x80000000u | static_cast<uint32_t>(j))) return r;
      bubble->SetBounds(cx - radius, cy - radius, cx + radius, cy + radius);
      bubble->id = 0x80008000u | static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(j);
      chtCellInterval(c, bubble->interval, j, i);
      group->Add(bubble, true);
    }
  return CHT_OK;
}
