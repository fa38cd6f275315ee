// The classic desktop look: 3-D edges, frame controls (buttons, scroll
// arrows, caption buttons, menu marks), focus rectangles and state-drawn
// text, icons and bitmaps, all in the system colours.
#pragma once

#include <platform/gdi/records.h>

// Edge kinds for DrawEdge: an outer and an inner line, raised or sunken.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)

// Sides and options for DrawEdge.
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_DIAGONAL_ENDTOPRIGHT (BF_DIAGONAL | BF_TOP | BF_RIGHT)
#define BF_DIAGONAL_ENDTOPLEFT (BF_DIAGONAL | BF_TOP | BF_LEFT)
#define BF_DIAGONAL_ENDBOTTOMLEFT (BF_DIAGONAL | BF_BOTTOM | BF_LEFT)
#define BF_DIAGONAL_ENDBOTTOMRIGHT (BF_DIAGONAL | BF_BOTTOM | BF_RIGHT)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// DrawFrameControl kinds.
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5

// DrawFrameControl shapes, per kind.
#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_CAPTIONHELP 0x0004
#define DFCS_MENUARROW 0x0000
#define DFCS_MENUCHECK 0x0001
#define DFCS_MENUBULLET 0x0002
#define DFCS_MENUARROWRIGHT 0x0004
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_SCROLLSIZEGRIPRIGHT 0x0010
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010

// DrawFrameControl states.
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// DrawState: what is drawn...
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
// ...and how.
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000

// DrawAnimatedRects animations.
#define IDANI_OPEN 1
#define IDANI_CAPTION 3

// Draws the picture of a DST_COMPLEX item (or of a DST_TEXT one when given)
// at (0, 0) of `hdc`, cx by cy.
typedef BOOL(CALLBACK* DRAWSTATEPROC)(HDC hdc, LPARAM data, WPARAM wdata, int cx, int cy);
// Draws the text of GrayString at (0, 0) of `hdc`.
typedef BOOL(CALLBACK* GRAYSTRINGPROC)(HDC hdc, LPARAM data, int count);

extern "C" {

// Draws the edge lines inside the rectangle in the 3-D system colours;
// BF_ADJUST shrinks the rectangle to what is left inside them.
PLATFORM_API BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);
PLATFORM_API BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state);
// XORs a dotted outline onto the rectangle: a second call restores it.
PLATFORM_API BOOL DrawFocusRect(HDC hdc, const RECT* rect);
// Draws text, an icon, a bitmap or a callback's picture at (x, y), normal,
// embossed (DSS_DISABLED), dithered with the brush (DSS_UNION) or as a
// solid shape in the brush (DSS_MONO). A cx or cy of 0 takes the item's own
// size; `length` of text is `wdata` (0 or -1: up to the terminating zero).
// DST_ICON fails with ERROR_NOT_SUPPORTED until icons expose their pictures.
PLATFORM_API BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wdata, int x, int y, int cx,
                             int cy, UINT flags);
// Draws text greyed: through the callback (or TextOut of the string in
// `data` when there is none) into a monochrome picture, then painted in the
// brush (0: the window text colour) on every other pixel of its shape.
PLATFORM_API BOOL GrayStringA(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y,
                              int width, int height);
// Window animations are not shown: the call only succeeds.
PLATFORM_API BOOL DrawAnimatedRects(HWND hwnd, int animation, const RECT* from, const RECT* to);

}  // extern "C"

#define DrawState DrawStateA
#define GrayString GrayStringA
