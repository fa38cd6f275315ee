// 2D columns and bars, plain, as pictographs and stacked: one rectangle or
// picture per value along the category axis, from the value baseline.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_render.h"

namespace {

// Draws 2D columns, bars and stacked blocks by mapping values to lengths from a baseline and
// adding one rectangle or picture per cell to the plot group. Each renderer calls chtMapValueAxes
// first, since the scales and baselines read by SetOf and the plotted count both come from
// c->valueMapping. It then divides the category axis into slots, scales each value by the cell's
// coverage, and tags the element with an id and its build interval. Pictographs go through
// AddPicture, which may replace a cell with a stack of images. Errors end the rendering at once,
// with the elements added so far left in the group.
struct ValueSet {
  double minimum, maximum, scale;
  int32_t base;
};

// Axis 1 takes the first value axis and any other number the second, so callers rule out unplotted
// series beforehand. The result is a copy of the mapping as it stands now.
ValueSet SetOf(const chtChart* c, int axis) {
  const chtValueMapping& m = c->valueMapping;
  if (axis == 1) return {m.y1Min, m.y1Max, m.y1Scale, m.y1Base};
  return {m.y2Min, m.y2Max, m.y2Scale, m.y2Base};
}

LONG Length(double value, double scale, LONG coverage) {
  // The full length is rounded before coverage cuts it: 3 at scale 33.3 is 99.9, becomes 100, and
  // gives 50 at coverage 0x8000.
  return bxFixMul(static_cast<LONG>(value * scale + 0.5), coverage);
}

// Picture scale of a pictograph cell: the part of the picture shown.
LONG PictureScale(const ValueSet& set, double v, LONG coverage) {
  const double range = set.maximum - set.minimum;
  // The part is measured from the same baseline as a column: the minimum, zero, or the maximum
  // when the axis has no positive side. On 0 to 10 a value of 5 at full coverage gives 32768.
  // Below the baseline the result is negative. Callers make sure the range is above zero.
  double part = set.minimum >= 0 ? v - set.minimum : set.maximum > 0 ? v : v - set.maximum;
  return static_cast<LONG>(coverage * part / range);
}

LONG Ceil(double value) { return static_cast<LONG>(std::ceil(value)); }

// Splits a stacked-image pictograph cell into its images; the group is
// empty when none could be made.
LONG StackImages(chtChart* c, chtPicture* cell, chtSeries* series, bool horizontal, chtGroup** out) {
  *out = nullptr;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  // Owning the group here frees it, with what it holds, on each early return. The cell stays with
  // the caller, and *out stays null unless the split succeeds.
  chtGroupPtr owned(group);
  const LONG length = horizontal ? cell->bounds[2] - cell->bounds[0] : cell->bounds[3] - cell->bounds[1];
  // The length the images together have to fill: the cell's whole run times the part of it that is
  // shown.
  LONG remaining = bxFixMul(length, cell->scale);
  std::copy(cell->bounds, cell->bounds + 4, group->bounds);
  group->SetExtent(cell->extent);
  std::copy(cell->anchor, cell->anchor + 3, group->anchor);
  std::copy(cell->viewAnchor, cell->viewAnchor + 3, group->viewAnchor);
  group->angleStart = cell->angleStart;
  group->sideStart = cell->sideStart;
  group->angleEnd = cell->angleEnd;
  group->sideEnd = cell->sideEnd;
  group->id = cell->id;
  std::copy(cell->interval, cell->interval + 4, group->interval);
  group->SetTag(1);
  const double range = c->axes[series->axis == 2 ? 2 : 1].range;
  // Checked before the range is used as a divisor below.
  if (range == 0) return CHT_ZERO_RANGE;
  LONG n;
  // series->value is the amount one image stands for, and the two corrected cases write it back to
  // the series. On a range of 100, 0 becomes 20 with 5 images, 1 would need 100 images and becomes
  // 2 with 50, and 30 is kept with 4 images, the last of them partial.
  if (series->value == 0) {
    n = 5;
    series->value = range * 0.2;
  } else if (range / series->value > 50) {
    n = 50;
    series->value = range * 0.02;
  } else {
    n = Ceil(range / series->value);
  }
  // A negative scale gives a count of zero or less, so no image is made and AddPicture falls back
  // to the single cell. With n = 4 and half the cell shown, the count is 2.
  const LONG count = Ceil(cell->scale / 65536.0 * n);
  const auto image = static_cast<LONG>(series->value * length / range);
  // Horizontal stacks start at the left edge and go right; vertical ones start at the bottom and
  // go up, where y falls.
  LONG edge = horizontal ? cell->bounds[0] : cell->bounds[3];
  for (LONG t = 1; t <= count; ++t) {
    chtPicture* picture = nullptr;
    if (LONG r = chtMake(&picture, c)) return r;
    picture->id = cell->id;
    std::copy(cell->interval, cell->interval + 4, picture->interval);
    picture->stacked = cell->stacked;
    picture->crop = cell->crop;
    picture->picture = cell->picture;
    // The copied box supplies the two sides across the stack; the two along it are replaced below.
    std::copy(cell->bounds, cell->bounds + 4, picture->bounds);
    LONG size = image;
    picture->scale = 0x10000;
    // The last image takes what is left. With a length of 200, half shown and images of 60, 40
    // remain: a cropped image keeps its size of 60 and shows two thirds of the picture, an
    // uncropped one is squeezed into 40.
    if (t == count) {
      if (cell->crop) {
        picture->scale = bxFixDiv(remaining, image);
        // Nothing is left to show, so the image is dropped before the group takes it over.
        if (picture->scale == 0) {
          delete picture;
          break;
        }
      } else {
        size = remaining;
      }
    }
    if (horizontal) {
      picture->bounds[0] = edge;
      picture->bounds[2] = edge + size;
      edge += size;
    } else {
      picture->bounds[3] = edge;
      picture->bounds[1] = edge - size;
      edge -= size;
    }
    remaining -= image;
    group->Add(picture, true);
  }
  *out = owned.release();
  return CHT_OK;
}

// Adds a pictograph cell, as one picture or as a stack of images.
LONG AddPicture(chtChart* c, chtGroup* plot, chtPicture* cell, chtSeries* series, bool horizontal) {
  // AddPicture takes the cell over: on each path it is either passed to plot->Add or deleted, so
  // the caller must not use it afterwards.
  if (!series->optionA) return plot->Add(cell, true);
  chtGroup* stack = nullptr;
  LONG r = StackImages(c, cell, series, horizontal, &stack);
  if (r != CHT_OK) {
    delete cell;
    return r;
  }
  if (stack->First() == nullptr) {
    delete stack;
    return plot->Add(cell, true);
  }
  // The stack keeps the box of the whole cell rather than that of its images, whatever the Add
  // calls did to its bounds.
  std::copy(cell->bounds, cell->bounds + 4, stack->bounds);
  delete cell;
  return plot->Add(stack, true);
}

LONG Coverage(const chtChart* c, LONG position, LONG series, LONG point) {
  // Positions above 0x10000 stand for a chart drawn complete, so the coverage grid is not
  // consulted.
  return position <= 0x10000 ? chtCellCoverage(c, series, point) : 0x10000;
}

// The two columns or bars: the category and value axes exchanged.
struct Layout {
  bool horizontal;
  LONG w, mg, s, mc;
};

}  // namespace

