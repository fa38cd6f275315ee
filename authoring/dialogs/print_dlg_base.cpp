#include "print_dlg_base.h"

#include <platform/afx/common_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <platform/user/help.h>
#include <qndul50/dcutil.h>
#include <qndul50/uidialog.h>

#include <vector>

extern "C" UINT_PTR CALLBACK PrintDlgHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return _AfxCommDlgProc(window, message, wParam, lParam);
  // The framework takes the window over first, so that the dialog's own
  // message map sees the initialisation.
  _AfxCommDlgProc(window, WM_NULL, 0, 0);
  return static_cast<UINT_PTR>(::SendMessageA(window, BX_WM_PRINT_INITDIALOG, wParam, lParam));
}

BEGIN_MESSAGE_MAP(bxCPrintDlgBase, CPrintDialog)
  ON_WM_CONTEXTMENU()
  ON_WM_HELPINFO()
  ON_MESSAGE(BX_WM_PRINT_INITDIALOG, OnPrintInitDialog)
END_MESSAGE_MAP()

bxCPrintDlgBase::bxCPrintDlgBase(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CPrintDialog(printSetupOnly, flags, parent) {}

BOOL bxCPrintDlgBase::OnInitDialog() {
  CPrintDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_CONTEXTHELP);
  return FALSE;
}

void bxCPrintDlgBase::OnOK() {
  CPrintDialog::OnOK();
  EndDialog(IDOK);
}

LRESULT bxCPrintDlgBase::OnPrintInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

DWORD bxCPrintDlgBase::GetControlHelpId(HWND& control, int helpNumber) {
  if (bxCDialog::IsStaticControl(control)) {
    const HWND next = ::GetWindow(control, GW_HWNDNEXT);
    if (next == 0 || bxCDialog::IsStaticControl(next)) return 0;
    control = next;
  }
  const int id = ::GetDlgCtrlID(control);
  if (id >= 1024 && id <= 1279) return 0;
  return static_cast<DWORD>(helpNumber) * 65536u + static_cast<DWORD>(id);
}

int bxCPrintDlgBase::GetDialogHelpNumber() {
  if (const HWND number = ::GetDlgItem(m_hWnd, BX_IDC_HELPTOPIC)) {
    char text[21] = {};
    ::GetWindowTextA(number, text, sizeof text);
    LONG end = 0;
    return bxParse_atoi(text, &end);
  }
  const LPCSTR templateName = m_pd.lpPrintTemplateName;
  return IS_INTRESOURCE(templateName) ? LOWORD(reinterpret_cast<ULONG_PTR>(templateName)) : 0;
}

BOOL bxCPrintDlgBase::ShowControlHelp(HWND control, UINT command) {
  CString helpFile;
  bxCDialog::GetHelpFile(helpFile);
  if (helpFile.IsEmpty()) return FALSE;
  const DWORD helpId = GetControlHelpId(control, GetDialogHelpNumber());
  if (helpId == 0) return FALSE;
  const DWORD table[4] = {static_cast<DWORD>(::GetDlgCtrlID(control)), helpId, 0, 0};
  WinHelpA(control, helpFile, command, reinterpret_cast<ULONG_PTR>(table));
  return TRUE;
}

void bxCPrintDlgBase::OnContextMenu(CWnd* wnd, POINT point) {
  const HWND window = wnd != nullptr ? wnd->m_hWnd : m_hWnd;
  const HWND child = bxCDialog::ChildFromPoint(window, point);
  if (!ShowControlHelp(child != 0 ? child : window, HELP_CONTEXTMENU)) Default();
}

BOOL bxCPrintDlgBase::OnHelpInfo(HELPINFO* info) {
  if (info == nullptr) return FALSE;
  if (info->iContextType != HELPINFO_WINDOW || !ShowControlHelp(static_cast<HWND>(info->hItemHandle), HELP_WM_HELP))
    Default();
  return TRUE;
}
