// CDialogBar: a control bar over a child dialog made from a template.
#include "window_state.h"

#include <platform/afx/control_bars.h>
#include <platform/afx/dialog.h>
#include <platform/afx/module_state.h>
#include <platform/resources.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::~CDialogBar() { DestroyWindow(); }

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return Create(parent, MAKEINTRESOURCEA(templateId), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCSTR templateName, UINT style, UINT id) {
  if (!parent || m_hWnd) return FALSE;
  HINSTANCE instance = AfxFindResourceHandle(templateName, RT_DIALOG);
  HRSRC resource = FindResourceA(instance, templateName, RT_DIALOG);
  const auto* dialogTemplate = resource ? static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(instance, resource))) : nullptr;
  if (!dialogTemplate) return FALSE;
  m_dwStyle = style & CBRS_ALL;
  HWND hwnd = 0;
  {
    platform::afx::CreationScope scope(this);
    hwnd = CreateDialogIndirectParamA(instance, dialogTemplate, parent->m_hWnd, &AfxDlgProc, 0);
  }
  if (!hwnd || m_hWnd != hwnd) return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  m_sizeDefault = CSize(r.right - r.left, r.bottom - r.top);
  m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
  if (style & WS_VISIBLE) ::ShowWindow(m_hWnd, SW_SHOWNA);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  if (!stretch) return m_sizeDefault;
  return horz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  UpdateDialogControls(target, disableIfNoHandler);
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CControlBar::OnCommand(wParam, lParam)) return TRUE;
  CWnd* owner = GetOwner();
  if (!owner || !owner->m_hWnd || owner == this) return FALSE;
  owner->SendMessage(WM_COMMAND, wParam, lParam);
  return TRUE;
}

BOOL CDialogBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CControlBar::OnNotify(wParam, lParam, result)) return TRUE;
  CWnd* owner = GetOwner();
  if (!owner || !owner->m_hWnd || owner == this) return FALSE;
  *result = owner->SendMessage(WM_NOTIFY, wParam, lParam);
  return TRUE;
}
