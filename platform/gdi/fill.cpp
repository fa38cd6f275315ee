/*
 * Paints rectangles, regions and polygons given in device coordinates, which lie device_origin
 * away from surface pixels. Rectangles are cut by the clip while still in device coordinates, then
 * shifted and cut by the surface and the visible area, and painted row by row. Polygons go through
 * a SpanPainter instead, with ReachBounds limiting the rows that are scanned.
 */
#include "gdi/fill.h"

#include "gdi/pattern_rows.h"

#include <algorithm>
#include <optional>

namespace platform::gdi {

// The surface is moved into device coordinates: 100 x 50 pixels with the origin at (10, 20) give
// {-10, -20, 90, 30}. A clip lying off the surface leaves left >= right or top >= bottom, so
// callers must test for that before using the result as an area.
RECT ReachBounds(DeviceContext& dc) {
  Surface* surface = dc.surface();
  if (!surface || !surface->valid()) return RECT{};
  RECT reach{-dc.device_origin.x, -dc.device_origin.y, surface->width() - dc.device_origin.x,
             surface->height() - dc.device_origin.y};
  if (dc.state.clip) {
    // Only the bounding box is used, so a point within reach can still lie outside a clip of
    // several rectangles.
    const RECT clip = dc.state.clip->bounds();
    reach = {std::max(reach.left, clip.left), std::max(reach.top, clip.top), std::min(reach.right, clip.right),
             std::min(reach.bottom, clip.bottom)};
  }
  return reach;
}

namespace {

// Overwrites r even when it returns false, which is why the loops below cut a fresh copy for each
// clip or visible rectangle.
bool Intersect(RECT& r, const RECT& with) {
  r = {std::max(r.left, with.left), std::max(r.top, with.top), std::min(r.right, with.right),
       std::min(r.bottom, with.bottom)};
  return r.left < r.right && r.top < r.bottom;
}

}  // namespace

// Each rectangle is cut by the clip, the surface and the visible area, and
// its rows are then painted unchecked: fills cost no region arithmetic and
// no allocation.
void PaintRegion(DeviceContext& dc, const Region& region, const Paint& paint, int rop2) {
  PaintRects(dc, region.rects(), paint, rop2);
}

// The rectangles must not overlap: with an operation such as R2_NOT a shared pixel would be
// inverted twice and end up unchanged.
void PaintRects(DeviceContext& dc, std::span<const RECT> rects, const Paint& paint, int rop2) {
  Surface* surface = dc.surface();
  if (!surface || !surface->valid() || rects.empty()) return;
  DrawnBatch batch(dc);
  const RECT surface_rect{0, 0, surface->width(), surface->height()};
  // A pattern copied onto 32 bits goes a whole period at a time.
  const std::shared_ptr<const PatternRows> pattern = paint.pattern && rop2 == R2_COPYPEN && surface->bits_per_pixel() == 32
                                                         ? ResolvedPattern(paint, dc.state.brush_origin)
                                                         : nullptr;
  auto paint_visible = [&](RECT r) {
    r = {r.left + dc.device_origin.x, r.top + dc.device_origin.y, r.right + dc.device_origin.x,
         r.bottom + dc.device_origin.y};
    if (!Intersect(r, surface_rect)) return;
    auto paint_rows = [&](const RECT& part) {
      for (int sy = part.top; sy < part.bottom; ++sy) {
        const int y = sy - dc.device_origin.y;
        // A row with clear pixels can't be copied whole, so it takes the general span path.
        if (pattern && !pattern->row_has_clear(y)) {
          // The pattern is asked in device coordinates, while the target address uses surface
          // ones. The factor 4 holds because a pattern is resolved only for 32-bit surfaces.
          pattern->Fill(part.left - dc.device_origin.x, y, part.right - part.left,
                        surface->row(sy) + 4 * static_cast<size_t>(part.left));
          NotifyDrawn(dc, RECT{part.left, sy, part.right, sy + 1});
        } else {
          PaintSurfaceSpan(dc, *surface, sy, part.left, part.right, paint, rop2);
        }
      }
    };
    if (!dc.visible) {
      paint_rows(r);
      return;
    }
    for (const RECT& v : dc.visible->rects()) {
      // Stopping here relies on the rectangles coming in order of their tops. Bottoms are
      // exclusive, so v.top == r.bottom already means no shared row.
      if (v.top >= r.bottom) break;
      RECT part = r;
      if (Intersect(part, v)) paint_rows(part);
    }
  };
  for (const RECT& r : rects) {
    if (r.left >= r.right || r.top >= r.bottom) continue;
    if (!dc.state.clip) {
      paint_visible(r);
      continue;
    }
    for (const RECT& c : dc.state.clip->rects()) {
      if (c.top >= r.bottom) break;
      RECT part = r;
      if (Intersect(part, c)) paint_visible(part);
    }
  }
}

namespace {

// An axis-aligned rectangle given as 4 corners (or 5, closed), as pixels:
// the centres inside are those of [left, right) x [top, bottom).
bool AsRectangle(std::span<const POINT> points, std::span<const int> counts, RECT& out) {
  // A negative count becomes a huge size_t and fails here. Passing this test is also what makes
  // points[4] readable below when n is 5.
  if (counts.size() != 1 || points.size() < static_cast<size_t>(counts[0])) return false;
  const int n = counts[0];
  if (n == 5 && (points[4].x != points[0].x || points[4].y != points[0].y)) return false;
  if (n != 4 && n != 5) return false;
  const POINT& a = points[0];
  const POINT& b = points[1];
  const POINT& c = points[2];
  const POINT& d = points[3];
  // Accepts either direction around the rectangle. (0,0), (4,0), (4,3), (0,3) goes across first; a
  // and c are opposite corners, so their minima and maxima give {0, 0, 4, 3}, or 12 pixels.
  const bool across_first = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  const bool down_first = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  if (!across_first && !down_first) return false;
  out = {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return true;
}

}  // namespace

void FillPolygons(DeviceContext& dc, std::span<const POINT> points, std::span<const int> counts, int fill_mode,
                  const Paint& paint, int rop2) {
  DrawnBatch batch(dc);
  const RECT reach = ReachBounds(dc);
  if (reach.left >= reach.right || reach.top >= reach.bottom) return;
  SpanPainter painter(dc, paint, rop2);
  // The fill mode plays no part here: a single rectangle never winds over itself, so both modes
  // cover the same pixels.
  if (RECT r; AsRectangle(points, counts, r)) {
    // The scan's coordinate limit holds here too.
    constexpr LONG kLimit = LONG{1} << 28;
    // Only the rows are cut to the reach; left and right are merely clamped to the limit, and
    // cutting the columns is up to the painter. If no row remains, the loop below does nothing.
    r = {std::clamp(r.left, -kLimit, kLimit), std::max(std::clamp(r.top, -kLimit, kLimit), reach.top),
         std::clamp(r.right, -kLimit, kLimit), std::min(std::clamp(r.bottom, -kLimit, kLimit), reach.bottom)};
    for (int y = r.top; y < r.bottom; ++y) painter.span(y, r.left, r.right);
    return;
  }
  ScanPolygons(
      points, counts, fill_mode,
      [&](int y, std::span<const Span> spans) {
        for (const Span& s : spans) painter.span(y, s.x0, s.x1);
      },
      RowRange{reach.top, reach.bottom});
}

}  // namespace platform::gdi
