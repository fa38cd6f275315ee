// The track window's mouse: hit testing, selection by the icons, dragging
// the bars' times, group expansion, the mode button, marker and time picks,
// and what the parent is told.
#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>

#include "app/qndapp.h"
#include "timeline/timeline_rules.h"
#include "timeline/track_wnd.h"

namespace {

constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMs = 40;
// Reach to each side of a handle, both ends included, so a handle is 17 pixels wide to the mouse.
constexpr int kHandleReach = 8;

BOOL Near(int x, int at) { return x >= at - kHandleReach && x <= at + kHandleReach; }

}  // namespace

int bxCTimelineTrackWnd::ForTrack(int track) const { return track; }

// The marker strip has the ruler's left edge, so this agrees with XToTime. The result is not
// clamped: picks outside the slide give a negative time or one past the duration, and Release
// relies on that to reject them.
LONG bxCTimelineTrackWnd::TimeAtX(int x) const {
  const RECT strip = m_geometry.Part(kPartMarkerStrip);
  if (m_geometry.pixelLength <= 0) return 0;
  return MulDiv(m_geometry.scroll + x - strip.left, m_geometry.duration, m_geometry.pixelLength);
}

// Tests the header row first, then the icons, then the bars. The index is a marker or a track
// depending on the code returned, and it can name a track even when the result is kHitNothing, so
// callers must look at the code first.
int bxCTimelineTrackWnd::HitTest(POINT p, int* index) const {
  *index = -1;
  if (m_geometry.header && RectHolds(m_geometry.Part(kPartHeaderRow), p.x, p.y)) {
    // Markers go before the header part, which covers the same pixels. Where two markers overlap,
    // the lower index wins.
    if (!m_markers.empty() && RectHolds(m_geometry.Part(kPartMarkerStrip), p.x, p.y)) {
      for (int m = 0; m < GetMarkerCount(); ++m) {
        if (RectHolds(GetPartRect(kPartMarker, m), p.x, p.y)) {
          *index = m;
          return kHitMarker;
        }
      }
    }
    if (RectHolds(m_geometry.Part(kPartModeButton), p.x, p.y)) return kHitModeButton;
    if (RectHolds(m_geometry.Part(kPartHeader), p.x, p.y)) return kHitHeader;
    return kHitNothing;
  }
  const BOOL inIcons = m_geometry.icons && RectHolds(m_geometry.Part(kPartIconColumn), p.x, p.y);
  if (!inIcons && !RectHolds(m_geometry.Part(kPartBarsColumn), p.x, p.y)) return kHitNothing;
  const int track = TrackOfRow(m_geometry.RowAt(p.y));
  if (track < 0) return kHitNothing;
  *index = track;
  if (inIcons) return RectHolds(GetPartRect(kPartIcon, track), p.x, p.y) ? kHitIcon : kHitNothing;
  const RECT bar5 = GetPartRect(kPartBar, track);
  if (!RectHolds(bar5, p.x, p.y)) return kHitNothing;
  const RECT bar{bar5.left + 2, bar5.top + 2, bar5.right - 2, bar5.bottom - 2};
  const bxTimelineTrack& t = m_tracks[static_cast<size_t>(track)];
  int x[4];
  for (int k = 0; k < 4; ++k) x[k] = m_geometry.TimeToX(t.working[k]);
  // When both ends of the item lie beyond the visible bar, its middle stretch is no drag target;
  // the entry and exit stretches still are.
  const BOOL full = x[0] <= bar.left && x[3] >= bar.right;
  // The upper half offers the entry start and the exit start, the lower half the exit end and the
  // entry end. Handles that meet can thus still be told apart: with an entry of zero length, x[0]
  // equals x[1], and the upper half takes the start while the lower half takes the end.
  const BOOL upper = p.y < (bar5.top + bar5.bottom) / 2;
  const int wholeBar = full ? kHitNothing : static_cast<int>(kDragBar);
  if (p.x < x[0] - kHandleReach) return wholeBar;
  if (upper && Near(p.x, x[0])) return kDragEntryStart;
  if (!upper && Near(p.x, x[3])) return kDragExitEnd;
  if (!upper && Near(p.x, x[1])) return kDragEntryEnd;
  if (upper && Near(p.x, x[2])) return kDragExitStart;
  if (p.x < x[1]) return kDragEntry;
  if (p.x >= x[2] && p.x < x[3]) return kDragExit;
  return wholeBar;
}

