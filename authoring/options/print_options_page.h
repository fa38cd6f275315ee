// The Print page of the Options sheet (template 642): the program's print
// preferences, read when the page is made and written when the sheet's OK
// applies.
#pragma once

#include "options/options_page.h"

class bxCPrintOptionsPage : public bxCOptionsPage {
 public:
  explicit bxCPrintOptionsPage(CWnd* parent = nullptr);

  BOOL m_bExpandOutline = FALSE;     // preference 10, "PrtExpOut"
  BOOL m_bReverseOrder = FALSE;      // 12, "PrtRev"
  BOOL m_bNoBackgrounds = FALSE;     // 13, "PrtNoBk"
  BOOL m_bNoButtons = FALSE;         // 14, "PrtNoButton"
  BOOL m_bNoGradients = FALSE;       // 15, "PrtNoGrad"
  BOOL m_bNoObjects = FALSE;         // 16, "PrtNoObj"
  BOOL m_bNoTextures = FALSE;        // 17, "PrtNoTexture"
  int m_nTextColor = 0;              // 18, "PrtTextAs": 0 as on the slide, 1 black, 2 white

  BOOL ValidateOptions() override;
  void ApplyOptions() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
