// Axis label texts and their measuring, and the margins the measured labels,
// titles and ticks take from the plot box of 2D and oblique 3D charts.
#include <platform/core.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"
#include "errors/message_box.h"

namespace {

// Added on all four sides in both margin routines, except for pies in the oblique one, even when
// no labels are shown.
constexpr LONG kLabelGap = 3640;
constexpr uint32_t kLegendTextId = 0x40000000;

// Labels allowed on X, Y1, Y2, Z, then titles allowed on the same axes.
struct AxisTypeRow {
  uint16_t type;
  std::array<uint8_t, 8> allowed;
};

constexpr std::array<uint8_t, 8> kXY12{1, 1, 1, 0, 1, 1, 1, 0};
constexpr std::array<uint8_t, 8> kXY1{1, 1, 0, 0, 1, 1, 0, 0};
constexpr std::array<uint8_t, 8> kAll{1, 1, 1, 1, 1, 1, 1, 1};

// Rows are matched against the whole type word, flags included, and a type without a row allows
// nothing. Type 0x406, for example, may have labels on X, Y1 and Z but titles on X and Y1 alone.
constexpr AxisTypeRow kAxisTypeTable[] = {
    {1, kXY12}, {2, kXY12}, {3, kXY12}, {4, kXY12}, {5, kXY12}, {8, kXY12}, {0x800, kXY12}, {0x8001, kXY12},
    {0x8002, kXY12}, {0x201, kXY12}, {0x202, kXY12},
    {6, kXY1}, {10, kXY1}, {0x4001, kXY1}, {0x4002, kXY1}, {0x4003, kXY1}, {0xC001, kXY1}, {0xC002, kXY1},
    {0xC003, kXY1},
    {0x8003, kAll}, {0x8004, kAll}, {0x9004, kAll}, {0xA001, kAll}, {0xA002, kAll},
    {0x406, {1, 1, 0, 1, 1, 1, 0, 0}},
    {0x8006, {1, 1, 0, 1, 1, 1, 0, 1}}, {0x800A, {1, 1, 0, 1, 1, 1, 0, 1}},
    {11, {1, 1, 0, 0, 0, 0, 0, 0}},
    {7, {0, 1, 0, 0, 0, 0, 0, 0}}, {0x8007, {0, 1, 0, 0, 0, 0, 0, 0}},
    {12, {0, 0, 0, 0, 0, 0, 0, 0}},
};

// An offset of 0 selects the label half of the row and 4 the title half. For type 11 and axis 1
// these are entries 1 and 5, so labels are allowed and a title is not.
uint8_t Allowed(const chtChart* c, LONG axis, int offset) {
  if (c == nullptr || axis < 0 || axis > 3) return 0;
  for (const auto& row : kAxisTypeTable)
    if (row.type == c->type) return row.allowed[static_cast<size_t>(offset + axis)];
  return 0;
}

chtSeries* SeriesAt(chtChart* c, LONG index) {
  chtSeries* s = c->series;
  for (LONG i = 0; s != nullptr && i < index; ++i) s = s->next;
  // A negative index leaves the loop at the first series, so it has to be turned into null here.
  // An index past the end is null already.
  return index >= 0 ? s : nullptr;
}

// A series without a name gets one made from a string resource and its zero-based index. The copy
// is cut to fit size, terminator included.
void SeriesName(chtChart* c, LONG index, LPSTR buffer, LONG size) {
  chtSeries* s = SeriesAt(c, index);
  std::string text = s != nullptr && !s->name.empty() ? s->name : [&] {
    char made[64];
    std::snprintf(made, sizeof made, engString(2442).c_str(), static_cast<int>(index));
    return std::string(made);
  }();
  lstrcpynA(buffer, text.c_str(), size);
}

// The text attributes come from a temporary element created with the given id, which is deleted
// whether or not the measuring succeeds.
LONG Measure(chtChart* c, uint32_t id, const std::string& text, SIZE* size) {
  chtText* scratch = nullptr;
  if (LONG r = chtMake(&scratch, c, id)) return r;
  LONG r = chtMeasureText(size, &scratch->attrs, text.c_str(), static_cast<LONG>(text.size()));
  delete scratch;
  return r;
}

}  // namespace

