/*
 * Lets the user choose one panel of the chart, or all three of a 3D chart, and edit its
 * visibility, thickness, fill, border and shadow. The mask m_nPanel, taken from the combo box,
 * decides which fields are read and written. Edits wait in three places: m_style for fill, border
 * and shadow, the sheet's shared attrs for the 3D and back panels' visibility and thickness, and
 * m_grid for a table's cell panel. The embedded fill panel keeps its own record, which is merged
 * into m_style whenever it reports a change. Before another panel is shown, the edits of the old
 * one are applied.
 */
#include "charts/panels_page.h"

#include <qnden50/charts.h>
#include <qndul50/dlgutils.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"
#include "controls/mixed_state.h"

namespace {

constexpr DWORD kBack = 0x2000;
constexpr DWORD kFloor = 0x4000;
constexpr DWORD kSide = 0x1000;
// The three bits above together: 0x1000 + 0x2000 + 0x4000.
constexpr DWORD kAllPanels = 0x7000;
// Lies outside kAllPanels, so a cell panel matches no row of kPanelFields and is handled through
// m_grid instead.
constexpr DWORD kCellPanel = 0x80000;
constexpr UINT kPanelColorPicked = 407;
// A panel is at most 0.75 inch thick, in 16.16 fixed point.
constexpr int kMostThickness = 0xC000;
// Each panel's shown and thickness fields; the cell panel's shown flag is
// the grid's field.
struct PanelFields {
  DWORD bit;
  // Both numbers index values and states of the shared chart attrs alike.
  int shown;
  int thickness;
};
// The order counts: ReadFromChart takes row 1 for the floor and row 2 for the side.
constexpr PanelFields kPanelFields[] = {{kBack, 19, 22}, {kFloor, 20, 23}, {kSide, 21, 24}};
constexpr int kCellShownField = 4;

}  // namespace

// The 3D test comes first, so the table case is looked at only for types without the 3D bit. Such
// types get a single entry.
std::vector<std::pair<UINT, DWORD>> PanelEntriesFor(int type) {
  if ((type & chart_type::k3D) != 0) return {{50503, kBack}, {50505, kFloor}, {50504, kSide}, {50506, kAllPanels}};
  return {{50503, chart_type::LowByte(type) == chart_type::kTable ? kCellPanel : kBack}};
}

// ---- fill panel ----

bxCPanelFillPage::bxCPanelFillPage(bxCTunepadHost* host, CWnd* owner)
    : bxCFillPage(host, kTemplateId, kSubPagesId, TRUE, owner) {}

// With no objects to work on, and an ApplyToObjects that writes nothing, the fill panel changes
// only its own record; OnFillChanged carries that record on.
qxObject* bxCPanelFillPage::CollectObjects(WORD) { return nullptr; }

// Reports success without writing.
LONG bxCPanelFillPage::ApplyToObjects(WORD, LONG, LONG, LONG, qxObject*) { return qxOK; }

// ---- page ----

BEGIN_MESSAGE_MAP(bxCChartPanelsPage, bxCChartPage)
  ON_CONTROL(CBN_SELCHANGE, bxCChartPanelsPage::kPanelId, OnPanelChosen)
  ON_BN_CLICKED(bxCChartPanelsPage::kShowId, OnShow)
  ON_CONTROL(0, bxCChartPanelsPage::kThicknessId, OnThickness)
  ON_BN_CLICKED(bxCChartPanelsPage::kBorderId, OnBorder)
  ON_BN_CLICKED(bxCChartPanelsPage::kShadowId, OnShadow)
  ON_CONTROL(kPanelColorPicked, bxCChartPanelsPage::kBorderColorId, OnBorderColor)
  ON_CONTROL(kPanelColorPicked, bxCChartPanelsPage::kShadowColorId, OnShadowColor)
  ON_CONTROL(EN_KILLFOCUS, bxCChartPanelsPage::kBorderWidthId, OnBorderWidthDone)
  ON_CONTROL_RANGE(EN_KILLFOCUS, bxCChartPanelsPage::kShadowXId, bxCChartPanelsPage::kShadowYId, OnShadowOffsetDone)
  ON_COMMAND(bxCPanelFillPage::kTemplateId, OnFillChanged)
END_MESSAGE_MAP()

bxCChartPanelsPage::bxCChartPanelsPage() : bxCChartPage(kTemplateId) {}

// The fill panel's window goes with this page's; the object goes here.
bxCChartPanelsPage::~bxCChartPanelsPage() = default;

qxObject* bxCChartPanelsPage::GetPresentation() { return m_pShared != nullptr ? m_pShared->presentation : nullptr; }

