// The scale lines of 3D charts: grid lines on the visible walls, tick marks
// on their outer edges and, with `alternateLayout`, zero lines and wall
// outlines; lines in the plot box's 3D space, projected with the backdrop.
#include <platform/core.h>

#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

enum { Z0, Z1, Y0, Y1, X0, X1 };  // walls, as in visibleWalls
enum { DX, DY, DZ };              // coordinates of a point

// The coordinate a wall lies across, and whether it is the high side.
int WallAxis(int wall) { return wall < Y0 ? DZ : wall < X0 ? DY : DX; }
bool WallHigh(int wall) { return (wall & 1) != 0; }

struct Point3 {
  LONG v[3];
};

LONG AddEdge(chtChart* c, chtGroup* container, uint32_t id, const LONG a[3], const LONG b[3]) {
  chtEdge* edge = nullptr;
  if (LONG r = chtMake(&edge, c, id, 2L, false)) return r;
  edge->id = id;
  edge->SetPoint(0, a[0], a[1], a[2]);
  edge->SetPoint(1, b[0], b[1], b[2]);
  container->Add(edge, true);
  return CHT_OK;
}

class Lines3D {
 public:
  Lines3D(chtChart* c, chtGroup* backdrop) : c_(c), backdrop_(backdrop) {}

  // Starts a new container of lines at the end of the backdrop group.
  LONG Open() {
    container_ = nullptr;
    if (LONG r = chtMake(&container_, c_)) return r;
    backdrop_->Add(container_, true);
    return CHT_OK;
  }

  LONG Line(uint32_t id, const Point3& a, const Point3& b) { return AddEdge(c_, container_, id, a.v, b.v); }
  chtGroup* container() const { return container_; }

  // One line per position, from a to b with the run coordinate substituted.
  LONG Run(const std::vector<chtGridLine>& lines, int along, Point3 a, Point3 b, uint32_t overrideId = 0) {
    for (const chtGridLine& l : lines) {
      a.v[along] = b.v[along] = l.position;
      if (LONG r = Line(overrideId != 0 ? overrideId : l.id, a, b)) return r;
    }
    return CHT_OK;
  }

 private:
  chtChart* c_;
  chtGroup* backdrop_;
  chtGroup* container_ = nullptr;
};

LONG Plane(const chtBox& b, int wall) {
  switch (wall) {
    case Z0: return b.z0;
    case Z1: return b.z1;
    case Y0: return b.y0;
    case Y1: return b.y1;
    case X0: return b.x0;
    default: return b.x1;
  }
}

LONG Low(const chtBox& b, int axis) { return axis == DX ? b.x0 : axis == DY ? b.y0 : b.z0; }
LONG High(const chtBox& b, int axis) { return axis == DX ? b.x1 : axis == DY ? b.y1 : b.z1; }

// Grid lines of a run on every visible wall that lies along it, each across
// the wall's third coordinate.
LONG GridOnWalls(chtChart* c, Lines3D& lines, int axis, int along, bool withMinor) {
  const chtBox& p = c->plotBox;
  const std::vector<chtGridLine> run = chtGridRun3D(c, axis, along, withMinor);
  if (run.empty()) return CHT_OK;
  if (LONG r = lines.Open()) return r;
  for (int wall = Z0; wall <= X1; ++wall) {
    const int across = WallAxis(wall);
    if (across == along || !c->visibleWalls[wall]) continue;
    const int span = 3 - across - along;
    Point3 a{}, b{};
    a.v[across] = b.v[across] = Plane(p, wall);
    a.v[span] = Low(p, span);
    b.v[span] = High(p, span);
    if (LONG r = lines.Run(run, along, a, b)) return r;
  }
  return CHT_OK;
}

struct TickRow {
  int visible, hidden;
  bool mirror;
};

// Tick marks on the edge where a visible wall meets a hidden one, reaching
// `inside` into the box and `outside` out of it.
LONG Ticks(chtChart* c, Lines3D& lines, int axis, int along, const TickRow* rows, int count) {
  const chtAxis& a = c->axes[axis];
  if (a.divisions == 0 || !(a.ticksInside || a.ticksOutside)) return CHT_OK;
  const LONG t = c->tickLength;
  const LONG inside = a.ticksInside ? t : 0, outside = a.ticksOutside ? t : 0;
  const std::vector<chtGridLine> run = chtGridRun3D(c, axis, along, false);
  if (run.empty()) return CHT_OK;
  if (LONG r = lines.Open()) return r;
  const chtBox& p = c->plotBox;
  const uint32_t id = 0x8000000u | static_cast<uint32_t>(axis);
  for (int i = 0; i < count; ++i) {
    const TickRow& row = rows[i];
    if (!c->visibleWalls[row.visible] || c->visibleWalls[row.hidden]) continue;
    if (row.mirror && c->alternateLayout) continue;
    const int across = WallAxis(row.visible), edge = WallAxis(row.hidden);
    const LONG at = Plane(p, row.hidden);
    const LONG sign = WallHigh(row.hidden) ? 1 : -1;
    Point3 from{}, to{};
    from.v[across] = to.v[across] = Plane(p, row.visible);
    from.v[edge] = at - sign * inside;
    to.v[edge] = at + sign * outside;
    if (LONG r = lines.Run(run, along, from, to, id)) return r;
  }
  return CHT_OK;
}

