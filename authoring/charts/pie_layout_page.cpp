/*
 * Shows the pie's ring, tilt, start angle and exploding on the page's controls and carries the
 * user's changes back to the chart. Chart-wide settings travel through m_pShared->attrs, where a
 * field's state marks it as requested on a read and as changed on a write. The exploding amount
 * belongs to a series, so it waits in m_series with its own state until ApplyToChart writes it
 * according to m_mode. Both reads clear the states after success, so that values just read do not
 * count as edits. Handlers store a value, mark its state valid and then call OnChanged.
 */
#include "charts/pie_layout_page.h"

#include <qndul50/dlgutils.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"

namespace {

constexpr int kInnerRadiusField = 12;
constexpr int kThicknessField = 13;
constexpr int kStartAngleField = 14;
constexpr int kInclinationField = 15;
constexpr int kExplodedField = 32;
// Indexes the states of qxChartSeriesAttrs, unlike the field numbers above, which index the
// chart's own attributes.
constexpr int kAmountField = 6;
constexpr LONG kAngles[] = {0, 15, 30, 45, 60, 75, 90, 120, 150, 180, 210, 240, 270, 330, 359};
constexpr UINT kModes[][2] = {{50500, 0}, {50501, 1}, {50502, 3}};

// The slider of each pie field.
struct PieSlider {
  UINT id;
  int field;
  int maximum;
};
constexpr PieSlider kSliders[] = {{bxCChartPieLayoutPage::kThicknessId, kThicknessField, 100},
                                  {bxCChartPieLayoutPage::kInnerRadiusId, kInnerRadiusField, 100},
                                  {bxCChartPieLayoutPage::kInclinationId, kInclinationField, 90}};

}  // namespace

// Blanks around the number are dropped and the whole remainder must be digits with an optional
// minus, so "30x", "+30" and an empty text give none.
std::optional<LONG> PieStartAngle(const char* typed) {
  while (*typed == ' ') ++typed;
  const char* end = typed + std::strlen(typed);
  while (end > typed && end[-1] == ' ') --end;
  long n = 0;
  const auto [stop, error] = std::from_chars(typed, end, n);
  if (error != std::errc() || stop != end || typed == end) return std::nullopt;
  // Lifts a negative angle by whole turns, since % would keep its sign: for -30, (359 + 30) / 360
  // is 1, so one turn is added and the result is 330. A typed 400 skips this and becomes 40.
  if (n < 0) n += 360 * ((359 - n) / 360);
  return static_cast<LONG>(n % 360);
}

// Comparing neighbours is enough to find a difference: 20, 20, 30 gives kEach, while 20, 20, 20
// gives kAll. No amounts or a single one also count as kAll.
PieExplodeMode PieExplodeModeOf(bool exploded, const std::vector<LONG>& amounts) {
  if (!exploded) return PieExplodeMode::kNone;
  for (size_t i = 1; i < amounts.size(); ++i)
    if (amounts[i] != amounts[i - 1]) return PieExplodeMode::kEach;
  return PieExplodeMode::kAll;
}

// The range entry sends the three pie sliders to one handler, so their ids must stay consecutive
// from kThicknessId to kInclinationId.
BEGIN_MESSAGE_MAP(bxCChartPieLayoutPage, bxCChartPage)
  ON_CONTROL_RANGE(0, bxCChartPieLayoutPage::kThicknessId, bxCChartPieLayoutPage::kInclinationId, OnPieSlider)
  ON_CONTROL(CBN_SELCHANGE, bxCChartPieLayoutPage::kStartAngleId, OnAngleChosen)
  ON_CONTROL(CBN_EDITCHANGE, bxCChartPieLayoutPage::kStartAngleId, OnAngleTyped)
  ON_CONTROL(CBN_KILLFOCUS, bxCChartPieLayoutPage::kStartAngleId, OnAngleDone)
  ON_CONTROL(CBN_SELCHANGE, bxCChartPieLayoutPage::kModeId, OnModeChosen)
  ON_CONTROL(CBN_SELCHANGE, kSeriesComboId, OnSeriesChosen)
  ON_CONTROL(0, bxCChartPieLayoutPage::kAmountId, OnAmount)
END_MESSAGE_MAP()

bxCChartPieLayoutPage::bxCChartPieLayoutPage() : bxCChartPage(kTemplateId) {}

// The series box stands in for the chart here, so it must be filled before amounts are read or
// written for the whole pie.
int bxCChartPieLayoutPage::SeriesCount() const { return m_pSeries != nullptr ? m_pSeries->GetCount() : 0; }

