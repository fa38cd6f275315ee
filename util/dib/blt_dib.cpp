// Drawing a packed DIB into a DC: sizes, fitting, mirroring, the drawing
// palette and the 8-bit remap for palette displays, then the stretch call.
#include "dib/dib_block.h"

#include <qndul50/dcutil.h>
#include <qndul50/fixed.h>
#include <qndul50/halftone.h>

#include <platform/gdi/blits.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>

#include <cstdlib>

using namespace qnd::dib;

namespace {

// The video library has no counterpart here: the switch is kept, loading
// always reports failure and the stretch call draws.
bool& VideoSwitch() {
  static bool on = true;
  return on;
}

struct Placement {
  LONG x, y, width, height;  // destination, sizes positive
  bool mirror_x = false, mirror_y = false;
  RECT source;               // top-down
};

// Turns the parameters into a destination with positive sizes, mirror marks and a source
// rectangle. It reads `p` without changing it.
bool Place(const bxBltParams& p, const Layout& l, Placement& out) {
  const DWORD flags = p.flags;
  out.x = p.x;
  out.y = p.y;
  LONG width = p.width, height = p.height;
  // A negative size is refused unless BXBLT_MIRROR gives it a meaning or BXBLT_NATURAL replaces it
  // with the picture's own size.
  if ((width < 0 || height < 0) && !(flags & BXBLT_NATURAL)) {
    if (!(flags & BXBLT_MIRROR)) return false;
  }
  if (flags & BXBLT_MIRROR) {
    out.mirror_x = width < 0;
    out.mirror_y = height < 0;
  }
  width = std::abs(width);
  height = std::abs(height);
  out.source = RECT{0, 0, l.width, l.height};
  if (flags & BXBLT_NATURAL) {
    out.width = l.width;
    out.height = l.height;
    // Centres the picture unscaled: 60 pixels in a width of 100 move x by 20, and 160 pixels move
    // it by -30 and overhang both sides equally. A width or height of 0 leaves the position alone.
    if ((flags & BXBLT_FIT) && width && height) {
      out.x += (width - l.width) / 2;
      out.y += (height - l.height) / 2;
    }
  } else {
    if (flags & BXBLT_SOURCE) out.source = p.source;
    out.width = width;
    out.height = height;
    if (flags & BXBLT_FIT) {
      const RECT frame{out.x, out.y, out.x + width, out.y + height};
      // Only the size of the source part matters for the fit, so its rectangle is moved to the
      // origin.
      const RECT content{0, 0, out.source.right - out.source.left, out.source.bottom - out.source.top};
      RECT fitted{};
      bxScaleCenterRect(&fitted, &frame, &content);
      out.x = fitted.left;
      out.y = fitted.top;
      out.width = fitted.right - fitted.left;
      out.height = fitted.bottom - fitted.top;
    }
  }
  return true;
}

}  // namespace

// Every type returns 0; just 0 and 1 change the switch.
extern "C" LONG bxSetupStretchDib(LONG type) {
  switch (type) {
    case 0: VideoSwitch() = false; return 0;
    case -1: return 0;
    case 1: VideoSwitch() = true; return FALSE;
    case 2: case 3: return FALSE;
    default: return 0;
  }
}

