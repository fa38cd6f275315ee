// Axis tick labels, axis titles, pie slice labels, bubble sizes and the
// labels around a Spider Plot, placed in the margins between the working box
// and the plot box.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

// Builds the text elements of flat charts and Spider Plots into a group that becomes c->labels.
// chtBuildLabels2D picks the pie, bar or column routine by base type and then adds bubble sizes;
// chtSpiderLabels is an entry point of its own. LabelBuilder makes the texts and remembers the
// last tick label placed, so that crowded ones can be left out; NewAxis has to come before each
// axis's run, or labels of different axes would be compared. The boxes and label extents must be
// laid out beforehand. Both entry points clear c->labels first, so a failure leaves the chart
// without labels.
class LabelBuilder {
 public:
  LabelBuilder(chtChart* c, chtGroup* group) : c_(c), group_(group) {}

  // The angle is in tenths of a degree, so 900 is a quarter turn.
  LONG Text(uint32_t id, const std::string& text, LONG x, LONG y, LONG alignment, LONG angle) {
    chtText* element = nullptr;
    if (LONG r = chtMake(&element, c_, id)) return r;
    element->Set(text, x, y, alignment, angle, 0);
    group_->Add(element, true);
    return CHT_OK;
  }

  LONG Title(int axis, LONG x, LONG y, LONG angle) {
    const chtAxis& a = c_->axes[axis];
    // The length is bounded by the field's size, so a title that fills it without a terminator is
    // still read correctly.
    const std::string title(a.title, strnlen(a.title, sizeof a.title));
    if (!a.titleShown || !chtAxisTitleAllowed(c_, axis) || title.empty()) return CHT_OK;
    // Title ids count up from 0x80000004 by axis: axis 0 gets 0x80000004 and axis 2 gets
    // 0x80000006.
    return Text(0x80000004u + static_cast<uint32_t>(axis), title, x, y, 10, angle);
  }

  // A tick label under the overlap rule; empty texts are never placed.
  LONG Label(int axis, LONG index, LONG x, LONG y, LONG alignment, LONG angle) {
    char text[256];
    if (LONG r = chtAxisLabelText(c_, axis, index, text, sizeof text, 0)) return r;
    if (text[0] == 0) return CHT_OK;
    // The comparison is with the last label placed, not the last one tried, so after a skipped
    // label the next is still measured from the visible one. The first label of an axis is never
    // skipped.
    if (placed_ && c_->alternateLayout && chtLabelsOverlap(&c_->axes[axis], lastX_, lastY_, x, y)) return CHT_OK;
    placed_ = true;
    lastX_ = x;
    lastY_ = y;
    return Text(0x20000000u | static_cast<uint32_t>(axis), text, x, y, alignment, angle);
  }

  void NewAxis() { placed_ = false; }

 private:
  chtChart* c_;
  chtGroup* group_;
  bool placed_ = false;
  LONG lastX_ = 0, lastY_ = 0;
};

struct Run {
  LONG start, length;
};

// The run of a value axis over `length` from `start`, cut to its scale; the
// run goes up (negative direction) when `upwards`.
Run ValueRun(const chtAxis& a, LONG start, LONG length, bool upwards) {
  // With minimum 0, maximum 100, range 100 and a scale of 20 to 80, a length of 1000 loses 200 at
  // each end: the run starts 200 further on and is 600 long. The range must not be 0.
  const auto d0 = static_cast<LONG>(length * (a.scaleMinimum - a.minimum) / a.range);
  const auto d1 = static_cast<LONG>(length * (a.maximum - a.scaleMaximum) / a.range);
  return {upwards ? start - d0 : start + d0, length - d0 - d1};
}

// The test for a range of 0 keeps ValueRun from dividing by it, so this has to be asked before a
// run is computed.
bool ValueLabels(const chtChart* c, int axis) {
  const chtAxis& a = c->axes[axis];
  return chtAxisLabelsShown(&a) && a.range != 0 && a.divisions != 0 && chtAxisLabelsAllowed(c, axis);
}

