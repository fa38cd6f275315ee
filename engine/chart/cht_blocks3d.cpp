// 3D block charts: columns, bars, their XY and stacked forms, stepped lines,
// scatter cubes and histogram bins, each value a prism in the plot box.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

// A copy of one value axis's mapping, so the render loop can treat series of either axis alike.
// `scale` turns a value into box units and `base` is the coordinate the blocks grow from.
struct ValueSet {
  double minimum, maximum, scale;
  int32_t base;
};

ValueSet SetOf(const chtChart* c, int axis) {
  const chtValueMapping& m = c->valueMapping;
  if (axis == 1) return {m.y1Min, m.y1Max, m.y1Scale, m.y1Base};
  return {m.y2Min, m.y2Max, m.y2Scale, m.y2Base};
}

// The signed distance of a value from the set's baseline, clamped below.
LONG SignedLength(const ValueSet& set, double v, LONG coverage) {
  // The baseline is the minimum of a range at or above zero, zero for a range that straddles it,
  // and the maximum otherwise. With range 20 to 100, scale 2 and value 50 the length is 60;
  // coverage 0x8000 halves that to 30. Values under the baseline come out negative.
  const double length = set.minimum >= 0 ? v - set.minimum : set.maximum > 0 ? v : v - set.maximum;
  return bxFixMul(static_cast<LONG>(length * set.scale + 0.5), coverage);
}

// Packs the point into the upper half and the series into the lower, over the fixed bits
// 0x80008000: point 2 of series 3 becomes 0x80028003.
uint32_t CellId(LONG point, LONG series) {
  return 0x80008000u | static_cast<uint32_t>(point) << 16 | static_cast<uint32_t>(series);
}

// Adds a prism over the box (its ends put in order) with its identifiers,
// build interval and anchor. Without `strict` a cell outside the build grid
// keeps the whole sweep as its interval.
LONG AddPrism(chtChart* c, chtGroup* group, chtBox b, LONG corners, LONG style, uint32_t id, LONG series, LONG point,
              const int32_t (&anchor)[3], bool strict = true) {
  // Negative lengths make blocks whose far end lies before their near end, so the order has to be
  // restored before the solid is made.
  if (b.x0 > b.x1) std::swap(b.x0, b.x1);
  if (b.y0 > b.y1) std::swap(b.y0, b.y1);
  if (b.z0 > b.z1) std::swap(b.z0, b.z1);
  int32_t interval[4];
  const LONG found = chtCellInterval(c, interval, series, point);
  // With `strict`, a cell the interval lookup rejects ends the render with that code.
  if (found != CHT_OK && strict) return found;
  chtSolid* prism = nullptr;
  if (LONG r = chtMake(&prism, c, b, corners, 0x80000000u | static_cast<uint32_t>(style))) return r;
  prism->id = id;
  if (found == CHT_OK) std::copy(interval, interval + 4, prism->interval);
  std::copy(anchor, anchor + 3, prism->anchor);
  return group->Add(prism, true);
}

// Positions up to 0x10000 belong to a build in progress; anything higher draws cells at full
// coverage without asking chtCellCoverage.
bool Stepping(LONG position) { return position <= 0x10000; }

LONG Coverage(const chtChart* c, LONG position, LONG series, LONG point) {
  return Stepping(position) ? chtCellCoverage(c, series, point) : 0x10000;
}

// A category or series span [from, to) along one direction.
struct Span {
  LONG from, to;
  LONG Middle() const { return (from + to) / 2; }
};

// The slot of point i, series j of 3D Column and 3D Bar along an extent.
Span SideBySide(LONG start, LONG extent, LONG points, LONG plotted, LONG interSeries, LONG interColumn, LONG i,
                LONG j) {
  // The slot is shared among the plotted series after a margin on both sides, and each share is
  // narrowed again. With extent 400, 4 points, 2 plotted series, interSeries 80 and interColumn
  // 50: w is 100, mg 10, s 40 and mc 10, so point 1, series 1 covers start+160 to start+180.
  const LONG w = extent / points;
  const LONG mg = MulDiv(w, 100 - interSeries, 200);
  const LONG s = MulDiv(w, interSeries, 100) / plotted;
  const LONG mc = MulDiv(s, 100 - interColumn, 200);
  const LONG from = start + i * w + mg + j * s + mc;
  return {from, from + s - 2 * mc};
}

