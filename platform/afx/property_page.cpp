// CPropertyPage: a dialog page of a property sheet. The sheet's page
// callback hooks the object to the window about to be made, and the PSN_
// notifications become the page's virtual functions.
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/property_sheet.h>
#include <platform/afx/window_hook.h>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { Construct(nullptr, 0); }

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
  Construct(MAKEINTRESOURCE(templateId), captionId);
}

CPropertyPage::CPropertyPage(LPCSTR templateName, UINT captionId) : CDialog(templateName) {
  Construct(templateName, captionId);
}

void CPropertyPage::Construct(LPCSTR templateName, UINT captionId) {
  m_lpszTemplateName = templateName;
  m_psp.dwSize = sizeof m_psp;
  m_psp.dwFlags = PSP_USECALLBACK;
  if (captionId && m_strCaption.LoadString(captionId)) m_psp.dwFlags |= PSP_USETITLE;
}

PROPSHEETPAGEA CPropertyPage::BuildRecord() const {
  PROPSHEETPAGEA psp = m_psp;
  psp.dwSize = sizeof psp;
  psp.dwFlags |= PSP_USECALLBACK;
  if (m_lpDialogTemplate || m_hDialogTemplate || !m_lpszTemplateName) {
    HINSTANCE instance = 0;
    psp.dwFlags |= PSP_DLGINDIRECT;
    psp.pResource = FindTemplate(&instance);
    psp.hInstance = instance;
  } else {
    psp.dwFlags &= ~static_cast<DWORD>(PSP_DLGINDIRECT);
    psp.pszTemplate = m_lpszTemplateName;
    psp.hInstance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  }
  if (!m_strCaption.IsEmpty()) {
    psp.dwFlags |= PSP_USETITLE;
    psp.pszTitle = m_strCaption;
  }
  psp.pfnDlgProc = &AfxDlgProc;
  psp.lParam = reinterpret_cast<LPARAM>(this);
  psp.pfnCallback = &CPropertyPage::PageCallback;
  return psp;
}

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT code, PROPSHEETPAGEA* psp) {
  auto* page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
  if (!page || code != PSPCB_CREATE) return 0;
  // The page object takes the window the sheet makes next; the hook ends
  // as soon as it is taken, so the sheet never calls back into a page
  // object that may be gone by the time its handle is released.
  if (!page->hooked_) AfxHookWindowCreate(page);
  page->hooked_ = true;
  return 1;
}

void CPropertyPage::PreSubclassWindow() {
  if (hooked_) {
    hooked_ = false;
    AfxUnhookWindowCreate();
  }
  CDialog::PreSubclassWindow();
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::SetModified(BOOL changed) {
  if (const HWND sheet = ::GetParent(m_hWnd))
    ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, static_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose() {
  if (const HWND sheet = ::GetParent(m_hWnd)) ::SendMessageA(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  const HWND sheet = ::GetParent(m_hWnd);
  return sheet ? ::SendMessageA(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, result);
  switch (header->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *result = !OnKillActive(); return TRUE;
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); *result = 0; return TRUE;
    case PSN_QUERYCANCEL: *result = !OnQueryCancel(); return TRUE;
    case PSN_WIZBACK: *result = OnWizardBack(); return TRUE;
    case PSN_WIZNEXT: *result = OnWizardNext(); return TRUE;
    case PSN_WIZFINISH: *result = !OnWizardFinish(); return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}
