// Laying out and drawing menus in the classic look: a window's menu bar
// (a row of items in its non-client area) and popups (columns of items in
// a raised frame). Owner-drawn items are measured and drawn by the owner
// window through WM_MEASUREITEM and WM_DRAWITEM.
#pragma once

#include "user/menus/menu.h"

namespace platform::user {

// The frame around a popup's items.
constexpr int kPopupFrame = 3;

// Lays out a popup's items (client coordinates of its window) and its size.
void LayoutPopup(HMENU menu, HWND owner);
// Lays out a bar's items inside `bar` (window coordinates).
void LayoutBar(HMENU menu, HWND owner, const RECT& bar);

// Draws the whole popup (frame and items) into its window's client DC.
void DrawPopup(HDC hdc, HMENU menu, HWND owner);
// Draws the bar's background and items; `bar` as in LayoutBar.
void DrawBar(HDC hdc, HMENU menu, HWND owner, const RECT& bar);
// Redraws one item after its highlight changed.
void DrawItem(HDC hdc, HMENU menu, HWND owner, int position, bool bar);

// The position of the item whose rectangle holds the point (the menu's own
// coordinates); -1 for none.
int ItemAt(HMENU menu, POINT point);

}  // namespace platform::user
