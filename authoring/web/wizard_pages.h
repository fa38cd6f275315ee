// What the wizards' pages share: the wizard a page is shown in.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user.h>

template <class Wizard>
Wizard* WizardOfPage(CWnd* page) {
  return dynamic_cast<Wizard*>(CWnd::FromHandlePermanent(::GetParent(page->m_hWnd)));
}
