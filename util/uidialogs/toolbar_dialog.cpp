// bxCToolBarPagedDlg: a paged dialog switched by the check buttons of the
// toolbar control 187, whose commands 45000 to 45009 name slots 0 to 9.
#include <qndul50/pagedialog.h>

IMPLEMENT_DYNAMIC(bxCToolBarPagedDlg, bxCPagedDialog)

BEGIN_MESSAGE_MAP(bxCToolBarPagedDlg, bxCPagedDialog)
  ON_COMMAND_RANGE(BX_ID_TOOLPAGE_FIRST, BX_ID_TOOLPAGE_LAST, OnToolButton)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCToolBarPagedDlg::bxCToolBarPagedDlg(UINT templateId, CWnd* parent) : bxCPagedDialog(templateId, parent) {}

BOOL bxCToolBarPagedDlg::AttachToolBar() {
  const HWND toolbar = ::GetDlgItem(m_hWnd, BX_IDC_TOOLBAR);
  if (!toolbar) return FALSE;
  if (m_toolBar.m_hWnd == toolbar) return TRUE;
  return m_toolBar.Attach(toolbar);
}

void bxCToolBarPagedDlg::OnDestroy() {
  if (m_toolBar.m_hWnd) m_toolBar.Detach();
  bxCPagedDialog::OnDestroy();
}

void bxCToolBarPagedDlg::SetPageEnabled(int slot, BOOL enable) {
  bxCPagedDialog::SetPageEnabled(slot, enable);
  if (m_hWnd && m_toolBar.m_hWnd) m_toolBar.EnableButton(BX_ID_TOOLPAGE_FIRST + slot, enable);
}

CWnd* bxCToolBarPagedDlg::GetSwitchControl() { return GetDlgItem(BX_IDC_PAGEFRAME); }

void bxCToolBarPagedDlg::OnPageAdded(bxCTabPage*) {}

void bxCToolBarPagedDlg::GetPageRect(RECT& rect) { PageFrameRect(rect); }

void bxCToolBarPagedDlg::SelectSwitch(int slot) {
  if (!m_toolBar.m_hWnd) return;
  const int selected = BX_ID_TOOLPAGE_FIRST + slot;
  const int count = m_toolBar.GetButtonCount();
  for (int index = 0; index < count; ++index) {
    TBBUTTON button{};
    if (m_toolBar.GetButton(index, &button) && button.idCommand != selected)
      m_toolBar.CheckButton(button.idCommand, FALSE);
  }
  m_toolBar.CheckButton(selected, TRUE);
}

void bxCToolBarPagedDlg::OnToolButton(UINT command) {
  bxCTabPage* current = GetActivePage();
  if (m_nCurrent >= 0 && current && !current->OnKillActive()) {
    SelectSwitch(m_nCurrent);
    return;
  }
  SwitchPage(static_cast<int>(command) - BX_ID_TOOLPAGE_FIRST, FALSE);
}
