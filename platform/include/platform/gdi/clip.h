// Clipping: the DC's clip region and visibility tests.
#pragma once

#include <platform/gdi/records.h>

extern "C" {

// The region is in device coordinates and copied; a null region with
// RGN_COPY removes the clip. Returns the new clip's complexity or ERROR.
PLATFORM_API int SelectClipRgn(HDC hdc, HRGN region);
PLATFORM_API int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
// Rectangles and offsets are in logical coordinates.
PLATFORM_API int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API int OffsetClipRgn(HDC hdc, int dx, int dy);
// Bounds of the area drawing can reach, in logical coordinates.
PLATFORM_API int GetClipBox(HDC hdc, LPRECT rect);
// 1 with a copy of the clip region (device coordinates) in region, 0 when
// the DC has no clip region, -1 on error.
PLATFORM_API int GetClipRgn(HDC hdc, HRGN region);
PLATFORM_API BOOL PtVisible(HDC hdc, int x, int y);
PLATFORM_API BOOL RectVisible(HDC hdc, const RECT* rect);

}  // extern "C"
