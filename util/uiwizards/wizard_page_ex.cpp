// bxCWizardPageEx: a picture beside the page, and a page that is checked
// only when the user moves forwards: Back never validates, Next and Finish
// always do.
#include <qndul50/wizard.h>

#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/gdi.h>

IMPLEMENT_DYNAMIC(bxCWizardPageEx, bxCWizardPage)

BEGIN_MESSAGE_MAP(bxCWizardPageEx, bxCWizardPage)
  ON_NOTIFY_RANGE(PSN_WIZFINISH, 0, 0xFFFF, OnPsnWizFinish)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCWizardPageEx::bxCWizardPageEx(UINT templateId, LPCSTR bitmap, UINT pictureId)
    : bxCWizardPage(templateId), m_pszBitmap(bitmap), m_nPictureId(static_cast<int>(pictureId)) {}

// Both flags start afresh on each visit, and the controls are refilled from the page's fields, so
// typed text that was never stored is lost.
BOOL bxCWizardPageEx::OnSetActive() {
  m_bStay = FALSE;
  m_bForward = FALSE;
  UpdateData(FALSE);
  SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return TRUE;
}

BOOL bxCWizardPageEx::OnWizardBack() {
  m_bForward = FALSE;
  return TRUE;
}

// Runs before OnKillActive, which reads the flag to tell Next from Back.
BOOL bxCWizardPageEx::OnWizardNext() {
  m_bForward = TRUE;
  return TRUE;
}

BOOL bxCWizardPageEx::OnKillActive() {
  if (m_bStay) {
    m_bStay = FALSE;
    return FALSE;
  }
  // Back, or any other leave that is not Next, passes without a check.
  if (!m_bForward) return TRUE;
  if (UpdateData(TRUE)) return TRUE;
  // Reset so that a Back right after the refused Next is not checked.
  m_bForward = FALSE;
  return FALSE;
}

BOOL bxCWizardPageEx::OnWizardFinish() {
  m_bForward = FALSE;
  if (!UpdateData(TRUE)) {
    m_bStay = TRUE;
    return FALSE;
  }
  CWnd* sheet = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  // The sheet has an object here only if DoModal's hook attached one; the class test guards the
  // cast, since a plain bxCWizard may also hold this page.
  if (sheet && sheet->IsKindOf(RUNTIME_CLASS(bxCWizardEx))) static_cast<bxCWizardEx*>(sheet)->OnPageFinished();
  return TRUE;
}

// The sheet finishes unless the page answers non-zero: a page that failed
// its check refuses the finish (and with it the one leave it stays for).
void bxCWizardPageEx::OnPsnWizFinish(UINT, NMHDR*, LRESULT* result) {
  OnWizardFinish();
  *result = m_bStay ? 1 : 0;
  m_bStay = FALSE;
}

BOOL bxCWizardPageEx::OnInitDialog() {
  // Both the bitmap and the control id are needed; with either one absent the dialog starts
  // without a picture.
  if (m_pszBitmap && m_nPictureId) {
    try {
      const HINSTANCE module = AfxFindResourceHandle(m_pszBitmap, RT_BITMAP);
      const HWND picture = ::GetDlgItem(m_hWnd, m_nPictureId);
      if (picture) {
        const HBITMAP bitmap = ::LoadBitmapA(module, m_pszBitmap);
        ::SetWindowLongA(picture, GWL_EXSTYLE, WS_EX_STATICEDGE | WS_EX_NOPARENTNOTIFY);
        ::SetWindowLongA(picture, GWL_STYLE, WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_CENTERIMAGE | SS_BITMAP);
        ::SetWindowPos(picture, 0, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        const auto replaced = static_cast<HGDIOBJ>(
            ::SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap)));
        // STM_SETIMAGE returns the previous bitmap, which the control does not free; the
        // comparison spares the one just set.
        if (replaced && replaced != bitmap) ::DeleteObject(replaced);
      }
    } catch (const CException&) {
    }
  }
  return bxCWizardPage::OnInitDialog();
}

// The static control does not free a bitmap it was given. WM_DESTROY reaches the page while its
// child windows still exist, so the image can still be fetched.
void bxCWizardPageEx::OnDestroy() {
  if (m_pszBitmap && m_nPictureId) {
    const auto shown = static_cast<HGDIOBJ>(SendDlgItemMessage(m_nPictureId, STM_GETIMAGE, IMAGE_BITMAP));
    if (shown) ::DeleteObject(shown);
  }
  bxCWizardPage::OnDestroy();
}
