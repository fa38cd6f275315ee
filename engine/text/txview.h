// The edit window's view of its text: pixels and units, the caret bar and
// its blinking, scrolling, growing the view, mouse selection and the
// context menus. Shared by the window's procedure and its helpers.
#pragma once

#include "text/txengine.h"

namespace tx {

constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT kCaretBlink = 500;

LONG PixelsX(const qxTextInstance* t, LONG units);
LONG PixelsY(const qxTextInstance* t, LONG units);
LONG UnitsX(const qxTextInstance* t, LONG pixels);
LONG UnitsY(const qxTextInstance* t, LONG pixels);

// The caret bar follows the caret; shown only without a selection, outside
// a mouse selection and while not hidden.
void PlaceCaretBar(qxTextInstance* t);
void ShowCaretBar(qxTextInstance* t, bool show);
void StartCaretTimer(qxTextInstance* t);
void StopCaretTimer(qxTextInstance* t);
// The timer's tick: the bar blinks and a changed format reaches the host.
void CaretTick(qxTextInstance* t);
// Tells the host (notice 1) when the format under the caret changed.
void ReportFormat(qxTextInstance* t, bool always);

// A scroll message's code and thumb position on one bar (SB_HORZ, SB_VERT).
void ScrollMessage(qxTextInstance* t, int bar, int code, int thumb);

// Mouse selection in window pixels.
void MouseDown(HWND window, qxTextInstance* t, LONG x, LONG y, bool shift);
void MouseMove(qxTextInstance* t, LONG x, LONG y);
void MouseUp(qxTextInstance* t);
void DoubleClick(qxTextInstance* t, LONG x, LONG y);
// The position under a point of the window, or 0 outside the text.
LONG PositionAt(qxTextInstance* t, LONG x, LONG y);

// The context menu at a window point, and the commands of both menus.
void ContextMenu(HWND window, qxTextInstance* t, LONG x, LONG y);
void MenuCommand(qxTextInstance* t, UINT id);

}  // namespace tx

extern "C" {

// 4 outside the client area, 3 while a context menu is open, 0 during a
// mouse selection, 2 inside the selection, 1 on a bullet, else 0.
QNDEN_API LONG txHitTest(void* instance, LONG x, LONG y, LONG* position);
// Scrolls to pixel positions, or with showCaret until the caret is seen.
QNDEN_API BOOL txScrollTo(void* instance, LONG x, LONG y, BOOL showCaret);
QNDEN_API BOOL txUpdateScrollBars(void* instance);
// Grows a view that may grow: by the text's bounds (measure), or by the
// growth a scroll would have given.
QNDEN_API BOOL txAutoGrow(void* instance, BOOL measure, LONG dx, LONG dy);
QNDEN_API BOOL txSetViewRect(void* instance, const RECT* rect);

}  // extern "C"
