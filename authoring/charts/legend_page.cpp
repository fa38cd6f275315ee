/*
 * Shows the chart's legend settings and box style in the dialog, and gathers the user's edits in
 * two records, m_legend and m_style, until ApplyToChart writes them. ReadFromChart fills the
 * controls and then clears the records' state marks; from there each handler sets a value together
 * with its state, so the marks tell which fields the user touched. Enabling runs as a chain from
 * the Show box through the Frame box to the fill, border and shadow boxes and their details.
 * UpdateControls starts the chain at the top, UpdateFrameControls in the middle.
 */
#include "charts/legend_page.h"

#include <qnden50/charts.h>

#include <iterator>
#include <utility>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"
#include "controls/mixed_state.h"

namespace {

constexpr DWORD kLegendBoxStyle = 0x1000000;
// The box's colour buttons tell of a chosen colour with this code.
constexpr UINT kLegendColorPicked = 407;
// The fill kind stored when the Fill box is ticked; the border and shadow kinds take the tick
// itself.
constexpr LONG kSolid = 2;
// Added to a position the user picked.
constexpr LONG kPickedPosition = 0x20;
// The position's bit of a legend centred at the top or the bottom.
constexpr LONG kCentredAcross = 2;
// The second number of a pair is the position that SelectByData looks for and OnPosition stores.
// All of them fit in the low four bits, apart from kPickedPosition.
constexpr UINT kPositions[][2] = {{50103, 0}, {50104, 2}, {50105, 1}, {50106, 8},
                                  {50107, 9}, {50108, 4}, {50109, 6}, {50110, 5}};
constexpr UINT kLineCounts[][2] = {{50100, 1}, {50101, 2}, {50102, 3}};

// The combo box's entry whose data equals the value; -1 for none.
int SelectByData(CWnd* combo, DWORD value) {
  // When no entry matches, the present selection stays as it is.
  const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == value) {
      combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
      return i;
    }
  }
  return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCChartLegendPage, bxCChartPage)
  ON_BN_CLICKED(kShowId, OnShow)
  ON_BN_CLICKED(kFrameId, OnFrame)
  ON_BN_CLICKED(kSquaredId, OnCorners)
  ON_BN_CLICKED(kRoundedId, OnCorners)
  ON_CONTROL(CBN_SELCHANGE, kPositionId, OnPosition)
  ON_CONTROL(CBN_SELCHANGE, kLinesId, OnLines)
  ON_BN_CLICKED(kFillId, OnFill)
  ON_BN_CLICKED(kBorderId, OnBorder)
  ON_BN_CLICKED(kShadowId, OnShadow)
  ON_CONTROL(kLegendColorPicked, kFillColorId, OnFillColor)
  ON_CONTROL(kLegendColorPicked, kBorderColorId, OnBorderColor)
  ON_CONTROL(kLegendColorPicked, kShadowColorId, OnShadowColor)
  ON_CONTROL(EN_KILLFOCUS, kShadowXId, OnShadowOffsetDone)
  ON_CONTROL(EN_KILLFOCUS, kShadowYId, OnShadowOffsetDone)
END_MESSAGE_MAP()

bxCChartLegendPage::bxCChartLegendPage() : bxCChartPage(kTemplateId) {}

// The combo boxes need their entries and data before ReadFromChart can select by value in them.
BOOL bxCChartLegendPage::InitControls() {
  if (!FillComboFromTable(kLinesId, kLineCounts, static_cast<int>(std::size(kLineCounts))) ||
      !FillComboFromTable(kPositionId, kPositions, static_cast<int>(std::size(kPositions))))
    return FALSE;
  return BindSwatchButtons(this, {{&m_fillColor, kFillColorId}, {&m_borderColor, kBorderColorId},
                                 {&m_shadowColor, kShadowColorId}});
}

