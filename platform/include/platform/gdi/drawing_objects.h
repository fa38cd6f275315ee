// Pens, brushes, stock objects and the calls common to every drawing
// object: select, delete, describe.
#pragma once

#include <platform/gdi/records.h>

extern "C" {

PLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);
PLATFORM_API HPEN CreatePenIndirect(const LOGPEN* logpen);
// Cosmetic pens are one pixel wide; geometric pens take a solid or null
// brush and keep their end caps and joins. User-defined dashes are refused.
PLATFORM_API HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                               const DWORD* styles);
PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
PLATFORM_API HBRUSH CreateHatchBrush(int hatch, COLORREF color);
PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
PLATFORM_API HBRUSH CreateDIBPatternBrushPt(const void* packed_dib, UINT usage);
// The packed DIB in a global memory block; the block stays the caller's.
PLATFORM_API HBRUSH CreateDIBPatternBrush(HGLOBAL packed_dib, UINT usage);
PLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH* logbrush);

PLATFORM_API HGDIOBJ GetStockObject(int index);
PLATFORM_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
PLATFORM_API int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
PLATFORM_API DWORD GetObjectType(HGDIOBJ handle);
PLATFORM_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
PLATFORM_API BOOL UnrealizeObject(HGDIOBJ object);

}  // extern "C"

#define GetObject GetObjectA
