// Flood fills: the 4-connected area around a point, bounded by a border
// colour or made of one surface colour, painted with the DC's brush.
#include <platform/core.h>
#include <platform/gdi/draw.h>

#include "gdi/draw_common.h"
#include "gdi/fill.h"
#include "gdi/metafile_recorder.h"

#include <vector>

using namespace platform::gdi;

// Gathers the whole area first and paints it in one go at the end. Painting during the search
// would change the colours that inside still has to read.
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
  if (RecorderOf(hdc) != nullptr) return FALSE;
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE)) return FALSE;
  Surface* surface = dc->surface();
  const RECT reach = ReachBounds(*dc);
  const POINT start = ToDevice(*dc, POINT{x, y});
  // Also keeps the later pixel reads on the surface, since the reach never extends past it.
  if (!surface || start.x < reach.left || start.x >= reach.right || start.y < reach.top || start.y >= reach.bottom) {
    return FALSE;
  }
  // The top byte is not part of the colour, so it is masked off on both sides of the comparison.
  const COLORREF wanted = color & 0xFFFFFF;
  const auto inside = [&](int dx, int dy) {
    const COLORREF c = surface->color_of(surface->pixel(dx + dc->device_origin.x, dy + dc->device_origin.y)) & 0xFFFFFF;
    return type == FLOODFILLSURFACE ? c == wanted : c != wanted;
  };
  if (!inside(start.x, start.y)) return FALSE;
  const std::optional<Paint> paint = BrushPaint(*dc);
  if (!paint) return FALSE;
  // Scanline fill over the reachable rectangle; each row's run becomes a span.
  const int width = reach.right - reach.left, height = reach.bottom - reach.top;
  // One flag per reachable pixel; the cast makes the product a size_t before it can overflow an
  // int.
  std::vector<bool> seen(static_cast<size_t>(width) * height, false);
  const auto mark = [&](int dx, int dy) -> std::vector<bool>::reference {
    return seen[static_cast<size_t>(dy - reach.top) * width + (dx - reach.left)];
  };
  std::vector<RECT> spans;
  std::vector<POINT> seeds{start};
  while (!seeds.empty()) {
    const POINT seed = seeds.back();
    seeds.pop_back();
    // A run found after this seed was pushed may already have covered it.
    if (mark(seed.x, seed.y) || !inside(seed.x, seed.y)) continue;
    int left = seed.x, right = seed.x + 1;
    while (left > reach.left && !mark(left - 1, seed.y) && inside(left - 1, seed.y)) --left;
    while (right < reach.right && !mark(right, seed.y) && inside(right, seed.y)) ++right;
    for (int i = left; i < right; ++i) mark(i, seed.y) = true;
    spans.push_back(RECT{left, seed.y, right, seed.y + 1});
    for (int row : {seed.y - 1, seed.y + 1}) {
      if (row < reach.top || row >= reach.bottom) continue;
      for (int i = left; i < right; ++i) {
        // One seed per stretch of fillable pixels is enough: columns 2 to 6 and 8 give seeds at 2
        // and 8. Parts beyond this run's ends are found when the seed is widened. Looking only
        // between left and right keeps diagonal neighbours out.
        if (!mark(i, row) && inside(i, row)) {
          seeds.push_back(POINT{i, row});
          while (i + 1 < right && inside(i + 1, row)) ++i;
        }
      }
    }
  }
  // The search is held only by the clip's bounding box and may pass through pixels outside the
  // clip; PaintRegion leaves those unpainted.
  PaintRegion(*dc, Region::FromRects(spans), *paint, R2_COPYPEN);
  return TRUE;
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF color) { return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER); }
