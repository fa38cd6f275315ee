// Axis labels and titles of 3D charts: a label line beside the visible
// walls for each axis, its tick points projected, and texts turned to
// follow the projected axis while staying readable.
#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

// Places the axis labels and titles of 3D charts and stores them as c->labels. chtBuildLabels3D
// picks the pie, perspective or oblique routine; the latter two choose for each axis a line beside
// the walls in view, work out tick positions along it and finish with the Z axis. Perspective
// lines, the Z axis and pies pass their points in a face to chtPlaceAxisLabels3D, which projects
// them and makes the texts, while PlaceOblique does this itself with a simpler face layout. In the
// shared face, slots 0 and 1 hold title points, 2 and 3 the ends of the axis and 4 onwards the
// ticks.
constexpr LONG kGap = 3640;  // the label gap of the plot margins
enum Wall { Z0, Z1, Y0, Y1, X0, X1 };

// A label line along one coordinate (0 x, 1 y, 2 z) with the two others
// fixed, and the two title points.
struct Line {
  // Selects the coordinate that varies; the entry of fixed at this index is only a placeholder,
  // which PlaceLine overwrites for each point.
  int along;
  int32_t fixed[3];
  int32_t title0[3], title1[3];
};

// A candidate line together with the wall that must be seen and the wall that must not be, so that
// the line lies along an edge between the two.
struct Case {
  Wall visible, hidden;
  Line line;
};

// The first match wins, so the order of the cases sets the preference. When none matches, the axis
// gets neither labels nor a title.
std::optional<Line> FirstCase(const chtChart* c, const std::vector<Case>& cases) {
  for (const Case& k : cases)
    if (c->visibleWalls[k.visible] && !c->visibleWalls[k.hidden]) return k.line;
  return std::nullopt;
}

// Corners of the plot box, centres of the inner plot box and wall thicknesses. It is filled by
// position in FrameOf, so the order of the members must stay in step with that list.
struct Frame {
  int32_t x0, y0, z0, x1, y1, z1, cx, cy, cz, tz, ty, tx;
};

Frame FrameOf(const chtChart* c) {
  const chtBox& p = c->plotBox;
  const chtBox& i = c->innerPlotBox;
  // The thicknesses are stored in the order z, y, x, the reverse of the coordinates.
  return {p.x0, p.y0, p.z0, p.x1, p.y1, p.z1, (i.x0 + i.x1) / 2, (i.y0 + i.y1) / 2, (i.z0 + i.z1) / 2,
          c->wallThickness[0], c->wallThickness[1], c->wallThickness[2]};
}

// Lines along x with y and z fixed (the X axis of vertical types, the value
// axes of bars); `second` picks the Y2 layout of bars.
std::vector<Case> AlongX(const Frame& f, bool second) {
  const int32_t G = kGap;
  auto line = [&](int32_t y, int32_t z, std::initializer_list<int32_t> t0, std::initializer_list<int32_t> t1) {
    Line l{0, {0, y, z}, {}, {}};
    std::copy(t0.begin(), t0.end(), l.title0);
    std::copy(t1.begin(), t1.end(), l.title1);
    return l;
  };
  // The second value axis of bars takes the opposite y side from the first: where the first uses
  // y1 beside a visible Y1 and hidden Z0, this one uses y0 beside a visible Y0 and hidden Z0.
  if (second) {
    const int32_t a = f.y0 - f.ty - G, b = f.z1 + f.tz, d = f.y1 + f.ty + G, e = f.z0 - f.tz;
    return {{Y0, Z0, line(a, f.z0, {f.cx, a, f.z1}, {f.cx, a, f.z0})},
            {Z1, Y0, line(f.y0 - G, b, {f.cx, f.y1, b}, {f.cx, f.y0, b})},
            {Y1, Z1, line(d, f.z1, {f.cx, d, f.z0}, {f.cx, d, f.z1})},
            {Z0, Y1, line(f.y1 + G, e, {f.cx, f.y0, e}, {f.cx, f.y1, e})}};
  }
  // Each distance steps off the plot box by the wall's thickness, and the y values also by the
  // gap, so that the labels clear the wall's outer face. The lines on the z faces take their gap
  // in y instead, inside the case list.
  const int32_t a = f.y1 + f.ty + G, b = f.z1 + f.tz, d = f.y0 - f.ty - G, e = f.z0 - f.tz;
  return {{Y1, Z0, line(a, f.z0, {f.cx, a, f.z1}, {f.cx, a, f.z0})},
          {Z1, Y1, line(f.y1 + G, b, {f.cx, f.y0, b}, {f.cx, f.y1, b})},
          {Y0, Z1, line(d, f.z1, {f.cx, d, f.z0}, {f.cx, d, f.z1})},
          {Z0, Y0, line(f.y0 - G, e, {f.cx, f.y1, e}, {f.cx, f.y0, e})}};
}

