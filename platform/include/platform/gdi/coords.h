// Mapping between logical and device coordinates: map modes, window and
// viewport origins and extents.
#pragma once

#include <platform/gdi/records.h>

// Map modes.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define MM_MIN MM_TEXT
#define MM_MAX MM_ANISOTROPIC
#define MM_MAX_FIXEDSCALE MM_TWIPS

extern "C" {

// The fixed modes set their extents from the device's resolution (96 dpi)
// with y growing upwards; MM_ISOTROPIC starts from MM_LOMETRIC's extents and
// MM_ANISOTROPIC keeps the current ones. Returns the previous mode, 0 on error.
PLATFORM_API int SetMapMode(HDC hdc, int mode);
PLATFORM_API int GetMapMode(HDC hdc);

PLATFORM_API BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin);
PLATFORM_API BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous);
PLATFORM_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
PLATFORM_API BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous);

// Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call
// succeeds and changes nothing); a zero extent is refused. In MM_ISOTROPIC
// the viewport extent shrinks on one axis so both axes scale alike.
PLATFORM_API BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous);
PLATFORM_API BOOL GetWindowExtEx(HDC hdc, LPSIZE extent);
PLATFORM_API BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous);
PLATFORM_API BOOL GetViewportExtEx(HDC hdc, LPSIZE extent);
PLATFORM_API BOOL ScaleViewportExtEx(HDC hdc, int x_num, int x_denom, int y_num, int y_denom, LPSIZE previous);
PLATFORM_API BOOL ScaleWindowExtEx(HDC hdc, int x_num, int x_denom, int y_num, int y_denom, LPSIZE previous);

// Convert points in place; results are rounded to the nearest unit.
PLATFORM_API BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
PLATFORM_API BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

}  // extern "C"
