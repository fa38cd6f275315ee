// The Options sheet's Display page (template 813): start-up, the outline's
// appearance, the presentation's grid and text hyperlinks, the measuring
// units and the timeline's snap.
#pragma once

#include <qnden50/properties.h>

#include "objdlg/color_button.h"
#include "options/options_page.h"
#include "options/options_sheet_link.h"

class bxCQndDoc;
class bxCUnitEdit;

class bxCDisplayOptionsPage : public bxCOptionsPage {
 public:
  // Reads the presentation's grid and link properties (defaults when they
  // cannot be read) and the preferences; `link` hears the page's OK.
  bxCDisplayOptionsPage(bxCQndDoc* doc, bxCOptionsSheetLink* link);

  int m_bSplash = 1;
  int m_bTip = 1;
  // A unit code: 1 inches, 5 millimetres, 3 pixels.
  DWORD m_nUnits = 1;
  // 0 custom spacings, 1 the preset for web pages.
  int m_nGridPreset = 0;
  // The spacings in 16.16 inches.
  LONG m_nGridX = 4096;
  LONG m_nGridY = 4096;
  int m_bSnap = 0;
  int m_bShowGrid = 0;
  int m_bLinkColorOn = 0;
  int m_bLinksUnderlined = 0;
  int m_bOutlineIcons = 1;
  DWORD m_linkColor = 0;
  int m_nOutlineAppearance = 0;
  int m_bTimelineSnap = 0;

  bxCQndColorButton& GetColorButton() { return m_colorButton; }
  // Points the user at the spacing OK refused: its edit gets the focus with
  // all of its text selected.
  void SelectInvalidGridEdit();

  BOOL OnInitDialog() override;
  BOOL ValidateOptions() override;
  void ApplyOptions() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bxCUnitEdit* GridEdit(UINT id);
  void ExchangeGridSpacing(CDataExchange* dx, UINT id, LONG& spacing);
  // Shows the spacing in the edit's units and remembers the text shown.
  void ShowGridSpacing(UINT id, LONG spacing);
  void EnableControls();
  // The grid and link properties as the page's values give them.
  void FillProperties(qxPresentationFields& props) const;

  bxCQndDoc* m_pDoc;
  bxCOptionsSheetLink* m_pLink;
  bxCQndColorButton m_colorButton;
  // What the horizontal and vertical edits were last given to show.
  CString m_shownGrid[2];
  // The properties as read when the page was made, for OK to write only
  // what the user changed (all of them when they could not be read).
  BOOL m_bPropertiesRead = FALSE;
  qxPresentationFields m_read{};
};