// Category i of the XY types, the margin from `spacing`.
Span Category(LONG start, LONG extent, LONG points, LONG spacing, LONG i) {
  // The edges come from the whole extent, not from a rounded width, so rounding does not build up
  // over the categories. With extent 100, 3 points and spacing 40 the margin is 10, and category 1
  // runs from 33+10 to 67-10, that is 43 to 57.
  const LONG m = MulDiv(extent / points, 100 - spacing, 200);
  return {start + MulDiv(extent, i, points) + m, start + MulDiv(extent, i + 1, points) - m};
}

// Series of the XY and stepped forms stand behind one another, so the depth is divided by the
// plotted series just as a category axis is divided by its points.
Span DepthSlot(const chtChart* c, const chtBox& box, LONG plotted, LONG j) {
  return Category(box.z0, box.z1 - box.z0, plotted, c->interColumnZ, j);
}

// Reflects a span within [low, high]. The ends trade places so `from` stays the smaller: 160 to
// 180 within 0 to 400 becomes 220 to 240.
Span Mirror(Span s, LONG low, LONG high) { return {low + high - s.to, low + high - s.from}; }

enum class Form { Column, Bar, ColumnXY, BarXY, Stepped };

// Shared renderer of the five forms: maps the value axes, then walks series by series and point by
// point, working out a span across the value direction, a depth and a length for a prism. An error
// return leaves the prisms already added in `group`, which the caller owns.
LONG RenderBlocks(chtChart* c, const chtBox& box, LONG position, chtGroup* group, Form form) {
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  // Fills c->valueMapping, from which the count of plotted series and both value sets are read
  // below, so it has to come first.
  if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
  const LONG plotted = c->valueMapping.plottedSeries;
  if (plotted == 0) return CHT_NOT_ENOUGH_DATA;
  const bool horizontal = form == Form::Bar || form == Form::BarXY;
  const bool xy = form == Form::ColumnXY || form == Form::BarXY || form == Form::Stepped;
  const LONG points = c->pointCount;
  // Margin at front and back: a box 200 deep with segmentDepth 60 loses 40 on each side, and 100
  // uses the full depth.
  const LONG md = MulDiv(box.z1 - box.z0, 100 - c->segmentDepth, 200);
  // Half the thickness of a step, hence 2000 for a setting in thousandths of the box height; it is
  // applied above and below the centre.
  const LONG thickness = MulDiv(box.y1 - box.y0, c->lineThickness, 2000);
  const LONG corners = c->prismCorners;
  // `j` counts all series and addresses the data, while `slot` counts those on a value axis and
  // sets the place, so an unplotted series leaves no gap.
  LONG slot = 0, j = 0;
  for (chtSeries* series = c->series; series != nullptr; series = series->next, ++j) {
    if (series->axis != 1 && series->axis != 2) continue;
    const ValueSet set = SetOf(c, series->axis);
    if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
    const LONG place = slot++;
    for (LONG i = 0; i < points; ++i) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, j, i)) return r;
      const uint32_t id = CellId(i, series->number);
      // The XY and stepped forms pull an out-of-range value to the nearer limit. The side-by-side
      // forms drop a value below the minimum and cut one above the maximum.
      if (xy) {
        v = std::clamp(v, set.minimum, set.maximum);
      } else {
        if (v < set.minimum) continue;
        v = std::min(v, set.maximum);
      }
      // Tested after clamping, so a zero value gets no block in any form, not even a flat step.
      if (v == 0) continue;
      // While a build is running, the host can declare an element settled, and it is then left
      // out. Steps are not subject to this.
      if (form != Form::Stepped && Stepping(position) && chtIsElementSettled(c, id)) continue;
      const LONG coverage = Coverage(c, position, j, i);
      // The sweep has not reached this cell yet.
      if (coverage == 0) continue;
      const LONG length = SignedLength(set, v, coverage);
      // The category and series spans across the value direction, and depth.
      Span across{}, depth{box.z0 + md, box.z1 - md};
      if (form == Form::Column) {
        across = SideBySide(box.x0, box.x1 - box.x0, points, plotted, c->interSeries, c->interColumnX, i, place);
      } else if (form == Form::Bar) {
        across = SideBySide(box.y0, box.y1 - box.y0, points, plotted, c->interSeries, c->interColumnX, i, place);
        if (c->alternateLayout) across = Mirror(across, box.y0, box.y1);
      } else if (form == Form::Stepped) {
        // The end of one step and the start of the next come from the same expression, so
        // neighbouring steps meet without a gap.
        across = {box.x0 + MulDiv(box.x1 - box.x0, i, points), box.x0 + MulDiv(box.x1 - box.x0, i + 1, points)};
        depth = DepthSlot(c, box, plotted, place);
      } else {
        across = horizontal ? Category(box.y0, box.y1 - box.y0, points, c->interColumnX, i)
                            : Category(box.x0, box.x1 - box.x0, points, c->interColumnX, i);
        depth = DepthSlot(c, box, plotted, place);
      }
      chtBox block{};
      int32_t anchor[3] = {};
      block.z0 = depth.from;
      block.z1 = depth.to;
      anchor[2] = depth.Middle();
      if (form == Form::Stepped) {
        // y grows downwards, so a positive length is subtracted from the base.
        const LONG centre = set.base - length;
        block.x0 = across.from;
        block.x1 = across.to;
        block.y0 = centre - thickness;
        block.y1 = centre + thickness;
        anchor[0] = across.Middle();
        anchor[1] = centre;
      } else if (horizontal) {
        block.y0 = across.from;
        block.y1 = across.to;
        block.x0 = set.base;
        block.x1 = set.base + length;
        // The depth sort goes by the anchor, and bars and columns are anchored on the baseline, so
        // their order does not depend on the value.
        anchor[0] = set.base;
        anchor[1] = across.Middle();
      } else {
        block.x0 = across.from;
        block.x1 = across.to;
        block.y0 = set.base - length;
        block.y1 = set.base;
        anchor[0] = across.Middle();
        anchor[1] = set.base;
      }
      if (LONG r = AddPrism(c, group, block, corners, j, id, j, i, anchor)) return r;
    }
  }
  return CHT_OK;
}

}  // namespace