LONG chtRenderColumns(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  // Tested first because the category width is divided by pointCount below.
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  const bool combination = (c->type & CHT_COMBINATION) != 0;
  LONG plotted = 0;
  if (combination) {
    // A combination chart maps its plain and its pictograph columns in two calls. Each count is
    // read before the next call replaces valueMapping, and the sum makes both kinds share the
    // slots of a category.
    if (LONG r = chtMapValueAxes(c, &box, 1)) return r;
    plotted = c->valueMapping.plottedSeries;
    if (LONG r = chtMapValueAxes(c, &box, 0x0201)) return r;
    plotted += c->valueMapping.plottedSeries;
  } else {
    if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
    plotted = c->valueMapping.plottedSeries;
  }
  if (plotted == 0) return CHT_NOT_ENOUGH_DATA;
  // For a box 400 wide with 4 points, 2 plotted series and both spacings at 75, w is 100, the
  // margin mg 13, the slot s 37 and the inset mc 5. The first category's columns then cover 18 to
  // 45 and 55 to 82. What integer division leaves over stays empty at the far end.
  const LONG w = (box.x1 - box.x0) / c->pointCount;
  const LONG mg = MulDiv(w, 100 - c->interSeries, 200);
  const LONG s = MulDiv(w, c->interSeries, 100) / plotted;
  const LONG mc = MulDiv(s, 100 - c->interColumnX, 200);
  const bool stepping = position <= 0x10000;
  const chtBox& plot = c->plotBox;
  for (LONG i = 0; i < c->pointCount; ++i) {
    // Three counters run apart: slot is the place among drawn columns, row the data row in a
    // combination chart, and listPosition the index used for coverage, interval and id.
    LONG slot = 0, row = 0, listPosition = 0;
    for (chtSeries* series = c->series; series != nullptr; series = series->next, ++listPosition) {
      bool picture = (c->type & CHT_PICTOGRAPH) != 0;
      LONG valueRow = listPosition;
      if (combination) {
        valueRow = row;
        // Such a series takes three value rows, and one plotted as 8 takes four. The row must
        // advance before the skip, or later series would read the wrong data: a column after a 5
        // reads row 3.
        if (series->plotAs == 5) { row += 3; continue; }
        if (series->plotAs == 8) { row += 4; continue; }
        row += 1;
        if (series->plotAs != 1 && series->plotAs != 0x0201) continue;
        picture = series->plotAs == 0x0201;
      }
      if (series->axis != 1 && series->axis != 2) continue;
      const ValueSet set = SetOf(c, series->axis);
      // Written as a negation so that a NaN limit is refused as well.
      if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
      const LONG start = box.x0 + i * w + mg + slot * s;
      // The slot is used up before the value is looked at, so a cell that draws nothing still
      // leaves its gap and its neighbours stay put.
      ++slot;
      double v = 0;
      if (LONG r = chtGetValue(c, &v, valueRow, i)) return r;
      const LONG k = stepping ? chtCellCoverage(c, listPosition, i) : 0x10000;
      // The id packs the point above bit 16 and the series into the low bits: point 2 of series 1
      // is 0x80028001.
      const uint32_t id = 0x80008000u | static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(listPosition);
      if (stepping && chtIsElementSettled(c, id)) continue;
      // Values beyond the axis are drawn up to its edge. A zero column has no height and is
      // skipped, while a zero pictograph goes on to AddPicture.
      v = std::clamp(v, set.minimum, set.maximum);
      if (k == 0 || (v == 0 && !picture)) continue;
      int32_t interval[4];
      if (LONG r = chtCellInterval(c, interval, listPosition, i)) return r;
      if (!picture) {
        chtRect* rect = nullptr;
        if (LONG r = chtMake(&rect, c, 0x80000000u | static_cast<uint32_t>(listPosition))) return r;
        LONG top, bottom = set.base;
        // With an axis from 20 at scale 2, a value of 50 at half coverage has a length of 30 and
        // ends 30 above the base. If the axis spans zero, the base is the zero line; if it has no
        // positive side, the column hangs down from the base.
        if (set.minimum >= 0) top = set.base - Length(v - set.minimum, set.scale, k);
        else if (set.maximum > 0) top = set.base - Length(v, set.scale, k);
        else bottom = set.base - Length(v - set.maximum, set.scale, k), top = set.base;
        rect->SetBounds(start + mc, top, start + s - mc, bottom);
        rect->id = id;
        std::copy(interval, interval + 4, rect->interval);
        if (LONG r = group->Add(rect, true)) return r;
        continue;
      }
      chtPicture* cell = nullptr;
      if (LONG r = chtMake(&cell, c)) return r;
      cell->scale = PictureScale(set, v, k);
      cell->picture = series->pictograph;
      cell->stacked = series->optionA;
      cell->crop = series->optionB;
      cell->id = id;
      std::copy(interval, interval + 4, cell->interval);
      // The box spans the full run from the base to the end of the axis; the cell's scale, not its
      // box, says how much of it is shown.
      if (set.minimum < 0 && set.maximum <= 0) cell->SetBounds(start + mc, set.base, start + s - mc, box.y1);
      else cell->SetBounds(start + mc, box.y0, start + s - mc, set.base);
      // A picture that is not stacked takes its vertical extent from the plot box instead, inset
      // in 1024ths of its height by the differences in pictScale and pictTop. Equal values give
      // the full height.
      if (!series->optionA) {
        const LONG height = plot.y1 - plot.y0;
        cell->SetBounds(start + mc, plot.y0 + MulDiv(height, series->pictScale - c->pictScale, 1024), start + s - mc,
                        plot.y1 - MulDiv(height, c->pictTop - series->pictTop, 1024));
      }
      if (LONG r = AddPicture(c, group, cell, series, false)) return r;
    }
  }
  return CHT_OK;
}