LONG chtColumnLabels2D(chtChart* c, LabelBuilder& b) {
  const chtBox& i = c->innerPlotBox;
  const chtBox& w = c->workBox;
  // These edges start at the work box and move inward as titles take their space, so each title
  // must be placed before its axis's labels.
  LONG bottom = w.y1, left = w.x0, right = w.x1;
  const chtAxis& x = c->axes[0];
  const int base = chtBaseType(c->type);
  if (LONG r = b.Title(0, (i.x0 + i.x1) / 2, bottom - x.titleHeight / 2, 0)) return r;
  // The edge moves under the same conditions that let Title place a text; if the two differed,
  // labels would overlap a title or leave an empty strip.
  if (x.titleShown && chtAxisTitleAllowed(c, 0) && x.title[0] != 0) bottom -= x.titleHeight;
  if (chtAxisLabelsShown(&x) && chtAxisLabelsAllowed(c, 0)) {
    Run run{i.x0, i.x1 - i.x0};
    if (base == CHT_SCATTER && x.range != 0) run = ValueRun(x, i.x0, i.x1 - i.x0, false);
    const LONG count = chtAxisLabelCount(c, 0);
    const bool onTicks = (base == CHT_AREA || base == CHT_LINE || base == CHT_SCATTER || base == CHT_HISTOGRAM) &&
                         !(c->type == CHT_LINE && c->alternateLayout && c->centredPoints);
    b.NewAxis();
    for (LONG k = 0; k < count; ++k) {
      // On ticks, the labels span the whole run: 5 labels over 400 stand at 0, 100, 200, 300 and
      // 400. Otherwise each stands in the middle of its slot: 4 labels over 400 stand at 50, 150,
      // 250 and 350. A single tick label stands at the start, which avoids dividing by count - 1.
      const LONG at = onTicks ? (count > 1 ? run.start + MulDiv(run.length, k, count - 1) : run.start)
                              : run.start + MulDiv(run.length, 2 * k + 1, 2 * count);
      const bool up = x.labelsPerpendicular != 0;
      if (LONG r = b.Label(0, k, at, bottom, up ? 8 : 6, up ? 900 : 0)) return r;
    }
  }
  for (int axis = 1; axis <= 2; ++axis) {
    const chtAxis& a = c->axes[axis];
    const bool leftSide = axis == 1;
    // A reference, so that moving the edge past the title also moves the labels placed below.
    LONG& edge = leftSide ? left : right;
    const LONG half = leftSide ? a.titleHeight / 2 : -a.titleHeight / 2;
    if (LONG r = b.Title(axis, edge + half, (i.y0 + i.y1) / 2, 900)) return r;
    if (a.titleShown && chtAxisTitleAllowed(c, axis) && a.title[0] != 0) edge += leftSide ? a.titleHeight : -a.titleHeight;
    if (!ValueLabels(c, axis)) continue;
    const Run run = ValueRun(a, i.y1, i.y1 - i.y0, true);
    const LONG count = chtAxisLabelCount(c, axis);
    const bool up = a.labelsPerpendicular != 0;
    // The extent across the axis is the text's width when it lies perpendicular to this upright
    // axis, else its height, because the text is then turned by 900.
    const LONG e = up ? a.labelWidth : a.labelHeight;
    b.NewAxis();
    for (LONG k = 0; k < count; ++k) {
      // The run starts at the bottom and y grows downwards, so higher values are subtracted.
      const LONG y = run.start - (count > 1 ? MulDiv(run.length, k, count - 1) : 0);
      const LONG alignment = leftSide ? (up ? 9 : 6) : (up ? 8 : 2);
      if (LONG r = b.Label(axis, k, leftSide ? edge + e : edge - e, y, alignment, up ? 0 : 900)) return r;
    }
  }
  return CHT_OK;
}

LONG chtBarLabels2D(chtChart* c, LabelBuilder& b) {
  const chtBox& i = c->innerPlotBox;
  const chtBox& w = c->workBox;
  LONG left = w.x0, bottom = w.y1, top = w.y0;
  const chtAxis& x = c->axes[0];
  if (LONG r = b.Title(0, left + x.titleHeight / 2, (i.y0 + i.y1) / 2, 900)) return r;
  if (x.titleShown && chtAxisTitleAllowed(c, 0) && x.title[0] != 0) left += x.titleHeight;
  if (chtAxisLabelsShown(&x) && chtAxisLabelsAllowed(c, 0)) {
    const LONG count = chtAxisLabelCount(c, 0);
    const bool up = x.labelsPerpendicular != 0;
    const LONG e = up ? x.labelWidth : x.labelHeight;
    b.NewAxis();
    for (LONG k = 0; k < count; ++k) {
      // Counts half slots. With 3 categories the middles are at 1, 3 and 5 sixths from the top;
      // the alternate layout gives 5, 3 and 1, which puts the first category at the bottom.
      const LONG n = c->alternateLayout ? 2 * count - 2 * k - 1 : 2 * k + 1;
      const LONG y = i.y0 + MulDiv(i.y1 - i.y0, n, 2 * count);
      if (LONG r = b.Label(0, k, left + e, y, up ? 9 : 6, up ? 0 : 900)) return r;
    }
  }
  for (int axis = 1; axis <= 2; ++axis) {
    const chtAxis& a = c->axes[axis];
    const bool atBottom = axis == 1;
    // The first value axis works inward from the bottom edge and the second from the top, so the
    // signs of the title and label offsets are mirrored.
    LONG& edge = atBottom ? bottom : top;
    const LONG half = atBottom ? -a.titleHeight / 2 : a.titleHeight / 2;
    if (LONG r = b.Title(axis, (i.x0 + i.x1) / 2, edge + half, 0)) return r;
    if (a.titleShown && chtAxisTitleAllowed(c, axis) && a.title[0] != 0) edge += atBottom ? -a.titleHeight : a.titleHeight;
    if (!ValueLabels(c, axis)) continue;
    const Run run = ValueRun(a, i.x0, i.x1 - i.x0, false);
    const LONG count = chtAxisLabelCount(c, axis);
    const bool up = a.labelsPerpendicular != 0;
    const LONG e = up ? a.labelWidth : a.labelHeight;
    b.NewAxis();
    for (LONG k = 0; k < count; ++k) {
      const LONG x0 = run.start + (count > 1 ? MulDiv(run.length, k, count - 1) : 0);
      const LONG alignment = atBottom ? (up ? 9 : 2) : (up ? 8 : 6);
      if (LONG r = b.Label(axis, k, x0, atBottom ? edge - e : edge + e, alignment, up ? 900 : 0)) return r;
    }
  }
  return CHT_OK;
}

