// The confirmation dialog: runs from the library's own template, skips
// itself when its key was switched off in the settings, and records the
// state of "Don't show this warning again" when it closes.
#include <qndul50/ctlclass.h>
#include <qndul50/prompts.h>
#include <qndul50/settings.h>

namespace {

constexpr LPCSTR kTemplateName = "IDDLG_COMMON_CONFIRM_TEMPLATE";

}  // namespace

const int bxCConfirmDlg::s_nButtonGap = 6;
const int bxCConfirmDlg::s_nMargin = 4;

BEGIN_MESSAGE_MAP(bxCConfirmDlg, CDialog)
  ON_COMMAND_RANGE(IDABORT, IDNO, OnEndButton)
  ON_BN_CLICKED(BX_IDC_CONFIRM_DONTSHOW, OnDontShowClicked)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCConfirmDlg::bxCConfirmDlg(CWnd* parent) : CDialog(kTemplateName, parent) { LoadLibraryTemplate(); }

bxCConfirmDlg::bxCConfirmDlg(LPCSTR key, CWnd* parent) : CDialog(kTemplateName, parent), m_strKey(key) {
  LoadLibraryTemplate();
}

// The icon is a shared system icon: nothing to free.
bxCConfirmDlg::~bxCConfirmDlg() = default;

// The template comes from the library itself, whatever resources the
// calling program has selected.
void bxCConfirmDlg::LoadLibraryTemplate() {
  const HINSTANCE library = bxLibraryInstance();
  if (HRSRC resource = FindResourceA(library, kTemplateName, RT_DIALOG)) {
    if (HGLOBAL loaded = LoadResource(library, resource)) InitModalIndirect(loaded, m_pParentWnd);
  }
}

INT_PTR bxCConfirmDlg::Show(LPCSTR message, LPCSTR caption, UINT style) {
  m_strMessage = message ? message : "";
  m_strCaption = caption ? caption : "";
  m_nStyle = style;
  return DoModal();
}

INT_PTR bxCConfirmDlg::Show(UINT messageId, UINT captionId, UINT style) {
  if (messageId) m_strMessage.LoadString(messageId);
  if (captionId) m_strCaption.LoadString(captionId);
  m_nStyle = style;
  return DoModal();
}

INT_PTR bxCConfirmDlg::bxShowConfirmation(CWnd* parent, LPCSTR key, LPCSTR message, LPCSTR caption, UINT style,
                                          int suppressedResult) {
  bxCConfirmDlg dialog(key ? key : "", parent);
  dialog.m_nSuppressedResult = suppressedResult;
  return dialog.Show(message, caption, style);
}

BOOL bxCConfirmDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LONG show = 1;
  bxCUserRegSettings settings;
  if (!settings.GetInt(BX_CONFIRMATIONS_SECTION, m_strKey, 1, &show)) show = 1;
  if (show == 0) {
    // The box stays ticked, so closing writes the key as switched off again.
    m_bDontShow = TRUE;
    CheckDlgButton(BX_IDC_CONFIRM_DONTSHOW, BST_CHECKED);
    EndDialog(m_nSuppressedResult);
    return TRUE;
  }
  SetWindowText(m_strCaption);
  SetDlgItemText(BX_IDC_CONFIRM_MESSAGE, m_strMessage);
  SetupButtons();
  SizeToText();
  LayoutButtons();
  if (HWND defaultButton = ::GetDlgItem(m_hWnd, LOWORD(GetDefID()))) ::SetFocus(defaultButton);
  return FALSE;
}

void bxCConfirmDlg::OnEndButton(UINT id) { EndDialog(static_cast<int>(id)); }

void bxCConfirmDlg::OnDontShowClicked() { m_bDontShow = IsDlgButtonChecked(BX_IDC_CONFIRM_DONTSHOW) != 0; }

void bxCConfirmDlg::OnDestroy() {
  const bool off = IsDlgButtonChecked(BX_IDC_CONFIRM_DONTSHOW) != 0;
  bxCUserRegSettings().WriteInt(BX_CONFIRMATIONS_SECTION, m_strKey, off ? 0 : 1);
  CDialog::OnDestroy();
}
