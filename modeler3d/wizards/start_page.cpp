/*
 * Activation offers only Next, and painting draws the road map, then the picture with three lines
 * of text.
 */
#include "wizards/start_page.h"

#include <platform/afx/dc.h>
#include <platform/gdi.h>

#include "wizards/text_wizard.h"
#include "wizards/wizard_ids.h"

BEGIN_MESSAGE_MAP(ZTTextWizard_P0, ZTGenericPropertyPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

ZTTextWizard_P0::ZTTextWizard_P0() : ZTGenericPropertyPage(IDD_WIZARD_START, 0) {}

BOOL ZTTextWizard_P0::OnSetActive() {
  if (ZTTextWizard* wizard = Wizard()) {
    wizard->SetButtons(PSWIZB_NEXT);
    wizard->ShowFinish();
  }
  return ZTGenericPropertyPage::OnSetActive();
}

void ZTTextWizard_P0::OnPaint() {
  CPaintDC dc(this);
  PaintRoadMap(dc);
  // DrawPageText is virtual, so the base class's member pointer still reaches this page's
  // override.
  PaintPicture(dc.GetSafeHdc(), IDB_START_PICTURE, IDC_START_PICTURE, &ZTGenericPropertyPage::DrawPageText);
}

void ZTTextWizard_P0::DrawPageText(HDC dc) {
  const PageTextFont font(dc, 19, FW_BOLD, "Times New Roman", RGB(0, 0, 0));
  const struct {
    UINT id;
    int y;
  } lines[] = {{IDS_START_LINE1, 11}, {IDS_START_LINE2, 30}, {IDS_START_LINE3, 49}};
  // The lines lie 19 apart, the same number the font is made with; change them together.
  for (const auto& line : lines) {
    CString text;
    text.LoadString(line.id);
    ::TextOutA(dc, 25, line.y, text, text.GetLength());
  }
}
