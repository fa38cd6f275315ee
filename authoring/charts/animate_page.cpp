/*
 * Edits how a chart enters and leaves its slide: its times, the order and distribution of its
 * parts, the pause, and a preview of the result. ReadFromChart loads the time bar from the timing
 * block and the other controls from the shared chart attributes. The order, distribution and pause
 * handlers store one field each through StoreField, while the time bar is read only when
 * ApplyToChart runs. A common animation and the transition dialog change the chart at once
 * instead. A preview swaps the Preview and Stop buttons and is polled by a timer; OnStopAnimation
 * undoes both.
 */
#include "charts/animate_page.h"

#include <platform/afx/message_box.h>
#include <qnden50/charts.h>
#include <qnden50/properties.h>

#include <iterator>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"
#include "controls/transitions.h"
#include "objdlg/object_transition_dlg.h"

namespace {

// Indexes into both the values and the states of the shared chart attributes. ReadFromChart marks
// them in one loop from the first to the last, so the five must stay consecutive.
constexpr int kEntryOrderField = 43;
constexpr int kExitOrderField = 44;
constexpr int kPauseField = 45;
constexpr int kEntryDistributionField = 46;
constexpr int kExitDistributionField = 47;
constexpr int kDistributionCount = 8;
constexpr int kDistributionWidth = 29;
constexpr int kDistributionGrowth = 10;
constexpr COLORREF kPictureMask = RGB(192, 192, 192);
constexpr DWORD kCheckGroup = 6;
constexpr DWORD kSeparator = 5;
// A visible child that neither resizes nor aligns itself to its parent,
// without a divider.
constexpr DWORD kOrderBarStyle = 0x5000004C;
constexpr UINT kApplyFailed = 49183;
// The animations' names lie this far above their preset numbers.
constexpr UINT kPresetNameBase = 51493;
constexpr bxStringTableEntry kPauses[] = {{50400, 0}, {50401, 1}, {50402, 2}, {50403, 3}};

}  // namespace

std::array<SHORT, 4> TimeBarUnitsOf(const qxTimingAttrs& timing) {
  return {timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd};
}

qxTimingAttrs TimingOfTimeBar(const std::array<SHORT, 4>& units) {
  qxTimingAttrs timing{};
  timing.entryStartState = timing.exitEndState = timing.entryEndState = timing.exitStartState = qxStateValid;
  timing.entryStart = units[0];
  timing.entryEnd = units[1];
  timing.exitStart = units[2];
  timing.exitEnd = units[3];
  return timing;
}

std::array<bxToolButtonEntry, 3> OrderButtons(bool entry, bool pie) {
  // A pie takes pictures 2 and 3, so its bar must be made with four pictures; other charts use 0
  // and 1 and manage with two.
  const LONG first = pie ? 2 : 0;
  const DWORD one = entry ? bxCChartAnimatePage::kEntryOrderOneId : bxCChartAnimatePage::kExitOrderOneId;
  const DWORD zero = entry ? bxCChartAnimatePage::kEntryOrderZeroId : bxCChartAnimatePage::kExitOrderZeroId;
  return {bxToolButtonEntry{kCheckGroup, first, one}, bxToolButtonEntry{kSeparator, 0, 0},
          bxToolButtonEntry{kCheckGroup, first + 1, zero}};
}

// Any order other than 0 counts as 1, so an unexpected stored value still checks a button.
UINT OrderButtonOf(bool entry, LONG order) {
  if (entry) return order == 0 ? bxCChartAnimatePage::kEntryOrderZeroId : bxCChartAnimatePage::kEntryOrderOneId;
  return order == 0 ? bxCChartAnimatePage::kExitOrderZeroId : bxCChartAnimatePage::kExitOrderOneId;
}