// m_legend first asks for every field through its all flag, then has its states cleared to start
// collecting edits. A failed call returns FALSE at once, with the controls set so far left as they
// are.
BOOL bxCChartLegendPage::ReadFromChart(qxObject* chart) {
  m_legend = qxChartLegendAttrs{};
  m_style = bxCStyleAttrs();
  m_legend.all = 1;
  if (qxGetChartLegendAttrs(chart, &m_legend) != qxOK) return FALSE;
  CheckDlgButton(kShowId, m_legend.shown ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kFrameId, m_legend.box ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(kSquaredId, kRoundedId, m_legend.rounded ? kRoundedId : kSquaredId);
  // The mask drops kPickedPosition: a position picked as 6 is stored as 0x26, and 0x26 & 0xF finds
  // entry 6 again.
  SelectByData(GetDlgItem(kPositionId), static_cast<DWORD>(m_legend.position & 0xF));
  SelectByData(GetDlgItem(kLinesId), static_cast<DWORD>(m_legend.lines));
  CString label;
  // Position 6 has bit 2 set and takes the rows wording; position 9 does not and takes the columns
  // wording.
  GetDlgItemText((m_legend.position & kCentredAcross) != 0 ? kRowsTextId : kColumnsTextId, label);
  SetDlgItemText(kLinesLabelId, label);
  // Without this reset the marks from reading would look like edits at the next apply.
  m_legend.all = 0;
  for (WORD& state : m_legend.states) state = 0;
  m_style.all = 1;
  if (qxGetChartElementStyle(chart, kLegendBoxStyle, 0, &m_style) != qxOK) return FALSE;
  // A kind whose state is not valid shows as unticked, whatever its value.
  CheckDlgButton(kFillId, m_style.fillKindState == qxStateValid && m_style.fillKind != qxFillNone);
  CheckDlgButton(kBorderId, m_style.lineKindState == qxStateValid && m_style.lineKind != 0);
  CheckDlgButton(kShadowId, m_style.shadowKindState == qxStateValid && m_style.shadowKind != 0);
  SetColorButtonValue(&m_fillColor, qxStateValid, m_style.fillColor1);
  SetColorButtonValue(&m_borderColor, qxStateValid, m_style.lineColor1);
  SetColorButtonValue(&m_shadowColor, qxStateValid, m_style.shadowColor1);
  if (IsFieldEditable(kShadowXId)) ShowMeasure(kShadowXId, qxMeasure(m_style.shadowOffsetX));
  if (IsFieldEditable(kShadowYId)) ShowMeasure(kShadowYId, qxMeasure(m_style.shadowOffsetY));
  // The style was needed only to fill the controls; an empty record leaves just the user's later
  // changes to be written.
  m_style = bxCStyleAttrs();
  return TRUE;
}

// A disabled box counts as unticked even if it still shows a tick. This carries the disabling down
// the chain while the ticks themselves survive for when the box is enabled again.
bool bxCChartLegendPage::Ticked(UINT id) {
  CWnd* box = GetDlgItem(static_cast<int>(id));
  return box != nullptr && box->IsWindowEnabled() && IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
}

void bxCChartLegendPage::UpdateFrameControls() {
  const bool frame = Ticked(kFrameId);
  EnableControlRun(kRoundedId, -3, frame);
  // These boxes are enabled or disabled before the Ticked calls below, which look at that state.
  for (UINT id : {kFillId, kBorderId, kShadowId}) GetDlgItem(static_cast<int>(id))->EnableWindow(frame);
  GetDlgItem(kFillColorId)->EnableWindow(Ticked(kFillId));
  GetDlgItem(kBorderColorId)->EnableWindow(Ticked(kBorderId));
  const bool shadow = Ticked(kShadowId);
  GetDlgItem(kShadowColorId)->EnableWindow(shadow);
  // Both offsets with their labels.
  EnableControlRun(kShadowYId, -4, shadow);
}

void bxCChartLegendPage::UpdateControls() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  const int type = sheet != nullptr ? sheet->GetChartType() : chart_type::kColumn;
  // For a table the Show box is disabled, so Ticked gives false for it and everything below it is
  // disabled as well. This line must therefore come before the run that depends on kShowId.
  GetDlgItem(kShowId)->EnableWindow(chart_type::LowByte(type) != chart_type::kTable);
  EnableControlRun(kFrameId, -5, Ticked(kShowId));
  UpdateFrameControls();
}