// Lines along y with x and z fixed (the value axes of vertical types, the
// X axis of bars); `second` picks the Y2 layout.
std::vector<Case> AlongY(const Frame& f, bool second) {
  const int32_t G = kGap;
  auto line = [&](int32_t x, int32_t z, std::initializer_list<int32_t> t0, std::initializer_list<int32_t> t1) {
    Line l{1, {x, 0, z}, {}, {}};
    std::copy(t0.begin(), t0.end(), l.title0);
    std::copy(t1.begin(), t1.end(), l.title1);
    return l;
  };
  // Only the x values include the gap here; front and back are the outer faces of the z walls, and
  // the lines on them take their gap in x.
  const int32_t a = f.x0 - f.tx - G, d = f.x1 + f.tx + G, front = f.z0 - f.tz, back = f.z1 + f.tz;
  if (second)
    return {{X0, Z1, line(a, f.z1, {a, f.cy, f.z0}, {a, f.cy, f.z1})},
            {Z0, X0, line(f.x0 - G, front, {f.x1, f.cy, front}, {f.x0, f.cy, front})},
            {X1, Z0, line(d, f.z0, {d, f.cy, f.z1}, {d, f.cy, f.z0})},
            {Z1, X1, line(f.x1 + G, back, {f.x0, f.cy, back}, {f.x1, f.cy, back})}};
  return {{X0, Z0, line(a, f.z0, {a, f.cy, f.z1}, {a, f.cy, f.z0})},
          {Z1, X0, line(f.x0 - G, back, {f.x1, f.cy, back}, {f.x0, f.cy, back})},
          {X1, Z1, line(d, f.z1, {d, f.cy, f.z0}, {d, f.cy, f.z1})},
          {Z0, X1, line(f.x1 + G, front, {f.x0, f.cy, front}, {f.x1, f.cy, front})}};
}

std::vector<Case> AlongZ(const Frame& f) {
  const int32_t G = kGap;
  auto line = [&](int32_t x, int32_t y, std::initializer_list<int32_t> t0, std::initializer_list<int32_t> t1) {
    Line l{2, {x, y, 0}, {}, {}};
    std::copy(t0.begin(), t0.end(), l.title0);
    std::copy(t1.begin(), t1.end(), l.title1);
    return l;
  };
  // The Z axis follows the same pattern: the lines at a and d take their gap in x, while those at
  // b and e already contain it.
  const int32_t a = f.y1 + f.ty, b = f.x0 - f.tx - G, d = f.y0 - f.ty, e = f.x1 + f.tx + G;
  return {{Y1, X1, line(f.x1 + G, a, {f.x0, a, f.cz}, {f.x1, a, f.cz})},
          {X0, Y1, line(b, f.y1, {b, f.y0, f.cz}, {b, f.y1, f.cz})},
          {Y0, X0, line(f.x0 - G, d, {f.x1, d, f.cz}, {f.x0, d, f.cz})},
          {X1, Y0, line(e, f.y0, {e, f.y1, f.cz}, {e, f.y0, f.cz})}};
}

struct Run {
  LONG start, length;
};

// An axis's run over `length` from `start` cut to its scale (towards smaller
// values when `downwards`).
Run ScaleRun(const chtAxis& a, LONG start, LONG length, bool downwards) {
  // An axis without a range has no scale to cut to, so it keeps the whole run; this also avoids
  // dividing by 0.
  if (a.range == 0) return {start, length};
  // With range 100, a minimum of 0, a scale starting at 20 and a length of 1000, d0 is 200; d1 is
  // the same kind of cut at the maximum's end.
  const auto d0 = static_cast<LONG>(length * (a.scaleMinimum - a.minimum) / a.range);
  const auto d1 = static_cast<LONG>(length * (a.maximum - a.scaleMaximum) / a.range);
  return {downwards ? start - d0 : start + d0, length - d0 - d1};
}

