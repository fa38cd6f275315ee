/*
 * Edits one axis of a chart at a time: grid lines, divisions, scale limits, ticks and goal band,
 * with their colours and widths. ReadFromChart loads the axis chosen in the combo box into m_axis
 * and the controls. The handlers then write each edit, with a state mark, into m_axis, one of the
 * three style records or the shared chart attributes, and ApplyToChart sends them to the chart.
 * Between reads m_axis.mask goes on naming the loaded axis, which OnAxisChange relies on.
 * UpdateControls enables what the chart type, the axis and the ticked boxes allow.
 */
#include "charts/axes_page.h"

#include <cstdio>
#include <tuple>
#include <utility>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/mixed_state.h"

namespace {

// The furthest a scale limit may lie from zero on either side; goal values get the narrower bounds
// set in OnLimitDone.
constexpr double kLimit = 999999999.0;
// This and the next index the shared chart attributes, not the axis record, whose own slots
// AxisField names.
constexpr int kTickLengthField = 3;
constexpr int kExtendField = 25;
// The notification code on which the message map calls OnColor for the three swatches.
constexpr UINT kAxisColorPicked = 407;
// The axis record's fields by state slot.
enum AxisField : int {
  // These are positions in the record's states array, so they cannot be renumbered freely. The run
  // has gaps: the goal values sit at 14 and 16, and 13 and 15 have no name here.
  kMajorGrid = 0,
  kAutoDivisions = 1,
  kDivisions = 2,
  kMinorGrid = 3,
  kAutoMinorDivisions = 4,
  kMinorDivisions = 5,
  kTicksInside = 6,
  kTicksOutside = 7,
  kAutoMinimum = 8,
  kMinimum = 9,
  kAutoMaximum = 10,
  kMaximum = 11,
  kGoalBand = 12,
  kGoalMinimum = 14,
  kGoalMaximum = 16,
};

}  // namespace

// Turns an axis mask into the element bits of its major grid, minor grid and goal band. Several
// axes add up: a mask of 0x30 gives major 3, minor 0x30 and goal 0x300. A mask of 0 gives no
// elements.
AxisElements AxisElementsOf(DWORD mask) {
  AxisElements elements{};
  const auto add = [&](DWORD major, DWORD minor, DWORD goal) {
    elements.major |= major;
    elements.minor |= minor;
    elements.goal |= goal;
  };
  if ((mask & 0x10) != 0) add(1, 0x10, 0x100);
  if ((mask & 0x20) != 0) add(2, 0x20, 0x200);
  if ((mask & 0x40) != 0) add(4, 0x40, 0x400);
  // Any bit from 0x80 upwards selects the fourth set, not just 0x80 itself; the lowest four bits
  // select nothing.
  if ((mask & ~0x7Fu) != 0) add(8, 0x80, 0x800);
  return elements;
}

BEGIN_MESSAGE_MAP(bxCChartAxesPage, bxCChartPage)
  ON_CONTROL(CBN_SELCHANGE, kAxisId, OnAxisChange)
  ON_BN_CLICKED(kMajorShowId, OnCheck)
  ON_BN_CLICKED(kMajorUserId, OnCheck)
  ON_BN_CLICKED(kMinorShowId, OnCheck)
  ON_BN_CLICKED(kMinorUserId, OnCheck)
  ON_BN_CLICKED(kGoalShowId, OnCheck)
  ON_BN_CLICKED(kMinimumUserId, OnCheck)
  ON_BN_CLICKED(kMaximumUserId, OnCheck)
  ON_BN_CLICKED(kInsideTicksId, OnCheck)
  ON_BN_CLICKED(kOutsideTicksId, OnCheck)
  ON_BN_CLICKED(kExtendId, OnCheck)
  ON_CONTROL(EN_KILLFOCUS, kMajorCountId, OnCountDone)
  ON_CONTROL(EN_KILLFOCUS, kMinorCountId, OnCountDone)
  ON_CONTROL(EN_KILLFOCUS, kMinimumId, OnLimitDone)
  ON_CONTROL(EN_KILLFOCUS, kMaximumId, OnLimitDone)
  ON_CONTROL(EN_KILLFOCUS, kGoalMinimumId, OnLimitDone)
  ON_CONTROL(EN_KILLFOCUS, kGoalMaximumId, OnLimitDone)
  ON_CONTROL(kAxisColorPicked, kMajorColorId, OnColor)
  ON_CONTROL(kAxisColorPicked, kMinorColorId, OnColor)
  ON_CONTROL(kAxisColorPicked, kGoalColorId, OnColor)
  ON_CONTROL(EN_KILLFOCUS, kMajorWidthId, OnWidthDone)
  ON_CONTROL(EN_KILLFOCUS, kMinorWidthId, OnWidthDone)
  ON_CONTROL(EN_KILLFOCUS, kTickLengthId, OnTickLengthDone)
