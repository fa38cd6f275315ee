// The one engine behind every blit: a source rectangle (or none) combined
// with the DC's brush and its destination through a ternary raster
// operation, stretched and mirrored as asked, clipped to the DC.
#pragma once

#include "gdi/convert.h"
#include "gdi/raster.h"

#include <cstdint>

namespace platform::gdi {

// A span [lo, hi) with the direction it is walked in. In 64 bits: an origin
// plus a size from the caller may lie past the int range, and the blit clips
// to its surfaces before it comes back to int.
struct Extent {
  int64_t lo = 0;
  int64_t hi = 0;
  bool flipped = false;
  int64_t size() const { return hi - lo; }
};

// The extent of an origin and a signed size: a negative size covers the
// pixels just left of (above) origin + 1 and mirrors them.
inline Extent ExtentOf(int64_t origin, int64_t size) {
  return size >= 0 ? Extent{origin, origin + size, false} : Extent{origin + size + 1, origin + 1, true};
}

struct BlitRequest {
  Extent dest_x, dest_y;  // device coordinates
  const Surface* source = nullptr;  // null for pattern-only operations
  Extent source_x, source_y;  // source surface coordinates
  // Pixels of the source left clear here are not drawn (skipped RLE pixels).
  const Surface* written = nullptr;
  DWORD rop = SRCCOPY;
  // MaskBlt: where the mask (1:1 with the destination, from mask_origin)
  // holds 0, back_rop applies instead of rop.
  const Surface* mask = nullptr;
  POINT mask_origin{0, 0};
  DWORD back_rop = SRCCOPY;
  int stretch_mode = COLORONCOLOR;
  ConvertRules rules;
};

// Whether a ternary raster operation reads the source, the pattern or the
// destination.
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);
bool RopUsesDest(DWORD rop);

// Runs the blit on the DC's surface; false when there is nothing to draw on
// or the operation needs a brush the DC does not have.
bool Blit(DeviceContext& dc, const BlitRequest& request);

}  // namespace platform::gdi