// Position of tick i when the ticks span the whole run: 5 ticks over 400 are 100 apart. A single
// tick stands at the start, which avoids dividing by 0.
LONG OnTick(const Run& run, LONG i, LONG count, bool downwards) {
  const LONG d = count > 1 ? MulDiv(run.length, i, count - 1) : 0;
  return downwards ? run.start - d : run.start + d;
}

// n counts half slots, so callers pass 2 * k + 1 for the middle of slot k: in a run of 400 with 4
// slots, k = 1 gives 3 eighths, or 150.
LONG Between(const Run& run, LONG n, LONG count) { return run.start + MulDiv(run.length, n, 2 * count); }

// Bit 1 asks for tick labels and bit 2 for the title. 0 means that the axis can be skipped
// entirely. The title does not depend on the labels, so an axis can have one without the other.
LONG Flags(const chtChart* c, int axis, bool needsRange) {
  const chtAxis& a = c->axes[axis];
  LONG flags = 0;
  if (chtAxisLabelsShown(&a) && chtAxisLabelCount(c, axis) > 0 && (!needsRange || a.range != 0) &&
      chtAxisLabelsAllowed(c, axis))
    flags |= 1;
  if (a.titleShown && chtAxisTitleAllowed(c, axis)) flags |= 2;
  return flags;
}

// Builds the label face of a line with the tick positions along it and places it.
LONG PlaceLine(chtChart* c, chtGroup* labels, int axis, const Line& line, const std::vector<LONG>& ticks,
               LONG flags) {
  const auto count = static_cast<LONG>(ticks.size());
  chtFace* face = nullptr;
  // Four slots come before the ticks, so the face is valid even when only a title is wanted and
  // there are no ticks.
  if (LONG r = chtMake(&face, c, 0u, count + 4, false)) return r;
  std::unique_ptr<chtFace> owned(face);
  auto set = [&](LONG i, LONG at) {
    int32_t p[3] = {line.fixed[0], line.fixed[1], line.fixed[2]};
    p[line.along] = at;
    face->SetPoint(i, p[0], p[1], p[2]);
  };
  face->SetPoint(0, line.title0[0], line.title0[1], line.title0[2]);
  face->SetPoint(1, line.title1[0], line.title1[1], line.title1[2]);
  const chtBox& b = c->plotBox;
  // The ends are those of the plot box, not of the tick run, so the title is centred on the whole
  // box and the axis direction is known without any ticks.
  const int32_t ends[3][2] = {{b.x0, b.x1}, {b.y0, b.y1}, {b.z0, b.z1}};
  set(2, ends[line.along][0]);
  set(3, ends[line.along][1]);
  for (LONG i = 0; i < count; ++i) set(4 + i, ticks[static_cast<size_t>(i)]);
  // The texts take their positions from the projected points during this call, so the face can be
  // freed on return.
  return chtPlaceAxisLabels3D(c, labels, axis, face, count, flags);
}

std::vector<LONG> Ticks(LONG count, const std::function<LONG(LONG)>& at) {
  std::vector<LONG> ticks;
  for (LONG i = 0; i < count; ++i) ticks.push_back(at(i));
  return ticks;
}

LONG chtZAxisLabels3D(chtChart* c, chtGroup* labels) {
  const LONG flags = Flags(c, 3, false);
  if (flags == 0) return CHT_OK;
  const std::optional<Line> line = FirstCase(c, AlongZ(FrameOf(c)));
  if (!line) return CHT_OK;
  const chtBox& i = c->innerPlotBox;
  const int low = c->type & 0xFF;
  // Only type 6 gives its Z axis a numeric scale to cut to; other types spread the labels over the
  // full depth.
  const Run run = low == 6 ? ScaleRun(c->axes[3], i.z0, i.z1 - i.z0, false) : Run{i.z0, i.z1 - i.z0};
  const bool onTicks = low == 6 || low == 10;
  // Without the label flag the count is 0 and the line carries only the title.
  const LONG count = (flags & 1) ? chtAxisLabelCount(c, 3) : 0;
  return PlaceLine(c, labels, 3, *line,
                   Ticks(count, [&](LONG k) { return onTicks ? OnTick(run, k, count, false) : Between(run, 2 * k + 1, count); }),
                   flags);
}

