// bxCWizardEx: a wizard that owns its pages and centres itself the first
// time it shows.
#include <qndul50/wizard.h>

#include <platform/afx/msg_map.h>

IMPLEMENT_DYNAMIC(bxCWizardEx, bxCWizard)

BEGIN_MESSAGE_MAP(bxCWizardEx, bxCWizard)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

bxCWizardEx::bxCWizardEx(CWnd* parent) : bxCWizard(static_cast<LPCSTR>(nullptr), parent, 0) {}

bxCWizardEx::~bxCWizardEx() { DeletePagesFrom(0); }

void bxCWizardEx::DeletePagesFrom(int index) {
  // Runs from the end so that erasing an entry does not shift those still to visit; a negative
  // index clears the whole list.
  for (int i = GetPageCount() - 1; i >= index && i >= 0; --i) {
    bxCWizardPage* page = GetPage(i);
    if (!page) break;
    // Removed before it is deleted, so neither the list nor the sheet is left with a dangling
    // pointer.
    RemovePageAt(i);
    delete page;
  }
}

void bxCWizardEx::OnPageFinished() {}

void bxCWizardEx::OnShowWindow(BOOL show, UINT status) {
  bxCWizard::OnShowWindow(show, status);
  if (!m_bCentered) {
    CenterWindow();
    m_bCentered = TRUE;
  }
}
