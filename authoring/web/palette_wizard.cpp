/*
 * Builds the wizard's pages from the colour count of the chosen scope. BuildPages has Analyze fill
 * the count, then adds the quality page if it is needed and the summary last. The pages share the
 * scope and the quality through the wizard's statics, which outlive a single wizard.
 */
#include "web/palette_wizard.h"

#include <platform/afx/data_exchange.h>
#include <platform/user.h>

#include "web/wizard_pages.h"

IMPLEMENT_DYNAMIC(bxCPaletteWizard, bxCWizardEx)

int bxCPaletteWizard::s_nScope = 0;
int bxCPaletteWizard::s_nQuality = 0;

namespace {

class bxCPalWizQualityPage : public bxCWizardPageEx {
 public:
  bxCPalWizQualityPage() : bxCWizardPageEx(IDD_PALWIZ_QUALITY, MAKEINTRESOURCE(IDB_PALWIZ_QUALITY), IDC_WIZ_PICTURE) {}

  BOOL OnSetActive() override {
    const BOOL shown = bxCWizardPageEx::OnSetActive();
    ShowPageCaption(this);
    return shown;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    // The stored choice must be fetched before DDX_Radio sets the buttons, and stored again only
    // after DDX_Radio has read them.
    if (!dx->m_bSaveAndValidate) m_nQuality = bxCPaletteWizard::Quality();
    DDX_Radio(dx, IDC_PALWIZ_NO_FLASH, m_nQuality);
    if (dx->m_bSaveAndValidate) bxCPaletteWizard::Quality() = m_nQuality;
  }

 private:
  int m_nQuality = -1;
};

class bxCPalWizSummaryPage : public bxCWizardPageEx {
 public:
  bxCPalWizSummaryPage() : bxCWizardPageEx(IDD_PALWIZ_SUMMARY, MAKEINTRESOURCE(IDB_PALWIZ_SUMMARY), IDC_WIZ_PICTURE) {}

  BOOL OnSetActive() override {
    const BOOL shown = bxCWizardPageEx::OnSetActive();
    ShowPageCaption(this);
    // Chosen anew at each showing, since the user can go back and change the quality. For the
    // whole presentation, 189 colours give the fixed palette, while 190 leave it to the quality
    // choice.
    UINT text = IDS_PALWIZ_ENHANCE_SLIDE;
    if (bxCPaletteWizard* wizard = WizardOfPage<bxCPaletteWizard>(this); wizard != nullptr && wizard->GetScope() == 0) {
      if (wizard->Count(0) < bxCPaletteWizard::kManyColours) text = IDS_PALWIZ_FIXED_PALETTE;
      else text = bxCPaletteWizard::Quality() == 0 ? IDS_PALWIZ_DITHER : IDS_PALWIZ_ENHANCE_ALL;
    }
    CString summary;
    summary.LoadString(text);
    SetDlgItemText(IDC_PALWIZ_SUMMARY, summary);
    SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return shown;
  }
};

}  // namespace

bxCPaletteWizard::bxCPaletteWizard(CWnd* parent) : bxCWizardEx(parent) {
  AddPage(new bxCScopeWelcomePage<bxCPaletteWizard>(IDD_PALWIZ_WELCOME, IDB_PALWIZ_WELCOME, IDC_PALWIZ_ENTIRE, -1));
}

void bxCPaletteWizard::Analyze() {}

void bxCPaletteWizard::BuildPages(int scope) {
  if (!StartScope(*this, s_nScope, scope)) return;
  // Counts are kept per scope, so returning to a scope with a nonzero count does not count again.
  // With Analyze not overridden the count stays 0 and no pages follow.
  if (Count(scope) == 0) Analyze();
  if (Count(scope) <= 0) return;
  if (scope == 0 && Count(0) >= kManyColours) AddPage(new bxCPalWizQualityPage());
  AddPage(new bxCPalWizSummaryPage());
}
