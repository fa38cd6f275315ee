/*
 * Runs the timeline's dialogs over values the caller hands in or, for the distribution, over the
 * view's selection. The insert/remove and marker dialogs are given their values before they open,
 * keep a working copy in members and are read back after OK; their fields show seconds while the
 * members hold milliseconds. The distribution dialog has no such result: a click on one of its
 * buttons reads the sample bar, asks DistributeSpans for the spans and writes new times to the
 * items straight away.
 */
#include "timeline/timeline_dialogs.h"

#include <platform/afx/controls.h>
#include <platform/core.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <cmath>

#include "app/qnddoc.h"
#include "controls/formatted_edit.h"
#include "objects/walk_helpers.h"
#include "shell/qnd_view.h"
#include "timeline/resources/timeline_ids.h"
#include "timeline/timeline_math.h"

namespace {

// Gives null when the control is missing or is not a formatted edit, so callers test the result
// before they use it.
bxCFormattedEdit* EditOf(CWnd* dialog, UINT id) { return dynamic_cast<bxCFormattedEdit*>(dialog->GetDlgItem(id)); }

// Seconds typed into milliseconds, halves up.
LONG SecondsToMs(double seconds) { return static_cast<LONG>(std::floor(seconds * 1000 + 0.5)); }

}  // namespace

// ---- Insert Time / Remove Time ----------------------------------------------

bxCInsertTimeDlg::bxCInsertTimeDlg(BOOL remove, CWnd* owner)
    : bxCDialog(remove ? IDD_REMOVE_TIME : IDD_INSERT_TIME, owner) {
  m_limits.remove = remove;
}

// Call it before the dialog opens: OnInitDialog takes the point field's upper bound from this
// duration and corrects the point against it.
void bxCInsertTimeDlg::SetPoint(LONG point, LONG duration) {
  m_limits.point = point;
  m_limits.duration = duration;
}

void bxCInsertTimeDlg::GetResult(LONG* amount, LONG* point) const {
  *amount = m_limits.amount;
  *point = m_limits.point;
}

// Setting a value raises EN_CHANGE like typing does. The flag makes OnCommand pass over these
// notices; without it the dialog would read back its own half-updated fields.
void bxCInsertTimeDlg::ShowFields() {
  m_bShowing = TRUE;
  if (bxCFormattedEdit* amount = EditOf(this, IDC_TIME_AMOUNT)) amount->SetValue(m_limits.amount * 0.001);
  if (bxCFormattedEdit* point = EditOf(this, IDC_TIME_POINT)) point->SetValue(m_limits.point * 0.001);
  m_bShowing = FALSE;
}

BOOL bxCInsertTimeDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  // The amount starts at zero whenever the dialog opens, while the point is the one from SetPoint,
  // corrected below if the limits reject it.
  m_limits.amount = 0;
  if (bxCFormattedEdit* point = EditOf(this, IDC_TIME_POINT)) point->SetRange(0, m_limits.duration * 0.001);
  if (!m_limits.Valid()) m_limits.Correct();
  ShowFields();
  return TRUE;
}

// Takes over one edited field. Text that does not parse, such as a half-typed number, leaves the
// last accepted value in m_limits.
void bxCInsertTimeDlg::ReadFields(UINT changed) {
  bxCFormattedEdit* edit = EditOf(this, changed);
  if (!edit) return;
  double seconds = 0;
  CString text;
  edit->GetWindowText(text);
  if (!edit->ParseText(seconds, text)) return;
  (changed == IDC_TIME_AMOUNT ? m_limits.amount : m_limits.point) = SecondsToMs(seconds);
  // A correction may touch both values, so both fields are rewritten, not just the one being typed
  // in.
  if (!m_limits.Valid()) {
    m_limits.Correct();
    ShowFields();
  }
}

