/*
 * Moves the display settings between their stores, the page's controls and back. The constructor
 * loads the members from the presentation, the preferences and the outline view's global, and
 * keeps a snapshot of the presentation's part. DoDataExchange carries the members to and from the
 * controls, with special care for grid spacings, whose edits show rounded text. On OK,
 * ValidateOptions must read and check the controls before ApplyOptions stores the members, and
 * only presentation values that differ from the snapshot are written.
 */
#include "options/display_options_page.h"

#include <platform/afx/data_exchange.h>
#include <qnden50/properties.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "options/app_preference.h"
#include "controls/dlg_item.h"
#include "controls/mixed_state.h"
#include "controls/unit_edit.h"
#include "options/display_rules.h"
#include "options/option_pages_ids.h"
#include "outline/outline_view.h"
#include "preferences/app_settings.h"

namespace {

// Preference numbers of the page.
constexpr int kPrefUnits = 0;
constexpr int kPrefSplash = 1;
constexpr int kPrefTip = 2;
constexpr int kPrefOutlineIcons = 9;
constexpr int kPrefTimelineSnap = 22;

constexpr int kOutlineStyleCount = 6;

// The range and step the grid edits offer, in 16.16 inches and inches.
constexpr LONG kGridEditMinimum = 1350;
constexpr LONG kGridEditMaximum = 65500;
constexpr double kGridEditStep = 0.01;

// A measure in 16.16 inches; the value as it is when it cannot be converted.
LONG InchesOf(const qxMeasure& measure) {
  qxMeasure inches{qxUnitInches, measure.value};
  qxConvertMeasure(&measure, qxUnitInches, 0, &inches);
  return inches.value;
}

}  // namespace

bxCDisplayOptionsPage::bxCDisplayOptionsPage(bxCQndDoc* doc, bxCOptionsSheetLink* link)
    : bxCOptionsPage(IDD_DISPLAY_OPTIONS_PAGE, nullptr), m_pDoc(doc), m_pLink(link) {
  // Without a document or a presentation the members keep the defaults from their declarations,
  // and m_bPropertiesRead stays FALSE.
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  qxPresentationProps props{};
  props.all = 1;
  if (presentation != nullptr && qxGetObjectProperties(presentation, &props) == qxOK) {
    m_nGridPreset = props.autoGrid != 0 ? 1 : 0;
    // The record is packed: its measures are copied out before the engine reads them.
    m_nGridX = InchesOf(qxMeasure{props.gridX.unit, props.gridX.value});
    m_nGridY = InchesOf(qxMeasure{props.gridY.unit, props.gridY.value});
    m_bSnap = props.snapToGrid != 0 ? 1 : 0;
    m_bShowGrid = props.showGrid != 0 ? 1 : 0;
    m_bLinkColorOn = props.linkColorOn != 0 ? 1 : 0;
    m_bLinksUnderlined = props.linksUnderlined != 0 ? 1 : 0;
    m_linkColor = props.linkColor;
    m_bPropertiesRead = TRUE;
    // Must follow the assignments above. The snapshot is made by the same function that
    // ApplyOptions uses, so both sides hold inches and plain 0 or 1 flags; a grid stored in
    // another unit does not look changed by itself.
    FillProperties(m_read);
  }
  m_bSplash = AppPreference(kPrefSplash, 1) != 0 ? 1 : 0;
  m_nUnits = static_cast<DWORD>(AppPreference(kPrefUnits, bxUnitInches));
  m_bTip = AppPreference(kPrefTip, 1) != 0 ? 1 : 0;
  // The outline's appearance comes from the view's global, not from a numbered preference, and
  // ApplyOptions gives it back through the view.
  m_nOutlineAppearance = static_cast<int>(g_nOutlinerAppearance);
  m_bOutlineIcons = AppPreference(kPrefOutlineIcons, 1) != 0 ? 1 : 0;
  m_bTimelineSnap = AppPreference(kPrefTimelineSnap, 0) != 0 ? 1 : 0;
}

