// Painting: update regions, BeginPaint/EndPaint, window DCs, redrawing and
// scrolling.
//
// Each top-level window paints into its own surface, held by the display
// backend; its children paint into the same surface through DCs whose
// origin and visible region keep them to their own place (children cut out
// with WS_CLIPCHILDREN, overlapping siblings above with WS_CLIPSIBLINGS).
// GetDC(0) draws on the whole screen.
#pragma once

#include <platform/user/messages.h>

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_EXCLUDEUPDATE 0x00000100L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L

#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004

extern "C" {

// Rectangles and regions in client coordinates; null means the whole client
// area. Without RDW_ALLCHILDREN or RDW_NOCHILDREN, children are included
// unless the window has WS_CLIPCHILDREN.
PLATFORM_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
PLATFORM_API BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
PLATFORM_API BOOL ValidateRect(HWND hwnd, const RECT* rect);
PLATFORM_API BOOL ValidateRgn(HWND hwnd, HRGN region);
PLATFORM_API BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
PLATFORM_API int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
PLATFORM_API BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Sends WM_PAINT now when the window has an update region.
PLATFORM_API BOOL UpdateWindow(HWND hwnd);
// Clipped to the update region; sends WM_NCPAINT and WM_ERASEBKGND when
// pending (fErase is TRUE when WM_ERASEBKGND returned 0) and validates.
PLATFORM_API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
PLATFORM_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
PLATFORM_API HDC GetDC(HWND hwnd);
PLATFORM_API HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
PLATFORM_API HDC GetWindowDC(HWND hwnd);
PLATFORM_API int ReleaseDC(HWND hwnd, HDC hdc);
PLATFORM_API HWND WindowFromDC(HDC hdc);
// Moves the pixels of the client area (or of scroll, clipped to clip) and
// invalidates what was uncovered; SW_SCROLLCHILDREN moves the children too.
PLATFORM_API BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
PLATFORM_API int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                                LPRECT updateRect, UINT flags);
// Moves the pixels of scroll (the DC's clip box when null) by dx, dy on the
// DC itself; only pixels inside clip change. The part of scroll inside clip
// that nothing moved onto goes to update and updateRect.
PLATFORM_API BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                           LPRECT updateRect);
PLATFORM_API BOOL LockWindowUpdate(HWND hwnd);

}  // extern "C"
