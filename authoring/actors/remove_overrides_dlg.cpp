/*
 * Fills in the boxes and turns clicks on them into the mask. Its value on entry decides which
 * boxes are offered; after that it is cleared, and OnCommand sets or clears bits in it as boxes
 * change. WindowProc reads the same running mask to decide whether a double click opens the
 * animation.
 */
#include "actors/remove_overrides_dlg.h"

#include "actors/hidden_animation_dlg.h"
#include "actors/override_mask.h"

bxCRemoveOverridesDlg::bxCRemoveOverridesDlg(CWnd* parent) : bxCDialog(kTemplate, parent) {}

BOOL bxCRemoveOverridesDlg::OnInitDialog() {
  const BOOL result = bxCDialog::OnInitDialog();
  for (const bxOverrideBox& box : kOverrideBoxes) {
    const BOOL offered = bxIsOverrideOffered(m_nMask, box);
    CheckDlgButton(box.id, offered ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* control = GetDlgItem(box.id)) control->EnableWindow(offered);
  }
  // From here on the mask collects what the user chose to keep.
  m_nMask = 0;
  return result;
}

BOOL bxCRemoveOverridesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base dialog has already toggled the three-state box when this runs.
  if (HIWORD(wParam) == BN_CLICKED) {
    if (const bxOverrideBox* box = bxFindOverrideBox(LOWORD(wParam)))
      m_nMask = bxOverrideMaskAfterClick(m_nMask, *box, IsDlgButtonChecked(box->id) == BST_CHECKED);
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

LRESULT bxCRemoveOverridesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr WPARAM kBothModifiers = MK_CONTROL | MK_SHIFT;
  // Equality, not a bit test: a mask of 0x200 opens the window, 0x240 with line spacing also kept
  // does not.
  if (message == WM_RBUTTONDBLCLK && (wParam & kBothModifiers) == kBothModifiers && m_nMask == bxOverrideAlignment) {
    bxCHiddenAnimationDlg animation(this);
    animation.DoModal();
    return 0;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}
