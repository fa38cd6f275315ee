// The popup dialog: placed at its anchor inside the screen, it tracks the
// mouse with the capture held and ends on a choice, an outside click, Enter,
// Escape, deactivation or cancel mode.
#include <qndul50/popup.h>

#include <platform/afx/dc.h>
#include <platform/user/draw_utils.h>

#include <algorithm>

const UINT bxCPopupDialog::s_nItemSelMessage = RegisterWindowMessageA("popITEMSEL");

BEGIN_MESSAGE_MAP(bxCPopupDialog, bxCDialog)
  ON_WM_CANCELMODE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_LBUTTONUP()
  ON_WM_DRAWITEM()
  ON_WM_ACTIVATE()
  ON_MESSAGE(BX_POPM_STARTTRACK, OnStartTrack)
  ON_MESSAGE(BX_POPM_END, OnEndRequest)
  ON_REGISTERED_MESSAGE(bxCPopupDialog::s_nItemSelMessage, OnItemSel)
END_MESSAGE_MAP()

namespace {

// The start of a span of `size` at `wanted`, kept inside 0..limit: moved
// back when it would pass the limit, and never before 0.
int Fit(int wanted, int size, int limit) { return std::max(0, std::min(wanted, limit - size)); }

LPARAM PointParam(POINT point) { return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(point.x, point.y))); }

}  // namespace

bxCPopupDialog::bxCPopupDialog(LPCSTR templateName, CWnd* parent)
    : bxCDialog(templateName, parent), m_hCursor(GetCursor()) {}

bxCPopupDialog::bxCPopupDialog(UINT templateId, CWnd* parent)
    : bxCDialog(templateId, parent), m_hCursor(GetCursor()) {}

INT_PTR bxCPopupDialog::DoModalAt(int x, int y, UINT flags) {
  m_ptAnchor = POINT{x, y};
  m_nPopupFlags = flags;
  return DoModal();
}

BOOL bxCPopupDialog::OnInitDialog() {
  EnableContextHelp(FALSE);
  bxCDialog::OnInitDialog();
  RECT window{};
  GetWindowRect(&window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;

  int y = m_ptAnchor.y;
  if (m_nPopupFlags & BX_POPUP_ABOVE) {
    y -= height;
  } else if (m_nPopupFlags & BX_POPUP_VCENTER) {
    y -= height / 2;
  }
  int x = m_ptAnchor.x;
  if (m_nPopupFlags & BX_POPUP_RIGHT) {
    x -= width;
  } else if (m_nPopupFlags & BX_POPUP_HCENTER) {
    x -= width / 2;
  }
  x = Fit(x, width, GetSystemMetrics(SM_CXSCREEN));
  y = Fit(y, height, GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PostMessage(BX_POPM_STARTTRACK);
  return TRUE;
}

LRESULT bxCPopupDialog::OnStartTrack(WPARAM, LPARAM) {
  SetCapture();
  SetCursor(m_hCursor);
  return 0;
}

void bxCPopupDialog::EndPopup(UINT id, const POINT* point) {
  ReleaseCapture();
  if (m_nPopupFlags & BX_POPUP_ITEMMODE) OnItemChosen(id, point);
  EndDialog(static_cast<int>(id));
}

HWND bxCPopupDialog::ChildAt(POINT point) const {
  return ::ChildWindowFromPoint(m_hWnd, point);
}

void bxCPopupDialog::OnMouseMove(UINT, POINT point) {
  const HWND child = ChildAt(point);
  if (child && child != m_hWnd) {
    if (m_nPopupFlags & BX_POPUP_ITEMMODE) {
      OnItemHover(static_cast<UINT>(::GetDlgCtrlID(child)), point.x, point.y);
    } else if (::SendMessageA(child, s_nItemSelMessage, 0, 0) == 0) {
      ::SetFocus(child);
    }
  }
  Default();
}

void bxCPopupDialog::ButtonDown(bool right, POINT point) {
  if (IsDrivingButton(right)) {
    const HWND child = ChildAt(point);
    if (!child) {
      PostMessage(BX_POPM_END, 0, 0);
    } else if (child != m_hWnd && (m_nPopupFlags & BX_POPUP_ITEMMODE)) {
      OnItemClick(static_cast<UINT>(::GetDlgCtrlID(child)), point);
    }
  }
  Default();
}

void bxCPopupDialog::ButtonUp(bool right, POINT point) {
  if (IsDrivingButton(right)) {
    const HWND child = ChildAt(point);
    if (!child) {
      PostMessage(BX_POPM_END, 0, 0);
      return;
    }
    if (child != m_hWnd) {
      PostMessage(BX_POPM_END, static_cast<WPARAM>(::GetDlgCtrlID(child)), PointParam(point));
      return;
    }
  }
  Default();
}

void bxCPopupDialog::OnLButtonDown(UINT, POINT point) { ButtonDown(false, point); }
void bxCPopupDialog::OnRButtonDown(UINT, POINT point) { ButtonDown(true, point); }
void bxCPopupDialog::OnLButtonUp(UINT, POINT point) { ButtonUp(false, point); }
void bxCPopupDialog::OnRButtonUp(UINT, POINT point) { ButtonUp(true, point); }

LRESULT bxCPopupDialog::OnEndRequest(WPARAM wParam, LPARAM lParam) {
  if (wParam) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    EndPopup(static_cast<UINT>(wParam), &point);
  } else {
    EndPopup(0, nullptr);
  }
  return 0;
}

LRESULT bxCPopupDialog::OnItemSel(WPARAM wParam, LPARAM) {
  if (wParam) EndPopup(static_cast<UINT>(wParam), nullptr);
  return 0;
}

void bxCPopupDialog::OnOK() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  const HWND child = ChildAt(cursor);
  if (!child) {
    EndPopup(0, nullptr);
  } else if (child != m_hWnd) {
    EndPopup(static_cast<UINT>(::GetDlgCtrlID(child)), nullptr);
  }
}

void bxCPopupDialog::OnCancel() {
  ReleaseCapture();
  bxCDialog::OnCancel();
}

void bxCPopupDialog::OnCancelMode() {
  Default();
  EndPopup(0, nullptr);
}

void bxCPopupDialog::OnActivate(UINT state, CWnd*, BOOL) {
  Default();
  if (state == WA_INACTIVE && ::GetCapture() == m_hWnd) EndPopup(0, nullptr);
}

void bxCPopupDialog::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  DrawItem(CDC::FromHandle(item->hDC), item->CtlID, item->rcItem, (item->itemState & ODS_FOCUS) != 0);
}

void bxCPopupDialog::DrawItem(CDC* dc, UINT, const RECT& rect, BOOL focused) {
  RECT frame = rect;
  ::DrawFrameControl(dc->GetSafeHdc(), &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (focused ? DFCS_PUSHED : 0));
  RECT inside = rect;
  ::InflateRect(&inside, -5, -5);
  const HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
  ::FillRect(dc->GetSafeHdc(), &inside, red);
  ::DeleteObject(red);
}

void bxCPopupDialog::OnItemHover(UINT, int, int) {}
void bxCPopupDialog::OnItemChosen(UINT, const POINT*) {}
void bxCPopupDialog::OnItemClick(UINT, POINT) {}