std::array<CommonChartAnimation, 5> CommonChartAnimations() {
  std::array<CommonChartAnimation, 5> animations{};
  const UINT names[] = {52011, 52017, 52018, 52022, 52023};
  // The preset is worked out from the name's id, so the two cannot drift apart: 52011 - 51493
  // gives preset 518, and 52023 gives 530.
  for (size_t i = 0; i < animations.size(); ++i)
    animations[i] = {names[i], static_cast<LONG>(names[i] - kPresetNameBase)};
  return animations;
}

BEGIN_MESSAGE_MAP(bxCChartAnimatePage, bxCChartPage)
  ON_BN_CLICKED(bxCChartAnimatePage::kEntryOrderZeroId, OnEntryOrderZero)
  ON_BN_CLICKED(bxCChartAnimatePage::kEntryOrderOneId, OnEntryOrderOne)
  ON_BN_CLICKED(bxCChartAnimatePage::kExitOrderZeroId, OnExitOrderZero)
  ON_BN_CLICKED(bxCChartAnimatePage::kExitOrderOneId, OnExitOrderOne)
  ON_CONTROL(CBN_SELCHANGE, bxCChartAnimatePage::kEntryDistributionId, OnEntryDistribution)
  ON_CONTROL(CBN_SELCHANGE, bxCChartAnimatePage::kExitDistributionId, OnExitDistribution)
  ON_CONTROL(CBN_SELCHANGE, bxCChartAnimatePage::kPauseId, OnPause)
  ON_CONTROL(CBN_SELCHANGE, bxCChartAnimatePage::kCommonId, OnCommonAnimation)
  ON_BN_CLICKED(bxCChartAnimatePage::kTransitionId, OnTransitionProperties)
  ON_BN_CLICKED(bxCChartAnimatePage::kPreviewId, OnPreviewAnimation)
  ON_BN_CLICKED(bxCChartAnimatePage::kStopId, OnStopAnimation)
  ON_WM_TIMER()
END_MESSAGE_MAP()

bxCChartAnimatePage::bxCChartAnimatePage() : bxCChartPage(kTemplateId) {}

bxCChartAnimatePage::~bxCChartAnimatePage() = default;

void bxCChartAnimatePage::FillDistributionBoxes() {
  int width = 0;
  int height = 0;
  m_distributions.GetIconSize(&width, &height);
  for (bxCImageComboBox* box : {&m_entryDistribution, &m_exitDistribution}) {
    if (box->GetSafeHwnd() == 0) continue;
    box->SetImageList(&m_distributions);
    // Index -1 sets the height of the closed box's field and 0 that of the list rows. Both follow
    // the picture height, so the image list must exist before this runs.
    box->SetItemHeight(-1, static_cast<UINT>(height + 2));
    box->SetItemHeight(0, static_cast<UINT>(height + 2));
    box->ResetContent();
    for (int i = 0; i < kDistributionCount; ++i) {
      const int index = box->AddString("");
      if (index < 0) continue;
      // Picture and value both come from i, not from the returned index, so they still agree with
      // each other if an earlier row could not be added and the rows have shifted.
      box->SetItemImage(index, i);
      box->SetItemValue(index, i);
    }
    box->SetCurSel(0);
  }
}

// The && stops at the first failure: when the entry bar cannot be made, the exit bar is not tried.
BOOL bxCChartAnimatePage::CreateOrderBars(RECT& entry, RECT& exit, bool pie, int pictures) {
  const auto entryButtons = OrderButtons(true, pie);
  const auto exitButtons = OrderButtons(false, pie);
  const LPCSTR bitmap = MAKEINTRESOURCEA(kOrderPictures);
  return m_entryOrder.CreateWithButtons(&entry, this, kEntryOrderId, entryButtons.data(),
                                        static_cast<int>(entryButtons.size()), bitmap, pictures, SIZE{}, SIZE{},
                                        kOrderBarStyle) &&
         m_exitOrder.CreateWithButtons(&exit, this, kExitOrderId, exitButtons.data(),
                                       static_cast<int>(exitButtons.size()), bitmap, pictures, SIZE{}, SIZE{},
                                       kOrderBarStyle);
}

