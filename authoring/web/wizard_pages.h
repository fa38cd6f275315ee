// What the wizards' pages share: the wizard a page is shown in, the page's
// own caption (its template's) shown as the wizard's, and the first page
// whose choice of scope decides the pages after it.
#pragma once

#include <platform/afx/data_exchange.h>
#include <platform/afx/wnd.h>
#include <platform/user.h>
#include <qndul50/wizard.h>

#include "web/wizard_ids.h"

template <class Wizard>
Wizard* WizardOfPage(CWnd* page) {
  return dynamic_cast<Wizard*>(CWnd::FromHandlePermanent(::GetParent(page->m_hWnd)));
}

// The sheet keeps the caption it was given: a page with a caption of its
// own puts it there when it is shown.
inline void ShowPageCaption(CWnd* page) {
  char caption[256] = {};
  if (::GetWindowTextA(page->m_hWnd, caption, sizeof caption) > 0) ::SetWindowTextA(::GetParent(page->m_hWnd), caption);
}

// Whether a wizard must build the pages after its welcome page for `scope`:
// before it has a window the scope is only kept, and the pages of the kept
// scope stay; those of another scope go first.
inline bool StartScope(bxCWizardEx& wizard, int& kept, int scope) {
  if (wizard.m_hWnd == 0) {
    kept = scope;
    return false;
  }
  if (wizard.GetPageCount() > 1) {
    if (scope == kept) return false;
    wizard.DeletePagesFrom(1);
  }
  kept = scope;
  return true;
}

// The welcome page of a wizard whose pages follow from the scope its radio
// buttons choose: it shows the scope the wizard holds, and leaving it
// builds the pages for the scope chosen (`Wizard::GetScope`, `BuildPages`).
template <class Wizard>
class bxCScopeWelcomePage : public bxCWizardPageEx {
 public:
  // `firstRadio` is the first button of the scope group; `scope` the one
  // checked when the page is shown outside a wizard.
  bxCScopeWelcomePage(UINT page, UINT picture, UINT firstRadio, int scope)
      : bxCWizardPageEx(page, MAKEINTRESOURCE(picture), IDC_WIZ_PICTURE), m_nFirstRadio(firstRadio), m_nScope(scope) {}

  BOOL OnSetActive() override {
    const BOOL shown = bxCWizardPageEx::OnSetActive();
    ShowPageCaption(this);
    SetWizardButtons(PSWIZB_NEXT);
    return shown;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    Wizard* wizard = WizardOfPage<Wizard>(this);
    if (!dx->m_bSaveAndValidate && wizard != nullptr) m_nScope = wizard->GetScope();
    DDX_Radio(dx, static_cast<int>(m_nFirstRadio), m_nScope);
    if (dx->m_bSaveAndValidate && wizard != nullptr) wizard->BuildPages(m_nScope);
  }

 private:
  UINT m_nFirstRadio;
  int m_nScope;
};
