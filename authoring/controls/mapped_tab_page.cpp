#include "controls/mapped_tab_page.h"

bxCMappedTabPage::bxCMappedTabPage(UINT templateId, bxCDlgControlMap* map, const UINT* ids, LPCSTR title)
    : bxCTabPage(templateId, nullptr), m_pControlMap(map) {
  if (title) m_strTitle = title;
  m_pControlMap->SetAt(this, ids);
}

bxCMappedTabPage::~bxCMappedTabPage() { m_pControlMap->RemoveKey(this); }

BOOL bxCMappedTabPage::OnInitDialog() {
  m_pControlMap->ValidateControls(this);
  const BOOL result = bxCDialog::OnInitDialog();
  m_pControlMap->UpdateControls(this);
  return result;
}

LRESULT bxCMappedTabPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
  m_pControlMap->OnCommand(this, message, wParam, lParam, &result);
  return result;
}
