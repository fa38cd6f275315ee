// The build step of Macintosh chart element items: the chart is laid out
// by its kind, every piece the kind counts is numbered, and only the piece
// of the element item is drawn, its value grown by the build step.
#include <platform/core.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <vector>

#include "show/mac_chart.h"

namespace {

// Draws a single piece of a chart at one step of its build. The path starts in
// shwDrawMacChartStep, which turns an item's place in its group into a piece number, prepares the
// shared state behind S(), sets step, steps and element there, zeroes the counter and calls
// shwMacDrawKind. That picks a layout function by kind. The layout functions walk the cells and
// call Count once for each piece, drawn or not, so a piece's number is its place in the walk:
// changing a loop's order or skipping a Count makes an item draw a different piece.
shwMacDrawing& S() { return shwMacState(); }

// A position from a value computation, truncated; values far outside the
// plot (or not numbers at all, from damaged limits) are held to a range in
// which the shapes' arithmetic cannot overflow.
LONG Whole(double v) {
  // 1 << 28 is 268435456, so adding a few such results and a plot edge still fits a 32-bit LONG.
  constexpr double kFar = 1 << 28;
  // This test has to come before the clamp, because NaN passes through std::clamp unchanged and
  // converting it to an integer is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(v, -kFar, kFar));
}
engine::MacChartServices& Gfx() { return engine::macChartServices(); }

// v starts at 0, so a cell that shwMacValue leaves unwritten reads as 0.
double Value(LONG i, LONG j) {
  double v = 0;
  shwMacValue(&v, i, j);
  return v;
}

// The value to draw at the current step, where Value gives the full one. Layout decisions such as
// limits, sort order and sign use Value, so they stay the same from step to step.
double Built(LONG i, LONG j) {
  double v = 0;
  shwMacBuildValue(&v, i, j);
  return v;
}

// Counts a piece; true when it is the element being drawn.
bool Count() { return ++S().counter == S().element; }

qxColor SeriesColor(LONG j) {
  qxColor c{};
  shwMacSeriesColor(j, &c);
  return c;
}

// Depth and Factor3 read through S().copy without a test; shwMacDrawKind returns early when it is
// null.
LONG Depth() { return S().copy->depth; }
LONG Factor3() { return S().copy->factors[2]; }

// A snapshot of the plot's edges and size. Build it after Scaled or shwMacScale has run, since
// those take the rectangle by pointer and may change it.
struct Plot {
  LONG L, T, R, B, W, H;
  explicit Plot(const RECT& r) : L(r.left), T(r.top), R(r.right), B(r.bottom), W(r.right - r.left), H(r.bottom - r.top) {}
};

// A value axis over the plot: positions of values and of the zero line.
struct Axis {
  double minimum, maximum, span;
  // Screen y grows downwards, so the distance above the minimum is taken from the bottom. With
  // minimum -10, span 40, H 200 and B 300, the value 10 gives 20 * 200 / 40 = 100 and so y 200. If
  // the span is 0, a value equal to the minimum gives 0 / 0, which Whole turns into 0.
  LONG Y(const Plot& p, double v) const { return p.B - Whole((v - minimum) * p.H / span); }
  LONG X(const Plot& p, double v) const { return p.L + Whole((v - minimum) * p.W / span); }
  double Zero() const { return std::max(-minimum, 0.0); }
};

// Scales the range and the plot; the axis of the scaled range.
Axis Scaled(RECT* plot, double maximum, double minimum) {
  // The limits are passed by address, so the axis is built from whatever shwMacScale leaves in
  // them. Note the order: the parameters take maximum first, the Axis fields minimum first.
  shwMacScale(plot, &maximum, &minimum, nullptr, nullptr);
  return {minimum, maximum, maximum - minimum};
}

// Finds the largest and smallest full value over all cells. It needs at least one cell, or the
// limits stay inverted; shwMacDrawKind makes sure of that.
void AllCells(double* maximum, double* minimum) {
  *maximum = -DBL_MAX;
  *minimum = DBL_MAX;
  for (LONG i = 0; i < S().categories; ++i)
    for (LONG j = 0; j < S().series; ++j) {
      // v is the second argument of max and min, so a NaN compares false and leaves the limit as
      // it was.
      const double v = Value(i, j);
      *maximum = std::max(*maximum, v);
      *minimum = std::min(*minimum, v);
    }
}

RECT Rect(LONG l, LONG t, LONG r, LONG b) { return {l, t, r, b}; }

// Clustered columns, or bars when the flag is set. The category direction is then vertical, and
// category 0 and series 0 lie lowest.
void Columns(RECT plotRect, LONG factor2, bool bars) {
  const LONG c = S().categories, n = S().series;
  double mx, mn;
  AllCells(&mx, &mn);
  const Axis axis = Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  const LONG extent = bars ? p.H : p.W;
  // g is 16 times the gap between categories, kept unshifted so that g >> 5 below gives half a gap
  // for either side. With extent 400, 4 categories and factor2 8, cw is 100, g is 800 and 25 is
  // cut from each side.
  const LONG cw = extent / c, g = factor2 * cw;
  // The space between neighbouring columns, as sixteenths of one column's share. Continuing with 2
  // series and a third factor of 4: (50 / 2) * 4 >> 4 = 6.
  const LONG s = ((cw - (g >> 4)) / n) * Factor3() >> 4;
  for (LONG i = 0; i < c; ++i) {
    // Multiplying before dividing keeps rounding from adding up: the end of one category, before
    // its gap, is exactly the start of the next.
    const LONG from = bars ? (c - i - 1) * p.H / c + p.T + (g >> 5) : i * p.W / c + p.L + (g >> 5);
    const LONG to = bars ? (c - i) * p.H / c + p.T - (g >> 5) : (i + 1) * p.W / c + p.L - (g >> 5);
    const LONG bw = to - from;
    for (LONG j = 0; j < n; ++j) {
      // Built is read before Count moves the counter, so it runs with the counter one short of
      // this piece's number. The other layouts that use Built keep this order too.
      const double bv = Built(i, j);
      if (!Count()) continue;
      const qxColor color = SeriesColor(j);
      RECT r;
      if (bars) {
        const LONG x0 = axis.X(p, axis.Zero()), x = axis.X(p, bv);
        r = Rect(std::min(x0, x), (n - j - 1) * bw / n + from + s - (s >> 1), std::max(x0, x),
                 (n - j) * bw / n + from - (s >> 1));
      } else {
        const LONG y0 = axis.Y(p, axis.Zero()), y = axis.Y(p, bv);
        // The space s is split over both sides. With from 25, bw 50, n 2 and s 6, series 0 spans
        // 28 to 47 and series 1 spans 53 to 72.
        r = Rect(j * bw / n + from + s - (s >> 1), std::min(y0, y), (j + 1) * bw / n + from - (s >> 1), std::max(y0, y));
      }
      shwMacBlock(&r, Depth(), &color);
    }
  }
}

// Stacks the series of a category into one column or bar, negative cells below the zero line and
// the others above it.
void Stacked(RECT plotRect, LONG factor2, bool bars) {
  const LONG c = S().categories, n = S().series;
  double mx = 0, mn = 0;
  for (LONG i = 0; i < c; ++i) {
    double pos = 0, neg = 0;
    // Positive and negative cells are summed apart, since they stack in opposite directions: 3, -2
    // and 5 give pos 8 and neg -2. As mx and mn start at 0, zero is within the range handed to
    // Scaled.
    for (LONG j = 0; j < n; ++j) (Value(i, j) < 0 ? neg : pos) += Value(i, j);
    mx = std::max(mx, pos);
    mn = std::min(mn, neg);
  }
  const Axis axis = Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  const LONG extent = bars ? p.H : p.W;
  const LONG gap = factor2 * (extent / c) >> 4;
  for (LONG i = 0; i < c; ++i) {
    const LONG from = bars ? (c - i - 1) * p.H / c + p.T + (gap >> 1) : i * p.W / c + p.L + (gap >> 1);
    const LONG to = bars ? (c - i) * p.H / c + p.T - (gap >> 1) : (i + 1) * p.W / c + p.L - (gap >> 1);
    // The negative cells' total, read as they are counted below.
    const LONG saved = S().counter;
    double negative = 0;
    for (LONG j = n - 1; j >= 0; --j)
      if (Value(i, j) < 0) {
        // The counter is advanced after each Built call just as piece does below, so both passes
        // call Built for a cell with the same counter. It is then put back, so this pass uses up
        // no piece numbers.
        negative += std::fabs(Built(i, j));
        ++S().counter;
      }
    S().counter = saved;
    // e is a distance above the axis minimum, not a value. With minimum -10 and built cells -2, -3
    // and 4 it starts at 10 - 5 = 5; series 1 fills 5 to 8, series 0 fills 8 to 10, and the
    // positive cell fills 10 to 14.
    double e = -axis.minimum - negative;
    auto edge = [&](double at) {
      return bars ? p.L + Whole(p.W * at / axis.span) : p.B - Whole(p.H * at / axis.span);
    };
    auto piece = [&](LONG j, double grow) {
      const double before = e;
      // e moves on before the Count test, so pieces that are not drawn still push the later ones
      // along.
      e += grow;
      if (!Count()) return;
      const qxColor color = SeriesColor(j);
      const LONG a = edge(before), b = edge(e);
      const RECT r = bars ? Rect(std::min(a, b), from, std::max(a, b), to) : Rect(from, std::min(a, b), to, std::max(a, b));
      shwMacBlock(&r, Depth(), &color);
    };
    // Negative cells go from the last series to the first, so that the first ends up at the zero
    // line. This also fixes the numbering: -2, -3 and 4 are pieces 2, 1 and 3. The sign comes from
    // Value, so a cell built to 0 stays in its pass.
    for (LONG j = n - 1; j >= 0; --j)
      if (Value(i, j) < 0) piece(j, std::fabs(Built(i, j)));
    for (LONG j = 0; j < n; ++j)
      if (Value(i, j) >= 0) piece(j, Built(i, j));
  }
}

// Columns or bars standing one behind another, with the chart's depth divided into one lane per
// series.
void DepthColumns(RECT plotRect, LONG factor2, bool bars) {
  const LONG c = S().categories, n = S().series, depth = Depth();
  double mx, mn;
  AllCells(&mx, &mn);
  const Axis axis = Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  // The margin left free at the front and at the back of a lane, in 32nds of the lane's depth.
  const LONG e = (depth / n) * Factor3() >> 5;
  const LONG h = bars ? factor2 * ((p.H / c) - e) >> 5 : ((p.W / c) - e) * factor2 >> 5;
  for (LONG i = 0; i < c; ++i) {
    for (LONG j = 0; j < n; ++j) {
      const double bv = Built(i, j);
      if (!Count()) continue;
      // v is where the lane starts and u is how deep the block is. With depth 60, 3 series and e
      // 5, series 0 gets v 40 and u 10, while the last series gets v 0 and stands in front.
      const LONG v = (n - j - 1) * depth / n;
      const LONG u = (n - j) * depth / n - v - 2 * e;
      // Going back in depth means moving right and up by the same amount, so shift is added to x
      // and taken from y.
      const LONG shift = v + e;
      RECT r;
      if (bars) {
        const LONG x0 = axis.X(p, axis.Zero()), x = axis.X(p, bv);
        r = Rect(std::min(x0, x) + shift, p.B - (i + 1) * p.H / c + h - shift, std::max(x0, x) + shift,
                 p.B - i * p.H / c - h - shift);
      } else {
        const LONG y0 = axis.Y(p, axis.Zero()), y = axis.Y(p, bv);
        r = Rect(i * p.W / c + p.L + h + shift, std::min(y0, y) - shift, (i + 1) * p.W / c + p.L - h + shift,
                 std::max(y0, y) - shift);
      }
      const qxColor color = SeriesColor(j);
      shwMacBlock(&r, u, &color);
    }
  }
}

// One ribbon per series, cut into a piece for each pair of neighbouring categories. A single
// category gives one level piece across the whole plot.
void Lines(RECT plotRect, LONG factor2) {
  const LONG c = S().categories, n = S().series;
  double mx, mn;
  AllCells(&mx, &mn);
  const Axis axis = Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  const LONG q = c > 1 ? c - 1 : 1;
  const LONG w = factor2 * p.W;
  LONG th = w >> 6;
  // The ribbon's thickness is drawn upwards from its line, so the height is reduced by it to keep
  // the highest value of the front series inside the plot.
  const LONG H = p.H - th;
  const LONG g = Depth() / n;
  // shwMacRibbon draws nothing when depth and thickness are both 0, so a flat chart keeps a line
  // one unit thick.
  if (g == 0 && w < 64) th = 1;
  auto at = [&](LONG i, LONG j, LONG o) {
    return p.B - Whole((Value(i, j) - axis.minimum) * H / axis.span) - o;
  };
  for (LONG j = 0; j < n; ++j) {
    // Series 0 is set furthest back, and the last series has no offset.
    const LONG o = g * (n - j - 1);
    for (LONG i = 0; i < q; ++i) {
      if (!Count()) continue;
      const LONG left = i * p.W / q + p.L + o;
      LONG right = (i + 1) * p.W / q + p.L + o;
      // bottom and top are the heights at the left and right ends, not sorted edges; top is the
      // larger number when the line falls.
      const LONG bottom = at(i, j, o);
      LONG top = c > 1 ? at(i + 1, j, o) : bottom;
      // The piece grows from its left end, and both directions are scaled alike so that its slope
      // stays the same. At step 3 of 4, a width of 80 and a rise of 40 become 60 and 30. steps
      // must not be 0, for which MulDiv returns -1.
      right = left + MulDiv(right - left, S().step, S().steps);
      top = bottom - MulDiv(bottom - top, S().step, S().steps);
      const RECT r = Rect(left, top, right, bottom);
      const qxColor color = SeriesColor(j);
      shwMacRibbon(&r, g, th, &color);
    }
  }
}

void StackedAreas(RECT plotRect) {
  const LONG c = S().categories, n = S().series;
  // Every panel sums the layers below it: the cells are read once, and each
  // category's running sums over its series are kept, series j's sum of
  // series 0 to j - 1 at j + category x (n + 1).
  const auto width = static_cast<size_t>(n) + 1;
  std::vector<double> values(static_cast<size_t>(c) * static_cast<size_t>(n));
  std::vector<double> below(static_cast<size_t>(c) * width);
  for (LONG i = 0; i < c; ++i)
    for (LONG j = 0; j < n; ++j) {
      values[static_cast<size_t>(i) * n + j] = Value(i, j);
      // The first entry of a category's row stays 0. With 3 series holding 2, 3 and 4 the row is
      // 0, 2, 5, 9, so layers(i, n) is the whole stack.
      below[i * width + j + 1] = below[i * width + j] + values[static_cast<size_t>(i) * n + j];
    }
  auto value = [&](LONG i, LONG j) { return values[static_cast<size_t>(i) * n + j]; };
  auto layers = [&](LONG i, LONG upTo) { return below[i * width + static_cast<size_t>(upTo)]; };
  double mx = -DBL_MAX, mn = DBL_MAX;
  for (LONG i = 0; i < c; ++i) {
    mx = std::max(mx, layers(i, n));
    mn = std::min(mn, layers(i, n));
  }
  // mx is the divisor in y below, and holding it at 1 or more rules out a division by 0.
  mx = std::max(mx, 1.0);
  mn = std::min(mn, 0.0);
  Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  const LONG segments = c > 1 ? c - 1 : 1;
  const LONG depth = Depth();
  for (LONG i = 0; i < segments; ++i) {
    const LONG next = c > 1 ? i + 1 : i;
    const LONG left = i * p.W / segments + p.L, right = (i + 1) * p.W / segments + p.L;
    auto y = [&](double s) { return p.B - Whole(s * p.H / mx); };
    // The top of layer j at a category: the layers below and its own cell built.
    auto upper = [&](LONG category, LONG j) {
      double v = value(category, j);
      shwMacGrowBuiltValue(&v);
      return layers(category, j) + v;
    };
    auto lower = [&](LONG category, LONG j) { return j == 0 ? p.B : y(layers(category, j)); };
    // True when the panel's lower edge climbs to the right by more than its width. Depth runs at
    // 45 degrees, so shwMacAreaPanel then shows the underside. The test uses full values, so a
    // panel keeps its number through the build.
    auto steep = [&](LONG j) {
      const LONG rise = lower(i, j) - lower(next, j);
      return depth != 0 && rise > 0 && rise > right - left;
    };
    auto panel = [&](LONG j) {
      // As with the ribbons, top holds the height at the right end and bottom the height at the
      // left.
      const RECT r = Rect(left, y(upper(next, j)), right, y(upper(i, j)));
      const qxColor color = SeriesColor(j);
      const LONG p0 = lower(i, j), p1 = lower(next, j);
      if (Count()) shwMacAreaPanel(&r, depth, p0, p1, &color);
    };
    // Panels showing their underside are counted first, from the top layer down, and the rest from
    // the bottom layer up.
    for (LONG j = n - 1; j >= 0; --j)
      if (steep(j)) panel(j);
    for (LONG j = 0; j < n; ++j)
      if (!steep(j)) panel(j);
  }
}

// One pie shared by all cells, series after series. Signs are dropped, so a negative cell takes
// the same angle as its positive counterpart. With byValue the wedges also differ in thickness.
void Pie(RECT plotRect, LONG factor1, LONG factor2, bool byValue) {
  shwMacScale(&plotRect, nullptr, nullptr, nullptr, nullptr);
  plotRect.top += 1;
  plotRect.left += 1;
  const Plot p(plotRect);
  // How far a wedge is moved outwards. The pie is inset by the same e, which leaves room for the
  // move: a plot 200 by 200 with factor2 16 gives 25, and so a pie 150 across.
  const LONG e = std::min(p.H, p.W) * factor2 >> 7;
  RECT pie = Rect(plotRect.left + e, plotRect.top + e, plotRect.right - e, plotRect.bottom - e);
  const LONG thickness = factor1 * (pie.bottom - pie.top) >> 5;
  struct Wedge {
    LONG i, j, start, end;
    double before;
  };
  std::vector<Wedge> wedges;
  double total = 0, largest = 0;
  for (LONG j = 0; j < S().series; ++j)
    for (LONG i = 0; i < S().categories; ++i) {
      total += std::fabs(Value(i, j));
      largest = std::max(largest, std::fabs(Value(i, j)));
    }
  // The angles below are divided by total.
  if (total == 0) return;
  double before = 0;
  for (LONG j = 0; j < S().series; ++j)
    for (LONG i = 0; i < S().categories; ++i) {
      const double v = std::fabs(Value(i, j));
      // Both angles come from the running sum, so a wedge ends where the next one starts. Values
      // 1, 1 and 2 give 0 to 90, 90 to 180 and 180 to 360.
      wedges.push_back({i, j, Whole(before * 360 / total), Whole((before + v) * 360 / total), before});
      before += v;
    }
  auto draw = [&](const Wedge& w) {
    const double bv = std::fabs(Built(w.i, w.j));
    if (!Count()) return;
    const auto A = Whole((bv + w.before) * 360 / total);
    // The full angles are stored before drawing because shwMacPlaceWedge and shwMacWedge take the
    // direction of the move and the shades from them, which therefore do not change as the wedge
    // grows.
    S().wedgeStart = w.start;
    S().wedgeEnd = w.end;
    // Growing backwards keeps the end fixed instead of the start. A wedge from 90 to 180 with A at
    // 135 covers 135 to 180, instead of 90 to 135.
    const LONG a = S().growsBackwards ? w.start + w.end - A : w.start;
    const LONG b = S().growsBackwards ? w.end : A;
    const qxColor color = SeriesColor(w.j);
    if (!byValue) {
      shwMacPlaceWedge(&pie, e, thickness, &color, a, b);
      return;
    }
    const auto t = largest == 0 ? 0 : Whole(thickness * bv / largest);
    RECT lowered = pie;
    // Lowering the top by the missing thickness keeps the wedges on a common base, and shwMacWedge
    // still gets ellipses of the same size, since it takes t off the height again.
    lowered.top += thickness - t;
    shwMacPlaceWedge(&lowered, e, t, &color, a, b);
  };
  // Wedges that start beyond 180 go first, in reverse, then the others forwards. Starts of 0, 90,
  // 200 and 300 are therefore counted as pieces 3, 4, 2 and 1.
  for (auto it = wedges.rbegin(); it != wedges.rend(); ++it)
    if (it->start > 180) draw(*it);
  for (const Wedge& w : wedges)
    if (w.start <= 180) draw(w);
}

void Surface(RECT plotRect) {
  const LONG c = S().categories, n = S().series;
  // A panel needs two categories and two series for its corners, and both counts less one are
  // divisors below.
  if (c == 1 || n == 1) return;
  double mx, mn;
  AllCells(&mx, &mn);
  const Axis axis = Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  // Depth that does not divide evenly is split in half as an offset: depth 50 with 4 series gives
  // strips of 16 and a shift of 1.
  const LONG g = Depth() / (n - 1), shift = (Depth() % (n - 1)) >> 1;
  const LONG L = p.L + shift, B = p.B - shift, W = p.W - shift;
  const LONG segments = c - 1;
  auto height = [&](LONG i, LONG j) { return Whole(p.H * (Built(i, j) - axis.minimum) / axis.span); };
  for (LONG i = 0; i < segments; ++i)
    for (LONG j = n - 2; j >= 0; --j) {
      // h1 and h2 are the back corners and h3 and h4 the front ones, left before right. Here
      // series 0 is in front, unlike in DepthColumns.
      const LONG h1 = height(i, j + 1), h2 = height(i + 1, j + 1), h3 = height(i, j), h4 = height(i + 1, j);
      if (!Count()) continue;
      // The rectangle encloses the slanted strip, so it is wider than the segment by g, and its
      // height is g.
      const RECT r = Rect(i * W / segments + L + j * g, B - (j + 1) * g, (i + 1) * W / segments + L + (j + 1) * g, B - j * g);
      const qxColor color = SeriesColor(j);
      shwMacSurfacePanel(&r, h1, h2, h3, h4, &color);
    }
}

void HighLow(RECT plotRect, LONG factor2) {
  const LONG c = S().categories, n = S().series;
  double mx, mn;
  AllCells(&mx, &mn);
  const Axis axis = Scaled(&plotRect, mx, mn);
  const Plot p(plotRect);
  const LONG gap = factor2 * (p.W / c) >> 4;
  for (LONG i = 0; i < c; ++i) {
    std::vector<LONG> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Pieces are numbered from the lowest value up: 5, 2 and 9 take series 1, 0 and 2 in turn. The
    // stable sort keeps equal values in series order.
    std::stable_sort(order.begin(), order.end(), [&](LONG a, LONG b) { return Value(i, a) < Value(i, b); });
    for (LONG j : order) {
      const LONG y = axis.Y(p, Built(i, j));
      if (!Count()) continue;
      const RECT r = Rect(i * p.W / c + p.L + (gap >> 1), y - 2, (i + 1) * p.W / c + p.L - (gap >> 1), y + 2);
      const qxColor color = SeriesColor(j);
      shwMacTickBar(&r, Depth(), &color);
    }
  }
}

void Scatter(RECT plotRect, LONG factor2, bool ribbons) {
  const LONG c = S().categories, n = S().series;
  if (n < 2) return;
  // Series are read in pairs, the even one as x and the odd one as y. With 5 series there are 2
  // pairs and the last series is left out.
  const LONG pairs = n / 2;
  double ymx = -DBL_MAX, ymn = DBL_MAX, xmx = -DBL_MAX, xmn = DBL_MAX;
  for (LONG i = 0; i < c; ++i)
    for (LONG q = 0; q < pairs; ++q) {
      xmx = std::max(xmx, Value(i, 2 * q)), xmn = std::min(xmn, Value(i, 2 * q));
      ymx = std::max(ymx, Value(i, 2 * q + 1)), ymn = std::min(ymn, Value(i, 2 * q + 1));
    }
  shwMacScale(&plotRect, &ymx, &ymn, &xmx, &xmn);
  const LONG D = factor2 + 1;
  // The inset by D leaves room for markers whose centres lie on the plot's edge.
  plotRect = Rect(plotRect.left + D, plotRect.top + D, plotRect.right - D, plotRect.bottom - D);
  const Plot p(plotRect);
  const Axis ya{ymn, ymx, ymx - ymn}, xa{xmn, xmx, xmx - xmn};
  for (LONG q = 0; q < pairs; ++q) {
    const qxColor color = SeriesColor(q);
    auto x = [&](LONG i, bool built) { return xa.X(p, built ? Built(i, 2 * q) : Value(i, 2 * q)); };
    auto y = [&](LONG i, bool built) { return ya.Y(p, built ? Built(i, 2 * q + 1) : Value(i, 2 * q + 1)); };
    if (!ribbons) {
      for (LONG i = 0; i < c; ++i) {
        const LONG px = x(i, true), py = y(i, true);
        if (!Count()) continue;
        const RECT r = Rect(px - D, py - D, px + D - 1, py + D - 1);
        shwMacPyramid(&r, Depth(), &color);
      }
      continue;
    }
    // Segments running leftwards first, from the last back; then the others.
    for (LONG i = c - 2; i >= 0; --i) {
      // The direction is judged by full positions, so a segment stays in the same pass, and keeps
      // its number, while its drawn ends move.
      if (!(x(i + 1, false) < x(i, false))) continue;
      // shwMacRibbon needs its left end first, which here is point i + 1. Half of D is added
      // because the ribbon's thickness goes upwards, so this centres it on the points.
      const RECT r = Rect(x(i + 1, true), y(i, true) + (D >> 1), x(i, true), y(i + 1, true) + (D >> 1));
      if (Count()) shwMacRibbon(&r, Depth(), D, &color);
    }
    for (LONG i = 0; i + 1 < c; ++i) {
      if (x(i + 1, false) < x(i, false)) continue;
      const RECT r = Rect(x(i, true), y(i + 1, true) + (D >> 1), x(i + 1, true), y(i, true) + (D >> 1));
      if (Count()) shwMacRibbon(&r, Depth(), D, &color);
    }
  }
}

}  // namespace

