// What kind of device a DC is and how deep its colours are.
#include "dib/metafile_table.h"

#include <qndul50/dcutil.h>

#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>

// Answers questions about a DC from its device capabilities, except that depth and size come from
// the selected bitmap when it is a memory DC. A DC listed as a metafile has no useful depth of its
// own and counts as 24 bits.
extern "C" BOOL bxIsRasterDC(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY; }

extern "C" BOOL bxIsPrinterDC(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY; }

extern "C" BOOL bxIs256PaletteDC(HDC dc) { return bxBitDepthDC(dc) == 8; }

// The bitmap stays selected in the DC and is only lent to the caller.
extern "C" HBITMAP bxGetDCBitmap(HDC dc, BITMAP* description) {
  if (GetObjectType(dc) != OBJ_MEMDC) return 0;
  const HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  BITMAP local{};
  if (!bitmap || !GetObjectA(bitmap, sizeof(BITMAP), description ? description : &local)) return 0;
  return bitmap;
}

// A new memory DC holds a monochrome bitmap, so it reports 1 until another is selected.
extern "C" LONG bxBitDepthDC(HDC dc) {
  BITMAP bitmap{};
  if (bxGetDCBitmap(dc, &bitmap)) return bitmap.bmBitsPixel * bitmap.bmPlanes;
  if (qnd::dib::MetafileDcs().contains(dc)) return 24;
  return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

extern "C" BOOL bxExtentOfDC(HDC dc, SIZE* extent) {
  if (!extent) return FALSE;
  BITMAP bitmap{};
  if (bxGetDCBitmap(dc, &bitmap)) {
    *extent = SIZE{bitmap.bmWidth, bitmap.bmHeight};
  } else {
    *extent = SIZE{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  }
  return extent->cx > 0 && extent->cy > 0;
}
