// Replace Link (template 358): the link's address, the new one, and whether
// every link of the presentation with that address is to change.
#pragma once

#include <qndul50/uidialog.h>

class bxCReplaceLinkDlg : public bxCDialog {
 public:
  explicit bxCReplaceLinkDlg(CWnd* parent);

  CString m_strOldLink;
  CString m_strNewLink;
  int m_bReplaceAll = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // OK only while the new link holds more than blanks.
  void UpdateOk();
};