// Only the two distribution boxes are essential. Failing to subclass one ends the set-up, while a
// missing picture list, time bar, pause box or order bar is passed over and the rest still comes
// up.
BOOL bxCChartAnimatePage::InitControls() {
  if (!m_entryDistribution.SubclassDlgItem(kEntryDistributionId, this) ||
      !m_exitDistribution.SubclassDlgItem(kExitDistributionId, this))
    return FALSE;
  // Without its pictures the boxes stay empty.
  if (m_distributions.Create(kDistributionPictures, kDistributionWidth, kDistributionGrowth, kPictureMask))
    FillDistributionBoxes();
  qxObject* chart = m_pShared != nullptr ? m_pShared->chart : nullptr;
  RECT bar{};
  bxTakeControlRect(this, kTimeBarId, &bar);
  // The bar is given its chart before its window is created, and it is rebuilt only when both
  // exist.
  if (chart != nullptr) m_timeBar.SetObject(chart);
  if (m_timeBar.Create(0, bar, this, kTimeBarId) && chart != nullptr) m_timeBar.Rebuild();
  if (CWnd* pause = GetDlgItem(static_cast<int>(kPauseId))) {
    bxForEachIndex(static_cast<LONG_PTR>(pause->GetSafeHwnd()), &bxFillControlCallback,
                   reinterpret_cast<LONG_PTR>(kPauses), static_cast<int>(std::size(kPauses)));
    pause->SendMessage(CB_SETCURSEL, 0);
  }
  RECT entry{};
  RECT exit{};
  bxTakeControlRect(this, kEntryOrderId, &entry);
  bxTakeControlRect(this, kExitOrderId, &exit);
  // Two-picture bars to begin with; OnSetActive replaces them with ones that suit the chart type.
  CreateOrderBars(entry, exit, false, 2);
  if (CWnd* common = GetDlgItem(static_cast<int>(kCommonId))) {
    for (const CommonChartAnimation& animation : CommonChartAnimations()) {
      CString name;
      // An animation whose name cannot be loaded is left out. The others carry their preset as
      // item data, so the gap does not shift them.
      if (name.LoadString(animation.nameId)) AddComboItem(common, name, static_cast<DWORD>(animation.preset));
    }
  }
  return TRUE;
}

BOOL bxCChartAnimatePage::OnSetActive() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  const int type = sheet != nullptr ? sheet->GetChartType() : 0;
  // The pictures follow the chart type, which the Format page may have changed.
  if (m_entryOrder.GetSafeHwnd() != 0 && m_exitOrder.GetSafeHwnd() != 0) {
    RECT entry{};
    RECT exit{};
    // The old bars are the record of where they stand, so their rectangles are read before they
    // are destroyed.
    GetControlRect(entry, this, kEntryOrderId, nullptr);
    GetControlRect(exit, this, kExitOrderId, nullptr);
    m_entryOrder.DestroyWindow();
    m_exitOrder.DestroyWindow();
    CreateOrderBars(entry, exit, chart_type::LowByte(type) == chart_type::kPie, 4);
  }
  EnableAllControls(chart_type::LowByte(type) != chart_type::kTable);
  return bxCChartPage::OnSetActive();
}

// A preview must not go on playing, with its timer, once another page is in front.
BOOL bxCChartAnimatePage::OnKillActive() {
  OnStopAnimation();
  return bxCChartPage::OnKillActive();
}