LONG chtPerspectiveLabels(chtChart* c, chtGroup* labels) {
  const Frame f = FrameOf(c);
  const chtBox& i = c->innerPlotBox;
  const bool bars = (c->type & 0xFF) == CHT_BAR;
  const int low = c->type & 0xFF;
  for (int axis = 0; axis <= 2; ++axis) {
    // Axis 0 can carry categories, which need no numeric range; the two value axes are dropped
    // without one.
    const LONG flags = Flags(c, axis, axis != 0);
    if (flags == 0) continue;
    const bool categories = axis == 0;
    // Bars swap the directions: their categories run along y and their values along x. Axis 2 asks
    // for the second layout, so that the two value axes lie on different sides.
    const std::vector<Case> cases =
        categories ? (bars ? AlongY(f, false) : AlongX(f, false)) : (bars ? AlongX(f, axis == 2) : AlongY(f, axis == 2));
    const std::optional<Line> line = FirstCase(c, cases);
    if (!line) continue;
    const LONG count = (flags & 1) ? chtAxisLabelCount(c, axis) : 0;
    std::vector<LONG> ticks;
    if (categories && bars) {
      const LONG h = i.y1 - i.y0;
      ticks = Ticks(count, [&](LONG k) {
        // The same half slot count as in the flat bars: with 3 categories the numerators over 6
        // are 1, 3 and 5 downwards, or 5, 3 and 1 in the alternate layout.
        return i.y0 + MulDiv(h, c->alternateLayout ? 2 * count - 2 * k - 1 : 2 * k + 1, 2 * count);
      });
    } else if (categories) {
      const Run run = low == 6 ? ScaleRun(c->axes[0], i.x0, i.x1 - i.x0, false) : Run{i.x0, i.x1 - i.x0};
      // These types have points on the ticks, with labels from end to end; type 0x9004 is the
      // exception among the type 4 charts and centres its labels in the slots, as the remaining
      // types do.
      const bool onTicks = low == 3 || low == 6 || low == 10 || (low == 4 && c->type != 0x9004);
      ticks = Ticks(count, [&](LONG k) { return onTicks ? OnTick(run, k, count, false) : Between(run, 2 * k + 1, count); });
    } else if (bars) {
      const Run run = ScaleRun(c->axes[axis], i.x0, i.x1 - i.x0, false);
      ticks = Ticks(count, [&](LONG k) { return OnTick(run, k, count, false); });
    } else {
      // The run starts at y1, the lower edge, and goes up, because y grows downwards.
      const Run run = ScaleRun(c->axes[axis], i.y1, i.y1 - i.y0, true);
      ticks = Ticks(count, [&](LONG k) { return OnTick(run, k, count, true); });
    }
    if (LONG r = PlaceLine(c, labels, axis, *line, ticks, flags)) return r;
  }
  return chtZAxisLabels3D(c, labels);
}

// A label line of an oblique chart: along x (0) or y (1) at a fixed
// coordinate and depth, the texts' alignments and the side the title moves to.
struct ObliqueLine {
  int along;
  int32_t at, z;
  LONG parallelAlign, perpendicularAlign, titleAlign, side;
};

