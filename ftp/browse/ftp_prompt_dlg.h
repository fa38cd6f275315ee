// The one-line prompt of the directory browser: the prompt is its caption.
#pragma once

#include <platform/afx/dialog.h>

class qndCFtpPromptDlg : public CDialog {
 public:
  qndCFtpPromptDlg(LPCSTR prompt, LPCSTR text, CWnd* parent);
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_text;

 private:
  CString m_prompt;
};
