#include "controls/spin_edit.h"

#include <platform/afx/exception.h>
#include <platform/user/common_controls.h>

#include "controls/edit_model.h"

namespace {

constexpr int kSpinLast = 4;
constexpr int kTextLimit = 20;

}  // namespace

void bxCSpinEdit::SetReadOnly(BOOL readOnly) {
  CEdit::SetReadOnly(readOnly);
  if (m_hSpin) ::EnableWindow(m_hSpin, !readOnly && IsWindowEnabled());
}

void bxCSpinEdit::NotifyStep(SHORT) {
  const int length = GetWindowTextLength();
  SetSel(length, length);
  if (CWnd::GetFocus() != this) SetFocus();
  CWnd* parent = GetParent();
  if (!parent) return;
  const WPARAM id = static_cast<WORD>(GetDlgCtrlID());
  const auto self = static_cast<LPARAM>(m_hWnd);
  for (const WORD code : {WORD{EN_UPDATE}, WORD{EN_CHANGE}, WORD{BX_EN_STEPPED}})
    parent->SendMessage(WM_COMMAND, MAKELONG(id, code), self);
}

LRESULT bxCSpinEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CEdit::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreateSpin(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case BX_SEM_LAYOUT:
      LayOut();
      return 0;
    case WM_VSCROLL:
      if (LOWORD(wParam) == SB_THUMBPOSITION) OnSpin(static_cast<SHORT>(HIWORD(wParam)));
      return 0;
    case WM_KEYDOWN:
      if (!IsReadOnly() && OnStepKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_ENABLE:
      if (m_hSpin) ::EnableWindow(m_hSpin, wParam && !IsReadOnly());
      break;
    case WM_NCDESTROY:
      m_hSpin = 0;
      break;
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

int bxCSpinEdit::OnCreateSpin(LPCREATESTRUCT) {
  ModifyStyle(0, WS_CLIPCHILDREN);
  m_hSpin = CreateWindowExA(0, UPDOWN_CLASS, nullptr, WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_WRAP, 0, 0, 0, 0,
                            m_hWnd, static_cast<HMENU>(BX_IDC_SPIN), 0, nullptr);
  if (!m_hSpin) return -1;
  ::SendMessageA(m_hSpin, UDM_SETRANGE32, 0, kSpinLast);
  UDACCEL accel{0, 1};
  ::SendMessageA(m_hSpin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  LimitText(kTextLimit);
  try {
    CString text;
    GetWindowText(text);
    Configure(text);
  } catch (CException* e) {
    e->Delete();
    return -1;
  }
  PostMessage(BX_SEM_LAYOUT);
  return 0;
}

void bxCSpinEdit::LayOut() {
  if (!m_hSpin) return;
  RECT client{};
  GetClientRect(&client);
  RECT spin = client;
  spin.left = client.right - GetSystemMetrics(SM_CXVSCROLL);
  RECT format = client;
  format.left = 0;
  format.right = spin.left;
  SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
  ::MoveWindow(m_hSpin, spin.left, spin.top, spin.right - spin.left, spin.bottom - spin.top, TRUE);
}

void bxCSpinEdit::OnSpin(int position) {
  int movement = position - m_nLastSpin;
  if (position == kSpinLast && m_nLastSpin == 0)
    movement = -1;
  else if (position == 0 && m_nLastSpin == kSpinLast)
    movement = 1;
  m_nLastSpin = position;
  if (movement != 0) Step(static_cast<SHORT>(movement));
}

BOOL bxCSpinEdit::OnStepKey(UINT key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_PRIOR:
      Step(bxStepPageUp);
      return TRUE;
    case VK_NEXT:
      Step(bxStepPageDown);
      return TRUE;
    case VK_UP:
      Step(control ? bxStepToMaximum : bxStepUp);
      return TRUE;
    case VK_DOWN:
      Step(control ? bxStepToMinimum : bxStepDown);
      return TRUE;
    default:
      return FALSE;
  }
}