// Places an oblique chart's axis texts at the projected points of its line.
LONG PlaceOblique(chtChart* c, chtGroup* labels, int axis, const ObliqueLine& line, const std::vector<LONG>& ticks,
                  LONG flags) {
  const chtAxis& a = c->axes[axis];
  chtGroup* container = nullptr;
  if (LONG r = chtMake(&container, c)) return r;
  if (LONG r = labels->Add(container, true)) return r;
  const chtBox& i = c->innerPlotBox;
  std::vector<LONG> run = ticks;
  // With no ticks to place, the ends of the inner box stand in, so that the title still has two
  // points to be centred between.
  if (run.empty()) run = line.along == 0 ? std::vector<LONG>{i.x0, i.x1} : std::vector<LONG>{i.y1, i.y0};
  chtFace* face = nullptr;
  // This face has no title or end slots: point k belongs to tick k directly, unlike the faces
  // given to chtPlaceAxisLabels3D.
  if (LONG r = chtMake(&face, c, 0u, static_cast<LONG>(run.size()), false)) return r;
  std::unique_ptr<chtFace> owned(face);
  for (size_t k = 0; k < run.size(); ++k) {
    if (line.along == 0) face->SetPoint(static_cast<LONG>(k), run[k], line.at, line.z);
    else face->SetPoint(static_cast<LONG>(k), line.at, run[k], line.z);
  }
  face->Project();
  const bool perpendicular = a.labelsPerpendicular != 0;
  const bool vertical = line.along == 1;
  // The text is turned when it follows an upright axis or stands perpendicular to a level one; in
  // the other two cases it stays level.
  const LONG angle = vertical != perpendicular ? 900 : 0;
  auto text = [&](uint32_t id, const std::string& value, LONG x, LONG y, LONG alignment, LONG turn) {
    chtText* element = nullptr;
    if (LONG r = chtMake(&element, c, id)) return r;
    element->Set(value, x, y, alignment, turn, 0);
    return container->Add(element, true);
  };
  if (flags & 1) {
    bool placed = false;
    POINT last{};
    for (size_t k = 0; k < ticks.size(); ++k) {
      char label[256];
      if (LONG r = chtAxisLabelText(c, axis, static_cast<LONG>(k), label, sizeof label, 0)) return r;
      if (label[0] == 0) continue;
      const POINT at = face->screen[k];
      // As in the flat charts, crowded labels are measured against the last one placed, and only
      // in the alternate layout.
      if (placed && c->alternateLayout && chtLabelsOverlap(&a, last.x, last.y, at.x, at.y)) continue;
      placed = true;
      last = at;
      if (LONG r = text(0x20000000u | static_cast<uint32_t>(axis), label, at.x, at.y,
                        perpendicular ? line.perpendicularAlign : line.parallelAlign, angle))
        return r;
    }
  }
  const std::string title(a.title, strnlen(a.title, sizeof a.title));
  if (!(flags & 2) || title.empty()) return CHT_OK;
  // The title moves past the labels by their extent across the axis, in the direction of side: -1
  // is up or left, 1 is down or right. Without labels it stays on the line.
  const LONG extent = line.side * (((flags & 1) != 0) ? (perpendicular ? a.labelWidth : a.labelHeight) : 0);
  const POINT first = face->screen[0], end = face->screen[run.size() - 1];
  const uint32_t id = 0x80000004u + static_cast<uint32_t>(axis);
  // A level axis centres its title in x and shifts it in y; an upright one does the opposite and
  // turns the text.
  if (!vertical) return text(id, title, (first.x + end.x) / 2, first.y + extent, line.titleAlign, 0);
  return text(id, title, first.x + extent, (first.y + end.y) / 2, line.titleAlign, 900);
}

