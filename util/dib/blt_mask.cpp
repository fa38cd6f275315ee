// Transparent drawing of a picture through a monochrome mask, from a
// cached device bitmap or by the XOR-AND-XOR composition.
#include "dib/dib_block.h"

#include <qndul50/dcutil.h>

#include <platform/core.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/clip.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>

using namespace qnd::dib;

namespace {

constexpr DWORD kDstAndNotSrc = 0x00220326;

// The second row is the source part in mask pixels; it stays positive, and mirroring shows only in
// the destination.
struct Geometry {
  LONG x, y, width, height;  // destination, negative sizes mirror
  LONG sx, sy, swidth, sheight;
};

BITMAP Describe(HBITMAP bitmap) {
  BITMAP b{};
  GetObjectA(bitmap, sizeof(b), &b);
  return b;
}

// Combines the mask into the DC: transparent (white) pixels keep the
// destination, opaque ones turn black (or the reverse).
void ApplyMask(HDC dc, HDC memory, HBITMAP mask, const Geometry& g, bool reverse) {
  const HGDIOBJ old = SelectObject(memory, mask);
  // Copying from a monochrome bitmap paints 1 bits in the background colour and 0 bits in the text
  // colour. White and black make them all ones and all zeros, as the AND needs; other colours
  // would tint the result.
  const COLORREF old_bk = SetBkColor(dc, RGB(255, 255, 255));
  const COLORREF old_text = SetTextColor(dc, RGB(0, 0, 0));
  StretchBlt(dc, g.x, g.y, g.width, g.height, memory, g.sx, g.sy, g.swidth, g.sheight, reverse ? kDstAndNotSrc : SRCAND);
  SetBkColor(dc, old_bk);
  SetTextColor(dc, old_text);
  SelectObject(memory, old);
}

}  // namespace