// Starts a tracking mode; m_nTracking is 0 when idle. The index goes to m_nMarker for a marker and
// to m_nTrack otherwise. m_bNotMoved stays TRUE until a real move, which lets a click be told from
// a drag.
void bxCTimelineTrackWnd::BeginCapture(int mode, int index, POINT point) {
  m_nTracking = mode;
  if (mode == kHitMarker) m_nMarker = index;
  else m_nTrack = index;
  m_press = point;
  m_bNotMoved = TRUE;
  // Saves the program's flag only on the first capture. A second call before EndCapture would save
  // the FALSE set here and lose the real value.
  if (!m_bCaptured) {
    m_bSavedPreTranslate = g_qndPreTranslate;
    g_qndPreTranslate = FALSE;
    m_bCaptured = TRUE;
  }
  SetCapture();
}

// Undoes BeginCapture together with the cursor clip and cursor shape set by StartPick. The mode is
// cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, and nothing handling it
// should find tracking still on. Callers that need the mode must copy it beforehand.
void bxCTimelineTrackWnd::EndCapture() {
  m_nTracking = 0;
  ::ClipCursor(nullptr);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_bCaptured) {
    g_qndPreTranslate = m_bSavedPreTranslate;
    m_bCaptured = FALSE;
  }
  if (m_hSavedCursor) {
    ::SetCursor(m_hSavedCursor);
    m_hSavedCursor = 0;
  }
}

void bxCTimelineTrackWnd::Notify(int code) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // Sent, not posted: the parent has handled the notice when this returns, so members filled for
  // it, such as m_wChanged, need to hold only during the call.
  parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(GetDlgCtrlID(), code)), static_cast<LPARAM>(m_hWnd));
}

void bxCTimelineTrackWnd::OnLButtonDown(UINT flags, POINT point) { Press(flags, point); }
void bxCTimelineTrackWnd::OnRButtonDown(UINT flags, POINT point) { Press(flags, point); }
void bxCTimelineTrackWnd::OnLButtonUp(UINT flags, POINT point) { Release(flags, point); }
void bxCTimelineTrackWnd::OnRButtonUp(UINT flags, POINT point) { Release(flags, point); }
void bxCTimelineTrackWnd::OnLButtonDblClk(UINT flags, POINT point) { DoubleClick(flags, point); }
void bxCTimelineTrackWnd::OnRButtonDblClk(UINT flags, POINT point) { DoubleClick(flags, point); }

// A press during tracking comes from a second button or from a pick started by a command. A moving
// marker or a time pick is completed by it, a drag is cancelled, and a zoom pick ignores it and
// waits for the button to come up.
void bxCTimelineTrackWnd::Press(UINT flags, POINT point) {
  if (m_nTracking) {
    const BOOL pick = m_nTracking == kHitMarker || m_nTracking == kPickInsertTime || m_nTracking == kPickRemoveTime;
    if (pick && (m_nMarker == -1 || !m_bNotMoved)) Release(flags, point);
    else if (m_nTracking != kPickZoom) EndTracking();
    return;
  }
  // Escape reaches OnKeyDown only while this window has the focus.
  if (GetFocus() != this) SetFocus();
  int index = -1;
  const int hit = HitTest(point, &index);
  switch (hit) {
    case kHitModeButton:
      m_wButtonState |= 0x100;
      InvalidatePart(kPartModeButton, 0);
      BeginCapture(hit, -1, point);
      break;
    case kHitIcon:
      m_tracks[static_cast<size_t>(index)].flags |= kTrackIconPushed;
      InvalidatePart(kPartIcon, index);
      BeginCapture(hit, index, point);
      break;
    case kHitMarker:
      BeginCapture(hit, index, point);
      break;
    default:
      // The drag codes are used as one range from kDragEntryStart to kDragBar, so new hit codes
      // must stay outside it. Within the range HitTest has set a valid track index.
      if (hit < kDragEntryStart || hit > kDragBar) return;
      // A track that is already selected leaves the selection alone, so that several selected
      // tracks can be dragged together.
      if (!(m_tracks[static_cast<size_t>(index)].flags & kTrackSelected)) {
        ApplySelection(kSelectOnly, index, TRUE);
        if (!(flags & MK_SHIFT)) m_nAnchor = index;
      }
      m_nFocus = index;
      // Tested after the selection has changed: a press on a locked track still selects it, but
      // one locked track in the selection stops the drag for all.
      if (AnySelectedLocked()) return;
      m_step = bxDragStep{};
      m_step.mode = hit;
      BeginCapture(hit, index, point);
      break;
  }
}

