/*
 * Moves the save settings between a presentation's record and the page's controls. The constructor
 * copies the record into members, the data exchange carries them to the controls and back, and
 * ApplyOptions folds them into the same copy of the record before writing it. One table of
 * switches drives all three steps, so a check box is tied to its field in a single place.
 * ApplyOptions reads members and not controls, so ValidateOptions has to run first.
 */
#include "options/save_options_page.h"

#include <platform/afx/data_exchange.h>

#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"
#include "options/options_ids.h"

namespace {

constexpr double kLongestInterval = 60;

// The record's switches as the page's check boxes show them.
struct SaveSwitch {
  // Pointers to members let one loop copy every switch in either direction.
  int id;
  LONG qxPresentationSettings::*field;
  BOOL bxCSaveOptionsPage::*value;
};

constexpr SaveSwitch kSaveSwitches[] = {
    {IDC_SAVE_BACKUP, &qxPresentationSettings::backup, &bxCSaveOptionsPage::m_bBackup},
    {IDC_SAVE_COMPRESS, &qxPresentationSettings::compress, &bxCSaveOptionsPage::m_bCompress},
    {IDC_SAVE_PURGE_UNUSED, &qxPresentationSettings::purgeUnused, &bxCSaveOptionsPage::m_bPurgeUnused},
    {IDC_SAVE_PROMPT_PROPERTIES, &qxPresentationSettings::promptProperties, &bxCSaveOptionsPage::m_bPromptProperties},
    {IDC_SAVE_EMBED_RESOURCES, &qxPresentationSettings::embedResources, &bxCSaveOptionsPage::m_bEmbedResources},
    {IDC_SAVE_EMBED_FONTS, &qxPresentationSettings::embedFonts, &bxCSaveOptionsPage::m_bEmbedFonts},
    {IDC_SAVE_TEXT_AS_BITMAPS, &qxPresentationSettings::textAsBitmaps, &bxCSaveOptionsPage::m_bTextAsBitmaps},
    {IDC_SAVE_TEXTURE_BITMAPS, &qxPresentationSettings::textureBitmaps, &bxCSaveOptionsPage::m_bTextureBitmaps},
    {IDC_SAVE_AUTO, &qxPresentationSettings::timedSave, &bxCSaveOptionsPage::m_bAutoSave},
};

}  // namespace

BEGIN_MESSAGE_MAP(bxCSaveOptionsPage, bxCOptionsPage)
  ON_BN_CLICKED(IDC_SAVE_AUTO, OnAutoSave)
END_MESSAGE_MAP()

bxCSaveOptionsPage::bxCSaveOptionsPage(qxObject* presentation, CWnd* parent)
    : bxCOptionsPage(IDD_SAVE_OPTIONS, parent), m_pPresentation(presentation) {
  // A record that cannot be read is not written over either.
  if (m_pPresentation == nullptr || qxGetPresentationSettings(m_pPresentation, &m_settings) != qxOK) {
    m_pPresentation = nullptr;
    m_settings = {};
    return;
  }
  for (const SaveSwitch& s : kSaveSwitches) this->*s.value = m_settings.*s.field;
  m_nAutoSaveMinutes = m_settings.timedSaveMinutes;
  // With savePreviews 0 the choice is 0 whatever firstPreviewOnly holds; 1 and 1 give 1, 1 and 0
  // give 2.
  m_nPreview = m_settings.savePreviews == 0 ? 0 : m_settings.firstPreviewOnly != 0 ? 1 : 2;
}

BOOL bxCSaveOptionsPage::OnInitDialog() {
  const BOOL result = bxCOptionsPage::OnInitDialog();
  bxCDlgItem<bxCFormattedEdit> minutes(this, IDC_SAVE_AUTO_MINUTES, TRUE);
  // The data exchange only reads the minutes, so the edit is filled here.
  if (bxCFormattedEdit* edit = minutes.Get()) edit->SetValue(m_nAutoSaveMinutes);
  EnableControls();
  return result;
}

void bxCSaveOptionsPage::DoDataExchange(CDataExchange* dx) {
  bxCOptionsPage::DoDataExchange(dx);
  for (const SaveSwitch& s : kSaveSwitches) DDX_Check(dx, s.id, this->*s.value);
  // The id is the first button of the group, and m_nPreview is the chosen button's index counted
  // from it.
  DDX_Radio(dx, IDC_SAVE_PREVIEW_NONE, m_nPreview);
  // With timed saving off the edit is not read, so its text cannot block OK and the stored
  // interval stays.
  if (dx->m_bSaveAndValidate && m_bAutoSave) {
    double minutes = 0;
    DDX_Text(dx, IDC_SAVE_AUTO_MINUTES, minutes);
    DDV_MinMaxDouble(dx, minutes, 1, kLongestInterval);
    // The cast drops a fraction: 2.9 is kept as 2.
    m_nAutoSaveMinutes = static_cast<LONG>(minutes);
  }
}

void bxCSaveOptionsPage::EnableControls() {
  const BOOL autoSave = IsDlgButtonChecked(IDC_SAVE_AUTO) == BST_CHECKED;
  for (int id : {IDC_SAVE_AUTO_MINUTES, IDC_SAVE_AUTO_LABEL})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(autoSave);
}

void bxCSaveOptionsPage::OnAutoSave() {
  UpdateData(TRUE);
  // The button itself is asked for its state, so the edit follows the click even when the exchange
  // above fails.
  EnableControls();
}

BOOL bxCSaveOptionsPage::ValidateOptions() { return UpdateData(TRUE); }

void bxCSaveOptionsPage::ApplyOptions() {
  if (m_pPresentation == nullptr) return;
  for (const SaveSwitch& s : kSaveSwitches) m_settings.*s.field = this->*s.value;
  m_settings.timedSaveMinutes = m_nAutoSaveMinutes;
  // Reverses the constructor's mapping: choice 0 writes 0 and 0, 1 writes 1 and 1, 2 writes 1 and
  // 0.
  m_settings.savePreviews = m_nPreview != 0 ? 1 : 0;
  m_settings.firstPreviewOnly = m_nPreview == 1 ? 1 : 0;
  qxSetPresentationSettings(m_pPresentation, &m_settings);
}
