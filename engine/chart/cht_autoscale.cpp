// The first step of every build: series and point counts, the ranges and
// divisions of the axes from the loaded values, and histogram bins.
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>

#include "chart/chart.h"

namespace {

// chtAutoscale turns the loaded values into series and point counts, axis ends, divisions and goal
// bands, choosing the method by chart type. An axis end is generally replaced only while its auto
// switch is on, so ends fixed by the user survive. For each type the raw extremes are written into
// the axes first and chtAutoScaleAxis then works on them. The histogram types hand over to
// chtBuildHistogram, which also counts the points into bins kept on the chart. chtUpdateRanges
// comes last, once no end will move again.
bool OnAxis(const chtSeries* s, int axis) { return s->axis == axis; }

// Smallest and largest series minimum and maximum of an axis's series.
void SeriesExtremes(chtChart* c, int axis, bool fromZero) {
  // The first series on the axis replaces the old ends and later ones widen them. Series minima of
  // 5 and 3 give 3, or 0 with fromZero. The maximum is not drawn towards zero. An axis without
  // series keeps what it had.
  chtAxis& a = c->axes[axis];
  bool first = true;
  for (chtSeries* s = c->series; s != nullptr; s = s->next) {
    if (!OnAxis(s, axis)) continue;
    if (a.autoMinimum) a.minimum = first ? (fromZero ? std::min(0.0, s->minimum) : s->minimum) : std::min(a.minimum, s->minimum);
    if (a.autoMaximum) a.maximum = first ? s->maximum : std::max(a.maximum, s->maximum);
    first = false;
  }
}

// The extremes of lines first, first + step, ... one per series.
LONG LineExtremes(chtChart* c, LONG first, LONG step, LONG count, double& lo, double& hi) {
  bool any = false;
  for (LONG k = 0; k < count; ++k) {
    LONG line = first + k * step;
    double a = 0, b = 0;
    if (LONG r = chtSeriesMinimum(c, &a, line)) return r;
    if (LONG r = chtSeriesMaximum(c, &b, line)) return r;
    lo = any ? std::min(lo, a) : a;
    hi = any ? std::max(hi, b) : b;
    any = true;
  }
  return CHT_OK;
}

// Callers can pass measured ends without testing the switches themselves, because an end set by
// hand is left alone here.
void AutoEnds(chtAxis& a, double lo, double hi) {
  if (a.autoMinimum) a.minimum = lo;
  if (a.autoMaximum) a.maximum = hi;
}

// Only series with optionA off count. Any axis number other than 1 is taken as the second value
// axis.
bool PictographSeriesOn(const chtChart* c, bool onY1) {
  for (const chtSeries* s = c->series; s != nullptr; s = s->next)
    if (!s->optionA && (s->axis == 1) == onY1) return true;
  return false;
}

}  // namespace

// These are stored differences, so they go out of date whenever an end changes and this has to run
// again afterwards. The chart must not be null.
extern "C" void chtUpdateRanges(chtChart* c) {
  for (chtAxis& a : c->axes) {
    a.range = a.maximum - a.minimum;
    a.scaleRange = a.scaleMaximum - a.scaleMinimum;
    a.goalRange = a.goalMaximum - a.goalMinimum;
  }
}

