#include "views/surface_gdi.h"

namespace views {

BOOL SurfaceGdi::PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines) {
  return ::PolyPolyline(dc, points, counts, polylines);
}

BOOL SurfaceGdi::SetPixelV(HDC dc, int x, int y, COLORREF colour) { return ::SetPixelV(dc, x, y, colour); }

BOOL SurfaceGdi::CopyToWindow(HDC window, int x, int y, int width, int height, HDC source, int sourceX,
                              int sourceY) {
  return ::BitBlt(window, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
}

int SurfaceGdi::SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                                  UINT firstScan, UINT scanLines, const void* bits, const BITMAPINFO* header) {
  return ::SetDIBitsToDevice(dc, x, y, width, height, sourceX, sourceY, firstScan, scanLines, bits, header,
                             DIB_RGB_COLORS);
}

SurfaceGdi& SurfaceGdi::Platform() {
  static SurfaceGdi platform;
  return platform;
}

}  // namespace views