LONG chtObliqueLabels(chtChart* c, chtGroup* labels) {
  const chtBox& i = c->innerPlotBox;
  const chtBox& p = c->plotBox;
  const chtBox& w = c->workBox;
  const LONG ox = c->origin[0], oy = c->origin[1], G = kGap;
  const uint8_t* v = c->visibleWalls;
  const bool bars = (c->type & 0xFF) == CHT_BAR;
  const int low = c->type & 0xFF;
  // The work box edges are taken relative to the chart's origin and moved outward by the gap, so
  // the labels line up with the working area rather than with the plot box.
  const int32_t left = w.x0 - ox - G, right = w.x1 - ox + G, top = w.y0 - oy - G, bottom = w.y1 - oy + G;
  for (int axis = 0; axis <= 2; ++axis) {
    const LONG flags = Flags(c, axis, axis != 0);
    if (flags == 0) continue;
    std::optional<ObliqueLine> line;
    // Categories run along x unless the chart is a bar chart, and the value axes the other way
    // round.
    const bool alongX = (axis == 0) != bars;
    if (axis == 0 && !bars) {
      // The walls are tried in a fixed order, and the back wall Z1 is the fallback when neither
      // side wall is in view. With no wall in view, the line stays unset and the axis is skipped.
      if (v[Y1]) line = ObliqueLine{0, bottom, p.z0, 2, 9, 2, 1};
      else if (v[Y0]) line = ObliqueLine{0, top, p.z0, 6, 8, 6, -1};
      else if (v[Z1]) line = ObliqueLine{0, bottom, p.z1, 2, 9, 2, 1};
    } else if (axis == 0) {
      if (v[X0]) line = ObliqueLine{1, left, p.z0, 6, 9, 6, -1};
      else if (v[X1]) line = ObliqueLine{1, right, p.z0, 2, 8, 2, 1};
      else if (v[Z1]) line = ObliqueLine{1, left, p.z1, 6, 9, 6, -1};
    } else if (!bars && axis == 1) {
      if (v[X0]) line = ObliqueLine{1, left, p.z0, 6, 9, 6, -1};
      else if (v[X1]) line = ObliqueLine{1, right, p.z0, 2, 8, 2, 1};
      else if (v[Z1]) line = ObliqueLine{1, left, p.z1, 6, 9, 6, -1};
    } else if (!bars) {
      // The second value axis takes the side opposite to the first and the far depth z1, so the
      // two sets of labels do not meet.
      if (v[X0]) line = ObliqueLine{1, right, p.z1, 2, 8, 2, 1};
      else if (v[X1]) line = ObliqueLine{1, left, p.z1, 6, 9, 6, -1};
      else if (v[Z1]) line = ObliqueLine{1, right, p.z1, 2, 8, 2, 1};
    } else if (axis == 1) {
      if (v[Y1]) line = ObliqueLine{0, bottom, p.z0, 2, 9, 2, 1};
      else if (v[Y0]) line = ObliqueLine{0, top, p.z0, 6, 8, 6, -1};
      else if (v[Z1]) line = ObliqueLine{0, bottom, p.z1, 2, 9, 2, 1};
    } else {
      if (v[Y0]) line = ObliqueLine{0, bottom, p.z1, 2, 9, 2, 1};
      else if (v[Y1] || v[Z1]) line = ObliqueLine{0, top, p.z1, 6, 8, 6, -1};
    }
    if (!line) continue;
    // A drawn back wall has a thickness of its own, so the second axis's line is moved to the
    // wall's far face.
    if (axis == 2 && c->showBackWall) line->z += c->wallThickness[0];
    const LONG count = (flags & 1) ? chtAxisLabelCount(c, axis) : 0;
    std::vector<LONG> ticks;
    if (axis == 0 && !bars) {
      const Run run = low == 6 ? ScaleRun(c->axes[0], i.x0, i.x1 - i.x0, false) : Run{i.x0, i.x1 - i.x0};
      const bool onTicks = low == 3 || low == 6 || low == 10 || (low == 4 && c->type != 0x9004);
      ticks = Ticks(count, [&](LONG k) { return onTicks ? OnTick(run, k, count, false) : Between(run, 2 * k + 1, count); });
    } else if (axis == 0) {
      const LONG h = i.y1 - i.y0;
      ticks = Ticks(count, [&](LONG k) {
        return i.y0 + MulDiv(h, c->alternateLayout ? 2 * count - 2 * k - 1 : 2 * k + 1, 2 * count);
      });
    } else if (alongX) {
      const Run run = ScaleRun(c->axes[axis], i.x0, i.x1 - i.x0, false);
      ticks = Ticks(count, [&](LONG k) { return OnTick(run, k, count, false); });
    } else {
      const Run run = ScaleRun(c->axes[axis], i.y1, i.y1 - i.y0, true);
      ticks = Ticks(count, [&](LONG k) { return OnTick(run, k, count, true); });
    }
    // Axes already placed stay in the group when a later one fails; the caller then discards the
    // whole group.
    if (LONG r = PlaceOblique(c, labels, axis, *line, ticks, flags)) return r;
  }
  return chtZAxisLabels3D(c, labels);
}