// Runs for each mouse move of a drag. The step object works out the dragged track's new times, the
// other selected tracks follow through SpreadDraggedTimes, and only working times change; EndDrag
// commits or restores them.
void bxCTimelineTrackWnd::DragTo(POINT point, UINT flags) {
  bxTimelineTrack& dragged = m_tracks[static_cast<size_t>(m_nTrack)];
  if (m_bNotMoved) {
    // The track's own snap points are taken out, or it would snap to itself. The starting times
    // are also kept once, at the first move.
    AddTrackSnaps(dragged, FALSE);
    for (int k = 0; k < 4; ++k) m_step.start[k] = m_step.work[k] = dragged.working[k];
    m_bNotMoved = FALSE;
    HideTimeIndicator();
  }
  const RECT ruler = m_geometry.Part(kPartRuler);
  // The position stops at the ruler's edges; beyond them the direction (0 left, 1 right, -1 none)
  // drives the scroll timer instead.
  const int x = std::max<int>(ruler.left, std::min<int>(point.x, ruler.right));
  const int direction = point.x < ruler.left ? 0 : point.x > ruler.right ? 1 : -1;
  // The timer is touched only when the direction changes, because setting it again restarts its
  // interval and a steady stream of moves could keep it from firing.
  if (direction != m_nAutoScroll) {
    m_nAutoScroll = direction;
    if (direction < 0) KillTimer(kAutoScrollTimer);
    else SetTimer(kAutoScrollTimer, kAutoScrollMs, nullptr);
  }
  // Measured from the press point, not from the last move, so rounding does not add up. With 600
  // pixels for 15000 ms, 40 pixels are 1000 ms.
  const LONG d = m_geometry.pixelLength > 0 ? MulDiv(x - m_press.x, m_geometry.duration, m_geometry.pixelLength) : 0;
  const BOOL ctrl = (flags & MK_CONTROL) != 0;
  const BOOL alt = AltHeld();
  RunDragStep(m_step, d, m_geometry.duration, [&](LONG v) { return Snap(v, ctrl, alt); });
  if (flags & MK_SHIFT) FitToMediaLength(m_step, dragged.mediaLength, m_geometry.duration);
  // Only what the times place in the rows whose times changed is painted
  // again, before and after the move; neighbouring rows of the same columns
  // as one rectangle.
  const BOOL moved = !std::equal(m_step.work, m_step.work + 4, dragged.working);
  RECT run{};
  const RECT rows = m_geometry.Part(kPartRows);
  // The part of a track's row inside the rows area; empty when it is not shown.
  auto shownBar = [&](int track) {
    RECT r = GetPartRect(kPartBar, track);
    r.top = std::max(r.top, rows.top);
    r.bottom = std::min(r.bottom, rows.bottom);
    return r;
  };
  const RECT draggedBar = shownBar(m_nTrack);
  // Must be read before the copy below, while the working times are still the old ones; the old
  // columns need repainting too.
  const std::pair<int, int> draggedBefore = draggedBar.bottom > draggedBar.top ? TimedColumns(m_nTrack) : std::pair{0, 0};
  std::copy(m_step.work, m_step.work + 4, dragged.working);
  // Narrows a row to the columns covered before or after the move, then joins it to the pending
  // run if it has the same left and right and starts within the row gap. With a gap of 4, rows 32
  // to 52 and 56 to 76 become one rectangle 32 to 76. Otherwise the run is invalidated and a new
  // one starts.
  auto changed = [&](int track, RECT r, std::pair<int, int> before) {
    if (r.bottom <= r.top) return;
    const std::pair<int, int> after = TimedColumns(track);
    r.left = std::max<int>(r.left, std::min(before.first, after.first));
    r.right = std::min<int>(r.right, std::max(before.second, after.second));
    if (r.right <= r.left) return;
    if (run.bottom > run.top && r.left == run.left && r.right == run.right && r.top >= run.top &&
        r.top <= run.bottom + m_geometry.rowGap) {
      run.bottom = std::max(run.bottom, r.bottom);
      return;
    }
    if (run.bottom > run.top) InvalidateRect(&run, FALSE);
    run = r;
  };
  // The dragged track waits for its turn in track order, so that it can join the run of its
  // neighbours.
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    bxTimelineTrack& t = m_tracks[i];
    if (static_cast<int>(i) == m_nTrack) {
      if (moved) changed(m_nTrack, draggedBar, draggedBefore);
    } else if (t.flags & kTrackSelected) {
      const RECT bar = shownBar(static_cast<int>(i));
      const std::pair<int, int> before = bar.bottom > bar.top ? TimedColumns(static_cast<int>(i)) : std::pair{0, 0};
      if (SpreadDraggedTimes(m_step, m_geometry.duration, t.working)) changed(static_cast<int>(i), bar, before);
    }
  }
  // The last run has no successor to flush it.
  if (run.bottom > run.top) InvalidateRect(&run, FALSE);
  if (moved || !m_bIndicatorShown) ToggleTimeIndicator(dragged.working);
  m_wChanged = 0;
  // Bit k stands for time k: changed times 0 and 1 give 3. The mask is cleared again after the
  // notice.
  for (int i = 0; i < m_step.changedCount; ++i) m_wChanged |= static_cast<WORD>(1u << m_step.changed[i]);
  std::copy(dragged.working, dragged.working + 4, m_changed);
  Notify(kTrackValuesChanging);
  m_wChanged = 0;
}

