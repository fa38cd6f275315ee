// bxCWizard: builds one page record per page, hooks itself to the sheet
// window and runs the property sheet in wizard mode; pages may be added and
// removed while it runs.
#include <qndul50/wizard.h>

#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/afx/window_hook.h>

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(bxCWizard, CWnd)

namespace {

// Evaluated while the wizard is constructed, so a main window set later is not picked up.
CWnd* ParentOrMain(CWnd* parent) { return parent ? parent : AfxGetMainWnd(); }

}  // namespace

bxCWizard::bxCWizard(UINT captionId, CWnd* parent, UINT startPage)
    : m_pParentWnd(ParentOrMain(parent)), m_nStartPage(static_cast<int>(startPage)) {
  m_strCaption.LoadString(captionId);
}

// A null caption is allowed and becomes an empty string; bxCWizardEx relies on this.
bxCWizard::bxCWizard(LPCSTR caption, CWnd* parent, UINT startPage)
    : m_strCaption(caption ? caption : ""),
      m_pParentWnd(ParentOrMain(parent)),
      m_nStartPage(static_cast<int>(startPage)) {}

// page must not be null once the sheet runs, as BuildPage reads its template name.
void bxCWizard::AddPage(bxCWizardPage* page) {
  m_pages.push_back(page);
  if (!m_hWnd) return;
  PROPSHEETPAGEA record{};
  BuildPage(record, page);
  if (const HPROPSHEETPAGE handle = CreatePropertySheetPageA(&record)) {
    // The sheet owns the handle once it accepts the page; a refused one is still ours to destroy.
    if (!SendMessage(PSM_ADDPAGE, 0, static_cast<LPARAM>(handle))) DestroyPropertySheetPage(handle);
  }
}

bxCWizardPage* bxCWizard::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

// FALSE for a page that is not in the list; the page object itself is never deleted here.
BOOL bxCWizard::RemovePage(bxCWizardPage* page) {
  const auto found = std::find(m_pages.begin(), m_pages.end(), page);
  if (found == m_pages.end()) return FALSE;
  return RemovePageAt(static_cast<int>(found - m_pages.begin()));
}

// The result is the sheet's answer to the removal, so with no window it is FALSE although the
// entry has left the list.
BOOL bxCWizard::RemovePageAt(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  m_pages.erase(m_pages.begin() + index);
  if (!m_hWnd) return FALSE;
  return static_cast<BOOL>(SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index)));
}

// Leaves ppsp null; DoModal points it at the page records. pszCaption refers to m_strCaption, so
// the wizard must outlive the header.
void bxCWizard::BuildHeader(PROPSHEETHEADERA& header) {
  header = PROPSHEETHEADERA{};
  header.dwSize = sizeof(PROPSHEETHEADERA);
  header.dwFlags = PSH_PROPTITLE | PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_NOAPPLYNOW | PSH_USECALLBACK;
  header.hwndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : 0;
  header.pszCaption = m_strCaption;
  header.nPages = static_cast<UINT>(GetPageCount());
  header.nStartPage = static_cast<UINT>(m_nStartPage);
  header.pfnCallback = &bxCWizard::SheetCallback;
}

void bxCWizard::BuildPage(PROPSHEETPAGEA& record, bxCWizardPage* page) {
  record = PROPSHEETPAGEA{};
  record.dwSize = sizeof(PROPSHEETPAGEA);
  // Without this flag the sheet would not call PageCallback, and no hook would tie the page object
  // to its window.
  record.dwFlags = PSP_USECALLBACK;
  record.hInstance = AfxFindResourceHandle(page->GetTemplateName(), RT_DIALOG);
  record.pszTemplate = page->GetTemplateName();
  record.pfnDlgProc = &AfxDlgProc;
  // PageCallback gets the page back from here.
  record.lParam = reinterpret_cast<LPARAM>(page);
  record.pfnCallback = &bxCWizard::PageCallback;
}

INT_PTR bxCWizard::DoModal() {
  std::vector<PROPSHEETPAGEA> records;
  try {
    records.resize(m_pages.size());
  } catch (const std::bad_alloc&) {
    // Nothing is hooked yet at this point, so there is nothing to undo.
    return IDCANCEL;
  }
  for (size_t i = 0; i < records.size(); ++i) BuildPage(records[i], m_pages[i]);
  PROPSHEETHEADERA header{};
  BuildHeader(header);
  header.nPages = static_cast<UINT>(records.size());
  header.ppsp = records.empty() ? nullptr : records.data();

  // Opened right before the call so that the sheet is the window that attaches to this object;
  // m_hWnd then tells AddPage and RemovePageAt that the sheet runs.
  AfxHookWindowCreate(this);
  const INT_PTR result = PropertySheetA(&header);
  // A page whose window was never made leaves its hook above ours.
  for (bxCWizardPage* page : m_pages) {
    // Hooks close in reverse order, so pages' leftovers go before the wizard's own; the flag keeps
    // a hook that PreSubclassWindow closed from being closed twice.
    if (page && page->m_bHookPending) {
      page->m_bHookPending = false;
      AfxUnhookWindowCreate();
    }
  }
  AfxUnhookWindowCreate();
  return result;
}

int CALLBACK bxCWizard::SheetCallback(HWND sheet, UINT code, LPARAM) {
  switch (code) {
    // Windows caches the frame, so SWP_FRAMECHANGED is needed for the new styles to take effect;
    // the other flags leave place, size and order alone.
    case PSCB_INITIALIZED:
      // A system menu and the caption's "?" button, although it is a wizard.
      ::SetWindowLongA(sheet, GWL_STYLE, ::GetWindowLongA(sheet, GWL_STYLE) | WS_SYSMENU);
      ::SetWindowLongA(sheet, GWL_EXSTYLE, ::GetWindowLongA(sheet, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
      ::SetWindowPos(sheet, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      return 0;
    case PSCB_PRECREATE: return 0;
    default: return 1;
  }
}

UINT CALLBACK bxCWizard::PageCallback(HWND, UINT code, PROPSHEETPAGEA* record) {
  auto* page = reinterpret_cast<bxCWizardPage*>(record->lParam);
  switch (code) {
    case PSPCB_CREATE:
      AfxHookWindowCreate(page);
      page->m_bHookPending = true;
      // Zero would stop the page from being created.
      return 1;
    case PSPCB_RELEASE:
      // Parts the object from its window, so the page can outlive it with m_hWnd at 0.
      if (page->m_hWnd) page->Detach();
      return 0;
    default: return 0;
  }
}