// The times are shown before the attributes are read, so a failure of the second call returns
// FALSE with the time bar already updated and the other controls as they were.
BOOL bxCChartAnimatePage::ReadFromChart(qxObject* chart) {
  if (chart == nullptr || m_pShared == nullptr) return FALSE;
  // The zeros do not matter here; the call is made for the four valid states, which mark the times
  // as wanted before the block is filled.
  qxTimingAttrs timing = TimingOfTimeBar({});
  if (qxGetObjectTiming(chart, &timing) != qxOK) return FALSE;
  const std::array<SHORT, 4> units = TimeBarUnitsOf(timing);
  if (m_timeBar.GetSafeHwnd() != 0) m_timeBar.SetTimes(units.data());
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  for (int field = kEntryOrderField; field <= kExitDistributionField; ++field) attrs.states[field] = qxStateValid;
  if (qxGetChartAttrs(chart, &attrs) != qxOK) {
    ClearChartAttrStates(attrs);
    return FALSE;
  }
  for (const bool entry : {true, false}) {
    const LONG order = attrs.values[entry ? kEntryOrderField : kExitOrderField];
    bxCToolBarCtrl& bar = entry ? m_entryOrder : m_exitOrder;
    if (bar.GetSafeHwnd() == 0) continue;
    // The pair is set outright, so the result does not depend on what was checked before: an entry
    // order of 0 checks kEntryOrderZeroId and clears kEntryOrderOneId.
    const UINT checked = OrderButtonOf(entry, order);
    const UINT other = OrderButtonOf(entry, order == 0 ? 1 : 0);
    bar.SendMessage(TB_CHECKBUTTON, checked, MAKELONG(TRUE, 0));
    bar.SendMessage(TB_CHECKBUTTON, other, MAKELONG(FALSE, 0));
  }
  SelectComboItemValue(&m_entryDistribution, attrs.values[kEntryDistributionField]);
  SelectComboItemValue(&m_exitDistribution, attrs.values[kExitDistributionField]);
  SelectComboItemData(kPauseId, static_cast<DWORD>(attrs.values[kPauseField]));
  // StoreField puts this same mark on a user's edit, so marks left over from the read would make
  // loaded fields look edited.
  ClearChartAttrStates(attrs);
  return TRUE;
}

// No handler here watches the time bar, so its times are taken from it on every apply, changed or
// not. The base class carries on only after the chart has accepted them.
BOOL bxCChartAnimatePage::ApplyToChart(qxObject* chart) {
  if (chart == nullptr) return FALSE;
  std::array<SHORT, 4> units{};
  m_timeBar.Item().GetRaw(units.data());
  qxTimingAttrs timing = TimingOfTimeBar(units);
  if (qxSetObjectTiming(chart, &timing) != qxOK) return FALSE;
  return bxCChartPage::ApplyToChart(chart);
}

// The state mark matters as much as the value, since it tells an edited field from a loaded one.
// Without a shared record the edit is dropped and no change is reported.
void bxCChartAnimatePage::StoreField(int field, LONG value) {
  if (m_pShared == nullptr) return;
  m_pShared->attrs.values[field] = value;
  m_pShared->attrs.states[field] = qxStateValid;
  Changed();
}

void bxCChartAnimatePage::Changed() {
  OnStopAnimation();
  OnChanged(TRUE);
}

void bxCChartAnimatePage::OnEntryOrderZero() { StoreField(kEntryOrderField, 0); }
void bxCChartAnimatePage::OnEntryOrderOne() { StoreField(kEntryOrderField, 1); }
void bxCChartAnimatePage::OnExitOrderZero() { StoreField(kExitOrderField, 0); }
void bxCChartAnimatePage::OnExitOrderOne() { StoreField(kExitOrderField, 1); }

void bxCChartAnimatePage::OnEntryDistribution() {
  StoreField(kEntryDistributionField, GetComboItemValue(&m_entryDistribution));
}

void bxCChartAnimatePage::OnExitDistribution() {
  StoreField(kExitDistributionField, GetComboItemValue(&m_exitDistribution));
}

void bxCChartAnimatePage::OnPause() { StoreField(kPauseField, static_cast<LONG>(GetComboSelData(kPauseId))); }

void bxCChartAnimatePage::ShowApplyFailure() { AfxMessageBox(kApplyFailed, MB_OK | MB_ICONERROR); }

