/*
 * Runs the two transition pages, one for ordinary items and one for text items. A refresh reads
 * the selection's entry transition into a member record and sets the controls from it. A user's
 * change takes the way back: from the controls into the record, then, after an undo step, as a
 * copy to the selection. The ordinary page keeps the timing beside it, because its slider stands
 * for times on the item's timeline and not for a stored speed.
 */
#include "tunepad/transition_pages.h"

#include <platform/afx/controls.h>
#include <platform/afx/message_box.h>
#include <platform/user.h>
#include <qnden50/undo.h>

#include <array>
#include <cstddef>
#include <utility>

#include "controls/dlg_item.h"
#include "controls/transitions.h"
#include "objdlg/object_transition_dlg.h"
#include "objdlg/text_effect_fields.h"
#include "objdlg/transition_speed.h"
#include "objects/walk_helpers.h"

namespace {

// Template 618.
constexpr UINT kTransitionTemplate = 618;
constexpr UINT kEffects = 2148, kOptions = 2149, kSpeed = 2150;
constexpr UINT kAdvanced = 1008;
// Template 825.
constexpr UINT kTextTransitionTemplate = 825;
constexpr UINT kSeparation = 2594, kOrigin = 2595, kBounce = 2596, kPauseBetween = 2589, kShown = 2600;
constexpr UINT kColour = 1015, kEffectName = 1137;

constexpr UINT kApplyFailed = 49183;
constexpr UINT kShownNames = 49725;
constexpr LONG kUndoTransition = 8;
// The ordinary page's list treats these indices apart: 1 is left out, 11 is added for charts only,
// and 9 is offered for drawn shapes and charts.
constexpr LONG kTextEffect = 1, kChartDefault = 11, kDrawnShapes = 9;
// "No Color", "Highlight", "Dim".
constexpr std::array<LONG, 3> kShownParts = {0, 1, 2};

namespace te = bxTextEffect;

// The record is cleared before the call and again when it fails, so the caller gets either a full
// answer or an all-zero record, never a half-filled one.
void ReadEntryTransition(qxObject* selection, qxTransitionAttrs* record) {
  *record = qxTransitionAttrs{};
  record->all = 1;
  if (!selection || qxGetTransition(selection, record) != qxOK) *record = qxTransitionAttrs{};
}

void ReadTiming(qxObject* selection, qxTimingAttrs* timing) {
  *timing = qxTimingAttrs{};
  // The states say which times are asked for: the two ends of the entry and the two ends of the
  // exit.
  timing->entryStartState = timing->entryEndState = timing->exitStartState = timing->exitEndState = qxStateValid;
  if (!selection || qxGetObjectTiming(selection, timing) != qxOK) *timing = qxTimingAttrs{};
}

// Only the low byte holds the state to compare; bits in the high byte do not count.
BOOL Known(WORD state) { return (state & 0xFF) == qxStateValid; }

bxSpeedTimeline SpeedTimelineOf(const qxTimingAttrs& t) {
  // The order is that of the struct's members, not of time: start, end, entry end, exit start,
  // then the four flags in the same order.
  return {t.entryStart,         t.exitEnd,           t.entryEnd,          t.exitStart,
          Known(t.entryStartState), Known(t.exitEndState), Known(t.entryEndState), Known(t.exitStartState)};
}

// Marks all four times valid, also those that were not known when read, so a later write sets the
// whole timeline.
void StoreSpeedTimeline(const bxSpeedTimeline& s, qxTimingAttrs* t) {
  t->entryStart = static_cast<SHORT>(s.start);
  t->exitEnd = static_cast<SHORT>(s.end);
  t->entryEnd = static_cast<SHORT>(s.entryEnd);
  t->exitStart = static_cast<SHORT>(s.exitStart);
  t->entryStartState = t->exitEndState = t->entryEndState = t->exitStartState = qxStateValid;
}

}  // namespace

// Works on a copy, so the page's record keeps the index it read. A valid kind with index 0 goes
// out as index 1; a kind whose state is not valid, such as a mixed one, is passed on unchanged.
qxTransitionAttrs TextTransitionToWrite(const qxTransitionAttrs& record) {
  qxTransitionAttrs copy = record;
  copy.exit = 0;
  // A text item's effect 0 is its text effect.
  if (StateOf(copy, bxTransition::kKind) == qxStateValid && GetTransitionIndex(&copy) == kTransitionNone)
    SetTransitionAttributes(kTextEffect, &copy);
  return copy;
}

