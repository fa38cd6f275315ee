// Regions: creation from rectangles, polygons and ellipses, combination,
// hit testing, and painting through a DC.
#pragma once

#include <platform/gdi/records.h>

// GetRegionData records.
#define RDH_RECTANGLES 1

struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};

struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};
typedef RGNDATA* LPRGNDATA;

struct XFORM;

extern "C" {

// Inverted corners are put in order; the right and bottom edges are outside.
PLATFORM_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateRectRgnIndirect(const RECT* rect);
PLATFORM_API HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN CreateEllipticRgnIndirect(const RECT* rect);
PLATFORM_API HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height);
// fill_mode is ALTERNATE or WINDING.
PLATFORM_API HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode);
PLATFORM_API HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fill_mode);
// Only the identity transform (null) is supported.
PLATFORM_API HRGN ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data);

// Returns the complexity of the result (NULLREGION, SIMPLEREGION,
// COMPLEXREGION) or ERROR.
PLATFORM_API int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
PLATFORM_API int OffsetRgn(HRGN region, int dx, int dy);
PLATFORM_API int GetRgnBox(HRGN region, LPRECT box);
PLATFORM_API BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
PLATFORM_API BOOL PtInRegion(HRGN region, int x, int y);
PLATFORM_API BOOL RectInRegion(HRGN region, const RECT* rect);
PLATFORM_API BOOL EqualRgn(HRGN a, HRGN b);
// With a null or too small buffer returns the size needed; else fills the
// header and rectangles and returns the size written; 0 on error.
PLATFORM_API DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data);

// Painting: the region is in logical coordinates of the DC.
PLATFORM_API BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
PLATFORM_API BOOL PaintRgn(HDC hdc, HRGN region);
PLATFORM_API BOOL InvertRgn(HDC hdc, HRGN region);
// A border width x height device units wide, inside the region.
PLATFORM_API BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);

}  // extern "C"