END_MESSAGE_MAP()

bxCChartAxesPage::bxCChartAxesPage() : bxCChartPage(kTemplateId) {}

void bxCChartAxesPage::FillAxes() {
  CWnd* combo = GetDlgItem(kAxisId);
  // Read before the list is emptied, because CB_RESETCONTENT also loses the selection.
  const DWORD kept = Mask();
  combo->SendMessage(CB_RESETCONTENT);
  for (const auto& [nameId, mask] : AxesPageAxesFor(Type())) {
    CString name;
    name.LoadString(nameId);
    AddComboItem(combo, name, mask);
  }
  // "Y1" first; the axis shown before when it is still listed.
  combo->SendMessage(CB_SETCURSEL, 1);
  // A kept mask of 0 means no axis was chosen, so the search is skipped and row 1 stays selected.
  // CB_SETCURSEL sends no CBN_SELCHANGE, so refilling the list does not set off OnAxisChange.
  const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
  for (int i = 0; i < count && kept != 0; ++i)
    if (static_cast<DWORD>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == kept)
      combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
}

BOOL bxCChartAxesPage::InitControls() {
  if (!BindSwatchButtons(this, {{&m_majorColor, kMajorColorId}, {&m_minorColor, kMinorColorId}, {&m_goalColor, kGoalColorId}}))
    return FALSE;
  FillAxes();
  GetDlgItem(kAxisId)->SendMessage(CB_SETCURSEL, 1);
  return TRUE;
}

// Without a sheet the page behaves as for a column chart, so callers need no case for a missing
// type.
int bxCChartAxesPage::Type() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  return sheet != nullptr ? sheet->GetChartType() : chart_type::kColumn;
}

// The axis mask is the item data of the selected row. The answer is 0 when the window or the list
// is missing or nothing is selected.
DWORD bxCChartAxesPage::Mask() {
  CWnd* combo = GetSafeHwnd() != 0 ? GetDlgItem(kAxisId) : nullptr;
  const int selected = combo != nullptr ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
  return selected < 0 ? 0 : static_cast<DWORD>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)));
}

BOOL bxCChartAxesPage::OnSetActive() {
  if (GetSafeHwnd() != 0) {
    const int low = chart_type::LowByte(Type());
    // Pies and tables have no axes to edit. UpdateControls leaves early for the same two types, so
    // it does not enable anything again.
    EnableAllControls(low != chart_type::kPie && low != chart_type::kTable);
    FillAxes();
  }
  return bxCChartPage::OnSetActive();
}

void bxCChartAxesPage::ClearStyles() {
  m_major = bxCStyleAttrs();
  m_minor = bxCStyleAttrs();
  m_goal = bxCStyleAttrs();
}

