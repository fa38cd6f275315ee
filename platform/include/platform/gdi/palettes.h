// Logical palettes and their realisation on an 8-bit display.
#pragma once

#include <platform/gdi/records.h>

#define SYSPAL_ERROR 0
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2
#define SYSPAL_NOSTATIC256 3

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
// Changes the PC_RESERVED entries of a palette; where it is realised the
// system palette slots change with them, and so does every pixel on the
// display that shows those slots.
PLATFORM_API BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// How many static colours the system palette keeps: 20 (SYSPAL_STATIC),
// black and white (SYSPAL_NOSTATIC) or none (SYSPAL_NOSTATIC256); the
// previous use, or SYSPAL_ERROR on a device without a palette.
PLATFORM_API UINT SetSystemPaletteUse(HDC hdc, UINT use);
PLATFORM_API UINT GetSystemPaletteUse(HDC hdc);

}  // extern "C"
