/*
 * Ties the show's playback switches, the slide duration and the narration format to their
 * controls. The constructor loads only the narration format; the data exchange moves all values
 * between members and controls, turning round the two switches whose boxes ask the opposite
 * question. ValidateOptions runs that exchange for the sheet, and OnPlay runs it before it presses
 * the sheet's OK itself. ApplyOptions is empty, so the members are the page's whole result.
 */
#include "options/slideshow_options_page.h"

#include <platform/afx/data_exchange.h>
#include <platform/wave.h>

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "objects/media_names.h"
#include "options/narration_formats.h"
#include "options/options_ids.h"

namespace {

constexpr LONG kMillisecondsPerSecond = 1000;
constexpr double kLongestDuration = 3600;

}  // namespace

BEGIN_MESSAGE_MAP(bxCSlideshowOptionsPage, bxCOptionsPage)
  ON_BN_CLICKED(IDC_SHOW_CUSTOM_DURATION, OnCustomDuration)
  ON_BN_CLICKED(IDC_SHOW_PLAY, OnPlay)
END_MESSAGE_MAP()

bxCSlideshowOptionsPage::bxCSlideshowOptionsPage(CWnd* parent) : bxCOptionsPage(IDD_SLIDESHOW_OPTIONS, parent) {
  if (bxCQndApp* app = qndGetApp())
    m_dwNarrationFormat = static_cast<DWORD>(app->GetPreference(kNarrationFormatPreference));
}

BOOL bxCSlideshowOptionsPage::OnInitDialog() {
  // The list has to be filled before the base call, whose data exchange selects the entry that
  // carries m_dwNarrationFormat.
  FillNarrationFormats();
  const BOOL result = bxCOptionsPage::OnInitDialog();
  bxCDlgItem<bxCFormattedEdit> duration(this, IDC_SHOW_DURATION, TRUE);
  // The exchange does not fill this edit. The division is whole, so 2500 milliseconds show as 2.
  if (bxCFormattedEdit* edit = duration.Get()) edit->SetValue(m_nDuration / kMillisecondsPerSecond);
  EnableDuration();
  return result;
}

// Leaves the list empty when a text is missing or no wave-input device answers. Each entry carries
// its capability bit as item data, which the exchange reads back.
void bxCSlideshowOptionsPage::FillNarrationFormats() {
  const CString format = qndLoadString(IDS_NARRATION_FORMAT);
  const CString mono = qndLoadString(QND_IDS_MONO);
  const CString stereo = qndLoadString(QND_IDS_STEREO);
  WAVEINCAPS caps{};
  if (format.IsEmpty() || mono.IsEmpty() || stereo.IsEmpty() ||
      waveInGetDevCaps(WAVE_MAPPER, &caps, sizeof caps) != MMSYSERR_NOERROR)
    return;
  CWnd* combo = GetDlgItem(IDC_SHOW_NARRATION_FORMAT);
  if (combo == nullptr) return;
  for (const bxNarrationChoice& choice : NarrationChoices(caps.dwFormats, format, mono, stereo))
    AddComboItem(combo, choice.text.c_str(), choice.flag);
}

void bxCSlideshowOptionsPage::DoDataExchange(CDataExchange* dx) {
  bxCOptionsPage::DoDataExchange(dx);
  // Inverted copies stand in for the two members during the exchange; on saving they are turned
  // back below, on loading they are dropped.
  BOOL showOleIcons = !m_bHideOleIcons;
  BOOL customDuration = !m_bUseDefaultDuration;
  const struct {
    int id;
    BOOL* value;
  } boxes[] = {{IDC_SHOW_FIT_TO_SCREEN, &m_bFitToScreen},
               {IDC_SHOW_CONTINUOUSLY, &m_bPlayContinuously},
               {IDC_SHOW_PENS, &m_bShowPens},
               {IDC_SHOW_OLE_ICONS, &showOleIcons},
               {IDC_SHOW_CUSTOM_DURATION, &customDuration},
               {IDC_SHOW_ADVANCE_ON_CLICK, &m_bAdvanceOnClick},
               {IDC_SHOW_ADVANCE_ON_ENTER, &m_bAdvanceOnEnter},
               {IDC_SHOW_WAIT_FOR_INPUT, &m_bWaitForInput},
               {IDC_SHOW_CONTROL_PANEL, &m_bDisplayControlPanel}};
  for (const auto& box : boxes) DDX_Check(dx, box.id, *box.value);
  DDX_Radio(dx, IDC_SHOW_CURSOR_ALWAYS, m_nCursorMode);
  if (!dx->m_bSaveAndValidate) {
    DDX_ComboItemData(dx, IDC_SHOW_NARRATION_FORMAT, &m_dwNarrationFormat);
    return;
  }
  m_bHideOleIcons = !showOleIcons;
  m_bUseDefaultDuration = !customDuration;
  // An empty list (no recording device) keeps the format as it was.
  CWnd* combo = CWnd::FromHandle(dx->PrepareCtrl(IDC_SHOW_NARRATION_FORMAT));
  if (combo->SendMessage(CB_GETCURSEL) >= 0) m_dwNarrationFormat = ::GetComboSelData(combo, FALSE);
  // Whole seconds: the show keeps no fractions. A disabled edit keeps the
  // duration it was given.
  if (customDuration) {
    double seconds = 0;
    DDX_Text(dx, IDC_SHOW_DURATION, seconds);
    DDV_MinMaxDouble(dx, seconds, 0, kLongestDuration);
    // 2.7 seconds become 2000 milliseconds; the longest value, 3600000, fits a LONG.
    m_nDuration = static_cast<LONG>(seconds) * kMillisecondsPerSecond;
  }
}

BOOL bxCSlideshowOptionsPage::OnSetActive() {
  const BOOL result = bxCOptionsPage::OnSetActive();
  // Only the on state is copied to the box; it is not cleared here.
  if (m_bShowPens) CheckDlgButton(IDC_SHOW_PENS, BST_CHECKED);
  return result;
}

// The box has to be checked before UpdateData, which would otherwise copy its old state over
// m_bShowPens.
BOOL bxCSlideshowOptionsPage::ValidateOptions() {
  // The Notation Pens page turns the switch on when it is left after a
  // change; a page hidden meanwhile has not shown that yet.
  if (m_bShowPens && !IsWindowVisible()) CheckDlgButton(IDC_SHOW_PENS, BST_CHECKED);
  return UpdateData(TRUE);
}

void bxCSlideshowOptionsPage::EnableDuration() {
  const BOOL custom = IsDlgButtonChecked(IDC_SHOW_CUSTOM_DURATION) == BST_CHECKED;
  for (int id : {IDC_SHOW_DURATION, IDC_SHOW_DURATION_LABEL})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(custom);
}

void bxCSlideshowOptionsPage::OnCustomDuration() {
  UpdateData(TRUE);
  EnableDuration();
}

void bxCSlideshowOptionsPage::OnPlay() {
  if (!UpdateData(TRUE)) return;
  // Set before the click, because SendMessage returns only after the sheet has handled OK.
  m_bPlayRequest = TRUE;
  if (CWnd* sheet = GetParent())
    if (HWND ok = ::GetDlgItem(sheet->m_hWnd, IDOK)) ::SendMessageA(ok, BM_CLICK, 0, 0);
}