extern "C" BOOL chtAxisLabelsAllowed(const chtChart* c, LONG axis) { return Allowed(c, axis, 0); }
extern "C" BOOL chtAxisTitleAllowed(const chtChart* c, LONG axis) { return Allowed(c, axis, 4); }
// Whether labels are allowed depends on the chart type, whether they are shown on the axis
// settings. An axis with no divisions shows neither labels nor outside ticks.
extern "C" BOOL chtAxisLabelsShown(const chtAxis* a) { return a->labelsShown && a->divisions != 0; }
extern "C" BOOL chtAxisTicksOutside(const chtAxis* a) { return a->ticksOutside && a->divisions != 0; }

// Axis -1 stands for the legend, which has one entry per series, as a pie has one label per
// series. Where labels sit on the division marks there is one more label than divisions: 4
// divisions have 5 marks. Where they sit between the marks the counts are equal.
extern "C" LONG chtAxisLabelCount(const chtChart* c, LONG axis) {
  if (c == nullptr || axis < -1 || axis > 3) return 0;
  const unsigned type = c->type;
  const int base = chtBaseType(type);
  if (base == CHT_PIE || axis == -1) return c->seriesCount;
  const chtAxis& a = c->axes[axis];
  switch (axis) {
    case 0:
      // This must be tested before the next condition, which also matches type 4 and would add a
      // label.
      if (c->alternateLayout && type == 4 && c->centredPoints) return a.divisions;
      if (base == CHT_AREA || base == CHT_SCATTER || base == CHT_HISTOGRAM || type == 4 || type == 0x8004)
        return a.divisions + 1;
      if (type == CHT_SPIDER) return c->pointCount;
      return a.divisions;
    case 1:
    case 2: return a.divisions + 1;
    default:
      if (type & CHT_BUBBLE) return c->pointCount;
      if (base == CHT_SCATTER || base == CHT_HISTOGRAM) return a.divisions + 1;
      if ((type & CHT_STACKED) || type == 0x8001 || type == 0x8002) return 0;
      return c->seriesCount;
  }
}

// The buffer is emptied before anything else can fail, so it holds a terminated string on later
// errors too. Categories and series names serve axes 0 and 3, except in scatter and histogram
// charts, whose axes are numeric unless the text is for the legend.
extern "C" LONG chtAxisLabelText(chtChart* c, LONG axis, LONG index, LPSTR buffer, LONG size, LONG forLegend) {
  if (buffer == nullptr || size <= 0) return CHT_BAD_ARGUMENT;
  buffer[0] = 0;
  if (c == nullptr || axis < 0 || axis > 3) return CHT_BAD_ARGUMENT;
  const int base = chtBaseType(c->type);
  if ((axis == 0 || axis == 3) && (forLegend || (base != CHT_SCATTER && base != CHT_HISTOGRAM))) {
    if (axis == 0) return chtCategoryLabel(c, index, buffer, size);
    SeriesName(c, index, buffer, size);
    return CHT_OK;
  }
  // A copy, so that the percent flag set for a pie label does not change the axis.
  chtNumberFormat format = c->axes[axis].format;
  double value = 0;
  LONG used = 0;
  if (base == CHT_PIE) {
    if (LONG r = chtGetValue(c, &value, index, 0)) return r;
    const uint8_t content = c->pieLabelContent;
    // In the pie content byte, 4 asks for a share of the total and 2 for the series name. A value
    // of 30 in a range of 120 becomes 0.25, and an empty range gives 0 instead of a division by
    // zero. When both a name and a number are wanted, the number goes on a second line.
    if (content & 4) {
      const double range = c->axes[1].range;
      value = range == 0 ? 0 : value / range;
      format = c->axes[1].format;
      format.isPercent = 1;
    }
    chtSeries* s = SeriesAt(c, index);
    if ((content & 2) && s != nullptr && !s->name.empty()) {
      lstrcpynA(buffer, s->name.c_str(), size);
      used = static_cast<LONG>(std::strlen(buffer));
      if (content == 2) return CHT_OK;
      if (size - used > 1) buffer[used++] = '\n';
    } else if (content == 2) {
      return CHT_OK;
    }
  } else {
    const chtAxis& a = c->axes[axis];
    if (a.divisions == 0) return CHT_OK;
    // From 0 to 50 in 5 divisions, index 3 gives 30. The division count was checked above, as it
    // is the divisor.
    value = a.scaleMinimum + (a.scaleMaximum - a.scaleMinimum) / a.divisions * index;
  }
  if (size - used < 2) return CHT_OK;
  return chtFormatNumber(&format, value, buffer + used, size - used, nullptr);
}