BOOL bxCInsertTimeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == EN_CHANGE && !m_bShowing && (id == IDC_TIME_AMOUNT || id == IDC_TIME_POINT)) {
    ReadFields(id);
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

// Reads both fields once more before closing. Limits that still fail the check are corrected and
// shown, and the dialog stays open so that the user sees what will be used.
void bxCInsertTimeDlg::OnOK() {
  ReadFields(IDC_TIME_AMOUNT);
  ReadFields(IDC_TIME_POINT);
  if (!m_limits.Valid()) {
    m_limits.Correct();
    ShowFields();
    return;
  }
  bxCDialog::OnOK();
}

// ---- Slide Marker ---------------------------------------------------------

bxCSlideMarkerDlg::bxCSlideMarkerDlg(CWnd* owner) : bxCDialog(IDD_SLIDE_MARKER, owner) {}

// Call it before the dialog opens; OnInitDialog fills the controls from these copies, and
// GetMarker returns the same m_marker after OnOK has updated it.
void bxCSlideMarkerDlg::SetMarker(const qxMarkerProps& marker, LONG time, LONG duration) {
  m_marker = marker;
  m_nTime = time;
  m_nDuration = duration;
}

BOOL bxCSlideMarkerDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  m_name = m_marker.name;
  m_bPause = m_marker.hasWait != 0;
  // An indefinite wait is kind 0 and a wait of given length is kind 1; OnOK turns the kind back
  // into forever.
  m_nPauseKind = m_marker.forever ? 0 : 1;
  m_bContinue = m_marker.value != 0;
  SetDlgItemText(IDC_MARKER_NAME, m_name);
  // The limit holds for typing only, not for text set by the program, so ReadFields checks the
  // length of 30 again.
  SendDlgItemMessage(IDC_MARKER_NAME, EM_LIMITTEXT, 30, 0);
  if (bxCFormattedEdit* at = EditOf(this, IDC_MARKER_AT)) {
    at->SetRange(0, m_nDuration * 0.001);
    at->SetValue(m_nTime * 0.001);
  }
  if (bxCFormattedEdit* pause = EditOf(this, IDC_MARKER_PAUSE_LENGTH)) pause->SetValue(m_marker.wait * 0.001);
  CheckDlgButton(IDC_MARKER_PAUSE, m_bPause ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_MARKER_CONTINUE, m_bContinue ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(IDC_MARKER_FOR, IDC_MARKER_FOREVER, m_nPauseKind ? IDC_MARKER_FOR : IDC_MARKER_FOREVER);
  Enable();
  return TRUE;
}

// Works from the buttons, not from the members, so it is right directly after a click. The pause
// choices need the pause box; the length also needs the timed choice, so an indefinite pause greys
// it.
void bxCSlideMarkerDlg::Enable() {
  const BOOL pause = IsDlgButtonChecked(IDC_MARKER_PAUSE) == BST_CHECKED;
  const BOOL timed = pause && IsDlgButtonChecked(IDC_MARKER_FOR) == BST_CHECKED;
  for (UINT id : {IDC_MARKER_FOREVER, IDC_MARKER_FOR, IDC_MARKER_CONTINUE}) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(pause);
  }
  for (UINT id : {IDC_MARKER_PAUSE_LENGTH, IDC_MARKER_SECONDS}) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(timed);
  }
}

// Copies the name and the buttons into the members before it checks anything, so they are current
// even when it returns FALSE. The time is stored only if it passes.
BOOL bxCSlideMarkerDlg::ReadFields() {
  GetDlgItemText(IDC_MARKER_NAME, m_name);
  m_bPause = IsDlgButtonChecked(IDC_MARKER_PAUSE) == BST_CHECKED;
  m_bContinue = IsDlgButtonChecked(IDC_MARKER_CONTINUE) == BST_CHECKED;
  m_nPauseKind = IsDlgButtonChecked(IDC_MARKER_FOR) == BST_CHECKED ? 1 : 0;
  if (m_name.GetLength() > 30) return FALSE;
  bxCFormattedEdit* at = EditOf(this, IDC_MARKER_AT);
  double seconds = 0;
  CString text;
  if (at) at->GetWindowText(text);
  // Half a millisecond of tolerance keeps rounding in the typed seconds from failing a marker at
  // the very end: on a 15000 ms slide 15.0004 s passes and is stored as 15000.
  if (!at || !at->ParseText(seconds, text) || seconds < 0 || seconds * 1000 > m_nDuration + 0.5) return FALSE;
  m_nTime = SecondsToMs(seconds);
  return TRUE;
}