void RunAdvancedTransition(bxCTunepadPage* page) {
  bxCTunepadHost* host = page->GetView();
  qxObject* selection = host ? host->GetSelectionList() : nullptr;
  if (!selection) return;
  bxCObjectTransitionDlg dialog(selection, page);
  if (dialog.DoModal() == IDCANCEL) return;
  if (!dialog.Apply(host->GetPresentation(), TRUE)) AfxMessageBox(kApplyFailed, MB_ICONERROR);
  // Also runs after a failed write, so the page shows what the selection now holds.
  page->Refresh();
}

// ---- Transition ------------------------------------------------------------------

bxCTunepadTransitionPage::bxCTunepadTransitionPage(bxCTunepadHost* view, bxCPagedDialog* parent)
    : bxCTunepadPage(view, kTransitionTemplate, parent) {}

BOOL bxCTunepadTransitionPage::OnInitDialog() {
  m_transition = qxTransitionAttrs{};
  m_timing = qxTimingAttrs{};
  // Set before any position is, since a trackbar starts out with the range 0 to 100.
  SendDlgItemMessage(kSpeed, TBM_SETRANGE, TRUE, MAKELONG(0, 9));
  return bxCTunepadPage::OnInitDialog();
}

// Rebuilt at each refresh, because the entries depend on the type of the selection. The effect
// index is kept as item data: with indices left out, a list position does not give it.
void bxCTunepadTransitionPage::FillEffects() {
  bxCDlgItem<CComboBox> item(this, kEffects, FALSE);
  CComboBox* list = item.Get();
  if (!list) return;
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  const BOOL chart = IsChartItem(selection);
  const BOOL shapes = chart || AreDrawnShapes(selection);
  list->ResetContent();
  for (LONG index = 0; index < kTransitionCount; ++index) {
    if (index == kTextEffect || index == kChartDefault || (index == kDrawnShapes && !shapes)) continue;
    CString name;
    if (!LoadTransitionName(index, name)) continue;
    const int at = list->AddString(name);
    list->SetItemData(at, static_cast<DWORD_PTR>(index));
  }
  // A chart's own effect comes second.
  CString name;
  // InsertString keeps the given position even in a sorted list, which AddString would not.
  if (chart && LoadTransitionName(kChartDefault, name)) {
    const int at = list->InsertString(1, name);
    list->SetItemData(at, static_cast<DWORD_PTR>(kChartDefault));
  }
  m_bListBuilt = TRUE;
}

void bxCTunepadTransitionPage::OnRefresh() {
  // The list must be filled before an effect can be selected in it by its item data.
  FillEffects();
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  ReadEntryTransition(selection, &m_transition);
  ReadTiming(selection, &m_timing);
  // Cleared first, so that a mixed effect, or one the list does not offer, shows as no choice
  // instead of the earlier one.
  SendDlgItemMessage(kEffects, CB_SETCURSEL, static_cast<WPARAM>(-1));
  if (StateOf(m_transition, bxTransition::kKind) == qxStateValid)
    SelectComboItemData(kEffects, static_cast<DWORD>(GetTransitionIndex(&m_transition)));
  bxSpeedTimeline speed = SpeedTimelineOf(m_timing);
  SendDlgItemMessage(kSpeed, TBM_SETPOS, TRUE, TunepadSpeedOfTimeline(speed));
  const BOOL any = selection != nullptr;
  for (UINT id : {kEffects, kSpeed, kOptions, kAdvanced})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(any);
}

// Changes only the timing in memory; Apply(4) has to follow to write it. The known times are
// handed in with the slider position, and the result replaces all four.
void bxCTunepadTransitionPage::TimelineFromSlider() {
  bxSpeedTimeline speed = SpeedTimelineOf(m_timing);
  TunepadTimelineOfSpeed(static_cast<int>(SendDlgItemMessage(kSpeed, TBM_GETPOS)), speed);
  StoreSpeedTimeline(speed, &m_timing);
}

void bxCTunepadTransitionPage::OnSpeed(int position) {
  // The slider is moved first because TimelineFromSlider reads the position back from it. The
  // trackbar also limits a value outside 0 to 9. Setting it by message sends no WM_HSCROLL, so the
  // timing is written once.
  SendDlgItemMessage(kSpeed, TBM_SETPOS, TRUE, position);
  TimelineFromSlider();
  Apply(4);
}

