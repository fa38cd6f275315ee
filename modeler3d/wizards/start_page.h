// The text wizard's first page: a picture and three lines of introduction;
// only Next leads on.
#pragma once

#include "wizards/wizard_page.h"

class ZTTextWizard_P0 : public ZTGenericPropertyPage {
 public:
  ZTTextWizard_P0();
  void DrawPageText(HDC dc) override;

 protected:
  BOOL OnSetActive() override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
