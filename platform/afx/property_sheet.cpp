// CPropertySheet: runs PropertySheetA with the records of its page objects,
// hooked so that the sheet window is attached to this object.
#include <platform/afx/msg_map.h>
#include <platform/afx/property_sheet.h>
#include <platform/afx/win_app.h>
#include <platform/afx/window_hook.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof m_psh; }

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : parent_(parent) {
  m_psh.dwSize = sizeof m_psh;
  m_psh.nStartPage = selectPage;
  caption_.LoadString(captionId);
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : caption_(caption ? caption : ""), parent_(parent) {
  m_psh.dwSize = sizeof m_psh;
  m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  pages_.push_back(page);
  if (!m_hWnd) return;
  const PROPSHEETPAGEA psp = page->BuildRecord();
  const HPROPSHEETPAGE handle = CreatePropertySheetPageA(&psp);
  if (!handle || !SendMessage(PSM_ADDPAGE, 0, static_cast<LPARAM>(handle))) {
    if (handle) DestroyPropertySheetPage(handle);
    pages_.pop_back();
  }
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  if (m_hWnd) SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index), 0);
  pages_.erase(pages_.begin() + index);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(pages_.size()); }

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  const auto at = std::find(pages_.begin(), pages_.end(), page);
  return at == pages_.end() ? -1 : static_cast<int>(at - pages_.begin());
}

int CPropertySheet::GetActiveIndex() const {
  if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
  const auto shown = static_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  return static_cast<int>(SendMessage(PSM_HWNDTOINDEX, static_cast<WPARAM>(shown)));
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)) != 0;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

INT_PTR CPropertySheet::Run(DWORD modeless, CWnd* parent) {
  std::vector<PROPSHEETPAGEA> records;
  records.reserve(pages_.size());
  for (const CPropertyPage* page : pages_) records.push_back(page->BuildRecord());
  if (parent) parent_ = parent;
  // EndDialog asks how the sheet runs.
  m_psh.dwFlags = (m_psh.dwFlags & ~static_cast<DWORD>(PSH_MODELESS)) | modeless;
  CWnd* owner = parent_ ? parent_ : AfxGetMainWnd();
  PROPSHEETHEADERA header = m_psh;
  header.dwSize = sizeof header;
  header.dwFlags = (header.dwFlags & ~static_cast<DWORD>(PSH_MODELESS)) | PSH_PROPSHEETPAGE | modeless;
  header.hwndParent = owner ? owner->m_hWnd : 0;
  header.pszCaption = caption_;
  header.nPages = static_cast<UINT>(records.size());
  header.ppsp = records.data();
  AfxHookWindowCreate(this);
  const INT_PTR result = PropertySheetA(&header);
  AfxUnhookWindowCreate();
  return result;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd) return -1;
  const INT_PTR result = Run(0, nullptr);
  if (result < 0) return -1;
  if (result == 0) return IDCANCEL;
  return IsWizard() ? ID_WIZFINISH : IDOK;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (m_hWnd) return FALSE;
  const INT_PTR result = Run(PSH_MODELESS, parent);
  if (result == -1 || !m_hWnd) return FALSE;
  if (style != static_cast<DWORD>(-1)) ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
  if (exStyle) ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  return TRUE;
}

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
BOOL CPropertySheet::IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }

// Posted, like the pages' own requests: the change shows once the current
// notification is over.
void CPropertySheet::SetWizardButtons(DWORD flags) {
  if (m_hWnd) ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

void CPropertySheet::SetFinishText(LPCSTR text) {
  if (m_hWnd) SendMessage(PSM_SETFINISHTEXTA, 0, reinterpret_cast<LPARAM>(text));
}

BOOL CPropertySheet::PressButton(int button) {
  if (!m_hWnd) return FALSE;
  SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button));
  return TRUE;
}

void CPropertySheet::SetTitle(LPCSTR text, UINT style) {
  caption_ = text ? text : "";
  m_psh.dwFlags = (m_psh.dwFlags & ~static_cast<DWORD>(PSH_PROPTITLE)) | (style & PSH_PROPTITLE);
  if (m_hWnd) SendMessage(PSM_SETTITLEA, style, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(caption_)));
}

void CPropertySheet::EndDialog(int result) {
  if (!m_hWnd) return;
  if (m_psh.dwFlags & PSH_MODELESS) {
    DestroyWindow();
  } else {
    ::EndDialog(m_hWnd, result);
  }
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  const auto tab = static_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
  if (!tab) return nullptr;
  if (tab_.m_hWnd != tab) {
    tab_.Detach();
    tab_.Attach(tab);
  }
  return &tab_;
}

BOOL CPropertySheet::OnInitDialog() { return static_cast<BOOL>(Default()); }

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  if (m_hWnd && SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg))) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}