// Labels collide when their positions are close in both directions. With labels 300 by 100,
// positions 250 apart on one row overlap, but not if they are also 120 apart vertically. A
// distance equal to the label size counts as overlap.
extern "C" BOOL chtLabelsOverlap(const chtAxis* a, LONG x0, LONG y0, LONG x1, LONG y1) {
  return std::abs(x1 - x0) <= a->labelWidth && std::abs(y1 - y0) <= a->labelHeight;
}

// The largest width and the largest height are collected separately and may come from different
// labels. For the legend, the width of each series' own entry is stored in the series as well.
extern "C" LONG chtMeasureAxisLabels(chtChart* c, LONG axis, int32_t* widthOut, int32_t* heightOut) {
  *widthOut = *heightOut = 0;
  if (chtBaseType(c->type) == CHT_PIE && axis != 1 && axis != -1) return CHT_OK;
  const LONG count = chtAxisLabelCount(c, axis);
  if (count <= 0) return CHT_OK;
  const bool legend = axis == -1;
  chtText* scratch = nullptr;
  if (LONG r = chtMake(&scratch, c, legend ? kLegendTextId : 0x20000000u | static_cast<uint32_t>(axis))) return r;
  LONG result = CHT_OK;
  const chtTextMeasurer measurer(&scratch->attrs);
  for (LONG i = 0; i < count && result == CHT_OK; ++i) {
    char text[256];
    chtSeries* s = legend ? SeriesAt(c, i) : nullptr;
    if (s != nullptr && !s->name.empty()) {
      lstrcpynA(text, s->name.c_str(), sizeof text);
    } else {
      // A legend entry without a name is read as axis 3 text with the legend flag set, which
      // yields the made-up series name for any chart type but does not use the axis numbers.
      result = chtAxisLabelText(c, legend ? 3 : axis, i, text, sizeof text, legend ? 1 : 0);
      if (result != CHT_OK) break;
    }
    SIZE size{};
    measurer.Measure(text, static_cast<LONG>(std::strlen(text)), &size);
    if (s != nullptr) s->legendWidth = size.cx;
    *widthOut = std::max<int32_t>(*widthOut, size.cx);
    *heightOut = std::max<int32_t>(*heightOut, size.cy);
  }
  delete scratch;
  return result;
}

// Must run before the margin routines, which read the sizes stored here. All sizes are cleared
// first so that a hidden label or title leaves no old size behind to take up room.
extern "C" LONG chtMeasureAxes(chtChart* c) {
  for (chtAxis& a : c->axes) a.labelWidth = a.labelHeight = a.titleWidth = a.titleHeight = 0;
  c->legend.entryWidth = c->legend.rowHeight = 0;
  const int base = chtBaseType(c->type);
  if (base == CHT_TABLE) return CHT_OK;
  if (base == CHT_PIE) {
    if (c->axes[1].labelsShown)
      if (LONG r = chtMeasureAxisLabels(c, 1, &c->axes[1].labelWidth, &c->axes[1].labelHeight)) return r;
  } else {
    for (LONG i = 0; i < 4; ++i) {
      chtAxis& a = c->axes[i];
      if (a.labelsShown && a.divisions != 0 && chtAxisLabelsAllowed(c, i))
        if (LONG r = chtMeasureAxisLabels(c, i, &a.labelWidth, &a.labelHeight)) return r;
      if (a.titleShown && chtAxisTitleAllowed(c, i)) {
        SIZE size{};
        // The length is bounded by the array, so a title that fills it without a terminator is
        // still read correctly.
        const std::string title(a.title, strnlen(a.title, sizeof a.title));
        if (LONG r = Measure(c, 0x80000004u + static_cast<uint32_t>(i), title, &size)) return r;
        a.titleWidth = size.cx;
        a.titleHeight = size.cy;
      }
    }
  }
  if (c->legend.show) return chtMeasureAxisLabels(c, -1, &c->legend.entryWidth, &c->legend.rowHeight);
  return CHT_OK;
}

