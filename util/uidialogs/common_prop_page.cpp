// bxCCommonPropPage: a page of the tabbed file dialog and its talk with the
// sheet's OK, Cancel and Apply buttons.
#include <qndul50/commonproppage.h>
#include <qndul50/libresources.h>
#include <qndul50/pagedialog.h>

IMPLEMENT_DYNAMIC(bxCCommonPropPage, bxCDialog)

bxCCommonPropPage::bxCCommonPropPage(UINT templateId, UINT titleId) : bxCDialog(templateId, nullptr) {
  InitTitle(titleId);
}

bxCCommonPropPage::bxCCommonPropPage(LPCSTR templateName, UINT titleId) : bxCDialog(templateName, nullptr) {
  InitTitle(titleId);
}

void bxCCommonPropPage::InitTitle(UINT titleId) {
  if (titleId != 0) m_strTitle.LoadString(titleId);
  if (m_strTitle.IsEmpty()) LoadTitleFromTemplate();
  m_bModified = FALSE;
}

CWnd* bxCCommonPropPage::SetSheet(CWnd* sheet) {
  CWnd* previous = m_pParentWnd;
  m_pParentWnd = sheet;
  return previous;
}

void bxCCommonPropPage::LoadTitleFromTemplate() {
  // The tab page knows how to read a template's caption.
  bxCTabPage reader;
  reader.m_lpszTemplateName = m_lpszTemplateName;
  reader.GetTemplateCaption(m_strTitle);
}

BOOL bxCCommonPropPage::Create() {
  if (!CDialog::Create(m_lpszTemplateName, m_pParentWnd)) return FALSE;
  ModifyStyle(WS_CAPTION, WS_CHILD | WS_DISABLED);
  if (m_pParentWnd && ::GetParent(m_hWnd) != m_pParentWnd->m_hWnd) ::SetParent(m_hWnd, m_pParentWnd->m_hWnd);
  SendMessage(WM_NEXTDLGCTL, static_cast<WPARAM>(::GetWindow(m_hWnd, GW_CHILD)), TRUE);
  return TRUE;
}

void bxCCommonPropPage::CancelToClose() {
  CWnd* sheet = GetSheet();
  if (!sheet || !sheet->m_hWnd) return;
  if (HWND cancel = ::GetDlgItem(sheet->m_hWnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
  CString close;
  {
    bxCLibraryResources library;
    close.LoadString(BX_IDS_CLOSE);
  }
  if (HWND ok = ::GetDlgItem(sheet->m_hWnd, IDOK)) ::SetWindowTextA(ok, close);
}

void bxCCommonPropPage::SetModified(BOOL modified) {
  m_bModified = modified;
  CWnd* sheet = GetSheet();
  if (!sheet || !sheet->m_hWnd) return;
  HWND apply = ::GetDlgItem(sheet->m_hWnd, BX_IDC_APPLY);
  if (!apply) return;
  // The sheet's pages are its children that are pages; one not yet created
  // cannot have been changed.
  BOOL anyModified = m_bModified;
  for (HWND child = ::GetWindow(sheet->m_hWnd, GW_CHILD); child && !anyModified; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* page = dynamic_cast<bxCCommonPropPage*>(CWnd::FromHandlePermanent(child));
    if (page && page->m_bModified) anyModified = TRUE;
  }
  ::EnableWindow(apply, anyModified);
}

BOOL bxCCommonPropPage::OnOK(BOOL enableSheetOK) {
  if (!UpdateData(TRUE)) return FALSE;
  CWnd* sheet = GetSheet();
  if (enableSheetOK && sheet && sheet->m_hWnd) {
    if (HWND ok = ::GetDlgItem(sheet->m_hWnd, IDOK)) ::EnableWindow(ok, TRUE);
  }
  return TRUE;
}