void bxCTimelineTrackWnd::OnMouseMove(UINT flags, POINT point) {
  switch (m_nTracking) {
    case kHitModeButton: {
      const BOOL in = RectHolds(m_geometry.Part(kPartModeButton), point.x, point.y);
      // Repaints only when the pointer crosses the button's edge, not on each move inside or
      // outside.
      if (in != ((m_wButtonState & 0x100) != 0)) {
        m_wButtonState ^= 0x100;
        InvalidatePart(kPartModeButton, 0);
      }
      break;
    }
    case kHitIcon: {
      bxTimelineTrack& t = m_tracks[static_cast<size_t>(m_nTrack)];
      const BOOL in = RectHolds(GetPartRect(kPartIcon, m_nTrack), point.x, point.y);
      if (in != ((t.flags & kTrackIconPushed) != 0)) {
        t.flags ^= kTrackIconPushed;
        InvalidatePart(kPartIcon, m_nTrack);
      }
      break;
    }
    case kHitMarker:
      if (m_bNotMoved && m_nMarker >= 0) {
        // Windows can send a mouse move without any movement; such a message must not turn a click
        // on a marker into a drag.
        if (point.x == m_press.x && point.y == m_press.y) break;
        InvalidatePart(kPartMarker, m_nMarker);
        // The capture is already held from the press, so StartPick only adds the cursor, the clip
        // and the indicator here.
        StartPick(kHitMarker, m_nMarker, TRUE);
        m_bNotMoved = FALSE;
      }
      ShowPickIndicator(point.x);
      break;
    case kPickInsertTime:
    case kPickRemoveTime:
    case kPickZoom:
      ShowPickIndicator(point.x);
      break;
    default:
      if (m_nTracking >= kDragEntryStart && m_nTracking <= kDragBar) DragTo(point, flags);
      break;
  }
}