// Shrinks the plot box in place, so a second call would shrink it again. Labels of crossing axes
// share a margin, hence the maximum; ticks and titles are then added because they need room of
// their own.
extern "C" LONG chtMargins2D(chtChart* c) {
  LONG l = 0, t = 0, r = 0, b = 0;
  const chtAxis& x = c->axes[0];
  const chtAxis& y1 = c->axes[1];
  const chtAxis& y2 = c->axes[2];
  const LONG tick = c->tickLength;
  // The depth of the labels away from their axis and their extent along it; turning them
  // perpendicular swaps width and height. Half the extent is reserved at the axis ends, where the
  // end label sticks out.
  auto across = [](const chtAxis& a) { return a.labelsPerpendicular ? a.labelWidth : a.labelHeight; };
  auto along = [](const chtAxis& a) { return a.labelsPerpendicular ? a.labelHeight : a.labelWidth; };
  auto title = [](const chtAxis& a) { return a.titleShown ? a.titleHeight : 0; };
  const int base = chtBaseType(c->type);
  // Bars lie on their side: X labels take room on the left, Y1 at the bottom and Y2 at the top.
  // With X labels 900 across and 400 along, and Y1 labels 300 across and 600 along, the left is
  // 900, the top 200, and the bottom and right 300.
  if (base == CHT_BAR) {
    if (chtAxisLabelsShown(&x)) {
      l = across(x);
      t = b = along(x) / 2;
    }
    if (chtAxisLabelsShown(&y1)) {
      b = std::max(b, across(y1));
      l = std::max(l, along(y1) / 2);
      r = std::max(r, along(y1) / 2);
    }
    if (chtAxisLabelsShown(&y2)) {
      t = std::max(t, across(y2));
      l = std::max(l, along(y2) / 2);
      r = std::max(r, along(y2) / 2);
    }
    if (chtAxisTicksOutside(&x)) {
      l += tick;
      r += tick;
    }
    if (chtAxisTicksOutside(&y1) || chtAxisTicksOutside(&y2)) {
      t += tick;
      b += tick;
    }
    l += title(x);
    b += title(y1);
    t += title(y2);
  } else if (base == CHT_PIE) {
    if (chtAxisLabelsShown(&y1) && !c->pieLabelsInside) {
      l = r = y1.labelWidth;
      t = b = y1.labelHeight;
    }
  } else if (c->type == CHT_SPIDER) {
    if (chtAxisLabelsShown(&x)) {
      l = r = x.labelWidth;
      t = b = x.labelHeight;
    }
    if (chtAxisTicksOutside(&x)) {
      l += tick;
      t += tick;
      r += tick;
      b += tick;
    }
  } else {
    if (chtAxisLabelsShown(&x)) {
      b = across(x);
      l = r = along(x) / 2;
    }
    if (chtAxisLabelsShown(&y1)) {
      l = std::max(l, across(y1));
      t = std::max(t, along(y1) / 2);
      b = std::max(b, along(y1) / 2);
    }
    if (chtAxisLabelsShown(&y2)) {
      r = std::max(r, across(y2));
      t = std::max(t, along(y2) / 2);
      b = std::max(b, along(y2) / 2);
    }
    if (chtAxisTicksOutside(&x)) {
      t += tick;
      b += tick;
    }
    if (chtAxisTicksOutside(&y1) || chtAxisTicksOutside(&y2)) {
      l += tick;
      r += tick;
    }
    b += title(x);
    l += title(y1);
    r += title(y2);
  }
  chtBox& p = c->plotBox;
  p.x0 += l + kLabelGap;
  p.y0 += t + kLabelGap;
  p.x1 -= r + kLabelGap;
  p.y1 -= b + kLabelGap;
  return CHT_OK;
}

