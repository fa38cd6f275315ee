/*
 * Asks for a link's new address and keeps OK disabled while that address is blank. Typing and the
 * browser button both lead to UpdateOk, which reads the edit control itself, because m_strNewLink
 * changes only in a data exchange.
 */
#include "web/replace_link_dlg.h"

#include <platform/afx/data_exchange.h>
#include <platform/user.h>

#include "controls/mixed_state.h"
#include "web/web_ids.h"

bxCReplaceLinkDlg::bxCReplaceLinkDlg(CWnd* parent) : bxCDialog(IDD_REPLACE_LINK, parent) {}

BOOL bxCReplaceLinkDlg::OnInitDialog() {
  const BOOL result = bxCDialog::OnInitDialog();
  // Runs after the base class has set the dialog up, since it reads the control's text.
  UpdateOk();
  return result;
}

void bxCReplaceLinkDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_RL_ORIGINAL, m_strOldLink);
  DDX_Text(dx, IDC_RL_NEW, m_strNewLink);
  DDX_Check(dx, IDC_RL_REPLACE_ALL, m_bReplaceAll);
}

void bxCReplaceLinkDlg::UpdateOk() {
  CString text;
  GetDlgItemText(IDC_RL_NEW, text);
  // Only this copy is trimmed.
  text.TrimLeft();
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!text.IsEmpty());
}

BOOL bxCReplaceLinkDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_RL_NEW && HIWORD(wParam) == EN_CHANGE) {
    UpdateOk();
    return TRUE;
  }
  if (id == IDC_RL_FROM_BROWSER && HIWORD(wParam) == BN_CLICKED) {
    CString url;
    if (GetBrowserCurrentUrl(url)) {
      SetDlgItemText(IDC_RL_NEW, url);
      UpdateOk();
    }
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}