extern "C" LONG bxBltDIB(bxBltParams* params) {
  if (!params) return 0;
  bxBltParams& p = *params;
  const DWORD flags = p.flags;
  UINT usage = (flags & BXBLT_PALCOLORS) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
  const DWORD rop = (flags & BXBLT_ROP) ? p.rop : SRCCOPY;
  // Gates the palette and remap work below. With another raster operation, or with colours given
  // as palette indexes, the caller's DIB is drawn as it stands.
  bool fast = !(flags & (BXBLT_PALCOLORS | BXBLT_NOFAST)) && rop == SRCCOPY && bxIsRasterDC(p.dc);
  if (!bxDIBAccessPTR(p.dib, FALSE)) return 0;
  const Layout l = *LayoutOf(p.dib);
  if (l.core()) fast = false;
  Placement place{};
  if (!Place(p, l, place)) return 0;
  // Hands the fitted destination back through p.source. Place has already copied the source part,
  // but a caller that reuses the record with BXBLT_SOURCE must set the rectangle again.
  if (flags & BXBLT_FIT) p.source = RECT{place.x, place.y, place.x + place.width, place.y + place.height};
  // A monochrome raster DC gets a white rectangle instead of the picture, and the result is
  // PatBlt's success value, not a count of scan lines.
  if (bxIsRasterDC(p.dc) && bxBitDepthDC(p.dc) == 1) return PatBlt(p.dc, place.x, place.y, place.width, place.height, WHITENESS);

  HPALETTE in_use = 0, created = 0, previous = 0;
  if (fast && bxIs256PaletteDC(p.dc)) {
    // Without BXBLT_PALETTE the palette already in the DC is the one to map to, and nothing needs
    // restoring later.
    in_use = static_cast<HPALETTE>(GetCurrentObject(p.dc, OBJ_PAL));
    if (flags & BXBLT_PALETTE) {
      created = (flags & BXBLT_HALFTONE) ? 0 : bxCreateBIPalette(p.dib);
      // Reached for BXBLT_HALFTONE and also when no palette could be made from the DIB.
      if (!created) created = bxCreateHalftonePalette();
      in_use = created;
      previous = SelectPalette(p.dc, created, TRUE);
      RealizePalette(p.dc);
    }
  }

  bxPackedDib drawn = p.dib;
  // A remapped copy stands for the complete picture and is drawn from its full rectangle, so a
  // partial source cannot use it.
  const bool whole = place.source.left == 0 && place.source.top == 0 && place.source.right == l.width &&
                     place.source.bottom == l.height;
  if (fast && whole && l.bpp == 8 && in_use) {
    LONG width = place.width, height = place.height;
    // Limits the size of the remapped copy and leaves the rest to the stretch call. For a picture
    // 640 wide drawn 3000 wide, 3000 exceeds 1280 and becomes 1500, then 750, which passes both
    // limits.
    if (flags & BXBLT_SHRINK) {
      while (width > 2 * l.width || width > 1024) width /= 2;
      while (height > 2 * l.height || height > 1024) height /= 2;
    }
    UINT remap_usage = DIB_RGB_COLORS;
    bxPackedDib remapped = (flags & BXBLT_HALFTONE) ? dib8DitherToHalftone(p.dib, in_use, width, height, &remap_usage)
                                                    : dib8FitToPalette(p.dib, in_use, width, height, &remap_usage);
    // If no copy could be made, the original is drawn with its own colour usage.
    if (remapped) {
      drawn = remapped;
      usage = remap_usage;
    }
  }

  const Layout d = *LayoutOf(drawn);
  RECT source = drawn == p.dib ? place.source : RECT{0, 0, d.width, d.height};
  const DrawableInfo drawable = DrawableOf(d);
  LONG x = place.x, y = place.y, width = place.width, height = place.height;
  // A negative size draws from the far pixel back to the near one.
  if (place.mirror_x) {
    // With x 10 and width 5 this gives x 14 and width -5, covering 14 down to 10.
    x += width - 1;
    width = -width;
  }
  if (place.mirror_y) {
    y += height - 1;
    height = -height;
  }
  const LONG source_width = source.right - source.left, source_height = source.bottom - source.top;
  // Colour on colour drops whole rows and columns when it shrinks, and a
  // line or letter stem a pixel wide goes with them: a picture copied
  // smaller has each pixel averaged from the block it covers instead.
  const bool shrinking = std::abs(width) < source_width || std::abs(height) < source_height;
  const int old_mode = SetStretchBltMode(p.dc, shrinking && rop == SRCCOPY ? HALFTONE : COLORONCOLOR);
  // StretchDIBits counts source rows from the bottom while `source` is top-down: in a picture 100
  // high, a part 20 high with top 10 starts at 100 - 10 - 20 = 70.
  const LONG result = StretchDIBits(p.dc, x, y, width, height, source.left, d.height - source.top - source_height,
                                    source_width, source_height, drawable.bits, drawable.info, usage, rop);
  SetStretchBltMode(p.dc, old_mode);

  if (drawn != p.dib) {
    // With BXBLT_KEEPREMAP the copy passes to the caller, who must free it when BXBLT_REMAPPED is
    // set. p.dib no longer points to the original then, so the caller needs its own pointer to
    // that. The usage flag is updated to match the copy's colour table.
    if (flags & BXBLT_KEEPREMAP) {
      p.dib = drawn;
      p.flags = (p.flags & ~BXBLT_PALCOLORS) | (usage == DIB_PAL_COLORS ? BXBLT_PALCOLORS : 0) | BXBLT_REMAPPED;
    } else {
      bxFreeDibBlock(drawn);
    }
  }
  if (created) {
    // The palette has to leave the DC before it is deleted.
    SelectPalette(p.dc, previous, TRUE);
    DeleteObject(created);
  }
  return result;
}
