// bxCWizardPage: answers the sheet's notifications through its virtual
// operations.
#include <qndul50/wizard.h>

#include <platform/afx/common_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/window_hook.h>

IMPLEMENT_DYNAMIC(bxCWizardPage, bxCDialog)

BEGIN_MESSAGE_MAP(bxCWizardPage, bxCDialog)
  ON_NOTIFY_RANGE(PSN_SETACTIVE, 0, 0xFFFF, OnPsnSetActive)
  ON_NOTIFY_RANGE(PSN_KILLACTIVE, 0, 0xFFFF, OnPsnKillActive)
  ON_NOTIFY_RANGE(PSN_RESET, 0, 0xFFFF, OnPsnReset)
  ON_NOTIFY_RANGE(PSN_HELP, 0, 0xFFFF, OnPsnHelp)
  ON_NOTIFY_RANGE(PSN_WIZBACK, 0, 0xFFFF, OnPsnWizBack)
  ON_NOTIFY_RANGE(PSN_WIZNEXT, 0, 0xFFFF, OnPsnWizNext)
  ON_NOTIFY_RANGE(PSN_WIZFINISH, 0, 0xFFFF, OnPsnWizFinish)
  ON_NOTIFY_RANGE(PSN_QUERYCANCEL, 0, 0xFFFF, OnPsnQueryCancel)
END_MESSAGE_MAP()

bxCWizardPage::bxCWizardPage(UINT templateId) : bxCDialog(templateId, nullptr) {}

bxCWizardPage::bxCWizardPage(LPCSTR templateName) : bxCDialog(templateName, nullptr) {}

// Posted, so the sheet sets the buttons only after the current notification has been answered.
// Does nothing while the page has no parent window.
void bxCWizardPage::SetWizardButtons(DWORD flags) {
  if (const HWND sheet = ::GetParent(m_hWnd)) ::PostMessageA(sheet, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

// The page's window was just attached: the hook the wizard opened for it
// has done its work.
void bxCWizardPage::PreSubclassWindow() {
  if (m_bHookPending) {
    // Cleared so that the clean-up in DoModal does not close this hook a second time.
    m_bHookPending = false;
    AfxUnhookWindowCreate();
  }
  bxCDialog::PreSubclassWindow();
}

BOOL bxCWizardPage::OnSetActive() { return TRUE; }
// UpdateData returns FALSE when a check fails, and OnPsnKillActive turns that into 1, which keeps
// the page.
BOOL bxCWizardPage::OnKillActive() { return UpdateData(TRUE); }
BOOL bxCWizardPage::OnWizardBack() { return UpdateData(TRUE); }
BOOL bxCWizardPage::OnWizardNext() { return UpdateData(TRUE); }
BOOL bxCWizardPage::OnWizardFinish() { return UpdateData(TRUE); }
BOOL bxCWizardPage::OnQueryCancel() { return TRUE; }

// The sheet takes -1 as "do not show this page" (any other non-zero value
// names a page to show instead).
void bxCWizardPage::OnPsnSetActive(UINT, NMHDR*, LRESULT* result) { *result = OnSetActive() ? 0 : -1; }

void bxCWizardPage::OnPsnKillActive(UINT, NMHDR*, LRESULT* result) { *result = OnKillActive() ? 0 : 1; }

// The sheet sends this when it is cancelled, so a page can undo its work in OnCancel.
void bxCWizardPage::OnPsnReset(UINT, NMHDR*, LRESULT* result) {
  OnCancel();
  *result = 0;
}

// The sheet's Help button becomes an ordinary ID_HELP command sent to this page, handled through
// its message map.
void bxCWizardPage::OnPsnHelp(UINT, NMHDR*, LRESULT* result) {
  SendMessage(WM_COMMAND, ID_HELP);
  *result = 0;
}

void bxCWizardPage::OnPsnWizBack(UINT, NMHDR*, LRESULT* result) {
  OnWizardBack();
  *result = 0;
}

// The answer of OnWizardNext is dropped: 0 lets the sheet go on to PSN_KILLACTIVE, and
// OnKillActive decides whether the page may be left.
void bxCWizardPage::OnPsnWizNext(UINT, NMHDR*, LRESULT* result) {
  OnWizardNext();
  *result = 0;
}

void bxCWizardPage::OnPsnWizFinish(UINT, NMHDR*, LRESULT* result) {
  OnWizardFinish();
  *result = 0;
}

// Non-zero refuses the cancel and keeps the sheet open.
void bxCWizardPage::OnPsnQueryCancel(UINT, NMHDR*, LRESULT* result) { *result = OnQueryCancel() ? 0 : 1; }
