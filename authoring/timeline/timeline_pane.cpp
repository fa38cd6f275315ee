/*
 * Keeps a form of five time edits and a picture in step with the view's current slide and
 * selection. The refresh methods read the timing into m_slots and show the slots that changed.
 * Typing goes the other way: OnFormCommand notes the edited slot in m_pending, and when the timer
 * or leaving the edit releases it, Apply writes the marked times to the slide or the selection.
 * m_bShowing is set round the pane's own writes so that they do not count as typing. The picture
 * is cached in a bitmap that OnPaint renews once it is marked stale.
 */
#include "timeline/timeline_pane.h"

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qnden50/objects.h>

#include <algorithm>

#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"
#include "objects/walk_helpers.h"
#include "shell/qnd_view.h"
#include "timeline/resources/timeline_ids.h"
#include "timeline/timeline_math.h"

namespace {

// The index here is also the index in m_slots and the bit number in the pending bits, so the order
// must stay: duration first, then the four times.
constexpr UINT kEdits[5] = {IDC_INFO_DURATION, IDC_INFO_ENTRY_BEGIN, IDC_INFO_ENTRY_END, IDC_INFO_EXIT_BEGIN,
                            IDC_INFO_EXIT_END};
// These are enabled and disabled together by RefreshValues; the duration's label follows the slide
// instead.
constexpr UINT kLabels[6] = {IDC_INFO_ENTRY, IDC_INFO_EXIT, IDC_INFO_ENTRY_BEGIN_LABEL, IDC_INFO_ENTRY_END_LABEL,
                             IDC_INFO_EXIT_BEGIN_LABEL, IDC_INFO_EXIT_END_LABEL};
// The formatted edit's notice of a step by its arrows or keys.
constexpr UINT kEditStepped = 0x9900;

int SlotOfEdit(UINT id) {
  for (int i = 0; i < 5; ++i) {
    if (kEdits[i] == id) return i;
  }
  return -1;
}

}  // namespace

bxCTimelineInfoDlg::bxCTimelineInfoDlg(bxCTimelinePreviewPane* pane) : bxCDialog(IDD_TIMELINE_INFO, pane), m_pPane(pane) {}

BOOL bxCTimelineInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The pane sees each command first; what it returns FALSE for goes on to the dialog's usual
  // handling.
  return m_pPane->OnFormCommand(wParam, lParam) || bxCDialog::OnCommand(wParam, lParam);
}