BOOL bxCChartAxesPage::ReadFromChart(qxObject* chart) {
  // Emptied before anything can fail, so a failed read does not leave the former axis's values
  // behind for ApplyToChart to send.
  m_axis = qxChartAxisAttrs{};
  ClearStyles();
  if (chart == nullptr || m_pShared == nullptr) return FALSE;
  // Fixes which axis m_axis belongs to until the next read, whatever the combo box shows in the
  // meantime.
  m_axis.mask = Mask();
  m_axis.all = 1;
  if (qxGetChartAxisAttrs(chart, &m_axis) != qxOK) return FALSE;
  const WORD* st = m_axis.states;
  SetCheckState(kMajorShowId, m_axis.majorGrid, st[kMajorGrid]);
  // The record says "automatic" where the box says "user-defined", so the value is turned round
  // here and back again in OnCheck: autoDivisions 1 leaves the box clear.
  SetCheckState(kMajorUserId, !m_axis.autoDivisions, st[kAutoDivisions]);
  SetCheckState(kMinorShowId, m_axis.minorGrid, st[kMinorGrid]);
  SetCheckState(kMinorUserId, !m_axis.autoMinorDivisions, st[kAutoMinorDivisions]);
  SetCheckState(kInsideTicksId, m_axis.ticksInside, st[kTicksInside]);
  SetCheckState(kOutsideTicksId, m_axis.ticksOutside, st[kTicksOutside]);
  SetCheckState(kMinimumUserId, !m_axis.autoMinimum, st[kAutoMinimum]);
  SetCheckState(kMaximumUserId, !m_axis.autoMaximum, st[kAutoMaximum]);
  SetCheckState(kGoalShowId, m_axis.goalBand, st[kGoalBand]);
  // Counts and limits share this, the whole numbers being converted to double: %g prints 5 as "5"
  // and 0.25 as "0.25". A field that IsFieldEditable refuses keeps its text.
  const auto show = [this](UINT id, double value) {
    if (!IsFieldEditable(id)) return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    SetDlgItemText(static_cast<int>(id), text);
  };
  show(kMajorCountId, m_axis.divisions);
  show(kMinorCountId, m_axis.minorDivisions);
  show(kMinimumId, m_axis.minimum);
  show(kMaximumId, m_axis.maximum);
  show(kGoalMinimumId, m_axis.goalMinimum);
  show(kGoalMaximumId, m_axis.goalMaximum);
  // From here on a mark in the record stands for a user's edit, so the ones that came with the
  // read are removed.
  m_axis.all = 0;
  for (WORD& state : m_axis.states) state = 0;
  const AxisElements elements = AxisElementsOf(m_axis.mask);
  // The marks name the style values wanted: line colour and measures for the two grids, but the
  // fill colour for the goal band.
  m_major.lineColor1State = m_minor.lineColor1State = m_goal.fillColor1State = qxStateValid;
  for (bxCStyleAttrs* grid : {&m_major, &m_minor})
    for (WORD& state : grid->lineMeasureStates) state = qxStateValid;
  if (qxGetChartElementStyle(chart, elements.major, 0, &m_major) != qxOK ||
      qxGetChartElementStyle(chart, elements.minor, 0, &m_minor) != qxOK ||
      qxGetChartElementStyle(chart, elements.goal, 0, &m_goal) != qxOK)
    return FALSE;
  SetColorButtonValue(&m_majorColor, qxStateValid, m_major.lineColor1);
  SetColorButtonValue(&m_minorColor, qxStateValid, m_minor.lineColor1);
  SetColorButtonValue(&m_goalColor, qxStateValid, m_goal.fillColor1);
  for (auto [id, grid] : {std::pair{kMajorWidthId, &m_major}, std::pair{kMinorWidthId, &m_minor}}) {
    const qxMeasure width = grid->lineMeasures[0];
    if (IsFieldEditable(id)) SetMeasureText(id, width);
  }
  // The swatches and width fields now show these values. Emptying the records keeps merely loaded
  // styles from being sent back by the next apply.
  ClearStyles();
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  attrs.states[kTickLengthField] = attrs.states[kExtendField] = qxStateValid;
  // A failure here leaves the tick length and the extend box as they were but does not fail the
  // read, as the axis itself is already loaded.
  if (qxGetChartAttrs(chart, &attrs) == qxOK) {
    // The attribute is a bare number of inches, so the unit is supplied here; OnTickLengthDone
    // converts the other way.
    if (IsFieldEditable(kTickLengthId)) ShowMeasure(kTickLengthId, qxMeasure{qxUnitInches, attrs.values[kTickLengthField]});
    SetCheckState(kExtendId, attrs.values[kExtendField], attrs.states[kExtendField]);
  }
  ClearChartAttrStates(attrs);
  return TRUE;
}

// A disabled box counts as not ticked even while its check mark is still there, and so does a box
// in the mixed state. UpdateControls uses this to pass a disabling on to the controls that depend
// on the box.
bool bxCChartAxesPage::Ticked(UINT id) {
  CWnd* box = GetDlgItem(static_cast<int>(id));
  return box != nullptr && box->IsWindowEnabled() && IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
}

