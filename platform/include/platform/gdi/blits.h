// Block transfers: device to device, device-independent bits to a device,
// pattern fills, and single pixels.
#pragma once

#include <platform/gdi/records.h>

extern "C" {

PLATFORM_API BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD rop);
// Source and destination widths (or heights) of opposite sign mirror the image on that axis.
PLATFORM_API BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                             int source_width, int source_height, DWORD rop);
// There is no source here, so only raster operations that combine brush and destination fit, such
// as PATCOPY.
PLATFORM_API BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// `rop4` packs two operations: the one in the high byte applies where the mask is 0, the other
// where it is 1.
PLATFORM_API BOOL MaskBlt(HDC hdc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                          HBITMAP mask, int mask_x, int mask_y, DWORD rop4);
PLATFORM_API int StretchDIBits(HDC hdc, int x, int y, int width, int height, int source_x, int source_y,
                               int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                               UINT usage, DWORD rop);
// `start_scan` and `scan_lines` say which rows `bits` holds, so a tall image can be sent in bands.
PLATFORM_API int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int source_x, int source_y,
                                   UINT start_scan, UINT scan_lines, const void* bits, const BITMAPINFO* info,
                                   UINT usage);

// CLR_INVALID for a point outside the clip region.
PLATFORM_API COLORREF GetPixel(HDC hdc, int x, int y);
PLATFORM_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
PLATFORM_API BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);

}  // extern "C"
