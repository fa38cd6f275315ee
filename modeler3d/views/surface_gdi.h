// The drawing calls through which a view surface reaches GDI for its
// batches and copies. The default sends them to the platform; tests put a
// recorder in between to see what is batched and when the window is copied.
#pragma once

#include <platform/gdi.h>

namespace views {

class SurfaceGdi {
 public:
  virtual ~SurfaceGdi() = default;

  virtual BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
  virtual BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
  // A copy from the surface's drawing context or bitmap to the window.
  virtual BOOL CopyToWindow(HDC window, int x, int y, int width, int height, HDC source, int sourceX, int sourceY);
  virtual int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                                UINT firstScan, UINT scanLines, const void* bits, const BITMAPINFO* header);

  // The one instance shared by every surface that was given no other.
  static SurfaceGdi& Platform();
};

}  // namespace views
