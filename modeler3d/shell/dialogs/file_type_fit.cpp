#include "shell/dialogs/file_type_fit.h"

#include <platform/gdi.h>

#include <algorithm>
#include <string>

namespace {

// A child's rectangle in the dialog's client coordinates.
RECT ChildRect(HWND dialog, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int WidestName(HWND box) {
  HDC dc = GetDC(box);
  const auto font = static_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
  int widest = 0;
  const auto count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = SendMessageA(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length <= 0) continue;
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name.data()));
    SIZE extent{};
    GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(length), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(box, dc);
  return widest;
}

}  // namespace

void FitFileTypeBox(HWND dialog) {
  HWND types = GetDlgItem(dialog, cmb1);
  if (!types) return;
  // The name sits between the box's edge and its arrow button, with a margin each side.
  const int needed = WidestName(types) + GetSystemMetrics(SM_CXVSCROLL) + 4 * GetSystemMetrics(SM_CXEDGE) + 6;
  const RECT box = ChildRect(dialog, types);
  const int grow = needed - (box.right - box.left);
  if (grow <= 0) return;
  SetWindowPos(types, 0, 0, 0, box.right - box.left + grow, box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER);
  int right = box.right + grow;
  for (const int id : {stc4, cmb2}) {
    HWND beside = GetDlgItem(dialog, id);
    if (!beside) continue;
    const RECT at = ChildRect(dialog, beside);
    if (at.left < box.right) continue;
    SetWindowPos(beside, 0, at.left + grow, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    right = std::max(right, static_cast<int>(at.right) + grow);
  }
  // The dialog keeps the margin its left edge has.
  RECT client{}, window{};
  GetClientRect(dialog, &client);
  const int wanted = right + box.left;
  if (wanted <= client.right) return;
  GetWindowRect(dialog, &window);
  SetWindowPos(dialog, 0, 0, 0, window.right - window.left + wanted - client.right, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

UINT_PTR CALLBACK FitFileTypeBoxHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  FitFileTypeBox(dialog);
  // The dialog's own focus stays.
  return TRUE;
}