// Ticks of the vertical 3D types; mirrored rows are left out with `alternateLayout`.
constexpr TickRow kTicksX[] = {{Y0, Z1, false}, {Y0, Z0, true},  {Y1, Z1, true},  {Y1, Z0, false},
                               {Z0, Y0, false}, {Z0, Y1, true},  {Z1, Y0, true},  {Z1, Y1, false}};
constexpr TickRow kTicksY1[] = {{X0, Z0, false}, {X0, Z1, true},  {X1, Z0, true},  {X1, Z1, false},
                                {Z0, X0, true},  {Z0, X1, false}, {Z1, X0, false}, {Z1, X1, true}};
constexpr TickRow kTicksY2[] = {{X0, Z0, true},  {X0, Z1, false}, {X1, Z0, false}, {X1, Z1, true},
                                {Z0, X0, false}, {Z0, X1, true},  {Z1, X0, true},  {Z1, X1, false}};
constexpr TickRow kTicksZ[] = {{X0, Y0, true},  {X0, Y1, false}, {X1, Y0, false}, {X1, Y1, true},
                               {Y0, X0, false}, {Y0, X1, true},  {Y1, X0, false}, {Y1, X1, true}};
// Ticks of 3D bars, never mirrored.
constexpr TickRow kBarTicksX[] = {{X0, Z0, false}, {X0, Z1, false}, {X1, Z0, false}, {X1, Z1, false},
                                  {Z0, X0, false}, {Z0, X1, false}, {Z1, X0, false}, {Z1, X1, false}};
constexpr TickRow kBarTicksY[] = {{Y0, Z1, false}, {Y0, Z0, false}, {Y1, Z1, false}, {Y1, Z0, false},
                                  {Z0, Y0, false}, {Z0, Y1, false}, {Z1, Y0, false}, {Z1, Y1, false}};
constexpr TickRow kBarTicksZ[] = {{X0, Y0, false}, {X0, Y1, false}, {X1, Y0, false}, {X1, Y1, false},
                                  {Y0, X0, false}, {Y0, X1, false}, {Y1, X0, false}, {Y1, X1, false}};

bool GridWanted(const chtAxis& a) { return a.majorGrid && a.divisions != 0; }

}  // namespace

std::vector<chtGridLine> chtGridRun3D(const chtChart* c, int axis, int along, bool withMinor) {
  const chtBox& in = c->innerPlotBox;
  const bool scatter = chtBaseType(c->type) == CHT_SCATTER;
  const LONG start = Low(in, along), length = High(in, along) - Low(in, along);
  // Along y the run is cut to the scale of Y2 for axis 2, else of Y1; along
  // x and z only scatter types cut it, to the X and Z scales.
  int scaleAxis = -1;
  if (along == DY) scaleAxis = axis == 2 ? 2 : 1;
  else if (scatter) scaleAxis = along == DX ? 0 : 3;
  return chtGridPositions(c, axis, start, length, scaleAxis, along == DY, withMinor);
}

LONG chtGrid3D(chtChart* c, chtGroup* group) {
  if (c->alternateLayout)
    if (LONG r = chtWallOutlines(c, group, false)) return r;
  Lines3D lines(c, group);
  const struct {
    int axis, along;
    bool withMinor;
  } grids[] = {{0, DX, true}, {1, DY, false}, {2, DY, false}, {3, DZ, false}};
  for (const auto& g : grids) {
    if (!GridWanted(c->axes[g.axis]) || (g.axis == 2 && !chtAxisLabelsAllowed(c, 2))) continue;
    if (LONG r = GridOnWalls(c, lines, g.axis, g.along, g.withMinor)) return r;
  }
  const struct {
    int axis, along;
    const TickRow* rows;
  } ticks[] = {{0, DX, kTicksX}, {1, DY, kTicksY1}, {2, DY, kTicksY2}, {3, DZ, kTicksZ}};
  for (const auto& t : ticks)
    if (LONG r = Ticks(c, lines, t.axis, t.along, t.rows, 8)) return r;
  return CHT_OK;
}

