/*
 * Moves chart attributes between the engine and the layout controls through the one attribute
 * block in m_pShared. Each read marks the fields it wants, fetches them, fills the controls and
 * clears the marks; a handler then marks only the field the user changed and calls OnChanged.
 * Because the block is shared, one read must finish with its states before the next begins. Which
 * slider stands for which field is decided by m_slots, rebuilt from the chart type at set-up and
 * on activation.
 */
#include "charts/layout_page.h"

#include <qndul50/dlgutils.h>

#include "charts/chart_sheet.h"
#include "controls/dlg_item.h"

namespace {

// This range must cover every field named in layout_sliders.cpp, 4 to 11; ReadSliders asks for no
// others.
constexpr int kFirstSpacingField = 4;
constexpr int kLastSpacingField = 11;
constexpr int kSliderTicks = 10;
// The histogram's bin rules, one field per check box from 28180 on.
constexpr int kFirstBinField = 34;
constexpr int kPlotFillField = 33;
constexpr int kGridOnTopField = 30;

// The page's shared block with only the fields from..to asked for.
qxChartAttrs& AskFor(ChartSheetData& shared, int from, int to) {
  // Clearing first drops all earlier marks, so further fields must be marked after this call, as
  // the plot fill page does. Both ends are included: 4 to 11 marks eight fields.
  ClearChartAttrStates(shared.attrs);
  for (int field = from; field <= to; ++field) shared.attrs.states[field] = qxStateValid;
  return shared.attrs;
}

}  // namespace

// ---- generic page ----

BEGIN_MESSAGE_MAP(bxCChartLayoutPage, bxCChartPage)
  ON_CONTROL_RANGE(0, bxCChartLayoutPage::kFirstSliderId, bxCChartLayoutPage::kFirstSliderId + 3, OnSlider)
END_MESSAGE_MAP()

bxCChartLayoutPage::bxCChartLayoutPage(UINT templateId) : bxCChartPage(templateId) {}

void bxCChartLayoutPage::SetUpSliders() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  // Without a sheet the type is 0, which has no row in the slider table, so the sliders are
  // hidden.
  m_slots = LayoutSlidersFor(sheet != nullptr ? sheet->GetChartType() : 0);
  for (int i = 0; i < kSliderCount; ++i) {
    CWnd* slider = GetDlgItem(static_cast<int>(kFirstSliderId) + i);
    if (slider == nullptr) continue;
    // The label is found by position: it must come directly before its slider in the dialog's
    // window order.
    CWnd* label = slider->GetWindow(GW_HWNDPREV);
    const UINT labelId = LayoutSliderLabel(m_slots[i].field);
    CString text;
    // An unused slot has no label id. A string that fails to load hides the slider in the same
    // way.
    if (labelId == 0 || !text.LoadString(labelId)) {
      slider->ShowWindow(SW_HIDE);
      if (label != nullptr) label->ShowWindow(SW_HIDE);
      continue;
    }
    bxCDlgItem<bxCSliderCtrl> track(this, kFirstSliderId + i, FALSE);
    if (track.Get() != nullptr) track.Get()->SetRangeAndTicks(0, 100, kSliderTicks);
    slider->ShowWindow(SW_SHOWNA);
    if (label != nullptr) {
      label->SetWindowText(text);
      label->ShowWindow(SW_SHOWNA);
    }
  }
}

BOOL bxCChartLayoutPage::InitControls() {
  SetUpSliders();
  return TRUE;
}

// The slots must match the present chart type before the base class activates the page, since
// reading and help both look fields up through them.
BOOL bxCChartLayoutPage::OnSetActive() {
  SetUpSliders();
  return bxCChartPage::OnSetActive();
}

BOOL bxCChartLayoutPage::ReadSliders(qxObject* chart) {
  if (m_pShared == nullptr) return FALSE;
  qxChartAttrs& attrs = AskFor(*m_pShared, kFirstSpacingField, kLastSpacingField);
  if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  for (int i = 0; i < kSliderCount; ++i) {
    const LayoutSlider& slot = m_slots[i];
    CWnd* slider = GetDlgItem(static_cast<int>(kFirstSliderId) + i);
    if (slider == nullptr || slot.field < 0) continue;
    // A gap of 30 puts an inverted slider at 70; a slider that is not inverted stands at the value
    // itself.
    slider->SendMessage(TBM_SETPOS, TRUE, LayoutSliderPosition(slot, attrs.values[slot.field]));
  }
  // These marks came from the read, not from the user; OnSlider sets its own.
  ClearChartAttrStates(attrs);
  return TRUE;
}

BOOL bxCChartLayoutPage::ReadFromChart(qxObject* chart) { return ReadSliders(chart); }

