// The application's preview settings over its browser list: the preview
// mode and Java switch as the list keeps them, the chosen browser, the
// Define Browsers dialog and the entries of the Preview in Browser submenu.
#pragma once

#include <platform/types.h>

#include "app/neighbours.h"
#include "web/browser_list.h"

class bxCPreviewSettings : public qndPreviewSettings {
 public:
  // The mode and switch from the list's choices, and back.
  void TakeChoices();
  void StoreChoices();

  void ChooseBrowser(UINT commandId) override;
  BOOL RunDefineBrowsers() override;
  void RebuildBrowserMenu(CMenu* menu) override;
  BOOL GetCurrentBrowser(CString& name, CString& command) override;
  BOOL LaunchCurrentBrowser(LPCSTR address) override;

  // The entries go in front of Define Browsers, a separator after them.
  void BuildEntries(CMenu* menu, UINT beforeId);

  bxCBrowserList m_list;

 private:
  HMENU m_hMenu = 0;  // the submenu holding the entries
  UINT m_nBeforeId = 0;
};
