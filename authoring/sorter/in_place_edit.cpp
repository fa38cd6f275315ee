/*
 * Filters the edit box's messages for those that finish the edit and passes the rest to the base
 * class. Each way of finishing goes through Close.
 */
#include "sorter/in_place_edit.h"

#include <platform/user.h>

void bxCInPlaceEdit::Close(LONG result) {
  // Stored before the focus moves, because SetFocus notifies the losing window before it returns
  // and the result is read at that point.
  m_dwState = static_cast<DWORD>(result);
  if (GetCapture() == this) ReleaseCapture();
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

LRESULT bxCInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      RECT client{};
      GetClientRect(&client);
      // With the mouse captured, a press left of or above the box has negative coordinates;
      // without the signed casts, -5 would read as 65531.
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) {
        Close(0);
        return 0;
      }
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        Close(0);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        Close(-1);
        return 0;
      }
      break;
    case WM_CHAR:
      // Swallows the characters that belong to the Enter and Escape key presses.
      if (wParam == '\r' || wParam == 0x1B) return 0;
      break;
    case WM_SYSCHAR:
      Close(0);
      return 0;
    default:
      break;
  }
  const LRESULT result = bxCSorterEdit::WindowProc(message, wParam, lParam);
  // Handled keys and clicks inside leave the mouse with the box.
  if (m_hWnd != 0 && IsWindowVisible() && GetFocus() == this && GetCapture() != this &&
      (message == WM_KEYDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONUP))
    SetCapture();
  return result;
}