void bxCTunepadTransitionPage::OnEffectChosen() {
  const DWORD_PTR data = GetComboSelData(kEffects);
  if (data == static_cast<DWORD_PTR>(CB_ERR)) return;
  SetTransitionAttributes(static_cast<LONG>(data), &m_transition);
  // Takes the times from the slider again, so the new effect runs at the speed the page shows.
  TimelineFromSlider();
  Apply(1 | 4);
}

// The bits of what combine: 5 writes both parts, 4 the timing alone. The undo step comes before
// the writes, as it has to hold the earlier state. If the transition is refused, the timing is
// left alone too. The calls get copies, so the member records stay as they are.
void bxCTunepadTransitionPage::Apply(int what) {
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  qxObject* presentation = GetPresentation();
  if (!selection) return;
  if (presentation) qxRecordUndo(presentation, selection, kUndoTransition, nullptr);
  BOOL written = TRUE;
  if (what & 1) {
    qxTransitionAttrs copy = m_transition;
    copy.exit = 0;
    written = qxSetTransition(selection, &copy) == qxOK;
  }
  if (written && (what & 4)) {
    qxTimingAttrs timing = m_timing;
    timing.announce = m_pView->GetViewPort();
    qxSetObjectTiming(selection, &timing);
  }
  ReturnFocusToSlide();
}

BOOL bxCTunepadTransitionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kEffects && code == CBN_SELCHANGE) {
    OnEffectChosen();
    return TRUE;
  }
  if (id == kAdvanced && code == BN_CLICKED) {
    RunAdvancedTransition(this);
    return TRUE;
  }
  return bxCTunepadPage::OnCommand(wParam, lParam);
}

LRESULT bxCTunepadTransitionPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message carries the sending control's handle in lParam; scrolling from anything else goes
  // to the base class.
  if (message == WM_HSCROLL && static_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kSpeed)) {
    TimelineFromSlider();
    Apply(4);
    return 0;
  }
  return bxCTunepadPage::WindowProc(message, wParam, lParam);
}

// ---- Text Transition ---------------------------------------------------------------

bxCTunepadTextTransitionPage::bxCTunepadTextTransitionPage(bxCTunepadHost* view, bxCPagedDialog* parent)
    : bxCTunepadPage(view, kTextTransitionTemplate, parent) {}

// Each list gets its values as item data, by which LoadControls and SaveControls find entries, so
// the lists must be filled before the first refresh.
BOOL bxCTunepadTextTransitionPage::OnInitDialog() {
  FillTextEffectList(this, kSeparation, te::kSeparationNames, te::kSeparations.data(), te::kSeparations.size());
  FillTextEffectList(this, kOrigin, te::kOriginNames, te::kOrigins.data(), te::kOrigins.size());
  FillTextEffectList(this, kBounce, te::kBounceNames, te::kBounces.data(), te::kBounces.size());
  FillTextEffectList(this, kShown, kShownNames, kShownParts.data(), kShownParts.size());
  return bxCTunepadPage::OnInitDialog();
}

void bxCTunepadTextTransitionPage::OnRefresh() {
  ReadEntryTransition(m_pView ? m_pView->GetSelectionList() : nullptr, &m_transition);
  LoadControls();
}