// Each record is reset right after its own write succeeds, so a second apply does not repeat old
// edits. If the legend write fails, both records keep their edits; if the style write fails, only
// m_style still has its edits.
BOOL bxCChartLegendPage::ApplyToChart(qxObject* chart) {
  if (chart == nullptr) return FALSE;
  if (qxSetChartLegendAttrs(chart, &m_legend) != qxOK) return FALSE;
  for (WORD& state : m_legend.states) state = 0;
  if (qxSetChartElementStyle(chart, kLegendBoxStyle, 0, &m_style) != qxOK) return FALSE;
  m_style = bxCStyleAttrs();
  return bxCChartPage::ApplyToChart(chart);
}

// The legend record is packed: a box is read into aligned words first.
LONG bxCChartLegendPage::ReadCheck(UINT id, int field) {
  // The field numbers index m_legend.states: 0 for shown, 1 for box and 2 for rounded, while
  // OnLines marks 3 and OnPosition 4.
  LONG checked = 0;
  WORD state = 0;
  GetCheckState(id, &checked, &state);
  m_legend.states[field] = state;
  return checked;
}

LONG bxCChartLegendPage::ReadStyleCheck(UINT id, WORD* state) {
  LONG checked = 0;
  GetCheckState(id, &checked, state);
  return checked;
}

void bxCChartLegendPage::OnShow() {
  m_legend.shown = ReadCheck(kShowId, 0);
  UpdateControls();
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnFrame() {
  m_legend.box = ReadCheck(kFrameId, 1);
  UpdateFrameControls();
  OnChanged(TRUE);
}

// Both radio buttons lead here, and reading the rounded one is enough: it gives 0 when the squared
// one was clicked.
void bxCChartLegendPage::OnCorners() {
  m_legend.rounded = ReadCheck(kRoundedId, 2);
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnPosition() {
  const DWORD value = static_cast<DWORD>(GetComboSelData(kPositionId));
  // All bits set is CB_ERR as a DWORD and means no choice. Zero cannot serve for that, as it is
  // one of the positions.
  if (value == 0xFFFFFFFFu) {
    OnChanged(FALSE);
    return;
  }
  m_legend.position = static_cast<LONG>(value) | kPickedPosition;
  m_legend.states[4] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnLines() {
  const DWORD value = static_cast<DWORD>(GetComboSelData(kLinesId));
  if (value == 0xFFFFFFFFu) {
    OnChanged(FALSE);
    return;
  }
  m_legend.lines = static_cast<LONG>(value);
  m_legend.states[3] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnFill() {
  LONG ticked = 0;
  GetCheckState(kFillId, &ticked, &m_style.fillKindState);
  m_style.fillKind = ticked ? kSolid : qxFillNone;
  // The tick decides whether the colour button is enabled, so the controls are brought up to date
  // after it.
  UpdateFrameControls();
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnBorder() {
  m_style.lineKind = ReadStyleCheck(kBorderId, &m_style.lineKindState);
  UpdateFrameControls();
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnShadow() {
  m_style.shadowKind = ReadStyleCheck(kShadowId, &m_style.shadowKindState);
  UpdateFrameControls();
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnFillColor() {
  m_style.fillColor1 = PickedColor(&m_fillColor, &m_style.fillColor1State);
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnBorderColor() {
  m_style.lineColor1 = PickedColor(&m_borderColor, &m_style.lineColor1State);
  OnChanged(TRUE);
}

void bxCChartLegendPage::OnShadowColor() {
  m_style.shadowColor1 = PickedColor(&m_shadowColor, &m_style.shadowColor1State);
  OnChanged(TRUE);
}

// One handler serves both edit boxes and is given no id, so it takes the id from the low word of
// the command message's wParam.
void bxCChartLegendPage::OnShadowOffsetDone() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  qxMeasure offset{};
  // A text that cannot be read as a measure leaves m_style unchanged and brings the focus back to
  // the box.
  if (!ReadMeasureEdit(id, &offset)) {
    MessageBeep(MB_OK);
    GetDlgItem(static_cast<int>(id))->SetFocus();
    return;
  }
  if (id == kShadowXId) {
    m_style.shadowOffsetX = offset;
    m_style.shadowOffsetXState = qxStateValid;
  } else {
    m_style.shadowOffsetY = offset;
    m_style.shadowOffsetYState = qxStateValid;
  }
  OnChanged(TRUE);
}