extern "C" LONG chtAutoscale(chtChart* c, const chtBox* frameBox) {
  if (c == nullptr || frameBox == nullptr) return CHT_BAD_ARGUMENT;
  const unsigned type = c->type;
  const int base = chtBaseType(type);
  if (type & CHT_3D) chtComputeViewMatrix(c);
  c->frameBox = *frameBox;
  c->pointCount = c->rangePoints;
  // This is the distance in loaded lines from one series to the next. Scatter types use it below
  // to step through x, y and third values.
  LONG o = 1;
  const bool threeValueScatter = (type & CHT_3D) || (type & CHT_BUBBLE);
  // Transposing swaps the roles of rows and columns, so the label switch that applies is swapped
  // too.
  const bool acrossLabels = c->transpose ? c->labelsInFirstColumn : c->labelsInFirstRow;
  // A shared x row of a 2D scatter (no point numbers from labels) is no series.
  const LONG sharedXRows = base == CHT_SCATTER && !threeValueScatter && !acrossLabels ? 1 : 0;
  if (c->alternateLayout) {
    if (base == CHT_SCATTER && threeValueScatter) { o = 3; c->seriesCount = c->rangeSeries / 3; }
    else if (base == CHT_SCATTER) c->seriesCount = c->rangeSeries - sharedXRows;
    else if (base == CHT_HLC) { o = 0; c->seriesCount = 3; }
    else if (base == CHT_HLOC) { o = 0; c->seriesCount = 4; }
    else c->seriesCount = c->rangeSeries;
  } else {
    if (base == CHT_SCATTER) { o = threeValueScatter ? 3 : 2; c->seriesCount = c->rangeSeries / o; }
    else if (base == CHT_HLC) { o = 3; c->seriesCount = c->rangeSeries / 3; }
    else if (base == CHT_HLOC) { o = 3; c->seriesCount = c->rangeSeries / 4; }
    else c->seriesCount = c->rangeSeries;
  }
  for (chtAxis& a : c->axes) {
    if (a.autoMinimum) a.minimum = 0;
    if (a.autoMaximum) a.maximum = 0;
  }
  // The automatic ends are already back at zero here, so a chart without data keeps no limits from
  // earlier values.
  if (c->seriesCount == 0 || c->rangeSeries == 0 || c->pointCount == 0) return CHT_NOT_ENOUGH_DATA;
  chtAxis& x = c->axes[0];
  chtAxis& y1 = c->axes[1];
  chtAxis& z = c->axes[3];
  // This picks the shared work after the switch: kStep6 scales the second value axis and sets the
  // divisions, kStep7 only fills in automatic divisions, and kStep8 goes straight to the goal
  // band.
  enum { kStep6, kStep7, kStep8 } next = kStep8;
  LONG r = CHT_OK;
  // The whole type word is matched, flags included. 5 has a case but 0x8005 has none, so the
  // latter ends in CHT_BAD_ARGUMENT. A new combination needs its own label.
  switch (type) {
    case 1: case 2: case 0x0201: case 0x0202: case 0x8001: case 0x8002: case 0x9004: case 0xA001: case 0xA002:
      SeriesExtremes(c, 1, true);
      SeriesExtremes(c, 2, true);
      // Pictograph axes start no lower than zero, and this holds for a minimum set by hand too. It
      // must come before the scaling, which works from the minimum.
      if ((type & CHT_PICTOGRAPH) && PictographSeriesOn(c, true) && y1.minimum < 0) y1.minimum = 0;
      if ((r = chtAutoScaleAxis(c, 1, 1))) return r;
      if ((type & CHT_PICTOGRAPH) && PictographSeriesOn(c, false) && c->axes[2].minimum < 0) c->axes[2].minimum = 0;
      next = kStep6;
      break;
    case 3: case 4: case 0x8003: case 0x8004:
      SeriesExtremes(c, 1, false);
      SeriesExtremes(c, 2, false);
      if ((r = chtAutoScaleAxis(c, 1, 1)) || (r = chtAutoScaleAxis(c, 2, 1))) return r;
      // Points sit on the division lines, so five points need four divisions. Centred points of
      // type 4 in the alternate layout sit inside divisions and need five.
      x.divisions = static_cast<int16_t>(type == 4 && c->alternateLayout && c->centredPoints ? c->pointCount
                                                                                             : c->pointCount - 1);
      x.minorDivisions = 1;
      if (type & CHT_3D) {
        z.divisions = static_cast<int16_t>(c->seriesCount);
        z.minorDivisions = 1;
      }
      break;
    case 5: case 8: {
      double lo = 0, hi = 0;
      bool first = true;
      for (chtSeries* s = c->series; s != nullptr; s = s->next) {
        lo = first ? s->minimum : std::min(lo, s->minimum);
        hi = first ? s->maximum : std::max(hi, s->maximum);
        first = false;
        // In the alternate layout the first series alone sets the ends.
        if (c->alternateLayout) break;
      }
      AutoEnds(y1, lo, hi);
      AutoEnds(c->axes[2], lo, hi);
      if ((r = chtAutoScaleAxis(c, 1, 1)) || (r = chtAutoScaleAxis(c, 2, 1))) return r;
      x.minorDivisions = 1;
      x.divisions = static_cast<int16_t>(c->pointCount);
      break;
    }
    case 7: case 0x8007: {
      c->percent100 = 0;
      c->cumulative = 0;
      y1.divisions = 1;
      y1.minimum = y1.scaleMinimum = 0;
      if (y1.autoMaximum) {
        double sum = 0;
        for (LONG s = 0; s < c->seriesCount; ++s) {
          double v = 0;
          // Signs are dropped, so first-point values of 3, -2 and 5 give a whole of 10. A value
          // that cannot be read adds nothing.
          if (chtGetValue(c, &v, s, 0) == CHT_OK) sum += std::fabs(v);
        }
        y1.maximum = y1.scaleMaximum = sum;
      }
      break;
    }
    case 12: case 9:
      break;
    case 10: case 0x800A:
      // chtBuildHistogram takes its numbers of columns and rows from these two division counts, so
      // they must be set before the call.
      if (x.autoDivisions) x.divisions = 10;
      if (y1.autoDivisions) y1.divisions = 10;
      if ((r = chtBuildHistogram(c, type == 10))) return r;
      break;
    case 11: {
      double lo = 0, hi = 0;
      if ((r = chtMinOfValues(c, &lo)) || (r = chtMaxOfValues(c, &hi))) return r;
      AutoEnds(y1, lo, hi);
      if ((r = chtAutoScaleAxis(c, 1, 1))) return r;
      break;
    }
    case 6: case 0x0406: case 0x8006: {
      if (type != 6) {
        double lo = 0, hi = 0;
        if ((r = LineExtremes(c, 2, o, c->seriesCount, lo, hi))) return r;
        AutoEnds(z, lo, hi);
        if ((r = chtAutoScaleAxis(c, 3, 1))) return r;
      }
      double lo = 0, hi = 0;
      if (c->alternateLayout && acrossLabels) {
        // With labels in place of x values, the points are numbered along the axis: 12 points give
        // 0 to 12.
        lo = 0;
        hi = c->rangePoints;
      } else if ((r = LineExtremes(c, 0, o, c->alternateLayout && type == 6 ? 1 : c->seriesCount, lo, hi))) {
        return r;
      }
      AutoEnds(x, lo, hi);
      if ((r = chtAutoScaleAxis(c, 0, 1))) return r;
      if (c->alternateLayout) r = LineExtremes(c, sharedXRows, 1, c->rangeSeries - sharedXRows, lo, hi);
      else r = LineExtremes(c, 1, o, c->seriesCount, lo, hi);
      if (r) return r;
      AutoEnds(y1, lo, hi);
      if ((r = chtAutoScaleAxis(c, 1, 1))) return r;
      break;
    }
    case 0x0800: {
      LONG count = 0;
      for (chtSeries* s = c->series; s != nullptr; s = s->next) ++count;
      // The length of the series list replaces the count derived from the loaded range for this
      // type.
      c->seriesCount = count;
      SeriesExtremes(c, 1, true);
      SeriesExtremes(c, 2, true);
      if ((r = chtAutoScaleAxis(c, 1, 1))) return r;
      next = kStep6;
      break;
    }
    case 0x4001: case 0x4002: case 0xC001: case 0xC002: case 0x4003: case 0xC003: {
      const bool area = base == CHT_AREA;
      for (int a = 1; a <= 2; ++a) {
        chtAxis& axis = c->axes[a];
        if (c->percent100) {
          if (axis.autoMinimum) axis.minimum = 0;
          if (axis.autoMaximum) axis.maximum = 1;
        }
      }
      if (!c->percent100) {
        double lo = 0, hi = 0;
        if ((r = chtMinNegativeStack(c, &lo)) || (r = chtMaxPositiveStack(c, &hi))) return r;
        // Stacked areas start from zero, while the other stacked types reach down to the lowest
        // negative stack.
        AutoEnds(y1, area ? 0 : lo, hi);
      }
      if ((r = chtAutoScaleAxis(c, 1, 1))) return r;
      if (x.autoDivisions) x.divisions = static_cast<int16_t>(area ? c->pointCount - 1 : c->pointCount);
      next = kStep7;
      break;
    }
    default:
      return CHT_BAD_ARGUMENT;
  }
  if (next == kStep6) {
    if ((r = chtAutoScaleAxis(c, 2, 1))) return r;
    x.minorDivisions = 1;
    x.divisions = static_cast<int16_t>(c->pointCount);
    // Depth gets one division per series when the series stand behind one another, and a single
    // one for other 3D types.
    if ((type & CHT_DEPTH_SERIES) || type == 0x9004) z.divisions = static_cast<int16_t>(c->seriesCount);
    else if (type & CHT_3D) z.divisions = 1;
    z.minorDivisions = 1;
  } else if (next == kStep7) {
    if (x.autoMinorDivisions) x.minorDivisions = 1;
    if (z.autoDivisions) z.divisions = 1;
    if (z.autoMinorDivisions) z.minorDivisions = 1;
  }
  for (chtAxis& a : c->axes) {
    // An automatic goal band lies a tenth of the range inside each end: an axis from 0 to 50 gets
    // 5 and 45.
    if (a.autoGoalMinimum) a.goalMinimum = a.minimum + 0.1 * (a.maximum - a.minimum);
    if (a.autoGoalMaximum) a.goalMaximum = a.maximum - 0.1 * (a.maximum - a.minimum);
    // A minimum above the maximum, such as a fixed 20 over a measured 10, is pulled down to it, so
    // the range becomes zero and not negative.
    if (a.minimum > a.maximum) a.minimum = a.maximum;
  }
  chtUpdateRanges(c);
  return CHT_OK;
}

