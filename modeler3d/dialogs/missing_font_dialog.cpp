/*
 * Offers the given faces in a list, preselects the proposed one and on OK writes the choice back
 * to the public members for the caller to read. Both directions translate by index, so the list
 * must keep the order of faces_.
 */
#include "dialogs/missing_font_dialog.h"

#include <platform/user.h>

#include "dialogs/prompt_ids.h"

// Null strings become empty ones, because std::string cannot be built from a null pointer.
ZTMissingFontDlg::ZTMissingFontDlg(const char* message, const char* proposedFont, std::vector<std::string> faces,
                                   CWnd* parent)
    : PlacedDialog(IDD_MISSING_FONT, parent, "Inso New Font Dialog"),
      fontName(proposedFont ? proposedFont : ""),
      message_(message ? message : ""),
      faces_(std::move(faces)) {}

BOOL ZTMissingFontDlg::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  SetDlgItemText(IDC_MISSING_FONT_TEXT, message_.c_str());
  if (HWND icon = ::GetDlgItem(m_hWnd, IDC_MISSING_FONT_ICON))
    ::SendMessageA(icon, STM_SETICON, static_cast<WPARAM>(::LoadIconA(0, IDI_EXCLAMATION)), 0);
  HWND list = ::GetDlgItem(m_hWnd, IDC_SUBSTITUTE_FONTS);
  if (list) {
    for (const std::string& face : faces_) ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    for (size_t i = 0; i < faces_.size(); ++i) {
      // Exact, case-sensitive match; with no hit the list opens without a selection.
      if (faces_[i] == fontName) {
        ::SendMessageA(list, CB_SETCURSEL, i, 0);
        break;
      }
    }
  }
  CheckDlgButton(IDC_SUBSTITUTE_ALL, substituteAll == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void ZTMissingFontDlg::OnOK() {
  HWND list = ::GetDlgItem(m_hWnd, IDC_SUBSTITUTE_FONTS);
  // A missing list counts as no selection.
  const LRESULT index = list ? ::SendMessageA(list, CB_GETCURSEL, 0, 0) : CB_ERR;
  // Without a selection the proposed font stays.
  if (index != CB_ERR && index >= 0 && static_cast<size_t>(index) < faces_.size())
    fontName = faces_[static_cast<size_t>(index)];
  substituteAll = IsDlgButtonChecked(IDC_SUBSTITUTE_ALL) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}