LONG chtGrid3DBar(chtChart* c, chtGroup* group) {
  if (c->alternateLayout)
    if (LONG r = chtWallOutlines(c, group, true)) return r;
  Lines3D lines(c, group);
  // The categories run along y and the values along x.
  if (GridWanted(c->axes[0]))
    if (LONG r = GridOnWalls(c, lines, 0, DY, false)) return r;
  if (LONG r = Ticks(c, lines, 0, DY, kBarTicksX, 8)) return r;
  for (int axis = 1; axis <= 2; ++axis) {
    if (c->axes[axis].divisions == 0 || !chtAxisLabelsAllowed(c, axis)) continue;
    if (c->axes[axis].majorGrid)
      if (LONG r = GridOnWalls(c, lines, axis, DX, false)) return r;
    if (LONG r = Ticks(c, lines, axis, DX, kBarTicksY, 8)) return r;
  }
  if (GridWanted(c->axes[3]))
    if (LONG r = GridOnWalls(c, lines, 3, DZ, false)) return r;
  return Ticks(c, lines, 3, DZ, kBarTicksZ, 8);
}

LONG chtZeroLine3D(chtChart* chart, chtGroup* container, int axis, const LONG a[3], const LONG b[3]) {
  if (!chart->axes[axis].zeroLine) return CHT_OK;
  return AddEdge(chart, container, 0x10010000u | static_cast<uint32_t>(axis), a, b);
}

LONG chtWallOutlines(chtChart* c, chtGroup* group, bool barVariant) {
  if (!c->alternateLayout) return CHT_OK;
  Lines3D lines(c, group);
  if (LONG r = lines.Open()) return r;
  const chtBox& p = c->plotBox;
  const chtBox& in = c->innerPlotBox;
  // The four lines round the box through a zero position.
  auto ring = [&](int axis, int lineAxis, int along, LONG at) -> LONG {
    const int s = along == DY ? DX : DY, t = along == DZ ? DX : DZ;
    Point3 corners[4]{};
    for (int k = 0; k < 4; ++k) {
      corners[k].v[along] = at;
      corners[k].v[s] = k < 2 ? Low(p, s) : High(p, s);
      corners[k].v[t] = k % 2 == 0 ? Low(p, t) : High(p, t);
    }
    if (!c->axes[axis].zeroLine) return CHT_OK;
    const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    for (const auto& pair : pairs)
      if (LONG r = lines.Line(0x10010000u | static_cast<uint32_t>(lineAxis), corners[pair[0]], corners[pair[1]]))
        return r;
    return CHT_OK;
  };
  auto zeroAt = [&](int axis, LONG a, LONG b, LONG* out) {
    return chtZeroPosition(&c->axes[axis], a, b, out) && *out != a && *out != b;
  };
  LONG at = 0;
  if (barVariant) {
    if (zeroAt(1, in.x0, in.x1, &at))
      if (LONG r = ring(1, 0, DX, at)) return r;
  } else {
    const struct {
      int axis, along;
      LONG a, b;
    } zeros[] = {{0, DX, in.x0, in.x1}, {1, DY, in.y1, in.y0}, {2, DY, in.y1, in.y0}, {3, DZ, in.z0, in.z1}};
    for (const auto& z : zeros)
      if (zeroAt(z.axis, z.a, z.b, &at))
        if (LONG r = ring(z.axis, z.axis, z.along, at)) return r;
  }
  // The edges of each visible wall: two along each of the wall's directions.
  for (int wall = Z0; wall <= X1; ++wall) {
    if (!c->visibleWalls[wall]) continue;
    const int across = WallAxis(wall);
    const LONG plane = Plane(p, wall);
    const int first = across == DZ ? DX : DZ, second = across == DY ? DX : DY;
    // Axis whose lines the edges along each direction are.
    auto axisAlong = [across](int direction) {
      if (across == DY) return direction == DZ ? 1 : 0;
      if (across == DZ) return direction == DX ? 0 : 3;
      return direction == DZ ? 3 : 1;
    };
    for (int direction : {first, second}) {
      const int other = 3 - across - direction;
      for (LONG side : {Low(p, other), High(p, other)}) {
        Point3 a{}, b{};
        a.v[across] = b.v[across] = plane;
        a.v[other] = b.v[other] = side;
        a.v[direction] = Low(p, direction);
        b.v[direction] = High(p, direction);
        if (LONG r = chtZeroLine3D(c, lines.container(), axisAlong(direction), a.v, b.v)) return r;
      }
    }
  }
  return CHT_OK;
}
