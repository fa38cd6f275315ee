// Cursors, icons and the caret. Cursors and icons are handles; what a
// cursor looks like on screen is the display backend's business.
#pragma once

#include <platform/resources.h>

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

#define ERROR_INVALID_CURSOR_HANDLE 1402L

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

extern "C" {

// A module of 0 gives the standard cursors (IDC_*), always the same handle
// for the same id; a module's own cursors come from its RT_GROUP_CURSOR
// resources. 0 with ERROR_RESOURCE_NAME_NOT_FOUND otherwise.
PLATFORM_API HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
PLATFORM_API HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// Returns the previous cursor; 0 hides it.
PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
PLATFORM_API HCURSOR GetCursor();
// The display counter: the cursor shows while it is 0 or more.
PLATFORM_API int ShowCursor(BOOL show);
PLATFORM_API HCURSOR CopyCursor(HCURSOR cursor);
// Standard cursors and icons are shared and never destroyed.
PLATFORM_API BOOL DestroyCursor(HCURSOR cursor);
PLATFORM_API BOOL DestroyIcon(HICON icon);
PLATFORM_API HICON CopyIcon(HICON icon);
// Draws an icon's (or cursor's) picture through its mask, at its own size
// or stretched to width x height; with a brush, the rectangle is filled
// first. flags: DI_MASK, DI_IMAGE, DI_NORMAL (platform/res.h).
PLATFORM_API BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
PLATFORM_API BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH background,
                             UINT flags);
// Copies of the picture and mask bitmaps (the caller deletes them) and the
// hot spot (an icon's centre).
PLATFORM_API BOOL GetIconInfo(HICON icon, PICONINFO info);

// One caret per thread, owned by a window. bitmap 0 is a solid caret,
// (HBITMAP)1 a grey one.
PLATFORM_API BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
PLATFORM_API BOOL DestroyCaret();
PLATFORM_API BOOL ShowCaret(HWND hwnd);
PLATFORM_API BOOL HideCaret(HWND hwnd);
PLATFORM_API BOOL SetCaretPos(int x, int y);
PLATFORM_API BOOL GetCaretPos(LPPOINT point);
PLATFORM_API UINT GetCaretBlinkTime();
PLATFORM_API BOOL SetCaretBlinkTime(UINT milliseconds);

}  // extern "C"

#define LoadCursor LoadCursorA
#define LoadIcon LoadIconA