// Ends a drag for all selected tracks, either writing the working times to the source or putting
// the committed ones back. It reads m_nTrack and m_bNotMoved, so both must still be those of the
// drag.
void bxCTimelineTrackWnd::EndDrag(BOOL commit) {
  KillTimer(kAutoScrollTimer);
  m_nAutoScroll = -1;
  // Recorded once, before the first SetTimes, so that the undo step covers the whole selection
  // with its old times.
  if (commit && m_pSource) m_pSource->RecordTimingUndo();
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    bxTimelineTrack& t = m_tracks[i];
    if (!(t.flags & kTrackSelected)) continue;
    // Snap points leave before the times settle and return afterwards, so the list matches the
    // committed times.
    if (static_cast<int>(i) != m_nTrack) AddTrackSnaps(t, FALSE);
    if (commit) {
      std::copy(t.working, t.working + 4, t.committed);
      if (m_pSource) m_pSource->SetTimes(t.object, t.committed);
      Notify(kTrackTimesWritten);
    } else {
      std::copy(t.committed, t.committed + 4, t.working);
      InvalidateTrack(static_cast<int>(i));
      Notify(kTrackDragCancelled);
    }
    // The dragged track's own points left at its first move.
    if (static_cast<int>(i) != m_nTrack || !m_bNotMoved) AddTrackSnaps(t, TRUE);
  }
  if (m_bIndicatorShown) HideTimeIndicator();
  std::fill(m_indicator, m_indicator + 4, -1);
  m_bTipsStale = TRUE;
}

// Completes what Press or StartPick began. EndCapture runs before the action, so calls into the
// source or the callback happen with the mouse free and tracking off.
void bxCTimelineTrackWnd::Release(UINT flags, POINT point) {
  const int mode = m_nTracking;
  if (!mode) return;
  const BOOL dragging = mode >= kDragEntryStart && mode <= kDragBar;
  const int track = m_nTrack;
  EndCapture();
  switch (mode) {
    case kHitModeButton:
      m_wButtonState &= static_cast<WORD>(~0x100);
      InvalidatePart(kPartModeButton, 0);
      // The mode changes only if the button comes up over the mode button; leaving it first
      // abandons the click.
      if (RectHolds(m_geometry.Part(kPartModeButton), point.x, point.y)) {
        SetDisplayMode(!m_nMode);
        if (m_pSource) m_pSource->RefreshScale();
      }
      break;
    case kHitIcon: {
      bxTimelineTrack& t = m_tracks[static_cast<size_t>(track)];
      // OnMouseMove keeps this flag in step with the pointer, so it already tells whether the
      // release is over the icon.
      if (t.flags & kTrackIconPushed) {
        t.flags &= static_cast<WORD>(~kTrackIconPushed);
        const BOOL shift = (flags & MK_SHIFT) != 0, ctrl = (flags & MK_CONTROL) != 0;
        // A plain click selects only this track, Ctrl toggles it, Shift selects a range and both
        // together toggle a range.
        ApplySelection(shift ? (ctrl ? kSelectToggleRange : kSelectRange) : (ctrl ? kSelectToggle : kSelectOnly), track,
                       TRUE);
        // Shift leaves the anchor, so repeated Shift clicks measure their range from the same
        // track.
        if (!shift) m_nAnchor = track;
        m_nFocus = track;
        InvalidatePart(kPartIcon, track);
      }
      break;
    }
    case kHitMarker:
    case kPickInsertTime:
    case kPickRemoveTime: {
      // A marker that was clicked but not moved stays as it is.
      if (mode == kHitMarker && m_nMarker >= 0 && m_bNotMoved) {
        m_nMarker = -1;
        break;
      }
      HideTimeIndicator();
      const LONG t = TimeAtX(point.x);
      if (mode == kHitMarker) {
        const RECT strip = m_geometry.Part(kPartMarkerStrip);
        const BOOL inStrip = point.x >= strip.left && point.x < strip.right;
        const int marker = m_nMarker;
        m_nMarker = -1;
        // The strip test goes in with the time because the pointer may leave the strip sideways
        // during the pick. A time of -1 passed to EditMarker is the delete request.
        switch (MarkerDropAction(marker, inStrip, t, m_geometry.duration)) {
          case bxMarkerDrop::kDelete: m_pSource->EditMarker(marker, -1); break;
          case bxMarkerDrop::kEdit: m_pSource->EditMarker(marker, t); break;
          case bxMarkerDrop::kNothing: break;
        }
        Rebuild();
        InvalidatePart(kPartMarkerStrip, 0);
      } else {
        // A pick outside the slide does nothing: with a duration of 15000, a click at 15200 is
        // dropped.
        if (t >= 0 && t <= m_geometry.duration && m_pSource) m_pSource->InsertRemoveTime(mode == kPickRemoveTime, t);
        m_bTipsStale = TRUE;
      }
      break;
    }
    case kPickZoom: {
      HideTimeIndicator();
      // Unlike the other picks, a zoom pick is clamped into the slide. The time must be read
      // before SetZoomValue changes the scale, and the centring must follow it because it depends
      // on the new scale.
      const LONG t = std::max<LONG>(0, std::min(TimeAtX(point.x), m_geometry.duration));
      SetZoomValue(m_nPickZoom);
      CenterOn(t);
      if (m_pZoomCallback) m_pZoomCallback(m_pZoomArgument);
      m_bTipsStale = TRUE;
      break;
    }
    default:
      if (dragging) EndDrag(TRUE);
      break;
  }
  m_nTrack = -1;
}

