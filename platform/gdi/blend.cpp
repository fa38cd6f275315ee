#include "gdi/blend.h"

#include "gdi/raster.h"

#include <algorithm>

namespace platform::gdi {

namespace {

BYTE Mix(BYTE over, BYTE under, unsigned coverage) {
  return static_cast<BYTE>((over * coverage + under * (255 - coverage) + 127) / 255);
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
  const bool threshold = surface->bits_per_pixel() == 1;
  const int offset = dc.device_origin.x;
  int drawn_left = -1;
  int drawn_right = -1;
  int drawn_y = 0;
  ForEachClippedSpan(dc, y, from, to, [&](int sy, int a, int b) {
    for (int sx = a; sx < b; ++sx) {
      const unsigned c = coverage[static_cast<size_t>(sx - offset - x0)];
      if (c == 0 || (threshold && c < 128)) continue;
      if (c == 255 || threshold) {
        surface->set_pixel(sx, sy, full);
        continue;
      }
      const COLORREF under = surface->color_of(surface->pixel(sx, sy));
      const COLORREF mixed = RGB(Mix(GetRValue(rgb), GetRValue(under), c), Mix(GetGValue(rgb), GetGValue(under), c),
                                 Mix(GetBValue(rgb), GetBValue(under), c));
      surface->set_pixel(sx, sy, surface->value_of(mixed));
    }
    if (drawn_left < 0 || a < drawn_left) drawn_left = a;
    drawn_right = std::max(drawn_right, b);
    drawn_y = sy;
  });
  if (drawn_left >= 0) NotifyDrawn(dc, RECT{drawn_left, drawn_y, drawn_right, drawn_y + 1});
}

}  // namespace platform::gdi
