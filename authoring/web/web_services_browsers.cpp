// The preview browsers of the program's web services.
#include <platform/afx/menu.h>
#include <platform/afx/win_app.h>

#include "app/qndapp.h"
#include "web/preview_browsers_dlg.h"
#include "web/preview_settings.h"
#include "web/web_services.h"

bxCWebServices::bxCWebServices() = default;
bxCWebServices::~bxCWebServices() = default;

// Any player type other than 0 counts as Java, so StoreChoices later writes it back as 1.
void bxCPreviewSettings::TakeChoices() {
  m_nMode = m_list.m_nPreviewType;
  m_bUseJava = m_list.m_nPlayerType != 0;
}

void bxCPreviewSettings::StoreChoices() {
  m_list.m_nPreviewType = static_cast<int>(m_nMode);
  m_list.m_nPlayerType = m_bUseJava ? 1 : 0;
}

// The menu handle and position are kept for ChooseBrowser and RebuildBrowserMenu, which are not
// given both. A null menu leaves the earlier ones standing.
void bxCPreviewSettings::BuildEntries(CMenu* menu, UINT beforeId) {
  if (menu == nullptr) return;
  m_hMenu = menu->GetSafeHmenu();
  m_nBeforeId = beforeId;
  m_list.BuildMenu(menu, static_cast<int>(beforeId), TRUE);
}

void bxCPreviewSettings::ChooseBrowser(UINT commandId) {
  m_list.SelectCurrent(m_hMenu != 0 ? CMenu::FromHandle(m_hMenu) : nullptr, commandId);
}

// The answer tells whether the list was changed, whichever button closed the dialog.
BOOL bxCPreviewSettings::RunDefineBrowsers() {
  bxCPreviewBrowsersDlg dialog(m_list, AfxGetMainWnd());
  dialog.DoModal();
  return dialog.IsModified();
}

void bxCPreviewSettings::RebuildBrowserMenu(CMenu* menu) { BuildEntries(menu, m_nBeforeId); }

// On FALSE both strings are left as the caller had them.
BOOL bxCPreviewSettings::GetCurrentBrowser(CString& name, CString& command) {
  bxCBrowserPair pair;
  if (!m_list.GetCurrent(pair)) return FALSE;
  name = pair.m_strName;
  command = pair.m_strCommand;
  return TRUE;
}

BOOL bxCPreviewSettings::LaunchCurrentBrowser(LPCSTR address) {
  bxCBrowserPair pair;
  return m_list.GetCurrent(pair) && pair.Launch(address);
}

// Each successful load makes a new settings object, so a pointer got earlier from
// GetPreviewSettings is no longer valid. On FALSE the old object stays.
BOOL bxCWebServices::LoadPreviewBrowsers() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || app->m_pMachineSettings == nullptr) return FALSE;
  m_pPreview = std::make_unique<bxCPreviewSettings>();
  ::LoadPreviewBrowsers(m_pPreview->m_list, *app->m_pMachineSettings);
  // Has to follow the load, as it reads the choices out of the list.
  m_pPreview->TakeChoices();
  return TRUE;
}

void bxCWebServices::AddBrowserEntries(CMenu* menu, UINT beforeId) {
  if (m_pPreview != nullptr) m_pPreview->BuildEntries(menu, beforeId);
}

void bxCWebServices::SavePreviewBrowsers() {
  bxCQndApp* app = qndGetApp();
  if (m_pPreview == nullptr || app == nullptr || app->m_pMachineSettings == nullptr) return;
  // The choices go back into the list first, since the list is what gets written.
  m_pPreview->StoreChoices();
  ::SavePreviewBrowsers(m_pPreview->m_list, *app->m_pMachineSettings);
}

// Null until the browsers have been loaded; the services keep ownership.
qndPreviewSettings* bxCWebServices::GetPreviewSettings() { return m_pPreview.get(); }