// Sliders missing from the template are passed over, but the start angle box is required.
BOOL bxCChartPieLayoutPage::InitControls() {
  for (const PieSlider& slider : kSliders) {
    bxCDlgItem<bxCSliderCtrl> track(this, slider.id, FALSE);
    if (track.Get() != nullptr) track.Get()->SetRangeAndTicks(0, slider.maximum, 10);
  }
  bxCDlgItem<bxCSliderCtrl> amount(this, kAmountId, FALSE);
  if (amount.Get() != nullptr) amount.Get()->SetRangeAndTicks(0, 100, 10);
  CWnd* angles = GetDlgItem(kStartAngleId);
  if (angles == nullptr) return FALSE;
  for (LONG angle : kAngles) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(angle));
    // The angle is also the entry's data, which OnAngleChosen reads back without parsing the text.
    AddComboItem(angles, text, static_cast<DWORD>(angle));
  }
  if (!FillComboFromTable(kModeId, kModes, static_cast<int>(std::size(kModes)))) return FALSE;
  return FillSeriesCombo();
}

BOOL bxCChartPieLayoutPage::OnSetActive() {
  m_nSeries = 0;
  FillSeriesCombo();
  if (m_pSeries != nullptr) m_pSeries->SetCurSel(0);
  // Set ahead of the base call so that the next ReadFromChart derives the mode from the chart
  // again. Later reads leave the user's mode alone: kEach with equal amounts would otherwise turn
  // back into kAll.
  m_bWorkOutMode = TRUE;
  return bxCChartPage::OnSetActive();
}

BOOL bxCChartPieLayoutPage::ReadFromChart(qxObject* chart) {
  if (m_pShared == nullptr) return FALSE;
  qxChartAttrs& attrs = m_pShared->attrs;
  // Leftover states would widen the request, so they are cleared before the five fields wanted
  // here are marked.
  ClearChartAttrStates(attrs);
  for (int field : {kInnerRadiusField, kThicknessField, kStartAngleField, kInclinationField, kExplodedField})
    attrs.states[field] = qxStateValid;
  if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  for (const PieSlider& slider : kSliders)
    if (CWnd* track = GetDlgItem(static_cast<int>(slider.id))) track->SendMessage(TBM_SETPOS, TRUE, attrs.values[slider.field]);
  if (IsFieldEditable(kStartAngleId)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(attrs.values[kStartAngleField]));
    SetDlgItemText(kStartAngleId, text);
  }
  // Taken before the states are cleared and kept for the mode, which needs the series' amounts as
  // well as this switch.
  const bool exploded = attrs.values[kExplodedField] != 0;
  ClearChartAttrStates(attrs);
  ReadAmount(chart);
  if (m_bWorkOutMode) {
    m_mode = exploded ? PieExplodeMode::kAll : PieExplodeMode::kNone;
    if (exploded) WorkOutMode(chart);
    SelectComboItemData(kModeId, static_cast<DWORD>(m_mode));
    m_bWorkOutMode = FALSE;
  }
  return TRUE;
}

BOOL bxCChartPieLayoutPage::ReadAmount(qxObject* chart) {
  m_series = qxChartSeriesAttrs{};
  // GetCurSel gives -1 when nothing is selected; the first series then takes over, in the box too.
  if (m_nSeries < 0) {
    m_nSeries = 0;
    if (m_pSeries != nullptr) m_pSeries->SetCurSel(0);
  }
  m_series.series = m_nSeries;
  m_series.states[kAmountField] = qxStateValid;
  if (qxGetChartSeriesAttrs(chart, &m_series) != qxOK) return FALSE;
  if (CWnd* amount = GetDlgItem(kAmountId)) amount->SendMessage(TBM_SETPOS, TRUE, m_series.explode);
  // Clears the amount's state as well, so that a later ApplyToChart does not write back what was
  // merely read.
  m_series = qxChartSeriesAttrs{};
  return TRUE;
}

void bxCChartPieLayoutPage::WorkOutMode(qxObject* chart) {
  std::vector<LONG> amounts;
  for (int i = 0; i < SeriesCount(); ++i) {
    qxChartSeriesAttrs series{};
    series.series = i;
    series.states[kAmountField] = qxStateValid;
    // A series that cannot be read ends the walk, and the mode rests on the amounts gathered so
    // far.
    if (qxGetChartSeriesAttrs(chart, &series) != qxOK) break;
    amounts.push_back(LONG{series.explode});
  }
  m_mode = PieExplodeModeOf(true, amounts);
}

// The amount applies to both exploded modes, while the series box has a use in kEach alone.
void bxCChartPieLayoutPage::EnableExplodeControls() {
  EnableControlRun(kAmountId, -2, m_mode != PieExplodeMode::kNone);
  EnableControlRun(kSeriesComboId, -2, m_mode == PieExplodeMode::kEach);
}

