#include "controls/dlg_item.h"

WaitCursorGuard::WaitCursorGuard() : m_hPrevious(SetCursor(LoadCursorA(0, IDC_WAIT))) {}

WaitCursorGuard::~WaitCursorGuard() { SetCursor(m_hPrevious); }

CWnd* GetAppMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->m_pMainWnd : nullptr;
}

BOOL CreateChildFromRect(CWnd* wnd, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const DWORD childStyle = (style & ~WS_HSCROLL) | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL;
  return wnd->CreateEx(WS_EX_CLIENTEDGE, nullptr, "", childStyle, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : 0,
                       static_cast<HMENU>(id));
}

BOOL ReplaceDlgItem(CWnd* dialog, CWnd* wnd, UINT id) {
  bxCDlgItem<CWnd> placeholder(dialog, id, FALSE);
  CWnd* old = placeholder.Get();
  if (!old || !old->GetSafeHwnd()) return FALSE;
  RECT rect{};
  old->GetWindowRect(&rect);
  dialog->ScreenToClient(&rect);
  if (!CreateChildFromRect(wnd, WS_TABSTOP, rect, dialog, id)) return FALSE;
  wnd->SetWindowPos(old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  old->DestroyWindow();
  return TRUE;
}

int AddComboItem(CWnd* combo, LPCSTR text, DWORD data) {
  const int index = static_cast<int>(combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  if (index != -1) combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  return index;
}

int AddListBoxItem(CWnd* listBox, LPCSTR text, DWORD data) {
  const int index = static_cast<int>(listBox->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  if (index != -1) listBox->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  return index;
}

DWORD GetComboSelData(CWnd* combo, BOOL noneAsMinusOne) {
  const auto selected = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
  if (selected == CB_ERR) return noneAsMinusOne ? 0xFFFFFFFFu : 0;
  return static_cast<DWORD>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)));
}