LONG chtPieLabels3D(chtChart* c, chtGroup* labels) {
  const chtAxis& y1 = c->axes[1];
  const double total = y1.maximum;
  // The total divides every slice angle, so a total of 0 ends the work here.
  if (!chtAxisLabelsShown(&y1) || total == 0) return CHT_OK;
  chtBox box = c->plotBox;
  // The depth is cut by half of what the thickness leaves free on each side: with a thickness of
  // 40, that is 60 / 200, or 30 percent of the depth.
  chtInsetBox(&box, -y1.labelWidth, -y1.labelHeight, MulDiv(box.z1 - box.z0, 100 - c->pieThickness, 200));
  LONG most = 0;
  if (c->explodeSegments)
    for (LONG s = 0; s < c->seriesCount && s < static_cast<LONG>(sizeof c->explode); ++s)
      most = std::max<LONG>(most, c->explode[s]);
  LONG rx = (box.x1 - box.x0) / 2;
  LONG ry = c->alternateLayout ? rx : (box.y1 - box.y0) / 2;
  // Leaves room for the slice moved out furthest: a largest explosion of 25 percent shrinks the
  // radius to 80 percent, and the explosion brings it back to 100.
  rx = MulDiv(rx, 100, most + 100);
  ry = MulDiv(ry, 100, most + 100);
  if (c->pieLabelsInside) rx = MulDiv(rx, 3, 4), ry = MulDiv(ry, 3, 4);
  else rx -= 8191, ry -= 8191;
  const LONG count = std::min<LONG>(c->seriesCount, sizeof c->explode);
  const LONG cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  chtFace* face = nullptr;
  // Keeps the slot layout that chtPlaceAxisLabels3D expects. Slots 0 to 3 stay unset, because a
  // pie asks for no title and skips the angle computation that reads slots 2 and 3.
  if (LONG r = chtMake(&face, c, 0u, count + 4, false)) return r;
  std::unique_ptr<chtFace> owned(face);
  LONG angle = c->pieStartAngle * 10;
  for (LONG s = 0; s < count; ++s) {
    double v = 0;
    if (LONG r = chtGetValue(c, &v, s, 0)) return r;
    v = std::fabs(v);
    if (v > total) break;
    LONG end = angle;
    // A slice of 0 keeps end equal to angle but still sets its point below, so that slot 4 + s
    // belongs to series s. A value of 25 in 100 from angle 0 ends at 901.
    if (v != 0) end = angle + 1 + static_cast<LONG>(v * 3600 / total);
    // The middle of the slice in whole degrees, brought into 0 to 359 even for a negative start
    // angle: a middle of -30 becomes 330.
    const LONG m = (((angle + end) / 20) % 360 + 360) % 360;
    const LONG ex = c->explodeSegments ? MulDiv(rx, c->explode[s], 100) : 0;
    const LONG ey = c->explodeSegments ? MulDiv(ry, c->explode[s], 100) : 0;
    // Labels outside the pie take the z1 face for the lower half, such as m = 90, and the z0 face
    // for the upper half, such as m = 270. Labels inside stay on z0.
    const LONG z = !c->pieLabelsInside && m > 0 && m < 180 ? box.z1 : box.z0;
    face->SetPoint(4 + s, cx + bxFixMul(rx + ex, chtCos(m)), cy + bxFixMul(ry + ey, chtSin(m)), z);
    angle = end;
  }
  chtElement* before = labels->Last();
  if (LONG r = chtPlaceAxisLabels3D(c, labels, 1, owned.get(), count, 1)) return r;
  // The placement adds a group of its own to labels, so that group is now the last element. The
  // comparison with the earlier last element and the kind test protect the cast below.
  chtElement* container = labels->Last();
  if (container == before || container == nullptr || container->GetKind() < CHT_KIND_GROUP) return CHT_OK;
  LONG s = 0;
  for (chtElement* e = static_cast<chtGroup*>(container)->First(); e != nullptr; e = e->next, ++s)
    chtCellInterval(c, e->interval, s, 0);
  return CHT_OK;
}

}  // namespace

// Brings an angle in tenths of a degree into -850 to 950, so that text is never upside down. The
// first two steps reduce it to -1799 to 1800, and the last two turn text that would read backwards
// by half a turn: 2700 becomes -900 and then 900, while 1800 becomes 0.
extern "C" LONG chtReadableAngle(LONG n) {
  if (n > 1800) n -= 3600 * ((n + 1799) / 3600);
  if (n < -1799) n = 1800 - ((1800 - n) % 3600);
  if (n > 950) n -= 1800;
  if (n < -850) n += 1800;
  return n;
}

extern "C" void chtLabelAngles3D(chtChart* c, LONG axis, POINT* points, LONG count, LONG extentAlong,
                                 LONG extentAcross, LONG* labelAngle, LONG* titleAngle, LONG flags) {
  (void)extentAlong;
  const chtAxis& a = c->axes[axis];
  // Screen y grows downwards, so its difference is reversed to give an angle that counts
  // counterclockwise.
  double dy = points[2].y - points[3].y, dx = points[3].x - points[2].x;
  // Reversing the axis's direction for the second value axis turns the offset below to the other
  // side, away from the plot.
  if (axis == 2) dy = -dy, dx = -dx;
  const double theta = std::atan2(dy, dx);
  // The angle is converted to tenths of a degree, with a half added for rounding once the sign is
  // turned back.
  const double A = -0.5 - theta * 572.9577866666166;
  // The direction a quarter turn clockwise from the axis, along which the texts move outward. A
  // level axis from left to right gives 0 - 900 = -900, which is straight down; an upright one
  // from top to bottom gives -1799, which is to the left.
  const LONG g = static_cast<LONG>(-A) - 900;
  LONG f = extentAcross / 2;
  if (chtAxisTicksOutside(&a)) f += c->tickLength;
  // Whole degrees from 0 to 359 for the sine and cosine: -1799 becomes -179 and then 181.
  const LONG degrees = ((g / 10) % 360 + 360) % 360;
  const LONG cosine = chtCos(degrees), sine = chtSin(degrees);
  // The projected points themselves are moved, so the caller has to make its texts from them after
  // this call, and calling twice would move them twice.
  if (flags & 1)
    for (LONG i = 4; i < count + 4; ++i) points[i].x += bxFixMul(f, cosine), points[i].y -= bxFixMul(f, sine);
  if (flags & 2) {
    const LONG t = f + a.titleHeight / 2;
    for (LONG i = 2; i <= 3; ++i) points[i].x += bxFixMul(t, cosine), points[i].y -= bxFixMul(t, sine);
  }
  *titleAngle = chtReadableAngle(g - 900);
  *labelAngle = chtReadableAngle(g - *labelAngle);
}