LONG chtPieLabels2D(chtChart* c, chtGroup* group) {
  const chtAxis& y1 = c->axes[1];
  // A maximum of 0 would be a division by zero in the slice angles below, so such a pie gets no
  // labels.
  if (!chtAxisLabelsShown(&y1) || y1.maximum == 0) return CHT_OK;
  const chtBox& w = c->workBox;
  // Explosion is stored for a limited number of series; later ones are treated as not exploded
  // rather than read past the array.
  const LONG count = std::min<LONG>(c->seriesCount, static_cast<LONG>(sizeof c->explode));
  LONG most = 0;
  if (c->explodeSegments)
    for (LONG s = 0; s < count; ++s) most = std::max<LONG>(most, c->explode[s]);
  // The radius leaves half a label's extent free on each side, as the texts are placed around
  // their centre points.
  LONG rx = (w.x1 - (y1.labelWidth / 2) * 2 - w.x0) / 2;
  LONG ry = (w.y1 - (y1.labelHeight / 2) * 2 - w.y0) / 2;
  if (c->alternateLayout) rx = ry = std::min(rx, ry);
  // Shrinks the pie so that the slice moved out furthest still fits: with 25 percent as the
  // largest explosion the radius becomes 80 percent, and 80 plus a quarter of 80 is 100 again.
  rx = MulDiv(rx, 100, most + 100);
  ry = MulDiv(ry, 100, most + 100);
  if (c->pieLabelsInside) {
    rx = MulDiv(rx, 3, 4);
    ry = MulDiv(ry, 3, 4);
  }
  LONG a = c->pieStartAngle * 10;
  for (LONG s = 0; s < c->seriesCount; ++s) {
    const LONG explode = c->explodeSegments && s < count ? c->explode[s] : 0;
    const LONG ex = MulDiv(rx, explode, 100), ey = MulDiv(ry, explode, 100);
    double v = 0;
    if (LONG r = chtGetValue(c, &v, s, 0)) return r;
    v = std::fabs(v);
    if (v == 0) continue;
    if (v > y1.maximum) return CHT_OK;
    // Angles run in tenths of a degree. A value of 25 in a total of 100, starting at 0, ends at 0
    // + 1 + 900 = 901, and the next slice starts there.
    const LONG b = a + 1 + static_cast<LONG>(std::floor(v * 3600 / y1.maximum));
    // Halving the sum gives the middle of the slice and dividing by 10 gives whole degrees, hence
    // 20: (0 + 901) / 20 is 45.
    const LONG m = ((a + b) / 20) % 360;
    char text[256];
    if (LONG r = chtAxisLabelText(c, 1, s, text, sizeof text, 0)) return r;
    if (text[0] != 0) {
      chtText* label = nullptr;
      if (LONG r = chtMake(&label, c, 0x20000001u)) return r;
      // The label is not in the group yet, so it has to be deleted here on failure.
      if (LONG r = chtCellInterval(c, label->interval, s, 0)) {
        delete label;
        return r;
      }
      const LONG x = (w.x0 + w.x1) / 2 + bxFixMul(ex, chtCos(m)) + bxFixMul(rx, chtCos(m));
      const LONG y = (w.y0 + w.y1) / 2 + bxFixMul(ey, chtSin(m)) + bxFixMul(ry, chtSin(m));
      label->Set(text, x, y, 10, 0, 0);
      group->Add(label, true);
    }
    a = b;
  }
  return CHT_OK;
}