// Cancels a drag, a marker move or a time pick. The mode button, the icon and the zoom pick are
// left running, so after this call m_nTracking can still be set.
void bxCTimelineTrackWnd::EndTracking() {
  const int mode = m_nTracking;
  if (mode >= kDragEntryStart && mode <= kDragBar) {
    EndDrag(FALSE);
  } else if (mode == kHitMarker || mode == kPickInsertTime || mode == kPickRemoveTime) {
    HideTimeIndicator();
    m_nMarker = -1;
    InvalidatePart(kPartMarkerStrip, 0);
  } else {
    return;
  }
  EndCapture();
  // Cleared last, since EndDrag needs the track.
  m_nTrack = -1;
}

void bxCTimelineTrackWnd::DoubleClick(UINT flags, POINT point) {
  if (m_nTracking) return;
  int index = -1;
  const int hit = HitTest(point, &index);
  switch (hit) {
    // The second press of a double click arrives as this message instead of a button down, so it
    // is passed on for quick clicks to count as well.
    case kHitModeButton: Press(flags, point); break;
    case kHitIcon: ToggleGroup(index); break;
    case kDragEntry:
    case kDragExit:
    case kDragBar: Notify(kTrackBarDoubleClicked); break;
    case kHitMarker: if (m_pSource) m_pSource->EditMarker(index, m_markers[static_cast<size_t>(index)]); break;
    default: break;
  }
}

