// bxCRemoveOverridesDlg (template 727): which of a text's character and
// paragraph overrides to keep when the text is reset to its style.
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
};