extern "C" BOOL bxBltImageWithMask(bxMaskBltParams* params) {
  if (!params) return FALSE;
  // Works on a copy, so the fields cleared below stay intact for the caller. Only params->cached
  // is written, at the end.
  bxMaskBltParams r = *params;
  if (!r.mask || !r.dc) return FALSE;
  const RECT& dest = r.dest;
  if (dest.right <= dest.left || dest.bottom <= dest.top) return FALSE;
  // A destination that is wholly clipped counts as success; nothing is drawn and the cache stays
  // as it was.
  if (!(r.flags & BXMASK_NOCHECK) && !RectVisible(r.dc, &dest)) return TRUE;
  const BITMAP mask = Describe(r.mask);
  if (mask.bmWidth <= 0 || mask.bmHeight <= 0) return FALSE;
  const HDC memory = (r.flags & BXMASK_MEMDC) ? r.memoryDC : CreateCompatibleDC(r.dc);
  if (!memory) return FALSE;
  if (!(r.flags & BXMASK_PALETTE)) r.palette = 0;
  const LONG depth = bxBitDepthDC(r.dc);
  // On a monochrome DC the picture is dropped and only the mask is combined.
  if (depth == 1) {
    r.dib = nullptr;
    r.cached = 0;
  }
  const int old_mode = SetStretchBltMode(r.dc, COLORONCOLOR);

  HBITMAP bitmap = 0;
  if (!(r.flags & BXMASK_NOCHECK) && r.cached) {
    const BITMAP cached = Describe(r.cached);
    const LONG cached_depth = cached.bmBitsPixel * cached.bmPlanes;
    // A cached bitmap of another depth is passed over, and so is a monochrome one.
    if (cached_depth == depth && cached_depth > 1) bitmap = r.cached;
  }

  Geometry g{dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0, mask.bmWidth, mask.bmHeight};
  if (r.flags & BXMASK_SOURCE) {
    const RECT& s = r.source;
    // Maps the source part, given in mask pixels, to its share of the destination. With a mask 100
    // wide, a destination at x 10 and 200 wide, and a source from 25 to 75, x becomes 60 and the
    // width 100. The position is computed first because it needs the full width and height.
    g.x += MulDiv(s.left, g.width, mask.bmWidth);
    g.y += MulDiv(s.top, g.height, mask.bmHeight);
    g.width = MulDiv(s.right - s.left, g.width, mask.bmWidth);
    g.height = MulDiv(s.bottom - s.top, g.height, mask.bmHeight);
    g = Geometry{g.x, g.y, g.width, g.height, s.left, s.top, s.right - s.left, s.bottom - s.top};
  }
  const bool mirror = (r.flags & (BXMASK_MIRRORX | BXMASK_MIRRORY)) != 0;
  Geometry drawn = g;
  // A negative size draws from the far pixel back to the near one.
  if (r.flags & BXMASK_MIRRORX) {
    drawn.x += drawn.width - 1;
    drawn.width = -drawn.width;
  }
  if (r.flags & BXMASK_MIRRORY) {
    drawn.y += drawn.height - 1;
    drawn.height = -drawn.height;
  }

  bool built = false;
  if (!bitmap && r.dib && (r.flags & BXMASK_CACHE)) {
    const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    // A bitmap is built only when the DC has the display's depth; otherwise the XOR path below
    // draws from the DIB.
    if (screen && bxBitDepthDC(screen) == depth) {
      bitmap = bxBitmapFromDibEx(r.dc, r.dib, r.palette, DIB_RGB_COLORS);
      built = bitmap != 0;
    }
    if (screen) DeleteDC(screen);
  }
  const bool reverse = (r.flags & BXMASK_REVERSE) != 0;
  if (!bitmap && r.dib) {
    bxBltParams blt{};
    blt.flags = BXBLT_ROP | BXBLT_KEEPREMAP | (mirror ? BXBLT_MIRROR : 0) | ((r.flags & BXMASK_SOURCE) ? BXBLT_SOURCE : 0);
    blt.dc = r.dc;
    blt.x = g.x;
    blt.y = g.y;
    blt.width = (r.flags & BXMASK_MIRRORX) ? -g.width : g.width;
    blt.height = (r.flags & BXMASK_MIRRORY) ? -g.height : g.height;
    blt.rop = SRCINVERT;
    blt.dib = r.dib;
    blt.source = RECT{g.sx, g.sy, g.sx + g.swidth, g.sy + g.sheight};
    // For destination D and picture P, the first XOR leaves D^P. Where the mask is transparent the
    // second XOR gives D^P^P = D; where it is opaque the AND has left 0 and the result is P. Both
    // calls must therefore place the same pixels.
    bxBltDIB(&blt);
    ApplyMask(r.dc, memory, r.mask, drawn, reverse);
    bxBltDIB(&blt);
    if (blt.flags & BXBLT_REMAPPED) bxFreeDibBlock(blt.dib);
  } else if (!bitmap) {
    ApplyMask(r.dc, memory, r.mask, drawn, reverse);
  } else {
    // The OR below needs a picture that is black wherever the mask is transparent. This applies
    // the opposite mask to the whole bitmap to make it so, changing a cached bitmap for good;
    // without the flag the bitmap must already be prepared.
    if (r.flags & BXMASK_BLACKEN) {
      const HDC own = CreateCompatibleDC(r.dc);
      const HGDIOBJ old = SelectObject(own, bitmap);
      const BITMAP b = Describe(bitmap);
      const Geometry whole{0, 0, b.bmWidth, b.bmHeight, 0, 0, mask.bmWidth, mask.bmHeight};
      ApplyMask(own, memory, r.mask, whole, !reverse);
      // A bitmap can be selected into one memory DC at a time, so it must leave this one before
      // `memory` takes it.
      SelectObject(own, old);
      DeleteDC(own);
    }
    ApplyMask(r.dc, memory, r.mask, drawn, reverse);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // Opaque pixels are now 0 in the destination and give 0|P = P; transparent ones give D|0 = D.
    // The source part is in mask pixels, so the bitmap must have the mask's size.
    StretchBlt(r.dc, drawn.x, drawn.y, drawn.width, drawn.height, memory, g.sx, g.sy, g.swidth, g.sheight, SRCPAINT);
    SelectObject(memory, old);
  }

  SetStretchBltMode(r.dc, old_mode);
  if (!(r.flags & BXMASK_MEMDC)) DeleteDC(memory);
  // The caller's record takes over the bitmap used here, and a different earlier one is deleted.
  // When the drawing used no bitmap, the cache ends up empty.
  if (r.flags & BXMASK_CACHE) {
    if (params->cached && params->cached != bitmap) DeleteObject(params->cached);
    params->cached = bitmap;
  } else if (built) {
    DeleteObject(bitmap);
  }
  return TRUE;
}