// Asks for the chart's parent first and falls back to the first slide when the call fails or gives
// none. The result is null without shared data or when no slide is found.
qxObject* bxCChartPanelsPage::GetCurrentPage() {
  if (m_pShared == nullptr) return nullptr;
  qxObject* slide = nullptr;
  if (qxGetParent(m_pShared->chart, &slide) == qxOK && slide != nullptr) return slide;
  // A working copy on no slide yet takes the presentation's first.
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  slide = nullptr;
  return qxGetFirst(m_pShared->presentation, &walk, &slide) == qxOK ? slide : nullptr;
}

// Without a sheet the page behaves as for a column chart.
int bxCChartPanelsPage::ChartType() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  return sheet != nullptr ? sheet->GetChartType() : chart_type::kColumn;
}

BOOL bxCChartPanelsPage::InitControls() {
  // Comes first because it also sets m_nPanel, which ReadFromChart relies on.
  SetUpPanelCombo();
  bxCDlgItem<bxCSliderCtrl> thickness(this, kThicknessId, FALSE);
  // The slider works directly in the 16.16 units of the thickness fields, from 0 to 0xC000, so
  // positions need no conversion either way.
  if (thickness.Get() != nullptr) thickness.Get()->SetRangeAndTicks(0, kMostThickness, 4);
  // Only the object is made here, with this page as both host and owner; its window follows in
  // OnInitDialog.
  m_pFill = std::make_unique<bxCPanelFillPage>(this, this);
  return BindSwatchButtons(this, {{&m_borderColor, kBorderColorId}, {&m_shadowColor, kShadowColorId}});
}

BOOL bxCChartPanelsPage::OnInitDialog() {
  const BOOL result = bxCChartPage::OnInitDialog();
  // The window is created once, and only if InitControls has made the object.
  if (m_pFill != nullptr && m_pFill->GetSafeHwnd() == 0 && m_pFill->Create(this)) {
    RECT place{};
    // The control kFillPlaceId marks the spot; only its top left corner is used, as SWP_NOSIZE
    // keeps the panel's own size.
    GetControlRect(place, this, kFillPlaceId, nullptr);
    m_pFill->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    m_pFill->ShowWindow(SW_SHOW);
    // UpdateControls skips the fill panel as long as it has no window, so it runs again now that
    // there is one.
    UpdateControls();
  }
  return result;
}

// The list is rebuilt on each activation so that it fits the sheet's present chart type.
BOOL bxCChartPanelsPage::OnSetActive() {
  SetUpPanelCombo();
  return bxCChartPage::OnSetActive();
}

void bxCChartPanelsPage::SetUpPanelCombo() {
  CWnd* combo = GetDlgItem(kPanelId);
  if (combo == nullptr) return;
  // The choice is remembered by its place in the list and must be read before CB_RESETCONTENT
  // drops it. Going from four entries with index 3 chosen to a list of one, 3 is out of range and
  // the last entry, index 0, is taken. A new combo box answers -1 and also gets the last entry.
  const int remembered = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
  combo->SendMessage(CB_RESETCONTENT);
  for (const auto& [nameId, bits] : PanelEntriesFor(ChartType())) {
    CString name;
    name.LoadString(nameId);
    AddComboItem(combo, name, bits);
  }
  const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(remembered >= 0 && remembered < count ? remembered : count - 1));
  m_nPanel = static_cast<DWORD>(GetComboSelData(kPanelId));
}

