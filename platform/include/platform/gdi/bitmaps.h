// Device bitmaps and DIB sections, and the moves of pixels between them and
// device-independent bitmaps.
#pragma once

#include <platform/gdi/records.h>

extern "C" {

PLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
PLATFORM_API HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// The format follows the DC's selected bitmap: a new memory DC holds a monochrome one, so pass the
// window's DC to get colour.
PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
PLATFORM_API HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                    const BITMAPINFO* info, UINT usage);
// A positive biHeight stores the bottom row first, a negative one the top row. With a null
// section, the pixels behind `bits` are freed with the bitmap.
PLATFORM_API HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                      DWORD offset);
// Rows are padded to 4 bytes: 5 pixels at 24 bits take 16 bytes, not 15.
PLATFORM_API int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
PLATFORM_API int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                           UINT usage);
PLATFORM_API LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
PLATFORM_API LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
PLATFORM_API UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
PLATFORM_API UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);

}  // extern "C"