void bxCChartPieLayoutPage::UpdateControls() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  // Without a sheet the page behaves as for a flat pie, which leaves the inclination and thickness
  // disabled.
  const int type = sheet != nullptr ? sheet->GetChartType() : chart_type::kPie;
  // The inclination and the thickness with their labels.
  EnableControlRun(kInclinationId, -4, (type & chart_type::k3D) != 0);
  EnableExplodeControls();
}

// The base class applies first, and its failure keeps the amount pending. A pending amount goes to
// the selected series in kEach and to every series in kAll; in kNone it is dropped.
BOOL bxCChartPieLayoutPage::ApplyToChart(qxObject* chart) {
  if (!bxCChartPage::ApplyToChart(chart)) return FALSE;
  if (m_series.states[kAmountField] == qxStateValid) {
    if (m_mode == PieExplodeMode::kEach) {
      m_series.series = m_nSeries;
      qxSetChartSeriesAttrs(chart, &m_series);
    } else if (m_mode == PieExplodeMode::kAll) {
      for (int i = 0; i < SeriesCount(); ++i) {
        m_series.series = i;
        qxSetChartSeriesAttrs(chart, &m_series);
      }
    }
  }
  m_series = qxChartSeriesAttrs{};
  return TRUE;
}

void bxCChartPieLayoutPage::OnPieSlider(UINT id) {
  for (const PieSlider& slider : kSliders) {
    if (slider.id != id) continue;
    m_pShared->attrs.values[slider.field] = static_cast<LONG>(GetDlgItem(static_cast<int>(id))->SendMessage(TBM_GETPOS));
    m_pShared->attrs.states[slider.field] = qxStateValid;
  }
  OnChanged(TRUE);
}

void bxCChartPieLayoutPage::OnAngleChosen() {
  const DWORD_PTR angle = GetComboSelData(kStartAngleId);
  if (angle == static_cast<DWORD_PTR>(CB_ERR)) return;
  m_pShared->attrs.values[kStartAngleField] = static_cast<LONG>(angle);
  m_pShared->attrs.states[kStartAngleField] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartPieLayoutPage::OnAngleTyped() { m_bAngleTyped = TRUE; }

// Losing the focus without typing changes nothing. Text that is no whole number leaves the stored
// angle and its state untouched, though OnChanged still runs.
void bxCChartPieLayoutPage::OnAngleDone() {
  if (!m_bAngleTyped) return;
  m_bAngleTyped = FALSE;
  CString text;
  GetDlgItemText(kStartAngleId, text);
  if (const std::optional<LONG> angle = PieStartAngle(text)) {
    m_pShared->attrs.values[kStartAngleField] = *angle;
    m_pShared->attrs.states[kStartAngleField] = qxStateValid;
  }
  OnChanged(TRUE);
}

void bxCChartPieLayoutPage::OnModeChosen() {
  const DWORD_PTR chosen = GetComboSelData(kModeId);
  if (chosen == static_cast<DWORD_PTR>(CB_ERR) || static_cast<int>(chosen) == static_cast<int>(m_mode)) return;
  const auto mode = static_cast<PieExplodeMode>(chosen);
  if (mode != PieExplodeMode::kEach) {
    // A common amount, or none, starts from segments all in place.
    m_series = qxChartSeriesAttrs{};
    m_series.states[kAmountField] = qxStateValid;
    // Borrowed for the call below, because ApplyToChart reaches every series in kAll alone. With
    // amounts of 10, 20 and 30, choosing kAll or kNone writes 0 to all three; choosing kEach skips
    // this block and keeps them.
    m_mode = PieExplodeMode::kAll;
    ApplyToChart(m_pShared->chart);
  }
  m_mode = mode;
  m_pShared->attrs.values[kExplodedField] = mode != PieExplodeMode::kNone;
  m_pShared->attrs.states[kExplodedField] = qxStateValid;
  OnChanged(FALSE);
  EnableExplodeControls();
}

void bxCChartPieLayoutPage::OnSeriesChosen() {
  // Comes before the index moves, while m_nSeries still names the series a pending amount belongs
  // to; ReadAmount then replaces m_series.
  OnChanged(FALSE);
  m_nSeries = m_pSeries != nullptr ? m_pSeries->GetCurSel() : 0;
  ReadAmount(m_pShared->chart);
}

void bxCChartPieLayoutPage::OnAmount() {
  m_series.explode = static_cast<LONG>(GetDlgItem(kAmountId)->SendMessage(TBM_GETPOS));
  m_series.states[kAmountField] = qxStateValid;
  OnChanged(TRUE);
}
