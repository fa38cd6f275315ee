// Device contexts: creation, saved states, colours and modes, device
// capabilities.
#pragma once

#include <platform/gdi/records.h>

struct DEVMODEA;

extern "C" {

PLATFORM_API HDC CreateCompatibleDC(HDC hdc);
// Only the display ("DISPLAY" as driver or device) is a device here.
PLATFORM_API HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init);
// An information context: answers device capabilities and measures text.
PLATFORM_API HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init);
PLATFORM_API BOOL DeleteDC(HDC hdc);
PLATFORM_API int SaveDC(HDC hdc);
PLATFORM_API BOOL RestoreDC(HDC hdc, int saved);

PLATFORM_API COLORREF SetTextColor(HDC hdc, COLORREF color);
PLATFORM_API COLORREF GetTextColor(HDC hdc);
PLATFORM_API COLORREF SetBkColor(HDC hdc, COLORREF color);
PLATFORM_API COLORREF GetBkColor(HDC hdc);
PLATFORM_API int SetBkMode(HDC hdc, int mode);
PLATFORM_API int GetBkMode(HDC hdc);
PLATFORM_API int SetROP2(HDC hdc, int rop2);
PLATFORM_API int GetROP2(HDC hdc);
PLATFORM_API int SetStretchBltMode(HDC hdc, int mode);
PLATFORM_API int GetStretchBltMode(HDC hdc);
PLATFORM_API BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin);
PLATFORM_API COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
PLATFORM_API COLORREF GetDCBrushColor(HDC hdc);
PLATFORM_API COLORREF SetDCPenColor(HDC hdc, COLORREF color);
PLATFORM_API COLORREF GetDCPenColor(HDC hdc);

PLATFORM_API int GetDeviceCaps(HDC hdc, int index);

}  // extern "C"

#define CreateDC CreateDCA
#define CreateIC CreateICA