void bxCChartAxesPage::UpdateControls() {
  const int type = Type();
  const int low = chart_type::LowByte(type);
  if (low == chart_type::kPie || low == chart_type::kTable) return;
  const DWORD mask = Mask();
  EnableControlRun(kTickLengthId, -2, TRUE);
  // Only the 3D chart types can use this box.
  GetDlgItem(kExtendId)->EnableWindow((type & chart_type::k3D) != 0);
  const AxesPageOffers offers = AxesPageOffersFor(type, mask);
  const std::pair<UINT, bool> boxes[] = {{kMajorShowId, offers.majorGrid},  {kMinorShowId, offers.minorGrid},
                                         {kInsideTicksId, offers.insideTicks}, {kOutsideTicksId, offers.outsideTicks},
                                         {kMinimumUserId, offers.minimum},  {kMaximumUserId, offers.maximum},
                                         {kGoalShowId, offers.goal}};
  // These boxes must be set before the Ticked calls below, because Ticked also looks at whether a
  // box is enabled.
  for (const auto& [id, on] : boxes) GetDlgItem(static_cast<int>(id))->EnableWindow(on);
  GetDlgItem(kMinimumId)->EnableWindow(Ticked(kMinimumUserId));
  GetDlgItem(kMaximumId)->EnableWindow(Ticked(kMaximumUserId));
  // User-defined divisions only where the axis carries values.
  const bool divisions = !(mask == 0x80 && type != 0x800A && type != 0x8006) &&
                         !(mask == 0x10 && low != chart_type::kScatter && low != chart_type::kHistogram);
  for (auto [show, user, count, color, width] :
       {std::tuple{kMajorShowId, kMajorUserId, kMajorCountId, kMajorColorId, kMajorWidthId},
        std::tuple{kMinorShowId, kMinorUserId, kMinorCountId, kMinorColorId, kMinorWidthId}}) {
    const bool shown = Ticked(show);
    // Each with its label.
    EnableControlRun(color, -2, shown);
    EnableControlRun(width, -2, shown);
    // The user box is set before Ticked asks about it on the next line. With the show box clear,
    // the user box is disabled and the count field follows, even if the user box is still checked.
    // The same happens for mask 0x10 on a chart that is neither scatter nor histogram, where
    // divisions is false.
    GetDlgItem(static_cast<int>(user))->EnableWindow(shown && divisions);
    GetDlgItem(static_cast<int>(count))->EnableWindow(Ticked(user));
  }
  const bool goal = Ticked(kGoalShowId);
  for (UINT id : {kGoalMinimumId, kGoalMaximumId, kGoalColorId}) GetDlgItem(static_cast<int>(id))->EnableWindow(goal);
}

// Writes to the axis named by m_axis.mask, not to the one selected in the combo box. The axis
// marks are cleared only after the axis call succeeds, and the style records only after all three
// style calls do, so edits that failed stay marked for the next apply.
BOOL bxCChartAxesPage::ApplyToChart(qxObject* chart) {
  if (!bxCChartPage::ApplyToChart(chart)) return FALSE;
  if (qxSetChartAxisAttrs(chart, &m_axis) != qxOK) return FALSE;
  for (WORD& state : m_axis.states) state = 0;
  const AxisElements elements = AxisElementsOf(m_axis.mask);
  if (qxSetChartElementStyle(chart, elements.major, 0, &m_major) != qxOK ||
      qxSetChartElementStyle(chart, elements.minor, 0, &m_minor) != qxOK ||
      qxSetChartElementStyle(chart, elements.goal, 0, &m_goal) != qxOK)
    return FALSE;
  ClearStyles();
  return TRUE;
}

void bxCChartAxesPage::OnAxisChange() {
  // The combo box already shows the new axis, but m_axis.mask still names the old one, so pending
  // edits reach the right axis; reading first would lose them. Going from mask 0x20 to 0x10, the
  // apply writes grid elements 2 and 0x20, and the read then loads 1 and 0x10.
  ApplyToChart(m_pShared->chart);
  ReadFromChart(m_pShared->chart);
  UpdateControls();
}

void bxCChartAxesPage::OnCheck() {
  const MSG* message = GetCurrentMessage();
  // One handler serves all the boxes: the low word of WM_COMMAND's wParam is the control's id.
  // With no current message the id is 0, which ends in the default case with nothing stored.
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  LONG value = 0;
  WORD state = 0;
  GetCheckState(id, &value, &state);
  // The record is packed: each field is written on its own.
  switch (id) {
    case kMajorShowId: m_axis.majorGrid = value; m_axis.states[kMajorGrid] = state; break;
    case kMajorUserId: m_axis.autoDivisions = !value; m_axis.states[kAutoDivisions] = state; break;
    case kMinorShowId: m_axis.minorGrid = value; m_axis.states[kMinorGrid] = state; break;
    case kMinorUserId: m_axis.autoMinorDivisions = !value; m_axis.states[kAutoMinorDivisions] = state; break;
    case kGoalShowId: m_axis.goalBand = value; m_axis.states[kGoalBand] = state; break;
    case kMinimumUserId: m_axis.autoMinimum = !value; m_axis.states[kAutoMinimum] = state; break;
    case kMaximumUserId: m_axis.autoMaximum = !value; m_axis.states[kAutoMaximum] = state; break;
    case kInsideTicksId: m_axis.ticksInside = value; m_axis.states[kTicksInside] = state; break;
    case kOutsideTicksId: m_axis.ticksOutside = value; m_axis.states[kTicksOutside] = state; break;
    case kExtendId:
      m_pShared->attrs.values[kExtendField] = value;
      m_pShared->attrs.states[kExtendField] = state;
      break;
    default: return;
  }
  // A tick decides which other controls are usable, so they are brought into line before the
  // change is reported.
  UpdateControls();
  OnChanged(TRUE);
}

