// The number edit and the combo box that embeds it, with the flat look.
#include <qndul50/numbercombo.h>

#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>

IMPLEMENT_DYNAMIC(bxCNumberEdit, CEdit)
IMPLEMENT_DYNAMIC(bxCNumberCombo, CComboBox)

BEGIN_MESSAGE_MAP(bxCNumberEdit, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_CHAR()
END_MESSAGE_MAP()

UINT bxCNumberEdit::OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS; }

void bxCNumberEdit::OnChar(UINT ch, UINT, UINT) {
  if (ch == VK_RETURN) {
    // The edit's own id would be the combo's 1001; the combo listens for 1.
    if (HWND parent = ::GetParent(m_hWnd)) {
      ::SendMessageA(parent, WM_COMMAND, MAKELONG(1, BX_NUMBER_ENTER), static_cast<LPARAM>(m_hWnd));
    }
    return;
  }
  const bool numeric = ch == 8 || (ch >= '0' && ch <= '9') || ch == '.' || (ch >= 0x25 && ch <= 0x28);
  if (m_bFilter && !numeric) {
    MessageBeep(0);
    return;
  }
  Default();
}

BEGIN_MESSAGE_MAP(bxCNumberCombo, CComboBox)
  ON_WM_CTLCOLOR()
  ON_CONTROL(BX_NUMBER_ENTER, 1, OnEditEnter)
  ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
  ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
  ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnFocusChange)
  ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnFocusChange)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_ENABLE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

// The edit is the combo's child: it goes with it.
bxCNumberCombo::~bxCNumberCombo() { DestroyWindow(); }

BOOL bxCNumberCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT options) {
  m_nOptions = options;
  return CComboBox::Create(style, rect, parent, id);
}

HBRUSH bxCNumberCombo::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_EDIT && !m_bEditAttached && wnd && wnd->m_hWnd) {
    m_bEditAttached = m_edit.SubclassWindow(wnd->m_hWnd);
  }
  return CComboBox::OnCtlColor(dc, wnd, ctlColor);
}

void bxCNumberCombo::OnEditEnter() {
  CWnd* owner = GetOwner();
  const HWND target = owner ? owner->m_hWnd : ::GetParent(m_hWnd);
  if (target) {
    ::SendMessageA(target, WM_COMMAND, MAKELONG(GetDlgCtrlID(), BX_NUMBER_ENTER), static_cast<LPARAM>(m_hWnd));
  }
}

BOOL bxCNumberCombo::OnDropDown() {
  m_bDropped = TRUE;
  UpdateHotState();
  return FALSE;
}

BOOL bxCNumberCombo::OnCloseUp() {
  m_bDropped = FALSE;
  UpdateHotState();
  return FALSE;
}

BOOL bxCNumberCombo::OnFocusChange() {
  UpdateHotState();
  return FALSE;
}

BOOL bxCNumberCombo::CursorOver() const {
  POINT cursor{};
  RECT window{};
  ::GetCursorPos(&cursor);
  ::GetWindowRect(m_hWnd, &window);
  return ::PtInRect(&window, cursor);
}

void bxCNumberCombo::UpdateHotState() {
  if (!IsFlat() || !m_hWnd) return;
  if (m_nHotState == -1) {
    m_bMouseOver = CursorOver();
    m_nHotState = 0;
  }
  const HWND focus = ::GetFocus();
  const bool focused = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
  const int wanted = IsWindowEnabled() && (m_bDropped || m_bMouseOver || focused) ? 1 : 0;
  if (wanted == m_nHotState) return;
  m_nHotState = wanted;

  // Only the frame changes: leave the text and the button face alone.
  const int e = ::GetSystemMetrics(SM_CXEDGE);
  const int h = (e + 1) / 2;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const RECT text{client.left + e + h, client.top + e + h, client.right - e - ::GetSystemMetrics(SM_CXVSCROLL),
                  client.bottom - e - h};
  const RECT face{text.right + e, text.top + h, client.right - e - 2 * h, text.bottom + h};
  HRGN frame = ::CreateRectRgnIndirect(&client);
  HRGN hole = ::CreateRectRgnIndirect(&text);
  ::CombineRgn(frame, frame, hole, RGN_DIFF);
  ::SetRectRgn(hole, face.left, face.top, face.right, face.bottom);
  ::CombineRgn(frame, frame, hole, RGN_DIFF);
  ::InvalidateRgn(m_hWnd, frame, FALSE);
  ::DeleteObject(hole);
  ::DeleteObject(frame);
}

void bxCNumberCombo::OnMouseMove(UINT, POINT) {
  Default();
  if (!IsFlat()) return;
  m_bMouseOver = TRUE;
  UpdateHotState();
  if (!m_bTimer) m_bTimer = SetTimer(BX_NUMBERCOMBO_TIMER, BX_NUMBERCOMBO_HOVER_MS, nullptr) != 0;
}

void bxCNumberCombo::OnTimer(UINT_PTR id) {
  if (id != BX_NUMBERCOMBO_TIMER) {
    Default();
    return;
  }
  if (m_bMouseOver) {
    m_bMouseOver = CursorOver();
    if (!m_bMouseOver) UpdateHotState();
  }
  if (!m_bMouseOver) {
    KillTimer(BX_NUMBERCOMBO_TIMER);
    m_bTimer = FALSE;
  }
}

void bxCNumberCombo::OnEnable(BOOL) {
  Default();
  UpdateHotState();
}

void bxCNumberCombo::OnPaint() {
  Default();
  if (!IsFlat() || m_nHotState != 0) return;
  const int e = ::GetSystemMetrics(SM_CXEDGE);
  const int h = (e + 1) / 2;
  CClientDC dc(this);
  RECT r{};
  ::GetClientRect(m_hWnd, &r);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  auto ring = [&dc](const RECT& outer, int thickness, COLORREF color) {
    const int w = outer.right - outer.left;
    const int ht = outer.bottom - outer.top;
    dc.FillSolidRect(outer.left, outer.top, w, thickness, color);
    dc.FillSolidRect(outer.left, outer.bottom - thickness, w, thickness, color);
    dc.FillSolidRect(outer.left, outer.top, thickness, ht, color);
    dc.FillSolidRect(outer.right - thickness, outer.top, thickness, ht, color);
  };
  ring(r, e, face);
  ::InflateRect(&r, -e, -e);
  ring(r, h, ::GetSysColor(COLOR_WINDOW));
  const RECT button{r.right - ::GetSystemMetrics(SM_CXVSCROLL) + h, r.top, r.right, r.bottom};
  ring(button, h, face);
}