LONG chtRender3DColumns(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  return RenderBlocks(c, box, position, group, Form::Column);
}

LONG chtRender3DBars(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  return RenderBlocks(c, box, position, group, Form::Bar);
}

LONG chtRender3DColumnsXY(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  return RenderBlocks(c, box, position, group, Form::ColumnXY);
}

LONG chtRender3DBarsXY(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  return RenderBlocks(c, box, position, group, Form::BarXY);
}

LONG chtRender3DSteps(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  return RenderBlocks(c, box, position, group, Form::Stepped);
}

// Stacks the series of a category in two directions from `base`, positive values one way and
// negative ones the other, cutting whatever lies outside the range of axis 1. Each category gets
// its own group, which chtSortGroups later sorts inside before sorting the categories themselves.
LONG chtRender3DStacked(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  const double minimum = c->axes[1].minimum, maximum = c->axes[1].maximum;
  if (!(maximum > minimum)) return CHT_ZERO_RANGE;
  const bool bars = (c->type & 0xFF) == CHT_BAR;
  const LONG points = c->pointCount;
  const LONG catStart = bars ? box.y0 : box.x0;
  const LONG catExtent = bars ? box.y1 - box.y0 : box.x1 - box.x0;
  const LONG w = catExtent / points;
  const LONG m = MulDiv(w, 100 - c->interColumnX, 200);
  const LONG md = MulDiv(box.z1 - box.z0, 100 - c->segmentDepth, 200);
  // Box units per value unit.
  const double k = static_cast<double>(bars ? box.x1 - box.x0 : box.y1 - box.y0) / (maximum - minimum);
  // Offset of the zero line for a range that straddles zero. For bars with range -50 to 150 in a
  // width of 400, k is 2 and shift is -99 after truncation, so `base` lies 99 to the right of
  // box.x0.
  const LONG shift = static_cast<LONG>(std::trunc(minimum * k + 0.5));
  LONG base;
  if (minimum >= 0) base = bars ? box.x0 : box.y1;
  else if (maximum > 0) base = bars ? box.x0 - shift : box.y1 + shift;
  else base = bars ? box.x1 : box.y0;
  // Columns grow upwards (towards smaller y), bars to the right.
  const LONG up = bars ? 1 : -1;
  const bool stepping = Stepping(position);
  const Span depth{box.z0 + md, box.z1 - md};
  for (LONG i = 0; i < points; ++i) {
    // The alternate layout of bars counts the categories from the opposite end.
    const LONG slotIndex = bars && c->alternateLayout ? points - i - 1 : i;
    const Span across{catStart + slotIndex * w + m, catStart + slotIndex * w + w - m};
    chtGroup* category = nullptr;
    if (LONG r = chtMake(&category, c)) return r;
    category->anchor[0] = bars ? base : across.Middle();
    category->anchor[1] = bars ? across.Middle() : base;
    category->anchor[2] = depth.Middle();
    // Attached before it is filled, so a later error leaves it to the parent group, and a category
    // without drawable values remains as an empty group.
    if (LONG r = group->Add(category, true)) return r;
    double total = 0;
    // The total uses the full values, not those reduced by coverage, so during a build a 100%
    // stack grows towards its final height.
    if (c->percent100) {
      for (LONG j = 0; j < c->seriesCount; ++j) {
        double v = 0;
        if (LONG r = chtGetValue(c, &v, j, i)) return r;
        total += std::fabs(v);
      }
      // Without this the shares below would divide by zero.
      if (total == 0) continue;
    }
    double positive = 0, negative = 0;
    LONG positiveEdge = base, negativeEdge = base;
    for (LONG j = 0; j < c->seriesCount; ++j) {
      double v = 0;
      if (LONG r = chtGetValue(c, &v, j, i)) return r;
      // Coverage shrinks the value before stacking, so later series rest on the partly grown ones
      // below them.
      if (stepping) v = v * chtCellCoverage(c, j, i) / 65536.0;
      if (v == 0) continue;
      LONG from, to;
      // In a 100% stack negative values count by magnitude and join the positive side as shares
      // from 0 to 1.
      if (c->percent100 || v > 0) {
        if (positive >= maximum) continue;
        const double old = positive;
        positive += c->percent100 ? std::fabs(v) / total : v;
        // The running sum has to advance even when the step is invisible, because later steps
        // start from it.
        if (positive < minimum) continue;
        // Only the part of the step inside the axis range is drawn.
        const double part = std::min(positive, maximum) - std::max(old, minimum);
        // With an axis of 10 to 50, k 4 and values 6, 10 and 50, the first sum 6 draws nothing,
        // the second step shows 10 to 16 as 24 units, and the third shows 16 to 50 as 136.
        // Together they fill the 160 units of the axis.
        from = positiveEdge;
        to = positiveEdge + up * static_cast<LONG>(std::trunc(part * k));
        positiveEdge = to;
      } else {
        if (negative <= minimum) continue;
        const double old = negative;
        negative += v;
        if (negative > maximum) continue;
        const double part = std::min(old, maximum) - std::max(negative, minimum);
        // Mirrors the positive branch, with the edge moving against `up`.
        from = negativeEdge;
        to = negativeEdge - up * static_cast<LONG>(std::trunc(part * k));
        negativeEdge = to;
      }
      chtBox block{};
      block.z0 = depth.from;
      block.z1 = depth.to;
      if (bars) {
        block.x0 = from, block.x1 = to, block.y0 = across.from, block.y1 = across.to;
      } else {
        block.y0 = from, block.y1 = to, block.x0 = across.from, block.x1 = across.to;
      }
      // Stacked prisms are anchored at their middle, since those of one category would share a
      // single base point.
      const int32_t anchor[3] = {(block.x0 + block.x1) / 2, (block.y0 + block.y1) / 2, depth.Middle()};
      if (LONG r = AddPrism(c, category, block, c->prismCorners, j, CellId(i, j), j, i, anchor)) return r;
    }
  }
  return CHT_OK;
}

