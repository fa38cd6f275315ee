// The chart's value grid: the value accessor, range queries, nice-number
// axis scaling and the value mapping of the column, bar and area renderers.
#include <algorithm>
#include <cmath>

#include "chart/chart.h"

namespace {

// Reads the chart's value grid, finds its extremes, rounds axis limits to even steps and works out
// how values map onto a box. Queries pass HasValues before touching c->values. chtAutoScaleAxis
// goes through chtNiceRange, which tries step sizes with chtStepRange. chtMapValueAxes leaves
// scales, limits, baselines and the series count in c->valueMapping; it takes the axes' limits and
// ranges as it finds them, so these must be set beforehand.
bool HasValues(const chtChart* c) { return c->values != nullptr && c->rangeSeries > 0 && c->rangePoints > 0; }

const double* Line(const chtChart* c, LONG line) { return c->values + static_cast<ptrdiff_t>(line) * c->rangePoints; }

bool ValidLine(const chtChart* c, LONG line) { return HasValues(c) && line >= 0 && line < c->rangeSeries; }

// Sums of the values of one sign at each point, and the extreme of them.
double StackExtreme(const chtChart* c, bool positive) {
  // Starting from 0 means a grid without values of the wanted sign gives 0.
  double extreme = 0;
  for (LONG p = 0; p < c->rangePoints; ++p) {
    double sum = 0;
    for (LONG s = 0; s < c->rangeSeries; ++s) {
      double v = Line(c, s)[p];
      if (positive ? v > 0 : v < 0) sum += v;
    }
    extreme = positive ? std::max(extreme, sum) : std::min(extreme, sum);
  }
  return extreme;
}

// Where value 0 falls, held to the box when the range does not cross it. Horizontal values grow
// from `low`, vertical ones upwards from `high`. A horizontal range of -20 to 30 at scale 2 puts
// the base about 40 units in from `low`; a range below 0 puts it at the far edge.
int32_t Baseline(double minimum, double maximum, double scale, int32_t low, int32_t high, bool horizontal) {
  auto r = [scale](double v) { return static_cast<int32_t>(v * scale + 0.5); };
  if (horizontal) {
    if (minimum >= 0) return low;
    if (maximum > 0) return low - r(minimum);
    return high;
  }
  if (minimum >= 0) return high;
  if (maximum > 0) return high + r(minimum);
  return low;
}

}  // namespace

extern "C" LONG chtGetValue(const chtChart* c, double* out, LONG line, LONG point) {
  if (c == nullptr || out == nullptr || !HasValues(c) || line < 0 || point < 0 || point >= c->rangePoints ||
      line >= c->rangeSeries)
    return CHT_BAD_ARGUMENT;
  *out = Line(c, line)[point];
  return CHT_OK;
}

extern "C" LONG chtMaxOfValues(const chtChart* c, double* out) {
  if (c == nullptr || out == nullptr || !HasValues(c)) return CHT_BAD_ARGUMENT;
  const double* v = c->values;
  size_t n = static_cast<size_t>(c->rangeSeries) * static_cast<size_t>(c->rangePoints);
  *out = *std::max_element(v, v + n);
  return CHT_OK;
}

extern "C" LONG chtMinOfValues(const chtChart* c, double* out) {
  if (c == nullptr || out == nullptr || !HasValues(c)) return CHT_BAD_ARGUMENT;
  const double* v = c->values;
  size_t n = static_cast<size_t>(c->rangeSeries) * static_cast<size_t>(c->rangePoints);
  *out = *std::min_element(v, v + n);
  return CHT_OK;
}