// Fills in values only and leaves the state words alone; ApplyOptions decides which of the values
// the engine is to take.
void bxCDisplayOptionsPage::FillProperties(qxPresentationFields& props) const {
  props.showGrid = m_bShowGrid != 0 ? 1 : 0;
  props.snapToGrid = m_bSnap != 0 ? 1 : 0;
  props.autoGrid = m_nGridPreset;
  props.gridX = qxMeasure{qxUnitInches, m_nGridX};
  props.gridY = qxMeasure{qxUnitInches, m_nGridY};
  props.linksUnderlined = m_bLinksUnderlined != 0 ? 1 : 0;
  props.linkColorOn = m_bLinkColorOn != 0 ? 1 : 0;
  props.linkColor = m_linkColor;
}

// Null when the control is missing or is not a unit edit, so callers test the result.
bxCUnitEdit* bxCDisplayOptionsPage::GridEdit(UINT id) { return dynamic_cast<bxCUnitEdit*>(GetDlgItem(id)); }

BOOL bxCDisplayOptionsPage::OnInitDialog() {
  // The combo boxes, edits and colour button are prepared before the base OnInitDialog, which
  // moves the members into the controls: a combo can only select an entry that is already in its
  // list.
  if (CWnd* styles = GetDlgItem(IDC_DSP_OUTLINE_STYLE))
    for (int style = 0; style < kOutlineStyleCount; ++style)
      AddComboItem(styles, qndLoadString(IDS_OUTLINE_STYLE_FIRST + style), static_cast<DWORD>(style));
  if (CWnd* units = GetDlgItem(IDC_DSP_UNITS)) {
    AddComboItem(units, qndLoadString(IDS_UNITS_INCHES), bxUnitInches);
    AddComboItem(units, qndLoadString(IDS_UNITS_MILLIMETERS), bxUnitMillimetres);
    AddComboItem(units, qndLoadString(IDS_UNITS_PIXELS), bxUnitPixels);
  }
  for (UINT id : {IDC_DSP_HORIZONTAL, IDC_DSP_VERTICAL})
    if (bxCUnitEdit* edit = GridEdit(id)) {
      // The range is given in inches, whatever unit the edit shows.
      edit->SetRange(qxMeasure{qxUnitInches, kGridEditMinimum}, qxMeasure{qxUnitInches, kGridEditMaximum});
      edit->SetUnits(static_cast<LONG>(m_nUnits));
      edit->SetStep(kGridEditStep);
    }
  // If the colour button cannot be attached, the dialog is ended here and the rest of the set-up
  // is skipped.
  if (!m_colorButton.SubclassDlgItem(IDC_DSP_LINK_COLOR, this)) {
    EndDialog(0);
    return FALSE;
  }
  m_colorButton.SetDrawCallback(&DrawColorButtonSwatch);
  if (CWnd* custom = GetDlgItem(IDC_DSP_GRID_CUSTOM)) {
    custom->EnableWindow(FALSE);
    custom->ShowWindow(SW_HIDE);
  }
  const BOOL result = bxCOptionsPage::OnInitDialog();
  // Comes after the base call because it reads the link colour check box, which must already show
  // its value.
  EnableControls();
  return result;
}

void bxCDisplayOptionsPage::DoDataExchange(CDataExchange* dx) {
  bxCOptionsPage::DoDataExchange(dx);
  const struct {
    int id;
    int* flag;
  } switches[] = {{IDC_DSP_SPLASH, &m_bSplash},
                  {IDC_DSP_TIP, &m_bTip},
                  {IDC_DSP_OUTLINE_ICONS, &m_bOutlineIcons},
                  {IDC_DSP_SHOW_GRID, &m_bShowGrid},
                  {IDC_DSP_SNAP_GRID, &m_bSnap},
                  {IDC_DSP_LINKS_UNDERLINED, &m_bLinksUnderlined},
                  {IDC_DSP_LINKS_USE_COLOR, &m_bLinkColorOn},
                  {IDC_DSP_TIMELINE_SNAP, &m_bTimelineSnap}};
  for (const auto& entry : switches) DDX_Check(dx, entry.id, *entry.flag);
  // Units the list does not offer stay as they are.
  DWORD units = m_nUnits;
  DDX_ComboItemData(dx, IDC_DSP_UNITS, &units);
  if (units != 0) m_nUnits = units;
  DDX_Radio(dx, IDC_DSP_GRID_CUSTOM, m_nGridPreset);
  DWORD appearance = static_cast<DWORD>(m_nOutlineAppearance);
  DDX_ComboItemData(dx, IDC_DSP_OUTLINE_STYLE, &appearance);
  m_nOutlineAppearance = static_cast<int>(appearance);
  // The page has no mixed colour, so the state starts as valid and is dropped after the exchange.
  WORD colorState = qxStateValid;
  DDX_ColorButton(dx, IDC_DSP_LINK_COLOR, &colorState, &m_linkColor);
  ExchangeGridSpacing(dx, IDC_DSP_HORIZONTAL, m_nGridX);
  ExchangeGridSpacing(dx, IDC_DSP_VERTICAL, m_nGridY);
}

