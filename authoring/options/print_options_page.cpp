/*
 * Ties each check box to a preference number and a member in one table, which the constructor, the
 * data exchange and ApplyOptions all walk. A new switch therefore needs a member and a row, but no
 * new code in those methods. The text color is a radio group and is handled beside the table.
 */
#include "options/print_options_page.h"

#include <platform/afx/data_exchange.h>

#include "app/qndapp.h"
#include "options/options_ids.h"

namespace {

// The check boxes, each with its preference.
struct PrintSwitch {
  int id;
  int preference;
  // A pointer to member names the field without an object, so one constant table serves every page
  // instance through this->*.
  BOOL bxCPrintOptionsPage::*value;
};

constexpr PrintSwitch kPrintSwitches[] = {
    {IDC_PRINT_EXPAND_OUTLINE, 10, &bxCPrintOptionsPage::m_bExpandOutline},
    {IDC_PRINT_REVERSE, 12, &bxCPrintOptionsPage::m_bReverseOrder},
    {IDC_PRINT_NO_BACKGROUNDS, 13, &bxCPrintOptionsPage::m_bNoBackgrounds},
    {IDC_PRINT_NO_BUTTONS, 14, &bxCPrintOptionsPage::m_bNoButtons},
    {IDC_PRINT_NO_GRADIENTS, 15, &bxCPrintOptionsPage::m_bNoGradients},
    {IDC_PRINT_NO_OBJECTS, 16, &bxCPrintOptionsPage::m_bNoObjects},
    {IDC_PRINT_NO_TEXTURES, 17, &bxCPrintOptionsPage::m_bNoTextures},
};
constexpr int kTextColorPreference = 18;

}  // namespace

bxCPrintOptionsPage::bxCPrintOptionsPage(CWnd* parent) : bxCOptionsPage(IDD_PRINT_OPTIONS, parent) {
  bxCQndApp* app = qndGetApp();
  // Without the application object the members keep their initial values.
  if (app == nullptr) return;
  for (const PrintSwitch& s : kPrintSwitches) this->*s.value = app->GetPreference(s.preference) != 0;
  m_nTextColor = static_cast<int>(app->GetPreference(kTextColorPreference));
}

void bxCPrintOptionsPage::DoDataExchange(CDataExchange* dx) {
  bxCOptionsPage::DoDataExchange(dx);
  for (const PrintSwitch& s : kPrintSwitches) DDX_Check(dx, s.id, this->*s.value);
  // The value is the position in the radio group, counted from 0 at this first button.
  DDX_Radio(dx, IDC_PRINT_TEXT_AS_SHOWN, m_nTextColor);
}

BOOL bxCPrintOptionsPage::ValidateOptions() { return UpdateData(TRUE); }

void bxCPrintOptionsPage::ApplyOptions() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // Writes the members, not the controls, so ValidateOptions must have fetched the user's choices
  // before.
  for (const PrintSwitch& s : kPrintSwitches) app->SetPreference(s.preference, static_cast<DWORD_PTR>(this->*s.value));
  app->SetPreference(kTextColorPreference, static_cast<DWORD_PTR>(m_nTextColor));
}
