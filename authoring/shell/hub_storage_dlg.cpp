/*
 * Carries the Object Storage radio choice to and from m_nStorage and opens the dialog centred and
 * in front.
 */
#include "shell/hub_storage_dlg.h"

void bxCStorageDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Radio(dx, QND_IDC_STORAGE_LINKED, m_nStorage);
}

BOOL bxCStorageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(AfxGetMainWnd());
  SetForegroundWindow();
  return TRUE;
}
