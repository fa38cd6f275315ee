// Coverage painting: a row of coverage values (0 none to 255 full) blended
// in one colour onto the DC's surface, clipped like every other span.
#pragma once

#include "gdi/dc.h"

#include <span>

namespace platform::gdi {

// A colour ready for blending on the DC: its RGB and its device value,
// worked out once for all the blocks of a run.
struct BlendInk {
  COLORREF rgb = 0;
  uint32_t full = 0;
};
BlendInk InkOf(DeviceContext& dc, COLORREF color);

// Paints row y from x0 (device coordinates) with the coverage, limited to
// [clip_x0, clip_x1). Full coverage writes the colour's device value;
// partial coverage mixes it with the pixel below, taking the nearest colour
// of a palette surface; a 1-bit surface takes the colour at half coverage.
void BlendSpan(DeviceContext& dc, int y, int x0, std::span<const uint8_t> coverage, const BlendInk& ink, int clip_x0,
               int clip_x1);

// Paints a block of coverage rows, `width` values each, whose top-left pixel
// is at device point `at`, limited to the device rectangle `clip`; the same
// pixels as BlendSpan row by row.
void BlendBlock(DeviceContext& dc, POINT at, int width, std::span<const uint8_t> coverage, const BlendInk& ink,
                const RECT& clip);

}  // namespace platform::gdi