// Sets the lists first, then enables the colour and bounce controls by what the lists now show.
// Setting a selection by message sends no CBN_SELCHANGE, so loading does not set off OnChange.
void bxCTunepadTextTransitionPage::LoadControls() {
  qxTransitionAttrs& r = m_transition;
  // The record is packed: its fields are reached by offset.
  const std::pair<UINT, bxTransitionField> lists[] = {{kSeparation, te::kSeparation}, {kOrigin, te::kOrigin}, {kBounce, te::kBounce}};
  for (const auto& [id, field] : lists) {
    SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1));
    if (StateOf(r, field) == qxStateValid) SelectComboItemData(id, static_cast<DWORD>(ValueOf(r, field)));
  }
  CheckDlgButton(kPauseBetween, StateOf(r, te::kPause) == qxStateValid && ValueOf(r, te::kPause) ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(kShown, CB_SETCURSEL, static_cast<WPARAM>(-1));
  // Two flags make one choice, and highlight goes before dim: with both set, entry 1 is shown;
  // with neither, entry 0. Unless both states are valid the list stays empty.
  if (StateOf(r, te::kDim) == qxStateValid && StateOf(r, te::kHighlight) == qxStateValid)
    SelectComboItemData(kShown, ValueOf(r, te::kHighlight) ? 1u : ValueOf(r, te::kDim) ? 2u : 0u);
  const DWORD_PTR shown = GetComboSelData(kShown);
  if (CWnd* colour = GetDlgItem(kColour)) colour->EnableWindow(shown == 1 || shown == 2);
  const LONG index = GetTransitionIndex(&r);
  CString name;
  // Indices 0 and 1 leave the name empty; any other valid effect is named beside the text
  // settings.
  if (StateOf(r, bxTransition::kKind) == qxStateValid && index != 0 && index != 1) LoadTransitionName(index, name);
  SetDlgItemText(kEffectName, name);
  const DWORD_PTR origin = GetComboSelData(kOrigin);
  // Bounce is offered only with an origin chosen that is not the one appearing in place.
  if (CWnd* bounce = GetDlgItem(kBounce))
    bounce->EnableWindow(origin != static_cast<DWORD_PTR>(CB_ERR) && origin != static_cast<DWORD_PTR>(te::kAppearsInPlace));
}

// The reverse of LoadControls. A list without a choice leaves its field as it was read, so a mixed
// setting is not overwritten by a change to another control.
void bxCTunepadTextTransitionPage::SaveControls() {
  qxTransitionAttrs& r = m_transition;
  const std::pair<UINT, bxTransitionField> lists[] = {{kSeparation, te::kSeparation}, {kOrigin, te::kOrigin}, {kBounce, te::kBounce}};
  for (const auto& [id, field] : lists) {
    const DWORD_PTR data = GetComboSelData(id);
    if (data != static_cast<DWORD_PTR>(CB_ERR)) SetField(r, field, static_cast<LONG>(data));
  }
  SetField(r, te::kPause, IsDlgButtonChecked(kPauseBetween) == BST_CHECKED);
  const DWORD_PTR shown = GetComboSelData(kShown);
  if (shown != static_cast<DWORD_PTR>(CB_ERR)) {
    // Both flags are set together, so choosing one clears the other: entry 2 gives highlight 0 and
    // dim 1.
    SetField(r, te::kHighlight, shown == 1);
    SetField(r, te::kDim, shown == 2);
  }
}

void bxCTunepadTextTransitionPage::OnChange(UINT) {
  qxObject* selection = m_pView ? m_pView->GetSelectionList() : nullptr;
  if (!selection) return;
  SaveControls();
  qxTimingAttrs timing;
  ReadTiming(selection, &timing);
  if (qxObject* presentation = GetPresentation()) qxRecordUndo(presentation, selection, kUndoTransition, nullptr);
  qxTransitionAttrs copy = TextTransitionToWrite(m_transition);
  const BOOL written = qxSetTransition(selection, &copy) == qxOK;
  // An entry that takes no time would not show the effect, so its end is moved to a quarter of the
  // earlier exit time. With entry start and end at 0, exit start 800 and exit end 1000, the entry
  // end becomes 200.
  if (written && Known(timing.entryStartState) && Known(timing.entryEndState) && timing.entryStart >= timing.entryEnd) {
    qxTimingAttrs write{};
    write.announce = m_pView->GetViewPort();
    write.entryEndState = qxStateValid;
    write.entryEnd = static_cast<SHORT>(std::min(timing.exitEnd, timing.exitStart) / 4);
    qxSetObjectTiming(selection, &write);
  }
  ReturnFocusToSlide();
  // Reads the record back, so the controls and what they enable follow what the selection now
  // holds.
  Refresh();
}

BOOL bxCTunepadTextTransitionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  const BOOL listChanged = code == CBN_SELCHANGE && (id == kSeparation || id == kOrigin || id == kBounce || id == kShown);
  if (listChanged || (id == kPauseBetween && code == BN_CLICKED)) {
    OnChange(id);
    return TRUE;
  }
  if (id == kAdvanced && code == BN_CLICKED) {
    RunAdvancedTransition(this);
    return TRUE;
  }
  return bxCTunepadPage::OnCommand(wParam, lParam);
}
