// The backdrop group of 2D charts: the plot-area background and the goal
// bands of the axes, behind the data.
#include <algorithm>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "chart/cht_layout.h"

namespace {

struct Span {
  LONG from, to;
};

// The band's span along an axis laid from `start` over `length`; false when
// the axis has no band.
bool BandSpan(const chtAxis& a, LONG start, LONG length, bool downwards, Span* out) {
  if (!a.goalBand || !(a.maximum > a.minimum)) return false;
  const double lo = std::min(a.maximum, std::max(a.minimum, a.goalMinimum));
  const double hi = std::min(a.maximum, std::max(a.minimum, a.goalMaximum));
  const double unit = a.range != 0 ? length / a.range : 0;
  if (downwards) {
    out->from = start - static_cast<LONG>((hi - a.minimum) * unit);
    out->to = start - static_cast<LONG>((lo - a.minimum) * unit);
  } else {
    out->from = start + static_cast<LONG>((lo - a.minimum) * unit);
    out->to = start + static_cast<LONG>((hi - a.minimum) * unit);
  }
  return true;
}

LONG AddRect(chtChart* c, chtGroup* group, uint32_t id, LONG x0, LONG y0, LONG x1, LONG y1) {
  chtRect* rect = nullptr;
  if (LONG r = chtMake(&rect, c, id)) return r;
  rect->id = id;
  rect->SetBounds(x0, y0, x1, y1);
  group->Add(rect, true);
  return CHT_OK;
}

}  // namespace

extern "C" LONG chtInsetRect(int32_t* rect, LONG dx, LONG dy) {
  if (rect == nullptr) return CHT_BAD_ARGUMENT;
  rect[0] += dx;
  rect[2] -= dx;
  rect[1] += dy;
  rect[3] -= dy;
  return CHT_OK;
}

LONG chtBuildBackdrop(chtChart* c) {
  c->backdrop.reset();
  const unsigned type = c->type;
  const int base = chtBaseType(type);
  if (base == CHT_PIE || base == CHT_TABLE) return CHT_OK;
  chtGroup* group = nullptr;
  if (LONG r = chtMake(&group, c)) return r;
  chtGroupPtr owned(group);
  if (!(type & CHT_3D) && c->showBackWall) {
    const chtBox& p = c->plotBox;
    const chtBox& i = c->innerPlotBox;
    if (LONG r = AddRect(c, group, 0x20000001, p.x0, p.y0, p.x1, p.y1)) return r;
    Span s{};
    if ((base == CHT_SCATTER || base == CHT_HISTOGRAM) && BandSpan(c->axes[0], i.x0, i.x1 - i.x0, false, &s))
      if (LONG r = AddRect(c, group, 0x400000, s.from, p.y0, s.to, p.y1)) return r;
    for (int axis = 1; axis <= 2; ++axis) {
      const uint32_t id = 0x400000u | static_cast<uint32_t>(axis);
      if (base == CHT_BAR) {
        if (BandSpan(c->axes[axis], i.x0, i.x1 - i.x0, false, &s))
          if (LONG r = AddRect(c, group, id, s.from, p.y0, s.to, p.y1)) return r;
      } else if (BandSpan(c->axes[axis], i.y1, i.y1 - i.y0, true, &s)) {
        if (LONG r = AddRect(c, group, id, p.x0, s.from, p.x1, s.to)) return r;
      }
    }
  }
  if (!(type & CHT_3D)) chtGrid2D(c, group);
  c->backdrop = std::move(owned);
  return CHT_OK;
}
