// What the wizards' pages share: the wizard a page is shown in, and the
// page's own caption (its template's) shown as the wizard's.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user.h>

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
