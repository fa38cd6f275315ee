// CDialogBar: a control bar made from a dialog template, whose controls
// report to the frame that owns the bar.
#include "window_state.h"

#include <platform/afx/control_bars.h>
#include <platform/afx/dialog.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/module_state.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::~CDialogBar() { DestroyWindow(); }

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return Create(parent, MAKEINTRESOURCEA(templateId), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCSTR templateName, UINT style, UINT id) {
  if (m_hWnd || !parent || !parent->m_hWnd || !templateName) return FALSE;
  HINSTANCE instance = AfxFindResourceHandle(templateName, RT_DIALOG);
  HRSRC resource = FindResourceA(instance, templateName, RT_DIALOG);
  if (!resource) return FALSE;
  auto dialogTemplate = static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(instance, resource)));
  if (!dialogTemplate) return FALSE;
  m_dwStyle = style & CBRS_ALL;
  HWND hwnd = 0;
  {
    platform::afx::CreationScope scope(this);
    hwnd = CreateDialogIndirectParamA(instance, dialogTemplate, parent->m_hWnd, &AfxDlgProc, 0);
  }
  if (!hwnd || m_hWnd != hwnd) {
    if (hwnd) ::DestroyWindow(hwnd);
    return FALSE;
  }
  // The bar is a child of the frame whatever the template says.
  const LONG windowStyle = (::GetWindowLongA(hwnd, GWL_STYLE) & ~(WS_POPUP | WS_CAPTION | WS_VISIBLE)) | WS_CHILD |
                           static_cast<LONG>(style & ~CBRS_ALL & WS_VISIBLE);
  ::SetWindowLongA(hwnd, GWL_STYLE, windowStyle);
  ::SetWindowLongA(hwnd, GWL_ID, static_cast<LONG>(id));
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  m_sizeDefault = CSize(r.right - r.left, r.bottom - r.top);
  m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
  if (style & WS_VISIBLE) ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  if (!stretch) return m_sizeDefault;
  return horz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  // Every child control with an id is updated as a toolbar's buttons are:
  // by the bar's own handler, as its commands are, else by the target's.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    CCmdUI state;
    state.m_nID = id;
    state.m_pOther = CWnd::FromHandle(child);
    if (CWnd::OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr)) continue;
    state.DoUpdate(target, disableIfNoHandler && ::SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);
  }
}

BOOL CDialogBar::PreTranslateMessage(MSG* msg) {
  const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  if (!key || !m_hWnd || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))) return FALSE;
  for (HWND around = ::GetParent(m_hWnd); around; around = ::GetParent(around))
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(around)); frame && frame->PreTranslateMessage(msg))
      return TRUE;
  return ::IsDialogMessageA(m_hWnd, msg);
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      // The bar and its controls answer first; the rest is the owner's.
      LRESULT result = 0;
      if (OnWndMsg(message, wParam, lParam, &result)) return result;
      if (CWnd* owner = GetOwner()) return owner->SendMessage(message, wParam, lParam);
      return 0;
    }
    default: return CControlBar::WindowProc(message, wParam, lParam);
  }
}