// With no panel chosen there is nothing to show, and that counts as success. Otherwise the style
// is read first, then visibility and thickness.
BOOL bxCChartPanelsPage::ReadFromChart(qxObject* chart) {
  if (m_nPanel == 0) return TRUE;
  if (m_pShared == nullptr) return FALSE;
  m_style = bxCStyleAttrs();
  m_style.all = 1;
  if (qxGetChartElementStyle(chart, m_nPanel, 0, &m_style) != qxOK) return FALSE;
  // The target comes first: here the chart's style goes into the fill panel's record, while
  // OnFillChanged merges the other way.
  if (m_pFill != nullptr) MergeStyleAttrs(&m_pFill->m_attrs, &m_style);
  SetCheckState(kBorderId, m_style.lineKind != 0, m_style.lineKindState);
  // The colour button is loaded only when the border is surely on; for a mixed or missing border
  // it keeps its earlier colour.
  if (m_style.lineKindState == qxStateValid && m_style.lineKind != 0)
    SetColorButtonValue(&m_borderColor, qxStateValid, m_style.lineColor1);
  if (IsFieldEditable(kBorderWidthId)) SetMeasureText(kBorderWidthId, m_style.lineMeasures[0]);
  SetCheckState(kShadowId, m_style.shadowKind != 0, m_style.shadowKindState);
  if (m_style.shadowKindState == qxStateValid && m_style.shadowKind != 0)
    SetColorButtonValue(&m_shadowColor, qxStateValid, m_style.shadowColor1);
  if (IsFieldEditable(kShadowXId)) ShowMeasure(kShadowXId, m_style.shadowOffsetX);
  if (IsFieldEditable(kShadowYId)) ShowMeasure(kShadowYId, m_style.shadowOffsetY);
  // Emptied once shown, so that from here m_style holds only what the user changes.
  m_style = bxCStyleAttrs();

  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  m_grid = qxChartGridAttrs{};
  for (const PanelFields& panel : kPanelFields) {
    if ((m_nPanel & panel.bit) == 0) continue;
    // In this step a valid state marks a field as wanted. For the floor that is 20 and 23; for all
    // three panels it is 19 to 24.
    attrs.states[panel.shown] = attrs.states[panel.thickness] = qxStateValid;
  }
  if ((m_nPanel & kCellPanel) != 0) m_grid.states[kCellShownField] = qxStateValid;
  if (qxGetChartGridAttrs(chart, &m_grid) != qxOK || qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  // "All" shows the back panel's values.
  LONG shown = attrs.values[19];
  LONG thickness = attrs.values[22];
  // The back panel and "All" keep the values taken above. The floor uses row 1, so fields 20 and
  // 23.
  if (m_nPanel == kSide || m_nPanel == kFloor) {
    const PanelFields& panel = kPanelFields[m_nPanel == kSide ? 2 : 1];
    shown = attrs.values[panel.shown];
    thickness = attrs.values[panel.thickness];
  } else if (m_nPanel == kCellPanel) {
    shown = m_grid.switches[kCellShownField];
    thickness = 0;
  }
  if (CWnd* slider = GetDlgItem(kThicknessId)) slider->SendMessage(TBM_SETPOS, TRUE, thickness);
  CheckDlgButton(kShowId, shown != 0 ? BST_CHECKED : BST_UNCHECKED);
  // The marks were set only to ask for the fields; left in place they would pass for edits.
  ClearChartAttrStates(attrs);
  for (WORD& state : m_grid.states) state = 0;
  return TRUE;
}

// A disabled box counts as unticked, as does one in the mixed state.
bool bxCChartPanelsPage::Ticked(UINT id) {
  CWnd* box = GetDlgItem(static_cast<int>(id));
  return box != nullptr && box->IsWindowEnabled() && IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
}

void bxCChartPanelsPage::EnableBorder() {
  // The colour button, the width's label and the width.
  EnableControlRun(kBorderWidthId, -3, Ticked(kBorderId));
}

void bxCChartPanelsPage::EnableShadow() {
  // The colour with its label and both offsets with theirs.
  EnableControlRun(kShadowYId, -6, Ticked(kShadowId));
}

void bxCChartPanelsPage::UpdateControls() {
  const int type = ChartType();
  const int low = chart_type::LowByte(type);
  const bool threeD = (type & chart_type::k3D) != 0;
  // Pie and spider charts cannot switch the panel here. With the box disabled, Ticked gives false,
  // so the fill, border and shadow controls below are disabled too.
  GetDlgItem(kShowId)->EnableWindow(low != chart_type::kPie && low != chart_type::kSpider);
  const bool shown = Ticked(kShowId);
  if (m_pFill != nullptr && m_pFill->GetSafeHwnd() != 0) {
    m_pFill->UpdateToolBar();
    if (bxCTunepadStylePage* current = m_pFill->GetActiveSubPage(); current != nullptr && current->m_bShown)
      current->Refresh();
    m_pFill->EnableWindow(shown);
  }
  // Thickness is open only to 3D charts and shadow only to the others.
  EnableControlRun(kThicknessId, -2, shown && threeD);
  GetDlgItem(kBorderId)->EnableWindow(shown);
  GetDlgItem(kShadowId)->EnableWindow(shown && !threeD);
  // Both rest on Ticked, so they must follow the lines that enable or disable the border and
  // shadow boxes.
  EnableBorder();
  EnableShadow();
}

// Writes m_style to the panels in m_nPanel, then m_grid, clearing each after its success.
// Visibility and thickness of the 3D and back panels lie in the shared attrs, which this body does
// not write itself. The base class runs only when both writes succeeded.
BOOL bxCChartPanelsPage::ApplyToChart(qxObject* chart) {
  if (chart == nullptr || m_pShared == nullptr) return FALSE;
  // A fill kind without its fill object is not written.
  const bool kindOnly = m_style.fillKindState != 0 && m_style.fillDataState == 0;
  const WORD kindState = m_style.fillKindState;
  if (kindOnly) m_style.fillKindState = 0;
  m_style.announce = m_pShared->presentation;
  const LONG written = qxSetChartElementStyle(chart, m_nPanel, 0, &m_style);
  // Put back before the result is tested, so a failed write leaves the pending fill kind marked.
  if (kindOnly) m_style.fillKindState = kindState;
  if (written != qxOK) return FALSE;
  m_style = bxCStyleAttrs();
  if (qxSetChartGridAttrs(chart, &m_grid) != qxOK) return FALSE;
  for (WORD& state : m_grid.states) state = 0;
  return bxCChartPage::ApplyToChart(chart);
}

// The order matters: m_style does not say which panel it belongs to, so it has to be applied while
// m_nPanel still names the old one. ReadFromChart then starts the records afresh for the new
// panel.
void bxCChartPanelsPage::OnPanelChosen() {
  ApplyToChart(m_pShared->chart);
  m_nPanel = static_cast<DWORD>(GetComboSelData(kPanelId));
  ReadFromChart(m_pShared->chart);
  UpdateControls();
  OnChanged(TRUE);
}

LONG bxCChartPanelsPage::ReadBox(UINT id, WORD* state) {
  // This changes the box on screen as well, so the user sees the same value that is recorded.
  if (IsDlgButtonChecked(static_cast<int>(id)) == BST_INDETERMINATE) CheckDlgButton(static_cast<int>(id), BST_UNCHECKED);
  LONG value = 0;
  GetCheckState(id, &value, state);
  return value;
}

void bxCChartPanelsPage::OnShow() {
  WORD state = 0;
  const LONG shown = ReadBox(kShowId, &state);
  qxChartAttrs& attrs = m_pShared->attrs;
  // With "All" chosen the three panels get the same value and state, in fields 19, 20 and 21; with
  // the cell panel no row matches and only m_grid changes.
  for (const PanelFields& panel : kPanelFields) {
    if ((m_nPanel & panel.bit) == 0) continue;
    attrs.values[panel.shown] = shown;
    attrs.states[panel.shown] = state;
  }
  if ((m_nPanel & kCellPanel) != 0) {
    m_grid.switches[kCellShownField] = shown;
    m_grid.states[kCellShownField] = state;
  }
  OnChanged(TRUE);
  UpdateControls();
}

void bxCChartPanelsPage::OnThickness() {
  // The position is the thickness itself: 0x8000 stands for half an inch.
  const LONG thickness = static_cast<LONG>(GetDlgItem(kThicknessId)->SendMessage(TBM_GETPOS));
  qxChartAttrs& attrs = m_pShared->attrs;
  for (const PanelFields& panel : kPanelFields) {
    if ((m_nPanel & panel.bit) == 0) continue;
    attrs.values[panel.thickness] = thickness;
    attrs.states[panel.thickness] = qxStateValid;
  }
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnBorder() {
  m_style.lineKind = ReadBox(kBorderId, &m_style.lineKindState);
  // Only the border's own controls depend on this box, so a full UpdateControls is not needed.
  EnableBorder();
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnShadow() {
  m_style.shadowKind = ReadBox(kShadowId, &m_style.shadowKindState);
  EnableShadow();
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnBorderColor() {
  m_style.lineColor1 = PickedColor(&m_borderColor, &m_style.lineColor1State);
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnShadowColor() {
  m_style.shadowColor1 = PickedColor(&m_shadowColor, &m_style.shadowColor1State);
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnBorderWidthDone() {
  qxMeasure width{};
  if (!ReadMeasureEdit(kBorderWidthId, &width)) {
    MessageBeep(MB_OK);
    GetDlgItem(kBorderWidthId)->SetFocus();
    return;
  }
  // The one width typed goes into all three line measures; ReadFromChart shows the first of them.
  for (size_t i = 0; i < 3; ++i) {
    m_style.lineMeasures[i] = width;
    m_style.lineMeasureStates[i] = qxStateValid;
  }
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnShadowOffsetDone(UINT id) {
  qxMeasure offset{};
  if (!ReadMeasureEdit(id, &offset)) {
    MessageBeep(MB_OK);
    GetDlgItem(static_cast<int>(id))->SetFocus();
    return;
  }
  // The message range covers just the two neighbouring ids, so anything but the X box is the Y
  // box.
  if (id == kShadowXId) {
    m_style.shadowOffsetX = offset;
    m_style.shadowOffsetXState = qxStateValid;
  } else {
    m_style.shadowOffsetY = offset;
    m_style.shadowOffsetYState = qxStateValid;
  }
  OnChanged(TRUE);
}

void bxCChartPanelsPage::OnFillChanged() {
  // The guard makes the handler ignore a fill command that arrives while it is still inside
  // OnChanged.
  if (m_bFillGuard || m_pFill == nullptr) return;
  m_bFillGuard = TRUE;
  MergeStyleAttrs(&m_style, &m_pFill->m_attrs);
  OnChanged(TRUE);
  m_bFillGuard = FALSE;
}