void bxCDisplayOptionsPage::ExchangeGridSpacing(CDataExchange* dx, UINT id, LONG& spacing) {
  // Makes this edit the one that gets the focus if the exchange fails.
  dx->PrepareEditCtrl(static_cast<int>(id));
  bxCUnitEdit* edit = GridEdit(id);
  if (edit == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    ShowGridSpacing(id, spacing);
    return;
  }
  // The edit shows two decimals: a spacing the user left as shown keeps
  // its exact value rather than the rounded one.
  CString text;
  edit->GetWindowText(text);
  // The default 4096 is 0.0625 inch and shows as 0.06; reading that back would give about 3932.
  // Because the text is still the one last shown, 4096 is kept.
  if (text != m_shownGrid[id == IDC_DSP_HORIZONTAL ? 0 : 1]) spacing = InchesOf(edit->GetValue());
}

void bxCDisplayOptionsPage::ShowGridSpacing(UINT id, LONG spacing) {
  bxCUnitEdit* edit = GridEdit(id);
  if (edit == nullptr) return;
  edit->SetText(qxMeasure{qxUnitInches, spacing});
  // The text is read back from the edit, not formatted here, so that the later comparison sees
  // exactly what the edit made of the value in its current unit.
  edit->GetWindowText(m_shownGrid[id == IDC_DSP_HORIZONTAL ? 0 : 1]);
}

// The spacing controls follow m_nGridPreset, so UpdateData(TRUE) must run first after a click. The
// colour button follows the check box itself.
void bxCDisplayOptionsPage::EnableControls() {
  const BOOL custom = m_nGridPreset == 0;
  for (UINT id : {IDC_DSP_HORIZONTAL_LABEL, IDC_DSP_VERTICAL_LABEL, IDC_DSP_HORIZONTAL, IDC_DSP_VERTICAL})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(custom);
  // The button has no window until OnInitDialog has attached it.
  if (m_colorButton.m_hWnd != 0) m_colorButton.EnableWindow(IsDlgButtonChecked(IDC_DSP_LINKS_USE_COLOR) == BST_CHECKED);
}

BOOL bxCDisplayOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_DSP_UNITS && code == CBN_SELCHANGE) {
    // Reads the new unit and any typed spacing while the edits still work in the old unit. Calling
    // SetUnits first could give the typed number another meaning.
    UpdateData(TRUE);
    for (UINT edit : {IDC_DSP_HORIZONTAL, IDC_DSP_VERTICAL})
      if (bxCUnitEdit* grid = GridEdit(edit)) {
        grid->SetUnits(static_cast<LONG>(m_nUnits));
        // Shows the spacing again in the new unit and renews the remembered text; with the old
        // text left in place, the next read would take the edit as changed by the user.
        ShowGridSpacing(edit, edit == IDC_DSP_HORIZONTAL ? m_nGridX : m_nGridY);
      }
    EnableControls();
    return TRUE;
  }
  if ((id == IDC_DSP_GRID_CUSTOM || id == IDC_DSP_GRID_WEB || id == IDC_DSP_LINKS_USE_COLOR) && code == BN_CLICKED) {
    // Brings m_nGridPreset up to date for EnableControls.
    UpdateData(TRUE);
    EnableControls();
    return TRUE;
  }
  return bxCOptionsPage::OnCommand(wParam, lParam);
}

