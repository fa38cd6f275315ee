// bxCRadioDlg: a paged dialog switched by a group of radio buttons; the
// pages it hosts as radio pages, and the tab page that can host it.
#include <qndul50/pagedialog.h>

// Turns clicks on a run of radio buttons into page switches. OnRadioClicked lets the current page
// refuse through OnKillActive, reads the checked button as a zero-based slot and passes it to
// SwitchPage. When a parent tab page is set, a successful switch also sends the new page's title
// through UpdateParentTitle to UpdateTitle, which formats it into the tab's text. That tab page
// creates the hosted dialog inside itself in its own OnInitDialog.
IMPLEMENT_DYNAMIC(bxCRadioDlg, bxCPagedDialog)
IMPLEMENT_DYNAMIC(bxCRadioPage, bxCTabPage)
IMPLEMENT_DYNAMIC(bxCRadioDlgParentTabPage, bxCTabPage)

bxCRadioDlg::bxCRadioDlg(UINT templateId, UINT firstRadio, UINT lastRadio, CWnd* parent)
    : bxCPagedDialog(templateId, parent),
      m_nFirstRadio(static_cast<int>(firstRadio)),
      m_nLastRadio(static_cast<int>(lastRadio)) {}

CWnd* bxCRadioDlg::GetSwitchControl() { return GetDlgItem(BX_IDC_PAGEFRAME); }

void bxCRadioDlg::OnPageAdded(bxCTabPage* page) { page->GetTemplateCaption(page->m_strTitle); }

void bxCRadioDlg::GetPageRect(RECT& rect) { PageFrameRect(rect); }

void bxCRadioDlg::SelectSwitch(int slot) {
  // FALSE makes the exchange write to the buttons: slot 1 checks the second button of the group
  // and clears the others.
  CDataExchange exchange(this, FALSE);
  try {
    DDX_Radio(&exchange, m_nFirstRadio, slot);
  } catch (const CException&) {
  }
}

BOOL bxCRadioDlg::SwitchPage(int slot, BOOL validate) {
  if (!bxCPagedDialog::SwitchPage(slot, validate)) return FALSE;
  if (m_pParentPage) UpdateParentTitle(slot);
  return TRUE;
}

void bxCRadioDlg::UpdateParentTitle(int slot) {
  if (!m_pParentPage) return;
  bxCTabPage* page = GetPage(slot);
  m_pParentPage->UpdateTitle(page ? static_cast<LPCSTR>(page->m_strTitle) : "");
  Invalidate();
  UpdateWindow();
}

BOOL bxCRadioDlg::OnInitDialog() {
  SetDlgItemText(BX_IDC_PAGEFRAME, "");
  return bxCPagedDialog::OnInitDialog();
}

void bxCRadioDlg::OnRadioClicked() {
  bxCTabPage* current = GetActivePage();
  if (m_nCurrent >= 0 && current && !current->OnKillActive()) {
    // The click may already have moved the mark, so a refusal puts it back on the page still
    // shown.
    SelectSwitch(m_nCurrent);
    return;
  }
  // Stays -1 when no button of the group is checked, and then no switch follows.
  int checked = -1;
  CDataExchange exchange(this, TRUE);
  try {
    DDX_Radio(&exchange, m_nFirstRadio, checked);
  } catch (const CException&) {
    return;
  }
  if (checked >= 0) SwitchPage(checked, FALSE);
}

bxCRadioPage::bxCRadioPage(UINT templateId, CWnd* parent) : bxCTabPage(templateId, parent) {
  GetTemplateCaption(m_strTitle);
}

bxCRadioDlgParentTabPage::bxCRadioDlgParentTabPage(UINT templateId, CWnd* parent) : bxCTabPage(templateId, parent) {
  GetTemplateCaption(m_strTitleFormat);
}

void bxCRadioDlgParentTabPage::UpdateTitle(LPCSTR subPageTitle) {
  // The template caption serves as the pattern: "Options: %s" with "Colours" gives "Options:
  // Colours".
  m_strTitle.Format(m_strTitleFormat, subPageTitle ? subPageTitle : "");
  // Without a window the title is just stored; the tab dialog's OnPageAdded reads m_strTitle when
  // it makes the tab.
  if (!m_hWnd) return;
  if (auto* tabs = dynamic_cast<bxCTabDialog*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
    tabs->UpdatePageTitle(this);
}

BOOL bxCRadioDlgParentTabPage::OnInitDialog() {
  if (m_pHostedDlg && m_pHostedDlg->bxCDialog::Create(nullptr, nullptr)) {
    if (::GetParent(m_pHostedDlg->m_hWnd) != m_hWnd) m_pHostedDlg->SetParent(this);
    m_pHostedDlg->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pHostedDlg->EnableWindow(TRUE);
    m_pHostedDlg->ShowWindow(SW_SHOWNOACTIVATE);
  }
  return bxCDialog::OnInitDialog();
}
