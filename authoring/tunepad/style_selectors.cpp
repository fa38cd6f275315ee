#include "tunepad/style_selectors.h"

bxCTunepadStyleSelector::bxCTunepadStyleSelector(bxCTunepadHost* view, UINT templateId, CWnd* parent)
    : bxCToolBarPagedDlg(templateId, parent), m_pView(view) {}
bxCTunepadStyleSelector::~bxCTunepadStyleSelector() = default;
BOOL bxCTunepadStyleSelector::CreateToolBar() { return FALSE; }
void bxCTunepadStyleSelector::UpdateToolBar() {}
qxObject* bxCTunepadStyleSelector::CollectObjects(WORD) { return nullptr; }
LONG bxCTunepadStyleSelector::ApplyToObjects(WORD, LONG, LONG, LONG, qxObject*) { return 0; }
LONG bxCTunepadStyleSelector::ReadStyle(qxStyleAttrs*) { return 0; }
LONG bxCTunepadStyleSelector::ApplyStyle(qxStyleAttrs*) { return 0; }
bxCTunepadStylePage* bxCTunepadStyleSelector::GetSubPage(int) const { return nullptr; }
bxCTunepadStylePage* bxCTunepadStyleSelector::GetActiveSubPage() { return nullptr; }
BOOL bxCTunepadStyleSelector::OnInitDialog() { return bxCToolBarPagedDlg::OnInitDialog(); }
void bxCTunepadStyleSelector::CreateSubPages(UINT, const UINT*) {}
BOOL bxCTunepadStyleSelector::AddKindButtons(const int*, int, int) { return FALSE; }
LRESULT bxCTunepadStyleSelector::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return bxCToolBarPagedDlg::WindowProc(message, wParam, lParam);
}

bxCTunepadFillSelector::bxCTunepadFillSelector(bxCTunepadHost* view, UINT, BOOL withNone)
    : bxCTunepadStyleSelector(view, BX_IDD_STYLE_SELECTOR, nullptr), m_bWithNone(withNone) {}
bxCTunepadFillSelector::bxCTunepadFillSelector(bxCTunepadHost* view, UINT selectorTemplate, UINT, BOOL withNone,
                                               CWnd* parent)
    : bxCTunepadStyleSelector(view, selectorTemplate, parent), m_bWithNone(withNone) {}
BOOL bxCTunepadFillSelector::CreateToolBar() { return FALSE; }
void bxCTunepadFillSelector::UpdateToolBar() {}
bxStyleSubPageKind bxCTunepadFillSelector::GetSubPageKind(int) const { return bxSubPageSolid; }
void bxCTunepadFillSelector::Build(UINT) {}

bxCTunepadBorderSelector::bxCTunepadBorderSelector(bxCTunepadHost* view, CWnd* parent)
    : bxCTunepadStyleSelector(view, BX_IDD_STYLE_SELECTOR, parent) {}
BOOL bxCTunepadBorderSelector::CreateToolBar() { return FALSE; }
void bxCTunepadBorderSelector::UpdateToolBar() {}
bxStyleSubPageKind bxCTunepadBorderSelector::GetSubPageKind(int) const { return bxSubPageSolid; }

bxCTunepadShadowSelector::bxCTunepadShadowSelector(bxCTunepadHost* view, CWnd* parent)
    : bxCTunepadStyleSelector(view, BX_IDD_STYLE_SELECTOR, parent) {}
BOOL bxCTunepadShadowSelector::CreateToolBar() { return FALSE; }
void bxCTunepadShadowSelector::UpdateToolBar() {}
bxStyleSubPageKind bxCTunepadShadowSelector::GetSubPageKind(int) const { return bxSubPageSolid; }

bxCFillPage::bxCFillPage(bxCTunepadHost* view, UINT selectorTemplate, UINT templateBase, BOOL withNone, CWnd* parent)
    : bxCTunepadFillSelector(view, selectorTemplate, templateBase, withNone, parent) {}
void bxCFillPage::UpdateToolBar() {}
qxObject* bxCFillPage::CollectObjects(WORD) { return nullptr; }
LONG bxCFillPage::ApplyToObjects(WORD, LONG, LONG, LONG, qxObject*) { return 0; }
LONG bxCFillPage::ReadStyle(qxStyleAttrs*) { return 0; }
LONG bxCFillPage::ApplyStyle(qxStyleAttrs*) { return 0; }
BOOL bxCFillPage::OnInitDialog() { return bxCTunepadFillSelector::OnInitDialog(); }
