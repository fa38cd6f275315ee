#include "gdi/fill.h"

#include <algorithm>

namespace platform::gdi {

RECT ReachBounds(DeviceContext& dc) {
  Surface* surface = dc.surface();
  if (!surface || !surface->valid()) return RECT{};
  RECT reach{-dc.device_origin.x, -dc.device_origin.y, surface->width() - dc.device_origin.x,
             surface->height() - dc.device_origin.y};
  if (dc.state.clip) {
    const RECT clip = dc.state.clip->bounds();
    reach = {std::max(reach.left, clip.left), std::max(reach.top, clip.top), std::min(reach.right, clip.right),
             std::min(reach.bottom, clip.bottom)};
  }
  return reach;
}

void PaintRegion(DeviceContext& dc, const Region& region, const Paint& paint, int rop2) {
  const RECT reach = ReachBounds(dc);
  for (const RECT& r : region.rects()) {
    if (r.bottom <= reach.top || r.right <= reach.left || r.left >= reach.right) continue;
    if (r.top >= reach.bottom) break;
    const int top = std::max(r.top, reach.top), bottom = std::min(r.bottom, reach.bottom);
    for (int y = top; y < bottom; ++y) PaintSpan(dc, y, r.left, r.right, paint, rop2);
  }
}

void FillPolygons(DeviceContext& dc, std::span<const POINT> points, std::span<const int> counts, int fill_mode,
                  const Paint& paint, int rop2) {
  const RECT reach = ReachBounds(dc);
  if (reach.left >= reach.right || reach.top >= reach.bottom) return;
  ScanPolygons(
      points, counts, fill_mode,
      [&](int y, std::span<const Span> spans) {
        for (const Span& s : spans) PaintSpan(dc, y, s.x0, s.x1, paint, rop2);
      },
      RowRange{reach.top, reach.bottom});
}

}  // namespace platform::gdi
