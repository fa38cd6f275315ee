/*
 * Shows one edit field filled with the caller's text and on OK stores the typed text in m_text;
 * cancelling leaves m_text as it was.
 */
#include "browse/ftp_prompt_dlg.h"

#include <qndft50/ftpids.h>

qndCFtpPromptDlg::qndCFtpPromptDlg(LPCSTR prompt, LPCSTR text, CWnd* parent)
    : CDialog(FTP_IDD_PROMPT, parent), m_text(text), m_prompt(prompt) {}

BOOL qndCFtpPromptDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(m_prompt);
  SetDlgItemText(FTP_IDC_PROMPT_EDIT, m_text);
  return TRUE;
}

void qndCFtpPromptDlg::OnOK() {
  GetDlgItemText(FTP_IDC_PROMPT_EDIT, m_text);
  EndDialog(IDOK);
}