// The size of each bubble, in the Z axis's number format, over the bubble.
LONG BubbleLabels(chtChart* c, LabelBuilder& b) {
  const chtAxis& z = c->axes[3];
  // The bubbles must have been built already, since the labels take their positions from the
  // elements in c->plot.
  if (!(c->type & CHT_BUBBLE) || !chtAxisLabelsShown(&z) || !chtAxisLabelsAllowed(c, 3) || !c->plot) return CHT_OK;
  for (chtElement* e = c->plot->First(); e != nullptr; e = e->next) {
    // An element's id holds the series in its low 15 bits and the point from bit 16: 0x00020001 is
    // series 1, point 2.
    const LONG series = static_cast<LONG>(e->id & 0x7FFF), point = static_cast<LONG>((e->id >> 16) & 0x7FFF);
    double size = 0;
    // Each bubble series takes three data columns with the size in the third, so series 1 reads
    // column 5.
    if (LONG r = chtGetValue(c, &size, 3 * series + 2, point)) return r;
    char text[256];
    if (LONG r = chtFormatNumber(&z.format, size, text, sizeof text, nullptr)) return r;
    if (text[0] == 0) continue;
    if (LONG r = b.Text(0x20000003, text, (e->bounds[0] + e->bounds[2]) / 2, (e->bounds[1] + e->bounds[3]) / 2, 10, 0))
      return r;
  }
  return CHT_OK;
}

}  // namespace

LONG chtSpiderLabels(chtChart* c) {
  c->labels.reset();
  if (c->seriesCount < 1 || c->pointCount < 1) return CHT_BAD_ARGUMENT;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  chtGroupPtr owned(group);
  LabelBuilder b(c, group);
  const chtBox& p = c->plotBox;
  const LONG r = std::min(p.x1 - p.x0, p.y1 - p.y0) / 2;
  const LONG cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
  const chtAxis& y = c->axes[1];
  LONG w = y.divisions;
  // In the alternate layout the ring labels depend on the zero line; w = 0 turns them off and also
  // keeps the divisions by w from running.
  if (c->alternateLayout && !y.zeroLine) w = 0;
  if (chtAxisLabelsShown(&y) && w != 0 && chtAxisLabelsAllowed(c, 1)) {
    b.NewAxis();
    if (c->alternateLayout) {
      // The alternate layout labels one upright arm from the centre to the outermost ring, so k
      // reaches w.
      for (LONG k = 0; k <= w; ++k)
        if (LONG result = b.Label(1, k, cx - c->tickLength, cy - MulDiv(r, k, w), 9, 0)) return result;
    } else {
      for (LONG k = 0; k < w; ++k) {
        // Here the rings are labelled on the right arm and on the upright arm, without the
        // outermost one: 4 divisions of a radius of 400 give 0, 100, 200 and 300. The centre is
        // labelled once, which is why the upright arm starts at 1.
        if (LONG result = b.Label(1, k, cx + MulDiv(r, k, w), cy, 4, 0)) return result;
        if (k >= 1)
          if (LONG result = b.Label(1, k, cx, cy - MulDiv(r, k, w), 4, 0)) return result;
      }
    }
  }
  const chtAxis& x = c->axes[0];
  const LONG n = c->pointCount;
  if (chtAxisLabelsShown(&x) && chtAxisLabelsAllowed(c, 0)) {
    const LONG distance = r + (x.ticksOutside ? c->tickLength : 0);
    for (LONG i = 0; i < n; ++i) {
      char text[256];
      if (LONG result = chtAxisLabelText(c, 0, i, text, sizeof text, 0)) return result;
      if (text[0] == 0) continue;
      // With 5 points, point 1 lies at 72 degrees, counted counterclockwise from the right. The
      // alternate layout turns this into 90 - 72 = 18, so point 0 is at the top and the points
      // follow clockwise.
      const LONG a = MulDiv(360, i, n), angle = c->alternateLayout ? 90 - a : a;
      const LONG lx = cx + bxFixMul(distance + x.labelWidth / 2, chtCos(angle));
      const LONG ly = cy - bxFixMul(distance + x.labelHeight / 2, chtSin(angle));
      if (LONG result = b.Text(0x20000000, text, lx, ly, 10, 0)) return result;
    }
  }
  c->labels = std::move(owned);
  return CHT_OK;
}

LONG chtBuildLabels2D(chtChart* c) {
  c->labels.reset();
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  chtGroupPtr owned(group);
  LabelBuilder builder(c, group);
  const int base = chtBaseType(c->type);
  LONG r;
  if (base == CHT_PIE) r = chtPieLabels2D(c, group);
  else if (base == CHT_BAR) r = chtBarLabels2D(c, builder);
  else r = chtColumnLabels2D(c, builder);
  // Bubble sizes go into the same group, and only after the axis labels succeeded.
  if (r == CHT_OK) r = BubbleLabels(c, builder);
  if (r != CHT_OK) return r;
  c->labels = std::move(owned);
  return CHT_OK;
}