namespace {

// The bin of a value, or -1 when the value is left out.
LONG BinOf(const chtChart* c, double v, double minimum, double maximum, double width, LONG bins) {
  LONG bin;
  if (v < minimum) {
    // Rounding allows one bin width outside the ends. With a minimum of 0 and a width of 10, -7
    // falls in the first bin and -12 is left out, unless everything below is included.
    if (c->binIncludeBelow || (c->binRound && v >= minimum - width)) bin = 0;
    else return -1;
  } else if (v > maximum) {
    if (c->binIncludeAbove || (c->binRound && v <= maximum + width)) bin = bins - 1;
    else return -1;
  } else if (v == maximum) {
    // The maximum belongs to the last bin. The division below would give an index one past it.
    bin = bins - 1;
  } else {
    // With a minimum of 0 and a width of 10, the value 27 goes to bin 2, or to bin 3 with
    // rounding, as 2.7 plus 0.5 is cut to 3.
    bin = static_cast<LONG>((v - minimum) / width + (c->binRound ? 0.5 : 0));
  }
  return bin >= 0 && bin < bins ? bin : -1;
}

// The result stays between 1 and 20: 0 divisions give 1 bin and 25 give 20. This also keeps the
// bin widths from dividing by zero.
LONG ClampBins(LONG n) { return n < 2 ? 1 : std::min<LONG>(n, 20); }

}  // namespace