// Shared by axes and pies. The face must have its points in slots 4 to count + 3, and slots 2 and
// 3 must be set too, unless it is a pie without a title.
extern "C" LONG chtPlaceAxisLabels3D(chtChart* c, chtGroup* group, LONG axis, chtFace* face, LONG count, LONG flags) {
  chtGroup* container = nullptr;
  if (LONG r = chtMake(&container, c)) return r;
  if (LONG r = group->Add(container, true)) return r;
  face->Project();
  const chtAxis& a = c->axes[axis];
  const bool pie = chtBaseType(c->type) == CHT_PIE;
  const bool across = a.labelsPerpendicular || pie;
  const LONG e = across ? a.labelWidth : a.labelHeight;
  // On entry labelAngle is the turn relative to the outward direction. For a level axis, whose
  // outward direction is -900, a value of -900 gives level text and 0 gives upright text.
  LONG labelAngle = across ? 0 : -900, titleAngle = 0;
  if (!pie) chtLabelAngles3D(c, axis, face->screen, count, 0, e, &labelAngle, &titleAngle, flags);
  // The alternate layout keeps all texts level, but only after the call above has moved the points
  // outward.
  if (c->alternateLayout) labelAngle = titleAngle = 0;
  auto text = [&](uint32_t id, const std::string& value, POINT at, LONG angle) {
    chtText* element = nullptr;
    if (LONG r = chtMake(&element, c, id)) return r;
    element->Set(value, at.x, at.y, 10, angle, 0);
    return container->Add(element, true);
  };
  if (flags & 1) {
    bool placed = false;
    POINT last{};
    for (LONG i = 0; i < count; ++i) {
      char label[256];
      if (LONG r = chtAxisLabelText(c, axis, i, label, sizeof label, 0)) return r;
      if (label[0] == 0) continue;
      const POINT at = face->screen[4 + i];
      // Pie labels are never dropped as crowded, since each one belongs to a different slice.
      if (!pie && placed && c->alternateLayout && chtLabelsOverlap(&a, last.x, last.y, at.x, at.y)) continue;
      placed = true;
      last = at;
      if (LONG r = text(0x20000000u | static_cast<uint32_t>(axis), label, at, labelAngle)) return r;
    }
  }
  const std::string title(a.title, strnlen(a.title, sizeof a.title));
  if ((flags & 2) && !title.empty()) {
    // These end points were moved outward when the title flag was set, so their middle is the
    // title's place.
    const POINT p2 = face->screen[2], p3 = face->screen[3];
    if (LONG r = text(0x80000004u + static_cast<uint32_t>(axis), title, {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2},
                      titleAngle))
      return r;
  }
  return CHT_OK;
}

LONG chtBuildLabels3D(chtChart* c) {
  chtGroup* container = nullptr;
  if (LONG r = chtMake(&container, c)) return r;
  chtGroupPtr owned(container);
  LONG r = CHT_OK;
  // Pies are tested first, so the oblique setting does not matter for them.
  if (chtBaseType(c->type) == CHT_PIE) r = chtPieLabels3D(c, container);
  else if (!c->oblique) r = chtPerspectiveLabels(c, container);
  else r = chtObliqueLabels(c, container);
  if (r != CHT_OK) return r;
  // The group is installed only after every part succeeded; until then it belongs to owned, so a
  // failure frees it and leaves c->labels as it was.
  c->labels = std::move(owned);
  return CHT_OK;
}
