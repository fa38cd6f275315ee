/*
 * Carries the grid settings of a chart table between the chart and the controls. ReadFromChart
 * loads them into m_grid and the four entries of m_lines and shows them, then clears the state
 * words. The handlers store an edit in those members, mark its state and call OnChanged.
 * ApplyToChart sends both to the chart and clears the states again, so a later write marks just
 * what was edited since.
 */
#include "charts/table_layout_page.h"

#include <qnden50/charts.h>

#include <cstring>
#include <utility>

#include "charts/chart_sheet.h"
#include "controls/mixed_state.h"

namespace {

// From a line's show box: its width edit, then its colour button.
constexpr UINT kWidthOffset = 1;
constexpr UINT kColorOffset = 2;
constexpr UINT kLineColorPicked = 407;
constexpr int kBorderMarginField = 5;
constexpr int kCellMarginField = 6;
// Whether the table has row and column lines to show.
constexpr int kRowLinesField = 49;
constexpr int kColumnLinesField = 50;

// Any field but the border margin yields the cell margin's block, so callers pass one of the two
// margin constants.
BYTE* MarginOf(qxChartGridAttrs& grid, int field) { return field == kBorderMarginField ? grid.block6 : grid.block7; }

}  // namespace

// A margin of half an inch, in whatever unit it was typed, comes back as 32768.
LONG TableMarginValue(const qxMeasure& typed) {
  qxMeasure inches{};
  qxConvertMeasure(&typed, qxUnitInches, 0, &inches);
  return inches.value;
}

// The ranges run over the ids of all four lines, so a handler is also called for ids that are not
// its own: 28201, a width edit, lies inside the BN_CLICKED range. Each line handler therefore
// checks the id itself.
BEGIN_MESSAGE_MAP(bxCChartTableLayoutPage, bxCChartLayoutPage)
  ON_CONTROL_RANGE(BN_CLICKED, bxCChartTableLayoutPage::kRowMajorId, bxCChartTableLayoutPage::kColumnMinorId,
                   OnShowLines)
  ON_CONTROL_RANGE(EN_KILLFOCUS, bxCChartTableLayoutPage::kRowMajorId, bxCChartTableLayoutPage::kColumnMinorId + 2,
                   OnWidthDone)
  ON_CONTROL_RANGE(kLineColorPicked, bxCChartTableLayoutPage::kRowMajorId, bxCChartTableLayoutPage::kColumnMinorId + 2,
                   OnColorPicked)
  ON_CONTROL_RANGE(EN_KILLFOCUS, bxCChartTableLayoutPage::kBorderMarginId, bxCChartTableLayoutPage::kCellMarginId,
                   OnMarginDone)
END_MESSAGE_MAP()

bxCChartTableLayoutPage::bxCChartTableLayoutPage() : bxCChartLayoutPage(kTemplateId) {
  // The order is that of the switches in the grid record: ReadFromChart and OnShowLines use a
  // line's index here as its field there.
  constexpr std::pair<UINT, DWORD> kKinds[] = {
      {kRowMajorId, 0x400000}, {kRowMinorId, 0x800000}, {kColumnMajorId, 0x100000}, {kColumnMinorId, 0x200000}};
  for (size_t i = 0; i < m_lines.size(); ++i) {
    m_lines[i].showId = kKinds[i].first;
    m_lines[i].element = kKinds[i].second;
  }
}

// Each line owns three ids: 28204 falls in 28203 to 28205 and gives the row minor line, while
// 28212 belongs to none and gives null.
bxCChartTableLayoutPage::Line* bxCChartTableLayoutPage::LineOf(UINT id) {
  for (Line& line : m_lines)
    if (id >= line.showId && id <= line.showId + kColorOffset) return &line;
  return nullptr;
}

BOOL bxCChartTableLayoutPage::InitControls() {
  for (Line& line : m_lines)
    if (!BindSwatchButtons(this, {{&line.button, line.showId + kColorOffset}})) return FALSE;
  return bxCChartLayoutPage::InitControls();
}

BOOL bxCChartTableLayoutPage::ReadFromChart(qxObject* chart) {
  m_grid = qxChartGridAttrs{};
  // Asks for the whole record at once. The flag is cleared again below because ApplyToChart sends
  // this same record back.
  m_grid.all = 1;
  if (qxGetChartGridAttrs(chart, &m_grid) != qxOK) return FALSE;
  for (int i = 0; i < 4; ++i) SetCheckState(m_lines[static_cast<size_t>(i)].showId, m_grid.switches[i], m_grid.states[i]);
  for (auto [id, field] : {std::pair{kBorderMarginId, kBorderMarginField}, std::pair{kCellMarginId, kCellMarginField}}) {
    LONG horizontal = 0;
    // Only the first value of the pair is shown; OnMarginDone later writes both.
    std::memcpy(&horizontal, MarginOf(m_grid, field), sizeof horizontal);
    if (IsFieldEditable(id)) ShowMeasure(id, qxMeasure{qxUnitInches, horizontal});
  }
  m_grid.all = 0;
  for (WORD& state : m_grid.states) state = 0;
  for (Line& line : m_lines) {
    // A fresh record for each line keeps one line's values from reaching the next.
    m_style = bxCStyleAttrs();
    m_style.lineColor1State = qxStateValid;
    for (WORD& state : m_style.lineMeasureStates) state = qxStateValid;
    if (qxGetChartElementStyle(chart, line.element, 0, &m_style) != qxOK) return FALSE;
    line.width = m_style.lineMeasures[0];
    if (IsFieldEditable(line.showId + kWidthOffset)) SetMeasureText(line.showId + kWidthOffset, line.width);
    SetColorButtonValue(&line.button, qxStateValid, m_style.lineColor1);
    line.color = m_style.lineColor1;
    // What was just read is no edit, so nothing is marked for writing.
    line.widthState = line.colorState = 0;
  }
  m_style = bxCStyleAttrs();
  return ReadSliders(chart);
}