// Begins picking a time along the header. With marker -1 it is started by a command and takes the
// capture itself; with a marker and show TRUE it continues a press that already has it. With show
// FALSE it only takes the capture and leaves the cursor alone.
void bxCTimelineTrackWnd::StartPick(int mode, int marker, BOOL show) {
  if (marker == -1 || !show) {
    BeginCapture(mode, marker, m_press);
    m_nMarker = marker;
    // Without a marker the pick counts as moved from the start, so the next press or release
    // completes it.
    m_bNotMoved = marker != -1;
    if (!show) return;
  }
  m_nTracking = mode;
  const RECT strip = m_geometry.Part(kPartMarkerStrip);
  const RECT header = m_geometry.Part(kPartHeader);
  POINT middle{(strip.left + strip.right) / 2, strip.bottom - 1};
  ClientToScreen(&middle);
  // Only a pick without a marker moves the pointer; during a marker drag it stays under the user's
  // hand.
  if (marker == -1) ::SetCursorPos(middle.x, middle.y);
  // A line one pixel high lets the pointer travel only sideways. It spans the header, which is
  // wider than the strip, so a marker can be dropped outside the strip. ClipCursor takes screen
  // coordinates, hence the conversions.
  POINT left{header.left + 2, strip.bottom - 1}, right{header.right - 2, strip.bottom};
  ClientToScreen(&left);
  ClientToScreen(&right);
  const RECT line{left.x, left.y, right.x, right.y};
  ::ClipCursor(&line);
  POINT at{};
  ::GetCursorPos(&at);
  ScreenToClient(&at);
  ShowPickIndicator(at.x);
  m_hSavedCursor = ::GetCursor();
  const HCURSOR pick = mode == kHitMarker        ? m_hMarkerCursor
                       : mode == kPickInsertTime ? m_hInsertTimeCursor
                       : mode == kPickRemoveTime ? m_hRemoveTimeCursor
                                                 : 0;
  if (pick) ::SetCursor(pick);
}

// The zoom is only stored here and is applied on release, followed by the callback. The argument
// must therefore stay valid until the pick ends.
void bxCTimelineTrackWnd::StartZoomPick(LONG zoom, ZoomCallback callback, void* argument) {
  m_nPickZoom = zoom;
  m_pZoomCallback = callback;
  m_pZoomArgument = argument;
  StartPick(kPickZoom, -1, TRUE);
}

void bxCTimelineTrackWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE && m_nTracking) {
    EndTracking();
    return;
  }
  CWnd::OnKeyDown(key, repeat, flags);
}

void bxCTimelineTrackWnd::OnKillFocus(CWnd* newWnd) {
  EndTracking();
  CWnd::OnKillFocus(newWnd);
}

// EndTracking returns early for some modes with the capture still held, so it is released here as
// well.
void bxCTimelineTrackWnd::OnCancelMode() {
  EndTracking();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void bxCTimelineTrackWnd::OnTimer(UINT_PTR id) {
  if (id != kAutoScrollTimer || m_nAutoScroll < 0) return;
  // 8 pixels at each 40 ms tick, about 200 pixels a second.
  ScrollHorizontallyTo(m_geometry.scroll + (m_nAutoScroll ? 8 : -8));
}

void bxCTimelineTrackWnd::ShowPickIndicator(int x) {
  const LONG t = TimeAtX(x);
  const LONG times[4] = {t, -1, -1, -1};
  // The old mark has to go before the new one is shown. Unused times are -1.
  if (m_bIndicatorShown) HideTimeIndicator();
  ToggleTimeIndicator(times);
}

BOOL bxCTimelineTrackWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Returning TRUE keeps default handling from replacing the cursor StartPick set.
  if (m_nTracking == kHitMarker || m_nTracking == kPickInsertTime || m_nTracking == kPickRemoveTime ||
      m_nTracking == kPickZoom)
    return TRUE;
  POINT p{};
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  int index = -1;
  const int hit = HitTest(p, &index);
  HCURSOR cursor = 0;
  if (hit == kHitMarker) {
    cursor = m_hMarkerCursor;
  } else if (hit >= kDragEntryStart && hit <= kDragBar && !AnySelectedLocked() &&
             !(index >= 0 && m_tracks[static_cast<size_t>(index)].locked)) {
    switch (hit) {
      case kDragEntryStart:
      case kDragExitEnd: cursor = m_hOuterHandleCursor; break;
      case kDragEntryEnd:
      case kDragExitStart: cursor = m_hInnerHandleCursor; break;
      default: cursor = ::LoadCursorA(0, IDC_SIZEWE); break;
    }
  }
  if (cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

BOOL bxCTimelineTrackWnd::PreTranslateMessage(MSG* msg) {
  // The tool tip sees mouse messages only when they are relayed, and this comes first so that it
  // gets them even if the base class consumes the message.
  if (m_tips.m_hWnd) m_tips.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}
