#include "gdi/blend.h"

#include "gdi/raster.h"

#include <algorithm>

namespace platform::gdi {

namespace {

BYTE Mix(BYTE over, BYTE under, unsigned coverage) {
  return static_cast<BYTE>((over * coverage + under * (255 - coverage) + 127) / 255);
}

// Bytes per pixel of a surface whose pixels are plain blue, green, red bytes
// (24 bits, or 32 bits with the 8-8-8 masks), which blend without a colour
// lookup per pixel; 0 for any other format.
int DirectBytes(const Surface& surface) {
  if (surface.bits_per_pixel() == 24) return 3;
  if (surface.plain_masks()) return 4;
  return 0;
}

// Blends pixels a..b of one row; the results are the values the colour
// lookups would give (the fourth byte of a 32-bit pixel is 0).
void BlendDirect(uint8_t* row, int bytes, std::span<const uint8_t> coverage, int a, int b, COLORREF rgb,
                 uint32_t full) {
  for (int sx = a; sx < b; ++sx) {
    const unsigned c = coverage[static_cast<size_t>(sx - a)];
    if (c == 0) continue;
    uint8_t* p = row + static_cast<size_t>(sx) * static_cast<size_t>(bytes);
    if (c == 255) {
      p[0] = static_cast<BYTE>(full);
      p[1] = static_cast<BYTE>(full >> 8);
      p[2] = static_cast<BYTE>(full >> 16);
      if (bytes == 4) p[3] = static_cast<BYTE>(full >> 24);
      continue;
    }
    p[0] = Mix(GetBValue(rgb), p[0], c);
    p[1] = Mix(GetGValue(rgb), p[1], c);
    p[2] = Mix(GetRValue(rgb), p[2], c);
    if (bytes == 4) p[3] = 0;
  }
}

// Blends pixels a..b of row y through the surface's colour lookups; a
// monochrome surface takes a pixel at half coverage or more.
void BlendConverted(Surface& surface, int y, std::span<const uint8_t> coverage, int a, int b, COLORREF rgb,
                    uint32_t full) {
  const bool threshold = surface.bits_per_pixel() == 1;
  for (int sx = a; sx < b; ++sx) {
    const unsigned c = coverage[static_cast<size_t>(sx - a)];
    if (c == 0 || (threshold && c < 128)) continue;
    if (c == 255 || threshold) {
      surface.set_pixel(sx, y, full);
      continue;
    }
    const COLORREF under = surface.color_of(surface.pixel(sx, y));
    const COLORREF mixed = RGB(Mix(GetRValue(rgb), GetRValue(under), c), Mix(GetGValue(rgb), GetGValue(under), c),
                               Mix(GetBValue(rgb), GetBValue(under), c));
    surface.set_pixel(sx, y, surface.value_of(mixed));
  }
}

}  // namespace

void BlendSpan(DeviceContext& dc, int y, int x0, std::span<const uint8_t> coverage, COLORREF color, int clip_x0,
               int clip_x1) {
  const int from = std::max(x0, clip_x0);
  const int to = std::min(x0 + static_cast<int>(coverage.size()), clip_x1);
  if (from >= to) return;
  Surface* surface = dc.surface();
  if (!surface) return;
  const COLORREF rgb = ResolveColor(dc, color);
  const uint32_t full = DeviceValue(dc, color);
  const int offset = dc.device_origin.x;
  int drawn_left = -1;
  int drawn_right = -1;
  int drawn_y = 0;
  const int direct_bytes = DirectBytes(*surface);
  ForEachClippedSpan(dc, y, from, to, [&](int sy, int a, int b) {
    const auto span = coverage.subspan(static_cast<size_t>(a - offset - x0));
    if (direct_bytes)
      BlendDirect(surface->row(sy), direct_bytes, span, a, b, rgb, full);
    else
      BlendConverted(*surface, sy, span, a, b, rgb, full);
    if (drawn_left < 0 || a < drawn_left) drawn_left = a;
    drawn_right = std::max(drawn_right, b);
    drawn_y = sy;
  });
  if (drawn_left >= 0) NotifyDrawn(dc, RECT{drawn_left, drawn_y, drawn_right, drawn_y + 1});
}

void BlendBlock(DeviceContext& dc, POINT at, int width, std::span<const uint8_t> coverage, COLORREF color,
                const RECT& clip) {
  if (width <= 0) return;
  const auto row = [&](int y) { return coverage.subspan(static_cast<size_t>(y - at.y) * static_cast<size_t>(width),
                                                         static_cast<size_t>(width)); };
  const int height = static_cast<int>(coverage.size() / static_cast<size_t>(width));
  const RECT box{std::max(at.x, clip.left), std::max(at.y, clip.top), std::min(at.x + width, clip.right),
                 std::min(at.y + height, clip.bottom)};
  if (box.left >= box.right || box.top >= box.bottom) return;
  Surface* surface = dc.surface();
  if (!surface || !surface->valid()) return;
  const POINT o = dc.device_origin;
  const RECT on_surface{box.left + o.x, box.top + o.y, box.right + o.x, box.bottom + o.y};
  // Most blocks (glyphs) lie wholly inside one rectangle of the clip and
  // visible regions: those are clipped once instead of row by row.
  const bool whole = on_surface.left >= 0 && on_surface.top >= 0 && on_surface.right <= surface->width() &&
                     on_surface.bottom <= surface->height() && (!dc.state.clip || dc.state.clip->covers(box)) &&
                     (!dc.visible || dc.visible->covers(on_surface));
  if (!whole) {
    for (int y = box.top; y < box.bottom; ++y) BlendSpan(dc, y, at.x, row(y), color, clip.left, clip.right);
    return;
  }
  const COLORREF rgb = ResolveColor(dc, color);
  const uint32_t full = DeviceValue(dc, color);
  const int direct_bytes = DirectBytes(*surface);
  for (int y = box.top; y < box.bottom; ++y) {
    const auto span = row(y).subspan(static_cast<size_t>(box.left - at.x));
    const int sy = y + o.y;
    if (direct_bytes)
      BlendDirect(surface->row(sy), direct_bytes, span, on_surface.left, on_surface.right, rgb, full);
    else
      BlendConverted(*surface, sy, span, on_surface.left, on_surface.right, rgb, full);
  }
  NotifyDrawn(dc, on_surface);
}

}  // namespace platform::gdi