void bxCChartAnimatePage::OnCommonAnimation() {
  qxObject* chart = m_pShared != nullptr ? m_pShared->chart : nullptr;
  CWnd* common = GetDlgItem(static_cast<int>(kCommonId));
  if (chart == nullptr || common == nullptr || common->SendMessage(CB_GETCURSEL) < 0) return;
  qxTransitionAttrs entry{};
  // Exit 0 makes this the entering transition. Its kind is the preset kept with the selected row,
  // 518 for the name 52011.
  entry.exit = 0;
  ::SetField(entry, bxTransition::kKind, static_cast<LONG>(::GetComboSelData(common, TRUE)));
  // What the page holds goes to the chart first: the animation builds on it.
  OnChanged(FALSE);
  if (qxSetTransition(chart, &entry) != qxOK) {
    ShowApplyFailure();
    return;
  }
  OnStopAnimation();
  OnChanged(FALSE);
}

void bxCChartAnimatePage::OnTransitionProperties() {
  OnStopAnimation();
  qxObject* chart = m_pShared != nullptr ? m_pShared->chart : nullptr;
  if (chart == nullptr) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  OnChanged(FALSE);
  bxCObjectTransitionDlg dialog(chart, this);
  dialog.OpenInTimelineMode(TRUE);
  if (dialog.DoModal() == IDCANCEL) return;
  if (!dialog.Apply(nullptr, FALSE)) {
    ShowApplyFailure();
    return;
  }
  // The dialog may have changed what this page shows. Without reading it back, the next
  // ApplyToChart would write the time bar's old times over the new ones.
  ReadFromChart(chart);
  OnChanged(FALSE);
}

void bxCChartAnimatePage::OnPreviewAnimation() {
  OnChanged(FALSE);
  bxCChartPropertiesSheet* sheet = GetSheet();
  if (sheet == nullptr) return;
  sheet->PlayPreview(TRUE);
  // Playing may fail to start. The buttons are then put back as after a stop, and no timer is set.
  if (!sheet->IsPreviewPlaying()) {
    OnStopAnimation();
    return;
  }
  // The end of playing is found by asking: OnTimer looks every 300 milliseconds.
  SetTimer(kPlayTimer, kPlayPoll, nullptr);
  const UINT preview = kPreviewId;
  const UINT stop = kStopId;
  ShowEnableControls(&preview, 1, SW_HIDE, FALSE);
  ShowEnableControls(&stop, 1, SW_SHOWNOACTIVATE, TRUE);
  // The button just clicked is now hidden and disabled, so the focus moves to the one that took
  // its place.
  if (CWnd* button = GetDlgItem(static_cast<int>(kStopId))) button->SetFocus();
}

// Also runs when nothing plays, since each user change calls it. The buttons and the timer are
// therefore reset first, and the rest is only for a preview that is still running.
void bxCChartAnimatePage::OnStopAnimation() {
  const UINT preview = kPreviewId;
  const UINT stop = kStopId;
  ShowEnableControls(&stop, 1, SW_HIDE, FALSE);
  ShowEnableControls(&preview, 1, SW_SHOWNOACTIVATE, TRUE);
  if (GetSafeHwnd() != 0) KillTimer(kPlayTimer);
  bxCChartPropertiesSheet* sheet = GetSheet();
  if (sheet == nullptr || !sheet->IsPreviewPlaying()) return;
  sheet->PlayPreview(FALSE);
  // Reached only when a running preview was cut short, so an ordinary edit does not lose the focus
  // to the Preview button.
  if (CWnd* button = GetDlgItem(static_cast<int>(kPreviewId))) button->SetFocus();
  OnChanged(FALSE);
}

void bxCChartAnimatePage::OnTimer(UINT_PTR id) {
  if (id != kPlayTimer) return;
  bxCChartPropertiesSheet* sheet = GetSheet();
  if (sheet == nullptr || sheet->IsPreviewPlaying()) return;
  KillTimer(kPlayTimer);
  // The preview has ended by itself, so OnStopAnimation resets the buttons but returns before its
  // own OnChanged; that is why the call is made here.
  OnStopAnimation();
  OnChanged(FALSE);
}
