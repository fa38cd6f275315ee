#include "tunepad/color_page.h"

#include <qndul50/eyedropper.h>

bxCTunepadColorPage::bxCTunepadColorPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                         bxCTunepadStyleSelector* parent)
    : bxCTunepadStylePage(kind, index, view, templateId, parent) {}
bxCTunepadColorPage::~bxCTunepadColorPage() = default;
COLORREF bxCTunepadColorPage::GetColor() { return 0; }
void bxCTunepadColorPage::SetColor(COLORREF, BOOL) {}
void bxCTunepadColorPage::InitAttrRequest(qxStyleAttrs*) {}
void bxCTunepadColorPage::UpdateFromAttrs() {}
void bxCTunepadColorPage::ApplyColor() {}
UINT bxCTunepadColorPage::EyedropMessage() { return 0; }
BOOL bxCTunepadColorPage::OnInitDialog() { return bxCTunepadStylePage::OnInitDialog(); }
LRESULT bxCTunepadColorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
void bxCTunepadColorPage::FillWell() {}
void bxCTunepadColorPage::CreateToolBar() {}
void bxCTunepadColorPage::StartEyedropper() {}
void bxCTunepadColorPage::DrawCustomSwatch(const DRAWITEMSTRUCT*) {}