BEGIN_MESSAGE_MAP(bxCTimelinePreviewPane, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

bxCTimelinePreviewPane::bxCTimelinePreviewPane() = default;

bxCTimelinePreviewPane::~bxCTimelinePreviewPane() {
  // The form is a child window of the pane, so it is destroyed first, while both objects still
  // exist.
  if (m_pForm && m_pForm->m_hWnd) m_pForm->DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

BOOL bxCTimelinePreviewPane::Create(bxCQndView* view, const RECT& rect, UINT id) {
  m_pView = view;
  static const char name[] = "bxTimelinePreviewPane";
  WNDCLASSA wc{};
  // Registers the window class only if it is not known yet, so that a second pane can reuse it.
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  if (!CWnd::Create(name, "", WS_CHILD | WS_CLIPCHILDREN, rect, view, id)) return FALSE;
  m_pForm = std::make_unique<bxCTimelineInfoDlg>(this);
  // The edits announce their template texts as changes: none is typing.
  m_bShowing = TRUE;
  const BOOL made = m_pForm->Create(MAKEINTRESOURCEA(IDD_TIMELINE_INFO), this);
  m_bShowing = FALSE;
  if (!made) return FALSE;
  m_pForm->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pForm->ShowWindow(SW_SHOW);
  m_pForm->EnableWindow(TRUE);
  CRect form;
  m_pForm->GetWindowRect(&form);
  // The form decides the pane's final height; from the given rectangle just the position and width
  // last.
  SetWindowPos(nullptr, 0, 0, rect.right - rect.left, form.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

qxObject* bxCTimelinePreviewPane::CurrentSlide() const { return m_pView ? m_pView->GetCurrentPage() : nullptr; }

// Taken from the kept slot, not from the edit's text, so half-typed input has no effect. It is 0
// while no duration is known.
LONG bxCTimelinePreviewPane::DurationMs() const {
  return m_slots[kPaneDuration].valid ? static_cast<LONG>(m_slots[kPaneDuration].seconds * 1000 + 0.5) : 0;
}

void bxCTimelinePreviewPane::ShowSlot(int index) {
  auto* edit = m_pForm ? dynamic_cast<bxCFormattedEdit*>(m_pForm->GetDlgItem(kEdits[index])) : nullptr;
  if (!edit) return;
  m_bShowing = TRUE;
  // A slot without a value is shown as empty text, so that it can't be mistaken for a time of 0.
  if (m_slots[index].valid) edit->SetValue(m_slots[index].seconds);
  else edit->SetWindowText("");
  m_bShowing = FALSE;
}

// Updates the duration slot before it calls RefreshValues, which takes the upper bound of the
// edits' ranges from it.
void bxCTimelinePreviewPane::RefreshDuration() {
  qxObject* slide = CurrentSlide();
  bxPaneSlot slot;
  if (slide) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    if (qxGetObjectTiming(slide, &timing) == qxOK && (timing.durationState & 0xFF) == qxStateValid) {
      slot.valid = TRUE;
      slot.seconds = timing.duration * 0.001;
    }
  }
  // An unchanged slot is not shown again, which would overwrite text the user is still typing.
  if (!(slot == m_slots[kPaneDuration])) {
    m_slots[kPaneDuration] = slot;
    ShowSlot(kPaneDuration);
  }
  if (m_pForm) {
    if (CWnd* edit = m_pForm->GetDlgItem(IDC_INFO_DURATION)) edit->SendMessage(EM_SETREADONLY, slide == nullptr);
    if (CWnd* label = m_pForm->GetDlgItem(IDC_INFO_DURATION_LABEL)) label->EnableWindow(slide != nullptr);
  }
  RefreshValues();
}

void bxCTimelinePreviewPane::RefreshValues() {
  qxObject* selection = m_pView ? m_pView->GetItemSelection() : nullptr;
  // These stay in their default state when there is no usable selection; the comparison below then
  // replaces the kept times with them.
  bxPaneSlot slots[4];
  BOOL values = FALSE;
  if (selection && !HasNoMembers(selection)) {
    qxTimingAttrs timing{};
    timing.all = 1;
    if (qxGetObjectTiming(selection, &timing) == qxOK && timing.duration > 0) {
      PaneTimesFromTiming(timing, slots);
      values = TRUE;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (slots[k] == m_slots[k + 1]) continue;
    m_slots[k + 1] = slots[k];
    ShowSlot(k + 1);
  }
  if (!m_pForm) return;
  // Lock bit 64 keeps the items from being edited.
  const BOOL locked = values && (GetLockFlags(selection) & 64) != 0;
  for (int k = 1; k < 5; ++k) {
    auto* edit = dynamic_cast<bxCFormattedEdit*>(m_pForm->GetDlgItem(kEdits[k]));
    if (!edit) continue;
    edit->SendMessage(EM_SETREADONLY, !values || locked);
    if (!values || locked) continue;
    // Each time may move between its nearest valid neighbours, or the slide's ends where there is
    // none. With an entry from 1 to 2 s, no exit and a 15 s slide, the start ranges over 0 to 2
    // and the end over 1 to 15.
    double low = 0, high = DurationMs() * 0.001;
    for (int j = k - 1; j >= 1; --j) {
      if (m_slots[j].valid) {
        low = m_slots[j].seconds;
        break;
      }
    }
    for (int j = k + 1; j < 5; ++j) {
      if (m_slots[j].valid) {
        high = m_slots[j].seconds;
        break;
      }
    }
    edit->SetRange(low, high);
  }
  for (UINT id : kLabels) {
    if (CWnd* label = m_pForm->GetDlgItem(id)) label->EnableWindow(values);
  }
}

// Writes to the edits but not to m_slots, so RestoreValues can bring the kept times back. Bit k
// stands for times[k]: mask 5 shows the entry start and the exit start.
void bxCTimelinePreviewPane::ShowValues(WORD mask, const LONG times[4]) {
  for (int k = 0; k < 4; ++k) {
    if (!(mask & (1u << k))) continue;
    auto* edit = m_pForm ? dynamic_cast<bxCFormattedEdit*>(m_pForm->GetDlgItem(kEdits[k + 1])) : nullptr;
    if (!edit) continue;
    m_bShowing = TRUE;
    edit->SetValue(times[k] * 0.001);
    m_bShowing = FALSE;
  }
}

void bxCTimelinePreviewPane::RestoreValues() {
  for (int k = 1; k < 5; ++k) ShowSlot(k);
}

BOOL bxCTimelinePreviewPane::OnFormCommand(WPARAM wParam, LPARAM) {
  const int slot = SlotOfEdit(LOWORD(wParam));
  // FALSE also for the pane's own writes, so they never reach the pending bits.
  if (slot < 0 || m_bShowing) return FALSE;
  const UINT code = HIWORD(wParam);
  if (code == EN_CHANGE) {
    if (m_pending.Change(slot, ::GetTickCount())) SetTimer(kTimer, kTimerPeriod, nullptr);
    return TRUE;
  }
  if (code == EN_KILLFOCUS || code == kEditStepped) {
    // A step with nothing pending is entered as a change first, so that Leave has a slot to hand
    // back and the step applies at once.
    if (code == kEditStepped && m_pending.Pending() == 0) m_pending.Change(slot, ::GetTickCount());
    const DWORD bits = m_pending.Leave(slot);
    if (bits) {
      // The timer is stopped before the write, as in OnTimer, since these bits are now dealt with.
      KillTimer(kTimer);
      Apply(bits);
    }
    return TRUE;
  }
  return FALSE;
}

void bxCTimelinePreviewPane::OnTimer(UINT_PTR id) {
  if (id != kTimer) return;
  // Gives 0 until the pending edits are due; the timer keeps running and asks again at the next
  // period.
  const DWORD bits = m_pending.Tick(::GetTickCount());
  if (!bits) return;
  KillTimer(kTimer);
  Apply(bits);
}

// Bit 0 goes to the slide and bits 1 to 4 go to the selection. A marked edit that is empty or does
// not parse is left out, and the others are still written.
void bxCTimelinePreviewPane::Apply(DWORD bits) {
  auto valueOf = [&](int slot, double* seconds) -> BOOL {
    auto* edit = m_pForm ? dynamic_cast<bxCFormattedEdit*>(m_pForm->GetDlgItem(kEdits[slot])) : nullptr;
    CString text;
    if (!edit) return FALSE;
    edit->GetWindowText(text);
    return !text.IsEmpty() && edit->ParseText(*seconds, text) ? TRUE : FALSE;
  };
  qxObject* slide = CurrentSlide();
  double seconds = 0;
  if ((bits & 1u) && slide && valueOf(kPaneDuration, &seconds)) {
    qxTimingAttrs timing{};
    timing.announce = m_pView->GetPort();
    timing.durationState = qxStateValid;
    timing.duration = PaneSecondsToMs(seconds);
    qxSetObjectTiming(slide, &timing);
  }
  qxObject* selection = m_pView ? m_pView->GetItemSelection() : nullptr;
  // 0x1E covers bits 1 to 4. The kept duration must be valid because seconds are turned into units
  // relative to it.
  if ((bits & 0x1Eu) && m_slots[kPaneDuration].valid && selection && !HasNoMembers(selection)) {
    qxTimingAttrs timing{};
    timing.announce = m_pView->GetPort();
    WORD* states[4] = {&timing.entryStartState, &timing.entryEndState, &timing.exitStartState, &timing.exitEndState};
    SHORT* values[4] = {&timing.entryStart, &timing.entryEnd, &timing.exitStart, &timing.exitEnd};
    BOOL any = FALSE;
    // Only the edited times get a valid state. Bits 0x0A, for example, write the entry start and
    // the exit start and leave both ends unmarked.
    for (int k = 0; k < 4; ++k) {
      if (!(bits & (1u << (k + 1))) || !valueOf(k + 1, &seconds)) continue;
      *states[k] = qxStateValid;
      *values[k] = static_cast<SHORT>(PaneSecondsToUnits(seconds, DurationMs()));
      any = TRUE;
    }
    if (any) qxSetObjectTiming(selection, &timing);
  }
}

// The area right of the form, with a gap. Without a form window its width counts as 0 and the
// picture takes the whole client area.
RECT bxCTimelinePreviewPane::PictureRect() const {
  CRect client;
  GetClientRect(&client);
  CRect form;
  if (m_pForm && m_pForm->m_hWnd) m_pForm->GetWindowRect(&form);
  client.left += form.Width() + 4;
  client.DeflateRect(2, 2);
  return client;
}

void bxCTimelinePreviewPane::InvalidatePicture() {
  // While the picture is stale a repaint has already been asked for, so a run of calls costs one
  // drawing; OnPaint clears the flag.
  if (m_bPictureStale || !m_hWnd || !IsWindowVisible()) return;
  m_bPictureStale = TRUE;
  const RECT r = PictureRect();
  InvalidateRect(&r, FALSE);
}

// OnPaint fills the whole client area itself, and erasing first would make it flicker.
BOOL bxCTimelinePreviewPane::OnEraseBkgnd(CDC*) { return TRUE; }

void bxCTimelinePreviewPane::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_bPictureStale = TRUE;
  const RECT r = PictureRect();
  InvalidateRect(&r, FALSE);
}

// Paints from front to back without overdrawing: the picture, then the window colour round it,
// then the button face. Each finished part is cut out of the clip region before the next fill.
void bxCTimelinePreviewPane::OnPaint() {
  CPaintDC dc(this);
  CRect area = PictureRect();
  const int saved = dc.SaveDC();
  if (area.Width() > 4 && area.Height() > 4) {
    CRect frame = area;
    dc.DrawEdge(&frame, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (m_bPictureStale) {
      m_picture.DeleteObject();
      m_pictureRect = RECT{};
      if (qxObject* slide = CurrentSlide()) {
        // Widened so that the pane's height alone decides the picture's size.
        RECT fit{frame.left - 10000, frame.top, frame.right + 10000, frame.bottom};
        FitRectToObjectAspect(slide, &fit, 1);
        const int w = fit.right - fit.left, h = fit.bottom - fit.top;
        if (w > 0 && h > 0 && m_picture.CreateCompatibleBitmap(&dc, w, h)) {
          CDC memory;
          memory.CreateCompatibleDC(&dc);
          CBitmap* old = memory.SelectObject(&m_picture);
          memory.FillSolidRect(0, 0, w, h, ::GetSysColor(COLOR_BTNFACE));
          qxContext context{qxTypeContext, 0, memory.m_hDC};
          qxDrawRequest request{};
          request.context = &context;
          request.right = w;
          request.bottom = h;
          qxDrawObject(slide, &request);
          // A bitmap can be selected into just one device context at a time, so it is released
          // here before the copy below selects it again.
          memory.SelectObject(old);
          m_pictureRect = fit;
        }
      }
      // Cleared even if no picture was made; the bitmap is then null and the copy is skipped until
      // the next time it is marked stale.
      m_bPictureStale = FALSE;
    }
    if (m_picture.m_hObject) {
      CDC memory;
      memory.CreateCompatibleDC(&dc);
      CBitmap* old = memory.SelectObject(&m_picture);
      const RECT& p = m_pictureRect;
      dc.BitBlt(p.left, p.top, p.right - p.left, p.bottom - p.top, &memory, 0, 0, SRCCOPY);
      memory.SelectObject(old);
      CBrush ink(::GetSysColor(COLOR_WINDOWTEXT));
      const RECT outline{p.left - 1, p.top - 1, p.right + 1, p.bottom + 1};
      dc.FrameRect(&outline, &ink);
      dc.ExcludeClipRect(&outline);
    }
    dc.FillSolidRect(&frame, ::GetSysColor(COLOR_WINDOW));
    dc.ExcludeClipRect(&area);
  }
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  dc.RestoreDC(saved);
}