// The message map limits the id to the four sliders, so the index stays within 0 to 3.
void bxCChartLayoutPage::OnSlider(UINT id) {
  const LayoutSlider& slot = m_slots[id - kFirstSliderId];
  CWnd* slider = GetDlgItem(static_cast<int>(id));
  if (slot.field >= 0 && slider != nullptr && m_pShared != nullptr) {
    const LONG position = static_cast<LONG>(slider->SendMessage(TBM_GETPOS));
    // The same conversion serves both ways: position 70 on an inverted slider turns back into a
    // gap of 30.
    m_pShared->attrs.values[slot.field] = LayoutSliderPosition(slot, position);
    m_pShared->attrs.states[slot.field] = qxStateValid;
  }
  OnChanged(TRUE);
}

DWORD bxCChartLayoutPage::GetHelpContextId(HWND& control, int topic) {
  const int id = ::GetDlgCtrlID(control);
  if (id < static_cast<int>(kFirstSliderId) || id >= static_cast<int>(kFirstSliderId) + kSliderCount)
    return bxCChartPage::GetHelpContextId(control, topic);
  // The topic goes in the high word and the label's string id in the low word: topic 1 with label
  // 50450 gives 0x1C512. The help thus follows the label when the chart type changes.
  return (static_cast<DWORD>(topic) << 16) | LayoutSliderLabel(m_slots[id - kFirstSliderId].field);
}

// ---- histogram ----

BEGIN_MESSAGE_MAP(bxCChartHistogramLayoutPage, bxCChartLayoutPage)
  ON_CONTROL_RANGE(BN_CLICKED, bxCChartHistogramLayoutPage::kRoundId, bxCChartHistogramLayoutPage::kAboveId,
                   OnBinRule)
END_MESSAGE_MAP()

bxCChartHistogramLayoutPage::bxCChartHistogramLayoutPage() : bxCChartLayoutPage(kTemplateId) {}

// The check boxes are filled before ReadSliders runs, because that call clears the shared states
// and asks for its own fields.
BOOL bxCChartHistogramLayoutPage::ReadFromChart(qxObject* chart) {
  if (m_pShared == nullptr) return FALSE;
  qxChartAttrs& attrs = AskFor(*m_pShared, kFirstBinField, kFirstBinField + 2);
  if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  for (int i = 0; i < 3; ++i)
    SetCheckState(kRoundId + i, attrs.values[kFirstBinField + i], attrs.states[kFirstBinField + i]);
  ClearChartAttrStates(attrs);
  return ReadSliders(chart);
}

void bxCChartHistogramLayoutPage::OnBinRule(UINT id) {
  // Check boxes and fields run in parallel: 28180 to 28182 stand for fields 34 to 36.
  const int field = kFirstBinField + static_cast<int>(id - kRoundId);
  LONG value = 0;
  GetCheckState(id, &value, &m_pShared->attrs.states[field]);
  m_pShared->attrs.values[field] = value;
  OnChanged(TRUE);
}

// ---- spider plot fill ----

BEGIN_MESSAGE_MAP(bxCChartPlotFillPage, bxCChartPage)
  ON_CONTROL_RANGE(BN_CLICKED, bxCChartPlotFillPage::kNoFillId, bxCChartPlotFillPage::kToZeroId, OnFillKind)
  ON_BN_CLICKED(bxCChartPlotFillPage::kGridOnTopId, OnGridOnTop)
END_MESSAGE_MAP()

bxCChartPlotFillPage::bxCChartPlotFillPage() : bxCChartPage(kTemplateId) {}

BOOL bxCChartPlotFillPage::ReadFromChart(qxObject* chart) {
  if (chart == nullptr || m_pShared == nullptr) return FALSE;
  qxChartAttrs& attrs = AskFor(*m_pShared, kGridOnTopField, kGridOnTopField);
  // The two fields are not adjacent, so the second is marked separately, after AskFor has cleared
  // the block.
  attrs.states[kPlotFillField] = qxStateValid;
  if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  const LONG fill = attrs.values[kPlotFillField];
  // Values 0 to 2 pick the buttons 28190 to 28192 in order; any other value leaves the buttons as
  // they are.
  if (fill >= 0 && fill <= 2) CheckRadioButton(kNoFillId, kToZeroId, kNoFillId + static_cast<UINT>(fill));
  SetCheckState(kGridOnTopId, attrs.values[kGridOnTopField], attrs.states[kGridOnTopField]);
  ClearChartAttrStates(attrs);
  return TRUE;
}

// The reverse of the read: button 28191 stores 1.
void bxCChartPlotFillPage::OnFillKind(UINT id) {
  m_pShared->attrs.values[kPlotFillField] = static_cast<LONG>(id - kNoFillId);
  m_pShared->attrs.states[kPlotFillField] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartPlotFillPage::OnGridOnTop() {
  LONG value = 0;
  GetCheckState(kGridOnTopId, &value, &m_pShared->attrs.states[kGridOnTopField]);
  m_pShared->attrs.values[kGridOnTopField] = value;
  OnChanged(TRUE);
}