LONG chtRenderBars(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
  const LONG plotted = c->valueMapping.plottedSeries;
  if (plotted == 0) return CHT_NOT_ENOUGH_DATA;
  const LONG w = (box.y1 - box.y0) / c->pointCount;
  const LONG mg = MulDiv(w, 100 - c->interSeries, 200);
  const LONG s = MulDiv(w, c->interSeries, 100) / plotted;
  const LONG mc = MulDiv(s, 100 - c->interColumnX, 200);
  const bool picture = (c->type & CHT_PICTOGRAPH) != 0;
  const chtBox& plot = c->plotBox;
  for (LONG i = 0; i < c->pointCount; ++i) {
    LONG slot = 0, listPosition = 0;
    for (chtSeries* series = c->series; series != nullptr; series = series->next, ++listPosition) {
      if (series->axis != 1 && series->axis != 2) continue;
      const ValueSet set = SetOf(c, series->axis);
      if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
      LONG top, bottom;
      // The alternate layout counts categories from the bottom up. With y from 0 to 400, 4 points,
      // a margin of 13 and slots of 37, the first bar lies at 350 to 387 instead of 13 to 50.
      if (c->alternateLayout) {
        bottom = box.y0 + w * (c->pointCount - i) - mg - slot * s;
        top = bottom - s;
      } else {
        top = box.y0 + i * w + mg + slot * s;
        bottom = top + s;
      }
      ++slot;
      // Coverage, interval and id go by the series' own number here, while the value is fetched by
      // list position.
      const LONG number = series->number;
      double v = 0;
      if (LONG r = chtGetValue(c, &v, listPosition, i)) return r;
      const LONG k = Coverage(c, position, number, i);
      v = std::clamp(v, set.minimum, set.maximum);
      if (k == 0 || (v == 0 && !picture)) continue;
      int32_t interval[4];
      if (LONG r = chtCellInterval(c, interval, number, i)) return r;
      const uint32_t id = 0x80008000u | static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(number);
      if (!picture) {
        chtRect* rect = nullptr;
        if (LONG r = chtMake(&rect, c, 0x80000000u | static_cast<uint32_t>(number))) return r;
        LONG left = set.base, right;
        // The same three baseline cases as for columns, with lengths added because x rises to the
        // right.
        if (set.minimum >= 0) right = set.base + Length(v - set.minimum, set.scale, k);
        else if (set.maximum > 0) right = set.base + Length(v, set.scale, k);
        else left = set.base + Length(v - set.maximum, set.scale, k), right = set.base;
        rect->SetBounds(left, top + mc, right, bottom - mc);
        rect->id = id;
        std::copy(interval, interval + 4, rect->interval);
        if (LONG r = group->Add(rect, true)) return r;
        continue;
      }
      chtPicture* cell = nullptr;
      if (LONG r = chtMake(&cell, c)) return r;
      cell->scale = PictureScale(set, v, k);
      cell->picture = series->pictograph;
      cell->stacked = series->optionA;
      cell->crop = series->optionB;
      cell->id = id;
      std::copy(interval, interval + 4, cell->interval);
      if (set.minimum < 0 && set.maximum <= 0) cell->SetBounds(box.x0, top + mc, set.base, bottom - mc);
      else cell->SetBounds(set.base, top + mc, box.x1, bottom - mc);
      // The plot box again replaces the run, but along x: pictTop moves the left side and
      // pictScale the right.
      if (!series->optionA) {
        const LONG width = plot.x1 - plot.x0;
        cell->SetBounds(plot.x0 + MulDiv(width, c->pictTop - series->pictTop, 1024), top + mc,
                        plot.x1 - MulDiv(width, series->pictScale - c->pictScale, 1024), bottom - mc);
      }
      if (LONG r = AddPicture(c, group, cell, series, true)) return r;
    }
  }
  return CHT_OK;
}