// Returns 0 for the group's first member and also for an item without a group. Either way no piece
// is meant, as Count numbers from 1; the second member is piece 1.
extern "C" LONG shwMacElementIndex(qxItem* item) {
  if (item == nullptr || item->parent == nullptr || item->parent->groupContents == nullptr) return 0;
  LONG k = 0;
  for (qxItem* member = item->parent->groupContents->firstItem; member != nullptr; member = member->next, ++k)
    if (member == item) return k;
  return 0;
}

// Kinds 9 and 10 are the two that shwMacDrawKind sends to Pie, which reads the result as
// growsBackwards.
extern "C" LONG shwMacGrowsBackwards(LONG kind, LONG mode) {
  return (kind == 9 || kind == 10) && (mode == 6 || mode == 7) ? 1 : 0;
}

// Kind 12: picture columns (or bars with the pictograph's direction word
// set) over the plot's full height (width), each showing the picture of its
// built value between the axis' minimum and maximum pictures.
void Pictographs(RECT plotRect, LONG factor2) {
  const LONG c = S().categories, n = S().series;
  double mx, mn;
  AllCells(&mx, &mn);
  const Axis axis = Scaled(&plotRect, mx, mn);
  // Moves the plot to half the chart's depth, right and up.
  OffsetRect(&plotRect, Depth() >> 1, -(Depth() >> 1));
  const Plot p(plotRect);
  const bool bars = S().pictograph != nullptr && S().pictograph->direction != 0;
  const LONG extent = bars ? p.H : p.W;
  const LONG cw = extent / c, l = factor2 * cw >> 4;
  const LONG s = ((cw - l) / n) * Factor3() >> 4;
  for (LONG i = 0; i < c; ++i) {
    const LONG from = bars ? (c - i - 1) * p.H / c + p.T + (l >> 1) : i * p.W / c + p.L + (l >> 1);
    const LONG to = bars ? (c - i) * p.H / c + p.T - (l >> 1) : (i + 1) * p.W / c + p.L - (l >> 1);
    const LONG bw = to - from;
    for (LONG j = 0; j < n; ++j) {
      const double bv = Built(i, j);
      if (!Count()) continue;
      const RECT bar = bars ? Rect(p.L, (n - j - 1) * bw / n + from + s - (s >> 1), p.R, (n - j) * bw / n + from - (s >> 1))
                            : Rect(j * bw / n + from + s - (s >> 1), p.T, (j + 1) * bw / n + from - (s >> 1), p.B);
      // Scaling by 100 keeps two decimals in the whole numbers passed on. Over an axis from 0 to
      // 40, a value of 10 is sent as 1000 of 4000.
      shwMacPicture(&bar, Whole((bv - axis.minimum) * 100), Whole(axis.span * 100));
    }
  }
}

