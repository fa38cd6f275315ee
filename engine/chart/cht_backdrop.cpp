// The backdrop group: for 2D charts the plot-area background and the goal
// bands of the axes behind the data, for 3D charts their walls; the
// Spider Plot's web stands in for it.
#include <algorithm>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

LONG AddRect(chtChart* c, chtGroup* group, uint32_t id, LONG x0, LONG y0, LONG x1, LONG y1) {
  chtRect* rect = nullptr;
  // A nonzero code goes straight back to the caller, with nothing added to the group.
  if (LONG r = chtMake(&rect, c, id)) return r;
  rect->id = id;
  rect->SetBounds(x0, y0, x1, y1);
  group->Add(rect, true);
  return CHT_OK;
}

}  // namespace

// Maps the goal band onto `length` units from `start`, cut to the axis limits. For an axis 0 to
// 100 with range 100, goal 20 to 60, start 500 and length 200, one value unit is 2: downwards
// gives 380 to 460, otherwise 540 to 620. On false, *from and *to keep their old contents.
bool chtGoalBandSpan(const chtAxis& a, LONG start, LONG length, bool downwards, LONG* from, LONG* to) {
  if (!a.goalBand || !(a.maximum > a.minimum)) return false;
  // A goal wholly above the axis collapses onto its end: 120 to 150 on an axis up to 100 gives 100
  // twice, a band of no width, and the result is still true.
  const double lo = std::min(a.maximum, std::max(a.minimum, a.goalMinimum));
  const double hi = std::min(a.maximum, std::max(a.minimum, a.goalMaximum));
  const double unit = a.range != 0 ? length / a.range : 0;
  if (downwards) {
    *from = start - static_cast<LONG>((hi - a.minimum) * unit);
    *to = start - static_cast<LONG>((lo - a.minimum) * unit);
  } else {
    *from = start + static_cast<LONG>((lo - a.minimum) * unit);
    *to = start + static_cast<LONG>((hi - a.minimum) * unit);
  }
  return true;
}

extern "C" LONG chtInsetRect(int32_t* rect, LONG dx, LONG dy) {
  if (rect == nullptr) return CHT_BAD_ARGUMENT;
  rect[0] += dx;
  rect[2] -= dx;
  rect[1] += dy;
  rect[3] -= dy;
  return CHT_OK;
}

extern "C" LONG chtInsetBox(chtBox* box, LONG dx, LONG dy, LONG dz) {
  if (box == nullptr) return CHT_BAD_ARGUMENT;
  box->x0 += dx, box->x1 -= dx;
  box->y0 += dy, box->y1 -= dy;
  box->z0 += dz, box->z1 -= dz;
  return CHT_OK;
}

LONG chtBuildBackdrop(chtChart* c) {
  c->backdrop.reset();
  const unsigned type = c->type;
  const int base = chtBaseType(type);
  if (base == CHT_PIE || base == CHT_TABLE) return CHT_OK;
  if (type == CHT_SPIDER) return chtSpiderWeb(c);
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  // Owns the group until it is complete, so an error return below frees it and leaves the chart
  // without a backdrop.
  chtGroupPtr owned(group);
  if (type & CHT_3D) {
    if (LONG r = chtBackdrop3D(c, group)) return r;
    c->backdrop = std::move(owned);
    return CHT_OK;
  }
  // The goal bands hang on the back wall too; without it just the grid is built.
  if (c->showBackWall) {
    const chtBox& p = c->plotBox;
    const chtBox& i = c->innerPlotBox;
    if (LONG r = AddRect(c, group, 0x20000001, p.x0, p.y0, p.x1, p.y1)) return r;
    LONG from = 0, to = 0;
    // The value edges are measured in the inner plot box, while the band spans the full plot box
    // the other way.
    if ((base == CHT_SCATTER || base == CHT_HISTOGRAM) &&
        chtGoalBandSpan(c->axes[0], i.x0, i.x1 - i.x0, false, &from, &to))
      if (LONG r = AddRect(c, group, 0x400000, from, p.y0, to, p.y1)) return r;
    for (int axis = 1; axis <= 2; ++axis) {
      const uint32_t id = 0x400000u | static_cast<uint32_t>(axis);
      if (base == CHT_BAR) {
        if (chtGoalBandSpan(c->axes[axis], i.x0, i.x1 - i.x0, false, &from, &to))
          if (LONG r = AddRect(c, group, id, from, p.y0, to, p.y1)) return r;
      } else if (chtGoalBandSpan(c->axes[axis], i.y1, i.y1 - i.y0, true, &from, &to)) {
        if (LONG r = AddRect(c, group, id, p.x0, from, p.x1, to)) return r;
      }
    }
  }
  chtGrid2D(c, group);
  c->backdrop = std::move(owned);
  return CHT_OK;
}
