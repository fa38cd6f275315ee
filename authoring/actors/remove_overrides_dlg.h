// bxCRemoveOverridesDlg (template 727): which of a text's character and
// paragraph overrides to keep when the text is reset to its style. A right
// double click with Ctrl and Shift while only Alignment is cleared runs the
// hidden animation window (hidden_animation_dlg.h).
#pragma once

#include <qndul50/uidialog.h>

class bxCRemoveOverridesDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplate = 727;

  explicit bxCRemoveOverridesDlg(CWnd* parent);

  // Before DoModal: the overrides the text has (override_mask.h bits);
  // after IDOK: the offered overrides whose box was cleared, to be kept.
  LONG m_nMask = 0;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