// Without values (or past the last line) nothing is read: result 10.
extern "C" LONG chtSeriesMinimum(const chtChart* c, double* out, LONG line) {
  if (c == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  if (!ValidLine(c, line)) return CHT_NOT_ENOUGH_DATA;
  *out = *std::min_element(Line(c, line), Line(c, line) + c->rangePoints);
  return CHT_OK;
}

// Unlike chtSeriesMinimum, a missing line is no error here: the result is 0 with CHT_OK.
extern "C" LONG chtSeriesMaximum(const chtChart* c, double* out, LONG line) {
  if (c == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  *out = 0;
  if (!ValidLine(c, line)) return CHT_OK;
  *out = *std::max_element(Line(c, line), Line(c, line) + c->rangePoints);
  return CHT_OK;
}

extern "C" LONG chtMaxPositiveStack(const chtChart* c, double* out) {
  if (c == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  *out = HasValues(c) ? StackExtreme(c, true) : 0;
  return CHT_OK;
}

extern "C" LONG chtMinNegativeStack(const chtChart* c, double* out) {
  if (c == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  *out = HasValues(c) ? StackExtreme(c, false) : 0;
  return CHT_OK;
}

// Returns the number of step marks, both ends counted. Limits 3 and 47 with step 10 become 0 and
// 50 with 6 marks when rounded outwards, or 10 and 40 with 4 when rounded inwards.
extern "C" LONG chtStepRange(double* loOut, double* hiOut, double lo, double hi, double step, LONG roundLoDown,
                             LONG roundHiUp) {
  // Whole steps in doubles: limits far from 0 are many steps away from it.
  const double i = roundLoDown ? std::floor(lo / step) : std::ceil(lo / step);
  const double j = roundHiUp ? std::ceil(hi / step) : std::floor(hi / step);
  // A step of 0 ends up here: the limits pass through unrounded, and the count of 0 tells the
  // caller so.
  if (!std::isfinite(i) || !std::isfinite(j)) {
    *loOut = lo;
    *hiOut = hi;
    return 0;
  }
  *loOut = step * i;
  *hiOut = step * j;
  // Clamped because converting a double beyond the range of LONG is undefined.
  return static_cast<LONG>(std::clamp(j - i + 1, double{INT32_MIN}, double{INT32_MAX}));
}

extern "C" int16_t chtNiceRange(double* lo, double* hi, LONG roundLoDown, LONG roundHiUp) {
  if (*lo == *hi) return 0;
  if (*hi < *lo) std::swap(*lo, *hi);
  double top = *hi;
  if (roundHiUp && *hi > 0) {
    double e = std::log10(*hi);
    // Raises the value the step is chosen from, not the limit itself. For 0 to 80 it becomes 100;
    // step 100 gives 2 marks, 50 gives 3, and 20 gives 5, so the range stays 0 to 80 and 4
    // divisions are returned.
    if (e - std::floor(e) > 0.85) top = std::pow(10.0, std::ceil(e));
  }
  double step = std::pow(10.0, std::floor(std::log10(top - *lo)));
  double newLo = 0, newHi = 0;
  LONG n = chtStepRange(&newLo, &newHi, *lo, *hi, step, roundLoDown, roundHiUp);
  // Finer steps are tried until there are at least 4 marks; the last try stands whatever its
  // count.
  if (n < 4) n = chtStepRange(&newLo, &newHi, *lo, *hi, step * 0.5, roundLoDown, roundHiUp);
  if (n < 4) n = chtStepRange(&newLo, &newHi, *lo, *hi, step * 0.2, roundLoDown, roundHiUp);
  *lo = newLo;
  *hi = newHi;
  return static_cast<int16_t>(n - 1);
}

extern "C" LONG chtAutoScaleAxis(chtChart* c, LONG a, LONG store) {
  if (c == nullptr || a < 0 || a > 3) return CHT_BAD_ARGUMENT;
  chtAxis& axis = c->axes[a];
  double lo = axis.minimum, hi = axis.maximum;
  if (c->alternateLayout) {
    // A range spanning more than half its larger limit is drawn from 0: 20 to 100 starts at 0,
    // while 60 to 100 keeps its start.
    if (lo > 0 && hi > 0 && lo < hi * 0.5) lo = 0;
    else if (lo < 0 && hi < 0 && -0.5 * lo > -hi) hi = 0;
  }
  int16_t d = chtNiceRange(&lo, &hi, axis.autoMinimum, axis.autoMaximum);
  if (axis.autoMinimum) {
    if (lo < axis.minimum) axis.minimum = lo;
  } else if (!axis.autoDivisions) {
    // A fixed minimum with fixed divisions is kept exactly, undoing the rounding to a step.
    lo = axis.minimum;
  }
  if (axis.autoMaximum) {
    if (hi > axis.maximum) axis.maximum = hi;
  } else if (!axis.autoMinorDivisions) {
    hi = axis.maximum;
  }
  axis.scaleMinimum = lo;
  axis.scaleMaximum = hi;
  // The scale limits above are stored either way; `store` governs just the division counts.
  if (store) {
    if (axis.autoDivisions) axis.divisions = d;
    if (axis.autoMinorDivisions) axis.minorDivisions = 1;
  }
  return CHT_OK;
}

// typeWord filters only in combination charts; elsewhere the series on axes 1 and 2 are counted
// whatever it says.
extern "C" LONG chtCountPlottedSeries(chtChart* c, LONG typeWord) {
  LONG count = 0;
  for (chtSeries* s = c->series; s != nullptr; s = s->next) {
    if (s->axis != 1 && s->axis != 2) continue;
    if ((c->type & CHT_COMBINATION) && s->plotAs != typeWord) continue;
    ++count;
  }
  c->valueMapping.plottedSeries = count;
  return CHT_OK;
}

extern "C" LONG chtMapValueAxes(chtChart* c, const chtBox* box, LONG typeWord) {
  if (c == nullptr || box == nullptr) return CHT_BAD_ARGUMENT;
  bool horizontal = (typeWord & 0xFF) == CHT_BAR;
  double extent = horizontal ? box->x1 - box->x0 : box->y1 - box->y0;
  chtValueMapping& m = c->valueMapping;
  const chtAxis& y1 = c->axes[1];
  const chtAxis& y2 = c->axes[2];
  // A range too small (or too large) to map onto the extent maps nothing.
  auto scaleOf = [extent](double range) {
    // Chart units per value: an extent of 131072 over a range of 100 gives 1310.72. With 0, values
    // collapse onto the baseline.
    const double scale = range != 0 ? extent / range : 0;
    return std::isfinite(scale) ? scale : 0;
  };
  m.y1Scale = scaleOf(y1.range);
  m.y2Scale = scaleOf(y2.range);
  m.y1Min = y1.minimum;
  m.y1Max = y1.maximum;
  m.y2Min = y2.minimum;
  m.y2Max = y2.maximum;
  int32_t low = horizontal ? box->x0 : box->y0;
  int32_t high = horizontal ? box->x1 : box->y1;
  // Needs the scales and limits stored above, so it must follow them.
  m.y1Base = Baseline(m.y1Min, m.y1Max, m.y1Scale, low, high, horizontal);
  m.y2Base = Baseline(m.y2Min, m.y2Max, m.y2Scale, low, high, horizontal);
  return chtCountPlottedSeries(c, typeWord);
}
