/*
 * Runs a modal question whose two buttons end it with 98 or 99, the value RunReapplyDialog returns
 * to its caller.
 */
#include "reapply_dlg.h"

#include "media_services.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>

BEGIN_MESSAGE_MAP(bxCReapplyDlg, bxCDialog)
  ON_BN_CLICKED(kReapplyButton, OnReapply)
  ON_BN_CLICKED(kModifyButton, OnModify)
END_MESSAGE_MAP()

bxCReapplyDlg::bxCReapplyDlg(LONG wordingKind, CWnd* parent)
    : bxCDialog(kReapplyTemplate, parent), m_nWordingKind(wordingKind) {}

// Hides the wording that does not apply: kind 1 hides the one for attributes and leaves the one
// for text.
BOOL bxCReapplyDlg::OnInitDialog() {
  ::ShowWindow(::GetDlgItem(m_hWnd, m_nWordingKind != 0 ? kAttributesWording : kTextWording), SW_HIDE);
  bxCDialog::OnInitDialog();
  return TRUE;
}

void bxCReapplyDlg::OnReapply() { EndDialog(kReapplyAnswer); }
void bxCReapplyDlg::OnModify() { EndDialog(kModifyAnswer); }

INT_PTR qndMediaPickerServices::RunReapplyDialog(CWnd* parent, BOOL textSelected) {
  bxCReapplyDlg dialog(textSelected ? 1 : 0, parent);
  return dialog.DoModal();
}