extern "C" LONG chtBuildHistogram(chtChart* c, LONG flat) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  bxDisposPtr(c->bins);
  // The pointer is cleared at once because several returns below come before the new block, and
  // none may leave the chart holding a freed one.
  c->bins = nullptr;
  chtAxis& x = c->axes[0];
  chtAxis& y1 = c->axes[1];
  chtAxis& z = c->axes[3];
  const LONG columns = ClampBins(x.divisions);
  const LONG rows = ClampBins(y1.divisions);
  c->binColumns = columns;
  c->binRows = rows;
  // The second loaded line supplies the depth values. A flat histogram ignores it and puts every
  // point in row 0.
  const bool depth = !flat && c->rangeSeries >= 2;
  double depthMin = 0, depthMax = 0;
  LONG r = CHT_OK;
  if (depth) {
    double lo = 0, hi = 0;
    if ((r = chtSeriesMinimum(c, &lo, 1)) || (r = chtSeriesMaximum(c, &hi, 1))) return r;
    // Automatic ends take in zero: values from 4 to 9 give an axis from 0 to 9 before scaling.
    if (z.autoMinimum) z.minimum = std::min(lo, 0.0);
    if (z.autoMaximum) z.maximum = std::max(hi, 0.0);
    chtAutoScaleAxis(c, 3, 0);
    z.scaleMinimum = depthMin = z.minimum;
    z.scaleMaximum = depthMax = z.maximum;
  }
  double lo = 0, hi = 0;
  if ((r = chtSeriesMinimum(c, &lo, 0)) || (r = chtSeriesMaximum(c, &hi, 0))) return r;
  if (x.autoMinimum) x.minimum = std::min(lo, 0.0);
  if (x.autoMaximum) x.maximum = std::max(hi, 0.0);
  chtAutoScaleAxis(c, 0, 0);
  x.scaleMinimum = x.minimum;
  x.scaleMaximum = x.maximum;
  const double xRange = x.maximum - x.minimum;
  if (!(xRange > 0)) return CHT_ZERO_RANGE;
  // A histogram with depth needs a second line of values that spans a range. The status tells a
  // missing line from one whose values have no spread.
  if (!flat && !(depthMax - depthMin > 0)) return c->rangeSeries >= 2 ? CHT_ZERO_RANGE : CHT_NOT_ENOUGH_DATA;
  const double wx = xRange / columns;
  const double wz = (depthMax - depthMin) / rows;
  c->bins = static_cast<int32_t*>(bxNewPtrN(static_cast<LONG>(sizeof(int32_t)) * columns * rows));
  if (c->bins == nullptr) return CHT_NO_MEMORY;
  for (LONG p = 0; p < c->rangePoints; ++p) {
    double v = 0;
    chtGetValue(c, &v, 0, p);
    LONG column = BinOf(c, v, x.minimum, x.maximum, wx, columns);
    if (column < 0) continue;
    LONG row = 0;
    if (depth) {
      double w = 0;
      chtGetValue(c, &w, 1, p);
      row = BinOf(c, w, depthMin, depthMax, wz, rows);
      if (row < 0) continue;
    }
    // Bins are stored row by row: with 10 columns, column 3 of row 2 is index 23.
    ++c->bins[column + columns * row];
  }
  if (y1.autoMinimum) y1.minimum = 0;
  // The y1 axis, whose divisions gave the number of rows above, now measures counts, so its
  // automatic maximum is the fullest bin.
  if (y1.autoMaximum) y1.maximum = *std::max_element(c->bins, c->bins + columns * rows);
  chtAutoScaleAxis(c, 1, 1);
  y1.scaleMinimum = y1.minimum;
  y1.scaleMaximum = y1.maximum;
  // The limited counts are written back so that the axis divisions agree with the bins: 25
  // requested columns become 20 here as well.
  x.divisions = static_cast<int16_t>(columns);
  x.minorDivisions = 1;
  z.divisions = static_cast<int16_t>(rows);
  z.minorDivisions = 1;
  chtUpdateRanges(c);
  return CHT_OK;
}
