#include "tunepad/tunepad_page.h"

#include "tunepad/style_selectors.h"

IMPLEMENT_DYNAMIC(bxCTunepadPage, bxCTabPage)

bxCTunepadPage::bxCTunepadPage(bxCTunepadHost* view, UINT templateId, bxCPagedDialog* parent)
    : bxCTabPage(templateId, parent), m_pView(view) {}

void bxCTunepadPage::Refresh() {}
void bxCTunepadPage::OnPageNotice(DWORD) {}
void bxCTunepadPage::OnItemNotice(DWORD) {}
void bxCTunepadPage::OnResourceNotice(DWORD) {}
void bxCTunepadPage::OnRefresh() {}
qxObject* bxCTunepadPage::GetPresentation() { return nullptr; }
void bxCTunepadPage::ReturnFocusToSlide() {}
LRESULT bxCTunepadPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return bxCTabPage::WindowProc(message, wParam, lParam);
}

bxCTunepadStylePage::bxCTunepadStylePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                         bxCTunepadStyleSelector* parent)
    : bxCTunepadPage(view, templateId, parent), m_nKind(kind), m_nIndex(index) {}

void bxCTunepadStylePage::InitAttrRequest(qxStyleAttrs*) {}
void bxCTunepadStylePage::UpdateFromAttrs() {}
void bxCTunepadStylePage::OnRefresh() {}
LONG bxCTunepadStylePage::QueryParentAttrs(qxStyleAttrs*, qxStyleAttrs*) { return 0; }
BOOL bxCTunepadStylePage::MatchesAttrs(const qxStyleAttrs*) const { return FALSE; }
LONG bxCTunepadStylePage::ApplyParentAttrs(qxStyleAttrs*) { return 0; }
qxObject* bxCTunepadStylePage::CollectSubObjects() { return nullptr; }
LONG bxCTunepadStylePage::ApplySubObjects(qxObject*) { return 0; }
void bxCTunepadStylePage::OnSemiTransparent() {}
bxCTunepadStyleSelector* bxCTunepadStylePage::GetSelector() const { return nullptr; }