extern "C" void shwMacDrawKind(LONG kind, const RECT* rect, LONG factor1, LONG factor2) {
  shwMacDrawing& s = S();
  // The layouts divide by both counts and read through copy, so these tests must come before any
  // of them.
  if (s.copy == nullptr || rect == nullptr || s.categories < 1 || s.series < 1) return;
  bool any = false;
  // A chart whose cells are all 0 draws nothing; the search stops at the first other value.
  for (LONG i = 0; i < s.categories && !any; ++i)
    for (LONG j = 0; j < s.series && !any; ++j) any = Value(i, j) != 0;
  if (!any) return;
  RECT plot = Rect(rect->left + 4, rect->top + 4, rect->right - 4, rect->bottom - 4);
  // shwMacFrame widens a framed rectangle to the right and downwards by the pen size, so that much
  // is held back here.
  if (s.copy->frameFlags & 2) {
    plot.right -= s.copy->penWidth;
    plot.bottom -= s.copy->penHeight;
  }
  switch (kind) {
    case 1: Columns(plot, factor2, false); break;
    case 4: Columns(plot, factor2, true); break;
    case 2: Stacked(plot, factor2, false); break;
    case 5: Stacked(plot, factor2, true); break;
    case 3: DepthColumns(plot, factor2, false); break;
    case 6: DepthColumns(plot, factor2, true); break;
    case 7: Lines(plot, factor2); break;
    case 8: StackedAreas(plot); break;
    case 9: Pie(plot, factor1, factor2, false); break;
    case 10: Pie(plot, factor1, factor2, true); break;
    case 11: Surface(plot); break;
    case 12: Pictographs(plot, factor2); break;
    case 18: Scatter(plot, factor2, false); break;
    case 19: HighLow(plot, factor2); break;
    case 20: Scatter(plot, factor2, true); break;
    default: break;
  }
  Gfx().gfxResetDrawState();
}

