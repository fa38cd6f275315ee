/*
 * Sets up the dialog for converting or modifying, then exchanges the radio group with a member
 * whose values 0 to 2 follow the button order from kOpaque.
 */
#include "actors/convert_to_image_dlg.h"

#include <platform/afx/data_exchange.h>

bxCConvertToImageDlg::bxCConvertToImageDlg(CWnd* parent) : bxCDialog(kTemplate, parent) {}

COLORREF bxCConvertToImageDlg::GetColor() const {
  bxColor color = 0;
  m_color.GetColor(&color);
  // Keeps the low 24 bits, the red, green and blue bytes.
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

void bxCConvertToImageDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  DDX_Radio(dx, kOpaque, m_nBackground);
}

BOOL bxCConvertToImageDlg::OnInitDialog() {
  // The button must be attached before its colour can be set.
  m_color.SubclassDlgItem(kColor, this);
  // The colour for an opaque or solid background starts white.
  m_color.SetColor(0x00FFFFFF, FALSE);
  CString title;
  title.LoadString(m_bModify ? kModifyTitle : kConvertTitle);
  SetWindowText(title);
  m_nBackground = m_bModify ? bxImageTransparent : bxImageOpaque;
  if (m_bModify) {
    if (CWnd* solid = GetDlgItem(kSolid)) solid->EnableWindow(FALSE);
  }
  bxCDialog::OnInitDialog();
  // Both forms open on Transparent, whatever the member said.
  CheckDlgButton(kOpaque, BST_UNCHECKED);
  CheckDlgButton(kTransparent, BST_CHECKED);
  if (CWnd* transparent = GetDlgItem(kTransparent)) transparent->SetFocus();
  // FALSE keeps the dialog manager from moving the focus set above.
  return FALSE;
}
