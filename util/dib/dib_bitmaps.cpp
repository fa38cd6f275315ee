// Pictures made from device bitmaps and device bitmaps made from pictures.
#include "dib/dib_block.h"

#include <qndul50/dcutil.h>

#include <platform/gdi/bitmaps.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>

using namespace qnd::dib;

namespace {

// Planes count towards the depth, so a bitmap of 4 planes with 1 bit each is a 4-bit picture.
// Above 8 bits the answer is 24, except that a source of 9 to 16 bits stays at 16 when the caller
// asked with 2 and the driver check agrees; asking with 0 never yields 16.
LONG AutomaticDepth(const BITMAP& bitmap, LONG asked) {
  const LONG bits = bitmap.bmBitsPixel * bitmap.bmPlanes;
  if (bits <= 8) return bits;
  if (bits > 16) return 24;
  return asked == 2 && bxIsGood16BitDriver() ? 16 : 24;
}

void BlackAndWhite(const Layout& l) {
  Write<DWORD>(l.table, 0, 0);
  Write<DWORD>(l.table, 4, 0x00FFFFFF);
}

}  // namespace

extern "C" bxPackedDib bxDibFromBitmap(HBITMAP bitmap, LONG reserved, LONG bits, HPALETTE palette, UINT usage) {
  BITMAP description{};
  if (reserved != 0 || !GetObjectA(bitmap, sizeof(description), &description)) return nullptr;
  if (bits == 0 || bits == 2) bits = AutomaticDepth(description, bits);
  bxPackedDib dib = bxCreateDib(bits, description.bmWidth, description.bmHeight);
  if (!dib) return nullptr;
  const HDC dc = CreateCompatibleDC(0);
  const HPALETTE old = SelectPalette(dc, palette ? palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  RealizePalette(dc);
  // Taken before GetDIBits runs, so the pixel address and colour count are those of the block as
  // it was allocated.
  const Layout l = *LayoutOf(dib);
  const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(description.bmHeight), l.bits,
                              static_cast<BITMAPINFO*>(dib), usage == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS);
  SelectPalette(dc, old, FALSE);
  DeleteDC(dc);
  // Fewer scan lines than the bitmap has counts as failure, so a half-filled picture is never
  // returned.
  if (lines != description.bmHeight) {
    bxFreeDibBlock(dib);
    return nullptr;
  }
  // GetDIBits may rewrite the header; the block keeps its own layout.
  Write<DWORD>(dib, field::kClrUsed, l.colors);
  if (bits == 1) BlackAndWhite(l);
  return dib;
}

extern "C" HBITMAP bxBitmapFromDibEx(HDC dc, bxPackedDib dib, HPALETTE palette, UINT usage) {
  if (!bxDIBAccessPTR(dib, FALSE)) return 0;
  const HDC screen = dc ? 0 : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!dc) dc = screen;
  if (!bxIs256PaletteDC(dc)) palette = 0;
  // The caller's picture survives and also stands in when expansion fails, so the result is freed
  // below only if it is a different block.
  const bxPackedDib picture = bxConvertDib(dib, 0, BXCONV_EXPAND | BXCONV_KEEPSOURCE | BXCONV_SOURCEONFAIL);
  const Layout l = *LayoutOf(picture);
  HBITMAP bitmap = 0;
  if (l.bpp == 1) {
    // CreateBitmap wants rows from the top down, padded to 16 bits, whereas the DIB stores them
    // bottom-up, padded to 32. A width of 40 gives 6 bytes per row here against 8 in the DIB, of
    // which 5 carry pixels.
    const LONG stride = ((l.width + 15) / 16) * 2;
    std::vector<BYTE> rows(static_cast<size_t>(stride) * l.height);
    for (LONG top = 0; top < l.height; ++top)
      std::memcpy(rows.data() + static_cast<size_t>(top) * stride, l.row(l.height - 1 - top), static_cast<size_t>((l.width + 7) / 8));
    bitmap = CreateBitmap(l.width, l.height, 1, 1, rows.data());
  } else {
    const DrawableInfo drawable = DrawableOf(l);
    // The palette has to be realized before CreateDIBitmap matches colours against the DC, and is
    // swapped out again before the DC goes away.
    const HPALETTE old = palette ? SelectPalette(dc, palette, FALSE) : 0;
    if (palette) RealizePalette(dc);
    bitmap = CreateDIBitmap(dc, &drawable.info->bmiHeader, CBM_INIT, drawable.bits, drawable.info, usage);
    if (palette) SelectPalette(dc, old, FALSE);
  }
  if (picture != dib) bxFreeDibBlock(picture);
  if (screen) DeleteDC(screen);
  return bitmap;
}