// An indeterminate show box counts as off here, since only BST_CHECKED enables the width and the
// colour.
void bxCChartTableLayoutPage::EnableLine(const Line& line) {
  CWnd* show = GetDlgItem(static_cast<int>(line.showId));
  const bool on = show != nullptr && show->IsWindowEnabled() && IsDlgButtonChecked(static_cast<int>(line.showId)) == BST_CHECKED;
  // The width with its label, the colour button with its label.
  EnableControlRun(line.showId + kColorOffset, -4, on);
}

void bxCChartTableLayoutPage::UpdateControls() {
  if (m_pShared == nullptr) return;
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  attrs.states[kRowLinesField] = attrs.states[kColumnLinesField] = qxStateValid;
  const bool read = qxGetChartAttrs(m_pShared->chart, &attrs) == qxOK;
  // These two boxes are set before the loop below because EnableLine looks at whether a show box
  // is enabled. A failed read disables both.
  GetDlgItem(kRowMajorId)->EnableWindow(read && attrs.values[kRowLinesField] != 0);
  GetDlgItem(kColumnMajorId)->EnableWindow(read && attrs.values[kColumnLinesField] != 0);
  // The record is shared through m_pShared, so the two marks made for this query must not stay in
  // it.
  ClearChartAttrStates(attrs);
  for (const Line& line : m_lines) EnableLine(line);
}

// Stops at the first failure, leaving what was already written on the chart. States are cleared
// only after their own write succeeds, so the refused part stays marked.
BOOL bxCChartTableLayoutPage::ApplyToChart(qxObject* chart) {
  if (qxSetChartGridAttrs(chart, &m_grid) != qxOK) return FALSE;
  for (WORD& state : m_grid.states) state = 0;
  if (!bxCChartLayoutPage::ApplyToChart(chart)) return FALSE;
  for (Line& line : m_lines) {
    m_style = bxCStyleAttrs();
    // The one width of the page goes to all three line measures.
    m_style.lineMeasures[0] = m_style.lineMeasures[1] = m_style.lineMeasures[2] = line.width;
    for (WORD& state : m_style.lineMeasureStates) state = line.widthState;
    m_style.lineColor1 = line.color;
    m_style.lineColor1State = line.colorState;
    if (qxSetChartElementStyle(chart, line.element, 0, &m_style) != qxOK) return FALSE;
    line.widthState = line.colorState = 0;
  }
  m_style = bxCStyleAttrs();
  return TRUE;
}

void bxCChartTableLayoutPage::OnShowLines(UINT id) {
  Line* line = LineOf(id);
  if (line == nullptr || line->showId != id) return;
  // The distance from the first line is the field: 28203 gives 1.
  const size_t field = static_cast<size_t>(line - m_lines.data());
  // The grid record is packed: the box is read into an aligned word first.
  LONG shown = 0;
  GetCheckState(id, &shown, &m_grid.states[field]);
  m_grid.switches[field] = shown;
  EnableLine(*line);
  OnChanged(TRUE);
}

void bxCChartTableLayoutPage::OnWidthDone(UINT id) {
  Line* line = LineOf(id);
  qxMeasure width{};
  // Text that can't be read as a measure leaves the line as it was.
  if (line == nullptr || id != line->showId + kWidthOffset || !ReadMeasureEdit(id, &width)) return;
  line->width = width;
  line->widthState = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartTableLayoutPage::OnColorPicked(UINT id) {
  Line* line = LineOf(id);
  if (line == nullptr || id != line->showId + kColorOffset) return;
  line->color = PickedColor(&line->button, &line->colorState);
  OnChanged(TRUE);
}

void bxCChartTableLayoutPage::OnMarginDone(UINT id) {
  qxMeasure typed{};
  if (!ReadMeasureEdit(id, &typed)) return;
  const LONG margin = TableMarginValue(typed);
  const int field = id == kBorderMarginId ? kBorderMarginField : kCellMarginField;
  BYTE* pair = MarginOf(m_grid, field);
  std::memcpy(pair, &margin, sizeof margin);
  // Both values of the pair get the same margin, whatever the second one held.
  std::memcpy(pair + sizeof margin, &margin, sizeof margin);
  m_grid.states[field] = qxStateValid;
  OnChanged(TRUE);
}