LONG chtRenderStacked(chtChart* c, const chtBox& box, LONG position, chtGroup* group) {
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_NOT_ENOUGH_DATA;
  if (LONG r = chtMapValueAxes(c, &box, c->type)) return r;
  // All series stack on the first value axis, whatever their axis member says.
  const ValueSet set = SetOf(c, 1);
  if (!(set.maximum > set.minimum)) return CHT_ZERO_RANGE;
  if (c->valueMapping.plottedSeries == 0) return CHT_NOT_ENOUGH_DATA;
  const bool bars = chtBaseType(c->type) == CHT_BAR;
  const LONG categoryOrigin = bars ? box.y0 : box.x0;
  const LONG w = ((bars ? box.y1 - box.y0 : box.x1 - box.x0)) / c->pointCount;
  const LONG m = MulDiv(w, 100 - c->interColumnX, 200);
  const bool stepping = position <= 0x10000;
  const LONG count = c->seriesCount;
  // These hold where each series' block ended at the last point and at this one; the value lines
  // connect the two.
  std::vector<LONG> previous(static_cast<size_t>(count), set.base), current(static_cast<size_t>(count), set.base);
  LONG previousLow = 0, previousHigh = 0;
  // Blocks grow up (columns: y falls) or right (bars: x rises).
  const LONG grow = bars ? 1 : -1;
  for (LONG i = 0; i < c->pointCount; ++i) {
    const LONG slot = bars && c->alternateLayout ? c->pointCount - i - 1 : i;
    const LONG low = categoryOrigin + slot * w + m;
    const LONG high = categoryOrigin + slot * w + w - m;
    double total = 0;
    // The total adds absolute values before coverage is applied. During a build the shares
    // therefore sum to less than 1 and the stack grows towards its full height.
    if (c->percent100) {
      for (LONG j = 0; j < count; ++j) {
        double v = 0;
        if (LONG r = chtGetValue(c, &v, j, i)) return r;
        total += std::fabs(v);
      }
    }
    LONG positiveEdge = set.base, negativeEdge = set.base;
    double positiveSum = 0, negativeSum = 0;
    // A point whose total is zero gets no blocks, which also keeps the share below from dividing
    // by zero.
    for (LONG j = 0; j < count && !(c->percent100 && total == 0); ++j) {
      // A series that draws no block is given the current top of the stack, so its value line
      // still has a point to meet.
      current[static_cast<size_t>(j)] = positiveEdge;
      double v = 0;
      if (LONG r = chtGetValue(c, &v, j, i)) return r;
      if (stepping) v = v * chtCellCoverage(c, j, i) / 65536.0;
      if (v == 0) continue;
      LONG from = 0, to = 0;
      // Positive and negative values stack apart, each from the base in its own direction. In
      // percent charts negative values count by size and join the positive stack.
      if (c->percent100 || v > 0) {
        if (positiveSum >= set.maximum) continue;
        const double old = positiveSum;
        if (c->percent100) v = std::fabs(v) / total;
        positiveSum += v;
        // The sum is kept although nothing is drawn yet. On an axis from 10 to 50, the values 6,
        // 8, 30 and 20 draw nothing, 4, 30 and 6, which together fill the range of 40.
        if (positiveSum < set.minimum) continue;
        if (!c->percent100 && old <= set.minimum) v = positiveSum - set.minimum;
        if (positiveSum > set.maximum) v = set.maximum - old;
        from = positiveEdge;
        to = positiveEdge + grow * static_cast<LONG>(v * set.scale);
        positiveEdge = to;
      } else {
        if (negativeSum <= set.minimum) continue;
        const double old = negativeSum;
        negativeSum += v;
        if (negativeSum > set.maximum) continue;
        if (old >= set.maximum) v = negativeSum - set.maximum;
        // Mirrors the cut at the maximum: on an axis down to -50, two values of -30 draw -30 and
        // -20.
        if (negativeSum < set.minimum) v = set.minimum - old;
        from = negativeEdge;
        to = negativeEdge + grow * static_cast<LONG>(v * set.scale);
        negativeEdge = to;
      }
      chtRect* rect = nullptr;
      if (LONG r = chtMake(&rect, c, 0x80000000u | static_cast<uint32_t>(j))) return r;
      if (bars) rect->SetBounds(from, low, to, high);
      else rect->SetBounds(low, to, high, from);
      rect->id = 0x80008000u | static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(j);
      if (LONG r = chtCellInterval(c, rect->interval, j, i)) {
        // The group does not own the rectangle yet, so it is deleted here.
        delete rect;
        return r;
      }
      if (LONG r = group->Add(rect, true)) return r;
      current[static_cast<size_t>(j)] = to;
    }
    // Lines need a previous point, so the first one draws none.
    if (i > 0 && c->alternateLayout && c->showValueLines) {
      for (LONG k = 0; k < count; ++k) {
        chtPolyline* line = nullptr;
        if (LONG r = chtMake(&line, c, 0x40000000u | static_cast<uint32_t>(count), 2L, false)) return r;
        // A line belongs to no single cell and carries the chart's whole sweep limits as its
        // interval.
        chtGetBuildValues(c, line->interval);
        const LONG p = previous[static_cast<size_t>(k)] - 1, q = current[static_cast<size_t>(k)] - 1;
        if (bars) {
          // Adding pointCount to the point index keeps line ids apart from block ids: with 4
          // points, the lines leading to point 1 use 5.
          line->id = 0x80008000u | static_cast<uint32_t>(i + c->pointCount) << 16;
          // Alternate bars go from the bottom up, so the previous bar lies below this one and the
          // line joins its upper side to this bar's lower side. Columns run left to right and join
          // the previous right side to the new left side.
          line->SetPoint(0, p, previousLow);
          line->SetPoint(1, q, high);
        } else {
          line->id = 0x80008000u | static_cast<uint32_t>(i + c->pointCount) << 16 | static_cast<uint32_t>(k);
          line->SetPoint(0, previousHigh, p);
          line->SetPoint(1, low, q);
        }
        if (LONG r = group->Add(line, true)) return r;
      }
    }
    // Saved after the lines are drawn, since they still need the edges of the point before.
    previous = current;
    previousLow = low;
    previousHigh = high;
  }
  return CHT_OK;
}