void bxCDisplayOptionsPage::SelectInvalidGridEdit() {
  // Works the refused edit out again from the members, which still hold the values that
  // ValidateOptions read.
  const bxGridSpacingEdit invalid = InvalidGridSpacing(m_nGridX, m_nGridY);
  if (invalid == bxGridSpacingEdit::kNone) return;
  CWnd* edit = GetDlgItem(invalid == bxGridSpacingEdit::kHorizontal ? IDC_DSP_HORIZONTAL : IDC_DSP_VERTICAL);
  if (edit == nullptr) return;
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, 0, -1);
  edit->SendMessage(EM_SCROLLCARET);
}

BOOL bxCDisplayOptionsPage::ValidateOptions() {
  if (!UpdateData(TRUE)) return FALSE;
  // The limits are wider than the edits' own range: 0.02 inch is about 1311, below the 1350 the
  // edits offer but above the 1200 needed here. A value of 0.01 inch, about 655, is refused.
  if (InvalidGridSpacing(m_nGridX, m_nGridY) == bxGridSpacingEdit::kNone) return TRUE;
  // The callback holds a bare pointer to this page, so the page must still exist when the link
  // calls it.
  if (m_pLink != nullptr) m_pLink->SetInvalidPage(this, [this] { SelectInvalidGridEdit(); });
  return FALSE;
}

// Reads the members, not the controls, so it depends on the UpdateData(TRUE) in ValidateOptions.
void bxCDisplayOptionsPage::ApplyOptions() {
  bxCOutlineView::SetOutlinerAppearance(m_nOutlineAppearance);
  if (bxCQndApp* app = qndGetApp()) {
    app->SetPreference(kPrefOutlineIcons, m_bOutlineIcons != 0 ? 1 : 0);
    app->SetPreference(kPrefSplash, m_bSplash != 0 ? 1 : 0);
    app->SetPreference(kPrefTip, m_bTip != 0 ? 1 : 0);
    app->SetPreference(kPrefUnits, m_nUnits);
    app->SetPreference(kPrefTimelineSnap, m_bTimelineSnap != 0 ? 1 : 0);
    // The command is posted, so the main window handles it after this call has returned. A unit
    // without a command posts nothing.
    if (const UINT command = UnitsCommand(static_cast<LONG>(m_nUnits)); command != 0 && app->m_pMainWnd != nullptr)
      app->m_pMainWnd->PostMessage(WM_COMMAND, command);
  }
  qxObject* presentation = m_pDoc != nullptr ? m_pDoc->GetPresentation() : nullptr;
  if (presentation != nullptr) {
    qxPresentationProps props{};
    FillProperties(props);
    // Only what differs from what was read is given: the engine takes a
    // write for a change, and the document must not count one unless the
    // user made it.
    bool changed = false;
    // Marks one property for writing. If the properties could not be read, each one is marked, but
    // `changed` still records only real differences from the snapshot.
    const auto give = [&](WORD& state, bool differs) {
      if (differs || !m_bPropertiesRead) state = qxStateValid;
      changed = changed || differs;
    };
    give(props.showGridState, props.showGrid != m_read.showGrid);
    give(props.snapState, props.snapToGrid != m_read.snapToGrid);
    give(props.autoGridState, props.autoGrid != m_read.autoGrid);
    // Comparing the numbers is enough, since FillProperties puts both sides in inches. Going from
    // 4096 to 8192 here marks only the horizontal spacing.
    give(props.gridXState, props.gridX.value != m_read.gridX.value);
    give(props.gridYState, props.gridY.value != m_read.gridY.value);
    give(props.underlineState, props.linksUnderlined != m_read.linksUnderlined);
    give(props.linkColorOnState, props.linkColorOn != m_read.linkColorOn);
    give(props.linkColorState, props.linkColor != m_read.linkColor);
    // The grid and the links are kept in the file: a change of them is the
    // document's change.
    if (changed && m_bPropertiesRead) {
      // Needs a real snapshot: without one, a difference from m_read says nothing about what the
      // user did.
      props.modifiedState = qxStateValid;
      props.modified = 1;
    }
    if (changed || !m_bPropertiesRead) qxSetObjectProperties(presentation, &props);
  }
  // Told on each OK, even when no property was written, because the preferences and the outline's
  // appearance may have changed.
  if (m_pLink != nullptr) m_pLink->SetViewsChanged();
}