void bxCChartAxesPage::OnCountDone() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  const bool major = id == kMajorCountId;
  // The number goes through a local because the record is packed, and a pointer to one of its
  // fields might not be aligned. When the edit yields no count within 1 to 20 to store, the record
  // stays unmarked and no change is reported.
  LONG count = major ? m_axis.divisions : m_axis.minorDivisions;
  WORD state = 0;
  if (!ReadNumberEdit(id, &count, &state, 1, 20)) return;
  if (major) {
    m_axis.divisions = count;
    m_axis.states[kDivisions] = state;
  } else {
    m_axis.minorDivisions = count;
    m_axis.states[kMinorDivisions] = state;
  }
  OnChanged(TRUE);
}

void bxCChartAxesPage::OnLimitDone() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  // A goal range lies inside the scale.
  const bool goal = id == kGoalMinimumId || id == kGoalMaximumId;
  // With a scale from 0 to 100, a goal value is read with the bounds 0 and 100, while the scale's
  // own ends may go up to kLimit either way.
  const double lo = goal ? m_axis.minimum : -kLimit;
  const double hi = goal ? m_axis.maximum : kLimit;
  double value = 0;
  WORD state = 0;
  // The local starts from the value now held, and the second switch writes the result back to the
  // same field with its mark.
  switch (id) {
    case kMinimumId: value = m_axis.minimum; break;
    case kMaximumId: value = m_axis.maximum; break;
    case kGoalMinimumId: value = m_axis.goalMinimum; break;
    default: value = m_axis.goalMaximum; break;
  }
  if (!ReadNumberEdit(id, &value, &state, lo, hi)) return;
  switch (id) {
    case kMinimumId: m_axis.minimum = value; m_axis.states[kMinimum] = state; break;
    case kMaximumId: m_axis.maximum = value; m_axis.states[kMaximum] = state; break;
    case kGoalMinimumId: m_axis.goalMinimum = value; m_axis.states[kGoalMinimum] = state; break;
    default: m_axis.goalMaximum = value; m_axis.states[kGoalMaximum] = state; break;
  }
  OnChanged(TRUE);
}

void bxCChartAxesPage::OnColor() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  // The grids are coloured by line and the goal band by fill. PickedColor also receives the
  // matching state, so colour and mark stay together.
  if (id == kMajorColorId) m_major.lineColor1 = PickedColor(&m_majorColor, &m_major.lineColor1State);
  else if (id == kMinorColorId) m_minor.lineColor1 = PickedColor(&m_minorColor, &m_minor.lineColor1State);
  else m_goal.fillColor1 = PickedColor(&m_goalColor, &m_goal.fillColor1State);
  OnChanged(TRUE);
}

void bxCChartAxesPage::OnWidthDone() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  qxMeasure width{};
  // Without a readable width nothing is stored or marked, and no change is reported.
  if (!ReadMeasureEdit(id, &width)) return;
  // The width's entry goes with the two after it.
  bxCStyleAttrs& grid = id == kMajorWidthId ? m_major : m_minor;
  grid.lineMeasures[0] = width;
  for (WORD& state : grid.lineMeasureStates) state = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartAxesPage::OnTickLengthDone() {
  qxMeasure typed{};
  if (!ReadMeasureEdit(kTickLengthId, &typed)) return;
  // The user may type another unit, but the attribute holds inches. If the conversion fails, the
  // old length stays and its field remains unmarked.
  qxMeasure inches{qxUnitInches, 0};
  // The conversion answers the unit it gave, 0 when it could not.
  if (qxConvertMeasure(&typed, qxUnitInches, 0, &inches) == 0) return;
  m_pShared->attrs.values[kTickLengthField] = inches.value;
  m_pShared->attrs.states[kTickLengthField] = qxStateValid;
  OnChanged(TRUE);
}
