#include "shell/frame/tool_button.h"

#include <platform/afx/frame_wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(CToolButton, CButton)

BEGIN_MESSAGE_MAP(CToolButton, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
constexpr int kDisabledColumn = 3, kPressedColumn = 2, kToggledColumn = 1;
}

BOOL CToolButton::Init(UINT bitmapId, int row, int columnBase) {
  bitmapId_ = bitmapId;
  row_ = row;
  columnBase_ = columnBase;
  if (picture_.GetSafeHandle()) picture_.DeleteObject();
  return picture_.LoadBitmap(bitmapId);
}

void CToolButton::SetToggled(int toggled) {
  toggled_ = toggled;
  if (!m_hWnd) return;
  Invalidate(FALSE);
  UpdateWindow();
}

int CToolButton::ColumnFor(UINT itemState) const {
  // Only a plain disabled state shows the disabled picture; focus or
  // selection marks beside it keep the live pictures.
  if (itemState == ODS_DISABLED) return columnBase_ + kDisabledColumn;
  if (pressed_) return columnBase_ + kPressedColumn;
  if (toggled_) return columnBase_ + kToggledColumn;
  return columnBase_;
}

void CToolButton::DrawItem(LPDRAWITEMSTRUCT item) {
  const HGDIOBJ strip = picture_.GetSafeHandle();
  if (!strip) return;
  const RECT& r = item->rcItem;
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC memory = ::CreateCompatibleDC(item->hDC);
  const HGDIOBJ old = ::SelectObject(memory, strip);
  ::BitBlt(item->hDC, r.left, r.top, width, height, memory, width * ColumnFor(item->itemState), height * row_,
           SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
}

void CToolButton::OnLButtonDown(UINT, CPoint) {
  SetCapture();
  pressed_ = 1;
  Invalidate(FALSE);
  UpdateWindow();
}

void CToolButton::OnLButtonUp(UINT, CPoint point) {
  if (GetCapture() != this) return;
  ReleaseCapture();
  pressed_ = 0;
  CRect client;
  GetClientRect(&client);
  if (client.PtInRect(point)) {
    toggled_ = !toggled_;
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(m_hWnd));
  }
  Invalidate(FALSE);
  UpdateWindow();
}

BOOL CToolButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) frame->SetMessageText(static_cast<UINT>(GetDlgCtrlID()));
  return CButton::OnSetCursor(wnd, hitTest, message);
}