// Collects a margin per side in m and applies it to two boxes. Pies are handled before the oblique
// test and get neither gap nor ticks. The z entries stay 0, because no branch raises them.
extern "C" LONG chtMargins3DOblique(chtChart* c) {
  enum { XLO, YLO, ZLO, XHI, YHI, ZHI };
  enum { Z0, Z1, Y0, Y1, X0, X1 };
  LONG m[6] = {};
  const uint8_t* wall = c->visibleWalls;
  chtBox& p = c->plotBox;
  auto shrink = [&m](chtBox& box) {
    box.x0 += m[XLO];
    box.y0 += m[YLO];
    box.z0 += m[ZLO];
    box.x1 -= m[XHI];
    box.y1 -= m[YHI];
    box.z1 -= m[ZHI];
  };
  auto raise = [&m](int which, LONG value) { m[which] = std::max(m[which], value); };
  if (chtBaseType(c->type) == CHT_PIE) {
    if (c->pieLabelsInside) return CHT_OK;
    const chtAxis& y1 = c->axes[1];
    if (c->alternateLayout) {
      // One size on all sides, so that the margins are equal horizontally and vertically.
      const LONG most = std::max(y1.labelWidth, y1.labelHeight);
      m[XLO] = m[YLO] = m[XHI] = m[YHI] = most;
    } else {
      m[XLO] = m[XHI] = y1.labelWidth;
      m[YLO] = m[YHI] = y1.labelHeight;
    }
    shrink(p);
    return CHT_OK;
  }
  if (!c->oblique) return CHT_OK;
  const bool bars = chtBaseType(c->type) == CHT_BAR;
  for (int axis = 0; axis <= 2; ++axis) {
    const chtAxis& a = c->axes[axis];
    const bool shown = chtAxisLabelsShown(&a);
    const LONG e = (shown ? (a.labelsPerpendicular ? a.labelWidth : a.labelHeight) : 0) +
                   (a.titleShown ? a.titleHeight : 0);
    const LONG h = shown ? (a.labelsPerpendicular ? a.labelHeight : a.labelWidth) / 2 : 0;
    if (bars) {
      if (axis == 0) {
        raise(wall[X1] ? XHI : XLO, e);
        // Plain assignment is enough because axis 0 comes first in the loop and has raised just
        // the other direction; the later axes must use raise to keep these values.
        m[YLO] = m[YHI] = h;
        continue;
      }
      // Axes 1 and 2 take opposite sides: with wall Y0 visible, axis 1 is low and axis 2 high, and
      // with it hidden they change places. The test for upright charts works the same way with X1.
      const bool low = (axis == 1) == (wall[Y0] != 0);
      raise(low ? YLO : YHI, e);
      raise(XLO, h);
      raise(XHI, h);
    } else {
      if (axis == 0) {
        raise(wall[Y0] ? YLO : YHI, e);
        m[XLO] = m[XHI] = h;
        continue;
      }
      const bool high = (axis == 1) == (wall[X1] != 0);
      raise(high ? XHI : XLO, e);
      raise(YLO, h);
      raise(YHI, h);
    }
  }
  const chtAxis& z = c->axes[3];
  const bool zShown = chtAxisLabelsShown(&z);
  const LONG zAcross = (zShown ? (z.labelsPerpendicular ? z.labelWidth : z.labelHeight) : 0) +
                       (z.titleShown ? z.titleHeight : 0);
  const LONG zAlong = zShown ? (z.labelsPerpendicular ? z.labelHeight : z.labelWidth) : 0;
  const LONG ze = std::max(zAcross, zAlong);
  const struct {
    int visible, hidden, first, second;
  } zCases[] = {{Y1, X1, YHI, XHI}, {X0, Y1, YHI, XLO}, {Y0, X0, YLO, XLO}, {X1, Y0, YLO, XHI}};
  // Looks for a visible wall next to a hidden one and reserves the z labels' room on both sides of
  // that corner: Y0 visible with X0 hidden raises YLO and XLO. The first match ends the search,
  // and if all four walls are visible or all hidden, the z axis takes no margin.
  for (const auto& k : zCases) {
    if (wall[k.visible] && !wall[k.hidden]) {
      raise(k.first, ze);
      raise(k.second, ze);
      break;
    }
  }
  for (int which : {XLO, YLO, XHI, YHI}) m[which] += kLabelGap;
  // The work box is taken from the plot box before that is shrunk, and without the ticks. The plot
  // box then ends up smaller by the tick length on each of the four sides if any axis, z included,
  // has outside ticks.
  c->workBox = p;
  shrink(c->workBox);
  if (std::any_of(c->axes, c->axes + 4, [](const chtAxis& a) { return chtAxisTicksOutside(&a) != 0; }))
    for (int which : {XLO, YLO, XHI, YHI}) m[which] += c->tickLength;
  shrink(p);
  return CHT_OK;
}