// Draws the item's piece at step n of d. Returns 0 if the item is no piece, d is not positive or
// preparing fails, and 1 otherwise.
extern "C" LONG shwDrawMacChartStep(qxItem* item, LONG n, LONG d, BOOL buildingIn) {
  const LONG k = shwMacElementIndex(item);
  if (k == 0 || d <= 0) return 0;
  qxItem* group = item->parent;
  if (!shwPrepareMacChart(group)) return 0;
  shwMacDrawing& s = S();
  const shwMacChartInfo& info = *s.copy;
  if (info.kind == 12 && info.stackedPictures) {
    // The element item is revealed from its base as the build goes on.
    RECT& frame = item->frame.cached;
    const RECT saved = frame;
    const bool across = s.pictograph != nullptr && s.pictograph->direction != 0;
    // At step 1 of 4 a frame 80 wide loses 60 and shows its left 20. The upright case moves the
    // top edge instead, so the base stays in place.
    if (across) frame.right -= (d - n) * (frame.right - frame.left) / d;
    else frame.top += (d - n) * (frame.bottom - frame.top) / d;
    Gfx().gfxPaintItem(item);
    // The frame is put back because the next step trims it from its full size again.
    frame = saved;
    return 1;
  }
  const LONG mode = info.buildModes[buildingIn ? 0 : 1];
  s.growsBackwards = shwMacGrowsBackwards(info.kind, mode) != 0;
  // These fields have to be set before shwMacDrawKind: Lines reads step and steps, and Count
  // compares the counter with element.
  s.step = n;
  s.steps = d;
  s.element = k;
  s.counter = 0;
  shwMacDrawKind(info.kind, &group->frame.cached, info.factors[0], info.factors[1]);
  // With element back at 0, no later Count can match, since the numbers start at 1.
  s.step = s.steps = s.element = 0;
  return 1;
}