// Draws a cube for each series and point from three successive data columns: series 1 takes x, y
// and z from columns 3, 4 and 5.
LONG chtRender3DScatter(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  const chtAxis& ax = c->axes[0];
  const chtAxis& ay = c->axes[1];
  const chtAxis& az = c->axes[3];
  if (!(ax.maximum > ax.minimum) || !(ay.maximum > ay.minimum) || !(az.maximum > az.minimum)) return CHT_ZERO_RANGE;
  // Half the edge of a cube, at least 1 so that a tiny box still shows something.
  const LONG h = std::max<LONG>(1, MulDiv(std::min(box.x1 - box.x0, box.y1 - box.y0), c->blockSize, 1000));
  auto place = [](double v, const chtAxis& a, LONG extent, LONG coverage) {
    // Coverage scales the distance from the low end of each axis, so during a build the cubes
    // travel from that corner to their places at full size.
    return bxFixMul(coverage, static_cast<LONG>(std::trunc((v - a.minimum) * extent / (a.maximum - a.minimum))));
  };
  for (LONG i = 0; i < c->pointCount; ++i) {
    for (LONG j = 0; j < c->seriesCount; ++j) {
      double x = 0, y = 0, z = 0;
      if (LONG r = chtGetValue(c, &x, 3 * j, i)) return r;
      if (LONG r = chtGetValue(c, &y, 3 * j + 1, i)) return r;
      if (LONG r = chtGetValue(c, &z, 3 * j + 2, i)) return r;
      auto inside = [](double v, const chtAxis& a) { return v >= a.minimum && v <= a.maximum; };
      // A point outside any one axis is dropped rather than moved to the edge, as is one with a
      // NaN coordinate.
      if (!inside(x, ax) || !inside(y, ay) || !inside(z, az)) continue;
      const LONG coverage = Coverage(c, position, j, i);
      const LONG px = place(x, ax, box.x1 - box.x0, coverage);
      const LONG py = place(y, ay, box.y1 - box.y0, coverage);
      const LONG pz = place(z, az, box.z1 - box.z0, coverage);
      const chtBox cube{box.x0 + px - h, box.y1 - py - h, box.z0 + pz - h, box.x0 + px + h, box.y1 - py + h,
                        box.z0 + pz + h};
      const int32_t anchor[3] = {box.x0 + px, box.y1 - py, box.z0 + pz};
      if (LONG r = AddPrism(c, group, cube, 4, j, CellId(i, j), j, i, anchor)) return r;
    }
  }
  return CHT_OK;
}