BOOL bxCSlideMarkerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_MARKER_PAUSE) {
      // The result is ignored on purpose of the click alone: m_bPause is fresh even if the name or
      // time is not acceptable yet. The length then becomes 1 s when the pause is switched on and
      // 0 when it is switched off.
      ReadFields();
      if (bxCFormattedEdit* pause = EditOf(this, IDC_MARKER_PAUSE_LENGTH)) pause->SetValue(m_bPause ? 1 : 0);
      Enable();
      return TRUE;
    }
    if (id == IDC_MARKER_FOR || id == IDC_MARKER_FOREVER) {
      ReadFields();
      Enable();
      return TRUE;
    }
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCSlideMarkerDlg::OnOK() {
  if (!ReadFields()) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // The marker is changed only after ReadFields has accepted the input, so a refused OK leaves it
  // as SetMarker gave it.
  static_cast<qxMarkerFields&>(m_marker).all = 0;
  m_marker.nameState = m_marker.timeState = m_marker.waitState = qxStateValid;
  m_marker.hasWaitState = m_marker.valueState = qxStateValid;
  m_marker.name = m_name;
  m_marker.time = m_nTime;
  m_marker.forever = m_nPauseKind == 0;
  double wait = 0;
  if (bxCFormattedEdit* pause = EditOf(this, IDC_MARKER_PAUSE_LENGTH)) wait = pause->GetValue();
  // The length is stored even when the pause is off or indefinite; hasWait and forever carry those
  // choices separately.
  m_marker.wait = SecondsToMs(wait);
  m_marker.hasWait = m_bPause;
  m_marker.value = m_bContinue;
  bxCDialog::OnOK();
}

// ---- Distribute Timelines ---------------------------------------------------

bxCDistributeTimelinesDlg::bxCDistributeTimelinesDlg(bxCQndView* view)
    : bxCDialog(IDD_DISTRIBUTE_TIMELINES, view), m_pView(view) {
  // The dialog owns this object and disposes of it in the destructor; a failed creation is kept as
  // null, which the destructor skips.
  if (qxCreateObject(qxItemType(qxKindRectangle), &m_pSample, nullptr) != qxOK) m_pSample = nullptr;
  // The slide is fixed here for the life of the dialog, and SelectedItems walks this one.
  m_pSlide = view ? view->GetCurrentPage() : nullptr;
  m_pBar = std::make_unique<bxCObjectTimeBar>(nullptr, m_pSlide);
  // The start values are the far ends of the range, so the first item read replaces both.
  LONG smallest = 32767, largest = 0;
  for (qxObject* item : SelectedItems()) {
    qxTimingAttrs timing{};
    timing.all = 1;
    if (qxGetObjectTiming(item, &timing) != qxOK) continue;
    smallest = std::min<LONG>(smallest, timing.entryStart);
    largest = std::max<LONG>(largest, timing.entryEnd);
  }
  // With no readable item the values are still 32767 and 0, and the sample entry becomes 0 to 0.
  if (smallest > largest) smallest = largest;
  // The order is entry start, entry end, exit start, exit end. Items entering at 2000-4000 and
  // 6000-9000 give 2000, 9000, 15000, 15000; a latest entry end of 20000 would move both exit
  // values to 20000.
  const SHORT sample[4] = {static_cast<SHORT>(smallest), static_cast<SHORT>(largest),
                           static_cast<SHORT>(std::max<LONG>(largest, 15000)),
                           static_cast<SHORT>(std::max<LONG>(largest, 15000))};
  m_pBar->Item().SetRaw(sample);
}

bxCDistributeTimelinesDlg::~bxCDistributeTimelinesDlg() {
  m_pBar.reset();
  if (m_pSample) qxDisposeObject(m_pSample);
}

// The slide's order matters to Distribute, which gives the span at each index to the item at the
// same index. Without a view or slide the list is empty.
std::vector<qxObject*> bxCDistributeTimelinesDlg::SelectedItems() const {
  std::vector<qxObject*> items;
  if (!m_pView || !m_pSlide) return items;
  qxIterator walk{};
  walk.kind = qxWalkTopItems;
  qxObject* item = nullptr;
  for (LONG status = qxGetFirst(m_pSlide, &walk, &item); status == qxOK && item;
       status = qxGetNext(&walk, &item)) {
    if (qxIsSelected(m_pView->GetPort(), m_pSlide, item) == qxOK) items.push_back(item);
  }
  return items;
}

BOOL bxCDistributeTimelinesDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  CRect area;
  if (CWnd* place = GetDlgItem(IDC_DISTRIBUTE_TOOLBAR_AREA)) {
    place->GetWindowRect(&area);
    ScreenToClient(&area);
  }
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_WRAPABLE | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
  // Centres the 160 by 128 block of buttons, five columns and four rows of 32 pixels, in the
  // placeholder. The window made from it is a little larger than the block.
  const CRect bar(area.left + (area.Width() - 160) / 2, area.top + (area.Height() - 128) / 2, 0, 0);
  if (m_buttons.Create(TOOLBARCLASSNAMEA, nullptr, kStyle, CRect(bar.left, bar.top, bar.left + 165, bar.top + 132), this,
                       IDC_DISTRIBUTE_BUTTONS)) {
    // A toolbar needs the structure size before buttons are added, and the bitmap size before the
    // bitmap is.
    m_buttons.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    if (m_buttonImages.LoadBitmap(IDB_DISTRIBUTE_BUTTONS)) {
      m_buttons.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(26, 24));
      m_buttons.SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(32, 32));
      // With a null instance the second member is taken as a bitmap handle. The toolbar goes on
      // using that bitmap, which is why it is kept in a member.
      TBADDBITMAP add{0, static_cast<UINT_PTR>(static_cast<HBITMAP>(m_buttonImages.m_hObject))};
      m_buttons.SendMessage(TB_ADDBITMAP, 20, reinterpret_cast<LPARAM>(&add));
    }
    TBBUTTON buttons[20]{};
    for (int i = 0; i < 20; ++i) {
      buttons[i].iBitmap = i;
      buttons[i].idCommand = ID_DISTRIBUTE_FIRST + i;
      // Buttons 4, 9, 14 and 19 end their rows, which gives four rows of five.
      buttons[i].fsState = TBSTATE_ENABLED | (i % 5 == 4 ? TBSTATE_WRAP : 0);
      buttons[i].fsStyle = TBSTYLE_BUTTON;
    }
    m_buttons.AddButtons(20, buttons);
  }
  CRect place;
  if (CWnd* holder = GetDlgItem(IDC_DISTRIBUTE_BAR_AREA)) {
    holder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  if (m_pBar->Create(0, place, this, IDC_DISTRIBUTE_BAR)) m_pBar->SetFocus();
  CheckRadioButton(IDC_DISTRIBUTE_ENTRY, IDC_DISTRIBUTE_EXIT, m_nTarget ? IDC_DISTRIBUTE_EXIT : IDC_DISTRIBUTE_ENTRY);
  // FALSE tells the dialog manager to leave the focus alone, since it may have been set to the bar
  // above.
  return FALSE;
}

BOOL bxCDistributeTimelinesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= ID_DISTRIBUTE_FIRST && id <= ID_DISTRIBUTE_LAST) {
    Distribute(static_cast<int>(id));
    return TRUE;
  }
  if (id == IDC_DISTRIBUTE_ENTRY || id == IDC_DISTRIBUTE_EXIT) {
    // The choice writes nothing by itself; it decides which half of the sample and of the items'
    // times the next Distribute uses.
    m_nTarget = id == IDC_DISTRIBUTE_EXIT ? 1 : 0;
    return TRUE;
  }
  if (id == IDC_DISTRIBUTE_CLOSE) {
    EndDialog(IDOK);
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

// Reads the selection and the bar afresh on each call, so the user can reshape the bar and press
// again. An empty selection returns before an undo step is recorded.
void bxCDistributeTimelinesDlg::Distribute(int command) {
  const std::vector<qxObject*> items = SelectedItems();
  if (items.empty()) return;
  SHORT sample[4];
  m_pBar->Item().GetRaw(sample);
  // Target 0 takes the sample's entry pair, values 0 and 1; target 1 takes its exit pair, values 2
  // and 3.
  const LONG c = m_nTarget ? sample[2] : sample[0];
  const LONG b = m_nTarget ? sample[3] : sample[1];
  const auto spans = DistributeSpans(DistributionOfCommand(command), static_cast<int>(items.size()), c, b);
  // One undo step over the selection before the writes, as a drag records.
  if (bxCQndDoc* doc = m_pView->GetQndDoc(); doc && doc->GetPresentation() && m_pView->GetItemSelection())
    qxRecordUndo(doc->GetPresentation(), m_pView->GetItemSelection(), 4, nullptr);
  for (size_t i = 0; i < items.size() && i < spans.size(); ++i) {
    qxTimingAttrs timing{};
    timing.all = 1;
    // A skipped item does not pass its span on: the following items keep the spans of their own
    // indexes.
    if (qxGetObjectTiming(items[i], &timing) != qxOK) continue;
    // The current four times are loaded first because all four are written back below, including
    // those the span leaves as they were.
    LONG times[4] = {timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd};
    ApplyDistributedSpan(m_nTarget, spans[i].first, spans[i].second, times);
    // A fresh structure, not the one just read, so that just the four times are marked as valid
    // for writing.
    qxTimingAttrs write{};
    write.announce = m_pView->GetPort();
    write.entryStartState = write.entryEndState = write.exitStartState = write.exitEndState = qxStateValid;
    write.entryStart = static_cast<SHORT>(times[0]);
    write.entryEnd = static_cast<SHORT>(times[1]);
    write.exitStart = static_cast<SHORT>(times[2]);
    write.exitEnd = static_cast<SHORT>(times[3]);
    qxSetObjectTiming(items[i], &write);
  }
}
