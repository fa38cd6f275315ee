#include "gdi/blend.h"

#include "gdi/raster.h"

#include <algorithm>
#include <cstring>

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

// The blue, green and red bytes of a pixel, each in a 16-bit lane.
uint64_t Lanes(uint32_t bgr) {
  return (bgr & 0xFFu) | (static_cast<uint64_t>(bgr & 0xFF00u) << 8) | (static_cast<uint64_t>(bgr & 0xFF0000u) << 16);
}

// Mix in all three lanes at once: every lane's sum stays below 65536, and
// (x + 1 + (x >> 8)) >> 8 is x / 255 for every sum Mix can make.
uint32_t MixLanes(uint64_t over, uint64_t under, unsigned coverage) {
  constexpr uint64_t kLow = 0x00FF00FF00FFull;
  const uint64_t x = over * coverage + under * (255 - coverage) + 0x007F007F007Full;
  const uint64_t q = ((x + 0x000100010001ull + ((x >> 8) & kLow)) >> 8) & kLow;
  return static_cast<uint32_t>((q & 0xFFu) | ((q >> 8) & 0xFF00u) | ((q >> 16) & 0xFF0000u));
}

// Blends pixels a..b of `rows` rows from surface row sy, each row's
// coverage `pitch` values after the last's; the results are the values the
// colour lookups would give. The mix itself is exact at both ends (no
// coverage keeps the pixel, full coverage gives the colour, whose device
// value on these surfaces is its blue, green and red bytes), so each pixel
// is worked out without branching on its coverage, which text makes
// unpredictable; only the fourth byte of a 32-bit pixel needs a mask: kept
// where nothing is painted, else 0.
template <int Bytes>
void BlendDirect(Surface& surface, int sy, int rows, const uint8_t* coverage, size_t pitch, int a, int b,
                 const BlendInk& ink) {
  const uint64_t over = Lanes(static_cast<uint32_t>(GetBValue(ink.rgb)) |
                              (static_cast<uint32_t>(GetGValue(ink.rgb)) << 8) |
                              (static_cast<uint32_t>(GetRValue(ink.rgb)) << 16));
  for (int r = 0; r < rows; ++r, coverage += pitch) {
    uint8_t* p = surface.row(sy + r) + static_cast<size_t>(a) * Bytes;
    for (int i = 0; i < b - a; ++i, p += Bytes) {
      const unsigned c = coverage[i];
      if constexpr (Bytes == 4) {
        uint32_t under;
        std::memcpy(&under, p, 4);
        const uint32_t kept = under & 0xFF000000u & (0u - static_cast<uint32_t>(c == 0));
        const uint32_t out = MixLanes(over, Lanes(under), c) | kept;
        std::memcpy(p, &out, 4);
      } else {
        const uint32_t under = p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16);
        const uint32_t out = MixLanes(over, Lanes(under), c);
        p[0] = static_cast<BYTE>(out);
        p[1] = static_cast<BYTE>(out >> 8);
        p[2] = static_cast<BYTE>(out >> 16);
      }
    }
  }
}

// Blends through the direct path for 24 and 32 bits; false for any other
// surface.
bool BlendDirectRows(Surface& surface, int sy, int rows, const uint8_t* coverage, size_t pitch, int a, int b,
                     const BlendInk& ink) {
  switch (DirectBytes(surface)) {
    case 3: BlendDirect<3>(surface, sy, rows, coverage, pitch, a, b, ink); return true;
    case 4: BlendDirect<4>(surface, sy, rows, coverage, pitch, a, b, ink); return true;
    default: return false;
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

BlendInk InkOf(DeviceContext& dc, COLORREF color) { return BlendInk{ResolveColor(dc, color), DeviceValue(dc, color)}; }

void BlendSpan(DeviceContext& dc, int y, int x0, std::span<const uint8_t> coverage, const BlendInk& ink, int clip_x0,
               int clip_x1) {
  const int from = std::max(x0, clip_x0);
  const int to = std::min(x0 + static_cast<int>(coverage.size()), clip_x1);
  if (from >= to) return;
  Surface* surface = dc.surface();
  if (!surface) return;
  const int offset = dc.device_origin.x;
  int drawn_left = -1;
  int drawn_right = -1;
  int drawn_y = 0;
  ForEachClippedSpan(dc, y, from, to, [&](int sy, int a, int b) {
    const auto span = coverage.subspan(static_cast<size_t>(a - offset - x0));
    if (!BlendDirectRows(*surface, sy, 1, span.data(), span.size(), a, b, ink))
      BlendConverted(*surface, sy, span, a, b, ink.rgb, ink.full);
    if (drawn_left < 0 || a < drawn_left) drawn_left = a;
    drawn_right = std::max(drawn_right, b);
    drawn_y = sy;
  });
  if (drawn_left >= 0) NotifyDrawn(dc, RECT{drawn_left, drawn_y, drawn_right, drawn_y + 1});
}

void BlendBlock(DeviceContext& dc, POINT at, int width, std::span<const uint8_t> coverage, const BlendInk& ink,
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
    for (int y = box.top; y < box.bottom; ++y) BlendSpan(dc, y, at.x, row(y), ink, clip.left, clip.right);
    return;
  }
  const auto first = row(box.top).subspan(static_cast<size_t>(box.left - at.x));
  if (!BlendDirectRows(*surface, box.top + o.y, box.bottom - box.top, first.data(), static_cast<size_t>(width),
                       on_surface.left, on_surface.right, ink)) {
    for (int y = box.top; y < box.bottom; ++y)
      BlendConverted(*surface, y + o.y, row(y).subspan(static_cast<size_t>(box.left - at.x)), on_surface.left,
                     on_surface.right, ink.rgb, ink.full);
  }
  NotifyDrawn(dc, on_surface);
}

}  // namespace platform::gdi