// Draws the non-empty bins of a row-major grid, columns along x and rows along z, as blocks
// standing on the floor of the box.
LONG chtRender3DHistogram(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 1 || c->bins == nullptr) return CHT_NOT_ENOUGH_DATA;
  // The axis maximum rounded to a whole count; taller bins are cut to it below.
  const auto top = static_cast<LONG>(std::trunc(c->axes[1].maximum + 0.5));
  if (top <= 0 || c->binColumns < 1 || c->binRows < 1) return CHT_ZERO_RANGE;
  const LONG cw = (box.x1 - box.x0) / c->binColumns, cd = (box.z1 - box.z0) / c->binRows;
  const LONG mx = MulDiv(cw, 100 - c->interColumnX, 200), mz = MulDiv(cd, 100 - c->interColumnZ, 200);
  LONG k = 0;
  for (LONG r = 0; r < c->binRows; ++r) {
    for (LONG col = 0; col < c->binColumns; ++col) {
      const LONG count = std::min<LONG>(c->bins[r * c->binColumns + col], top);
      if (count <= 0) continue;
      // `k` numbers the non-empty bins and stands in for the series, with point 0. It can pass the
      // build grid, which is why AddPrism is called without `strict`.
      const LONG coverage = Coverage(c, position, k, 0);
      // A count of 5 with top 20 in a box 320 high gives 80, and 40 at half coverage.
      const LONG height = bxFixMul(coverage, MulDiv(box.y1 - box.y0, count, top));
      const chtBox block{box.x0 + col * cw + mx, box.y1 - height, box.z0 + r * cd + mz,
                         box.x0 + col * cw + cw - mx, box.y1, box.z0 + r * cd + cd - mz};
      const int32_t anchor[3] = {(block.x0 + block.x1) / 2, box.y1, (block.z0 + block.z1) / 2};
      const uint32_t id = 0x80008000u | static_cast<uint32_t>(col) << 16 | static_cast<uint32_t>(r);
      if (LONG e = AddPrism(c, group, block, c->prismCorners, 0, id, k, 0, anchor, false)) return e;
      ++k;
    }
  }
  return CHT_OK;
}
