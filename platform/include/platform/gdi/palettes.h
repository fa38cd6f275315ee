// Logical palettes and their realisation on an 8-bit display.
#pragma once

#include <platform/gdi/records.h>

extern "C" {

PLATFORM_API HPALETTE CreatePalette(const LOGPALETTE* logpalette);
PLATFORM_API HPALETTE CreateHalftonePalette(HDC hdc);
PLATFORM_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
PLATFORM_API UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
PLATFORM_API BOOL ResizePalette(HPALETTE palette, UINT count);
PLATFORM_API UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
PLATFORM_API COLORREF GetNearestColor(HDC hdc, COLORREF color);
PLATFORM_API HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background);
PLATFORM_API UINT RealizePalette(HDC hdc);
PLATFORM_API UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);

}  // extern "C"
