// The track window's data: rebuild from the source, snap points, the view
// state across a rebuild, selection, zoom and scrolling.
#include "timeline/track_wnd.h"

#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>

#include "app/qndapp.h"
#include "media/window_class.h"
#include "timeline/resources/timeline_ids.h"
#include "timeline/timeline_math.h"

// The scroll bars are child windows, so their WM_HSCROLL and WM_VSCROLL arrive here at the parent.
// WM_ERASEBKGND must stay in the map too: without it the default handling would erase before every
// paint.
BEGIN_MESSAGE_MAP(bxCTimelineTrackWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_CANCELMODE()
  ON_WM_TIMER()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// The preference "TimelineSnap".
constexpr int kPrefTimelineSnap = 22;

}  // namespace

bxCTimelineTrackWnd::bxCTimelineTrackWnd() : m_ruler(this) {
  // These values let the ruler work before there is a source. Rebuild replaces the duration once
  // the source reports one.
  m_ruler.SetZoom(1000);
  m_ruler.SetDuration(kDefaultDuration);
}

bxCTimelineTrackWnd::~bxCTimelineTrackWnd() {
  if (m_pSaved) SaveViewState(TRUE);
  if (m_hWnd) DestroyWindow();
}

BOOL bxCTimelineTrackWnd::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style) {
  m_dwOwnStyle = style & (kTrackStyleNoHeader | kTrackStyleCompact);
  m_geometry = bxTrackGeometry{};
  // The geometry must be ready before the base Create, because OnCreate runs inside that call and
  // asks it which scroll bars to make.
  m_geometry.ApplyStyle(m_dwOwnStyle);
  // The two lowest style bits are cleared before the style reaches Windows; the window keeps its
  // own copy of its style bits in m_dwOwnStyle.
  return CWnd::Create(nullptr, "", (style & ~0x3u) | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id);
}

BOOL bxCTimelineTrackWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Create passes a null class name, which is what leads here; a class set by someone else is
  // kept.
  if (!cs.lpszClass) cs.lpszClass = RegisterPaintedWindowClass("bxTimelineTrackWnd");
  return CWnd::PreCreateWindow(cs);
}

int bxCTimelineTrackWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The bars start with an empty rectangle and get their place from Layout. A bar that the style
  // rules out is not created, and the later code tests its m_hWnd before using it.
  if (m_geometry.vScroll) m_vScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
  if (m_geometry.hScroll) m_hScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, 2);
  MakeBrushes();
  LoadGlyphs();
  const HINSTANCE resources = AfxGetResourceHandle();
  m_hOuterHandleCursor = ::LoadCursorA(resources, MAKEINTRESOURCE(IDC_CURSOR_OUTER_HANDLE));
  m_hInnerHandleCursor = ::LoadCursorA(resources, MAKEINTRESOURCE(IDC_CURSOR_INNER_HANDLE));
  m_hMarkerCursor = ::LoadCursorA(resources, MAKEINTRESOURCE(IDC_CURSOR_MARKER));
  m_hInsertTimeCursor = ::LoadCursorA(resources, MAKEINTRESOURCE(IDC_CURSOR_INSERT_TIME));
  m_hRemoveTimeCursor = ::LoadCursorA(resources, MAKEINTRESOURCE(IDC_CURSOR_REMOVE_TIME));
  // Rebuild comes last because it lays out the scroll bars made above. Data set before the window
  // existed is read again here.
  Rebuild();
  return 0;
}

void bxCTimelineTrackWnd::OnDestroy() {
  // Tracking ends while the window still exists, before the base class takes the destruction
  // further.
  if (m_nTracking) EndTracking();
  if (m_tips.m_hWnd) m_tips.DestroyWindow();
  CWnd::OnDestroy();
}

BOOL bxCTimelineTrackWnd::SnapPreference() const {
  // Without an application object the answer is FALSE, that is, no snapping.
  const bxCQndApp* app = qndGetApp();
  return app && app->GetPreference(kPrefTimelineSnap) != 0;
}

// GetKeyState gives the key as it was when the current message was queued, so the answer belongs
// to the mouse event being handled and not to this instant.
BOOL bxCTimelineTrackWnd::AltHeld() const { return (::GetKeyState(VK_MENU) & 0x8000) != 0; }

// ---- Rebuild -------------------------------------------------------------

void bxCTimelineTrackWnd::AddTrackSnaps(const bxTimelineTrack& track, BOOL add) {
  // Adding and removing run through the same calculation. The points come from the committed
  // times, so changes to the working times do not shift them.
  auto apply = [&](LONG t) { add ? m_snap.Add(t) : m_snap.Remove(t); };
  for (LONG t : track.committed) apply(t);
  const LONG* c = track.committed;
  const std::pair<LONG, LONG> effects[2] = {{c[0], c[1]}, {c[2], c[3]}};
  const LONG steps[2] = {track.entrySteps, track.exitSteps};
  for (int e = 0; e < 2; ++e) {
    const auto [start, end] = effects[e];
    // An effect without steps or without length adds no inner points. One from 1000 to 3000 with 4
    // steps gives 1000, 1500, 2000, 2500 and 3000; its ends repeat committed times, and a removal
    // repeats them as well.
    if (steps[e] <= 0 || start >= end) continue;
    for (LONG k = 0; k <= steps[e]; ++k) apply(start + MulDiv(end - start, k, steps[e]));
  }
  for (const Span& span : m_spans) {
    if (span.object != track.object) continue;
    // Spans are stored relative to the track's start, so that is added to get a time on the ruler.
    apply(span.start + c[0]);
    apply(span.end + c[0]);
  }
}

void bxCTimelineTrackWnd::AddChildren(qxObject* container, int level, BOOL* failed) {
  void* walk = nullptr;
  // The walk is depth first: a track is followed directly by its members, at a higher level.
  // RefreshTimes, ToggleGroup and RecomputeHidden find a group's extent from this order and the
  // levels alone.
  while (qxObject* child = m_pSource->GetNextChild(container, &walk)) {
    if (*failed) continue;  // run the walk out so the source frees its state
    bxTimelineTrack track;
    bxTimelineItemInfo info;
    // A child whose times or info cannot be had is left out together with everything below it.
    if (!m_pSource->GetTimes(child, track.committed) || !m_pSource->GetItemInfo(child, &info)) continue;
    std::copy(std::begin(track.committed), std::end(track.committed), track.working);
    track.object = child;
    track.level = static_cast<SHORT>(level);
    track.icon = info.icon;
    track.entrySteps = static_cast<SHORT>(info.entrySteps);
    track.exitSteps = static_cast<SHORT>(info.exitSteps);
    track.mediaLength = info.mediaLength;
    track.locked = info.locked;
    if (info.hasMarkerSpans) {
      void* markers = nullptr;
      LONG start = 0, end = 0;
      while (m_pSource->GetNextMarker(child, &start, &end, &markers)) m_spans.push_back({child, start, end});
    }
    // An index and not a reference, because the recursion adds to m_tracks and may move its
    // storage.
    const size_t at = m_tracks.size();
    m_tracks.push_back(track);
    if (info.hasChildren) AddChildren(child, level + 1, failed);
    // The source's hasChildren is not enough: the track counts as a group once a member has really
    // been added. Groups begin collapsed, which is why the members are marked hidden below.
    if (m_tracks.size() > at + 1) m_tracks[at].flags |= kTrackHasChildren | kTrackCollapsed;
    // Snap points belong to the tracks that are not hidden. RecomputeHidden adds and removes them
    // on that basis when a group opens or closes.
    if (level > 0) m_tracks[at].flags |= kTrackHidden;
    else AddTrackSnaps(m_tracks[at], TRUE);
  }
}

HWND bxCTimelineTrackWnd::Rebuild() {
  m_tracks.clear();
  m_spans.clear();
  m_markers.clear();
  m_snap.RemoveAll();
  if (m_pSource && m_pObject) {
    const LONG duration = m_pSource->GetDuration(m_pObject);
    // A duration of -1 means none was given, and the previous one stays.
    if (duration != -1) {
      m_geometry.duration = duration;
      m_ruler.SetDuration(duration);
    }
    // The compact form shows the object itself as its single track, with no markers, members or
    // snap points.
    if (IsCompact()) {
      bxTimelineTrack track;
      if (m_pSource->GetTimes(m_pObject, track.committed)) {
        std::copy(std::begin(track.committed), std::end(track.committed), track.working);
        track.object = m_pObject;
        track.icon = 0;
        m_tracks.push_back(track);
      }
    } else {
      void* walk = nullptr;
      LONG start = 0, end = 0;
      while (m_pSource->GetNextMarker(m_pObject, &start, &end, &walk)) {
        // A marker of the object is one moment, so the end of the span is dropped here, unlike the
        // spans kept for the tracks.
        m_markers.push_back(start);
        m_snap.Add(start);
      }
      BOOL failed = FALSE;
      AddChildren(m_pObject, 0, &failed);
    }
  }
  m_bTipsStale = TRUE;
  // Without a window the data is complete at this point; OnCreate comes back here for the layout.
  if (!m_hWnd) return 0;
  m_nFocus = -1;
  // The view returns to the top, with all groups closed. To keep the user's view, SaveViewState is
  // called before and after. The horizontal position is kept, and Layout clamps it to the new
  // length.
  m_nFirstVisible = 0;
  m_geometry.vOffset = 0;
  Layout(TRUE);
  Invalidate(TRUE);
  return m_hWnd;
}

void bxCTimelineTrackWnd::RefreshTimes(qxObject* object) {
  if (!m_pSource || !m_pObject) return;
  if (object == nullptr || object == m_pObject) {
    const LONG duration = m_pSource->GetDuration(m_pObject);
    const BOOL changed = duration != -1 && duration != m_geometry.duration;
    // The object named by itself matters just for its duration. A null object goes on in either
    // case and reads all the tracks again.
    if (object == m_pObject && !changed) return;
    if (changed) {
      m_geometry.duration = duration;
      m_ruler.SetDuration(duration);
    }
    // The points are taken out through the old list, so this must precede the clear.
    for (LONG t : m_markers) m_snap.Remove(t);
    m_markers.clear();
    void* walk = nullptr;
    LONG start = 0, end = 0;
    while (m_pSource->GetNextMarker(m_pObject, &start, &end, &walk)) {
      m_markers.push_back(start);
      m_snap.Add(start);
    }
    object = nullptr;
    // The bars are placed by duration and pixel length, so a new duration needs a forced layout
    // even at the same width.
    if (changed) Layout(TRUE);
  }
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    bxTimelineTrack& track = m_tracks[i];
    if (object && track.object != object) continue;
    // The object's track and its members that follow it.
    const size_t last = [&] {
      // With levels 0, 1, 1, 0 and the object at index 0, the loop stops at 3, so the track and
      // its two members are read again. Without an object the range is the one track, and the
      // outer loop covers the rest.
      size_t j = i + 1;
      while (object && j < m_tracks.size() && m_tracks[j].level > track.level) ++j;
      return object ? j : i + 1;
    }();
    for (size_t k = i; k < last; ++k) {
      bxTimelineTrack& t = m_tracks[k];
      LONG times[4];
      // A track whose times cannot be had keeps its old times and its old snap points.
      if (!m_pSource->GetTimes(t.object, times)) continue;
      // The old points are worked out from the committed times, so they must be removed before
      // those are overwritten. Hidden tracks have none to remove.
      if (!(t.flags & kTrackHidden)) AddTrackSnaps(t, FALSE);
      std::copy(times, times + 4, t.committed);
      std::copy(times, times + 4, t.working);
      if (!(t.flags & kTrackHidden)) AddTrackSnaps(t, TRUE);
      InvalidateTrack(static_cast<int>(k));
    }
    if (object) break;
  }
  if (m_hWnd) InvalidatePart(kPartHeader, 0);
}

void bxCTimelineTrackWnd::RefreshInfo(qxObject* object) {
  if (!m_pSource) return;
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    bxTimelineTrack& t = m_tracks[i];
    // The window's own object stands for all the tracks.
    if (object != m_pObject && t.object != object) continue;
    bxTimelineItemInfo info;
    if (!m_pSource->GetItemInfo(t.object, &info)) continue;
    // Both sides are reduced to yes or no, so two different nonzero values do not count as a
    // change.
    const BOOL lockChanged = (t.locked != 0) != (info.locked != 0);
    t.icon = info.icon;
    t.entrySteps = static_cast<SHORT>(info.entrySteps);
    t.exitSteps = static_cast<SHORT>(info.exitSteps);
    t.mediaLength = info.mediaLength;
    t.locked = info.locked;
    if (lockChanged) InvalidateTrack(static_cast<int>(i));
  }
}

// ---- View state ----------------------------------------------------------

void bxCTimelineTrackWnd::SaveViewState(BOOL restoreOnly) {
  // One method does both halves: the first call stores the view, the next one restores it and
  // drops the store. With restoreOnly a call that finds nothing stored does nothing, so it cannot
  // start a new save by accident.
  if (!m_pSaved) {
    if (restoreOnly) return;
    auto state = std::make_unique<ViewState>();
    for (const bxTimelineTrack& t : m_tracks) {
      state->objects.push_back(t.object);
      state->flags.push_back(t.flags);
    }
    state->scroll = m_geometry.scroll;
    state->firstVisible = m_nFirstVisible;
    state->vOffset = m_geometry.vOffset;
    m_pSaved = std::move(state);
    return;
  }
  // The stored state is moved out first, so m_pSaved is empty afterwards and the next call saves
  // again.
  const std::unique_ptr<ViewState> state = std::move(m_pSaved);
  for (bxTimelineTrack& t : m_tracks) {
    // Tracks are matched by object, since their indices may differ after a rebuild. The pointers
    // are compared and not followed, so an object that has gone does no harm here. A track new to
    // the list keeps the flags of the rebuild.
    auto it = std::find(state->objects.begin(), state->objects.end(), t.object);
    if (it == state->objects.end()) continue;
    const WORD saved = state->flags[static_cast<size_t>(it - state->objects.begin())];
    // Of the saved flags the collapsed bit alone comes back; whether a track is hidden follows
    // from it in RecomputeHidden.
    t.flags = static_cast<WORD>((t.flags & ~kTrackCollapsed) | (saved & kTrackCollapsed));
  }
  RecomputeHidden();
  m_geometry.scroll = state->scroll;
  // The list may have become shorter: a saved first track of 9 with 5 tracks left becomes 4, then
  // moves back to one that is not hidden. With no tracks the value is -1 and is raised to 0 below.
  int first = std::min<int>(state->firstVisible, static_cast<int>(m_tracks.size()) - 1);
  while (first > 0 && (m_tracks[static_cast<size_t>(first)].flags & kTrackHidden)) --first;
  m_nFirstVisible = std::max(first, 0);
  m_geometry.vOffset = state->vOffset;
  if (m_hWnd) {
    Layout(TRUE);
    RebuildToolTips();
    Invalidate(TRUE);
  }
}

void bxCTimelineTrackWnd::RecomputeHidden() {
  // The levels of the collapsed groups that contain the track.
  std::vector<int> open;  // levels of enclosing groups, TRUE when collapsed
  std::vector<BOOL> collapsed;
  for (bxTimelineTrack& t : m_tracks) {
    // Tracks at the same or a deeper level cannot contain this one. What remains on the stack is
    // its chain of enclosing groups, so levels 0, 1, 2, 1 leave just the level 0 track when the
    // last is reached.
    while (!open.empty() && open.back() >= t.level) {
      open.pop_back();
      collapsed.pop_back();
    }
    // One collapsed group anywhere up the chain hides the track, even if its direct parent is
    // open.
    const BOOL hidden = std::find(collapsed.begin(), collapsed.end(), TRUE) != collapsed.end();
    const BOOL wasHidden = (t.flags & kTrackHidden) != 0;
    // Snap points change on a transition and not on each pass, otherwise a repeated call would add
    // the same points again.
    if (hidden != wasHidden) {
      if (hidden) AddTrackSnaps(t, FALSE);
      t.flags = static_cast<WORD>(hidden ? t.flags | kTrackHidden : t.flags & ~kTrackHidden);
      if (!hidden) AddTrackSnaps(t, TRUE);
    }
    if (!(t.flags & kTrackHasChildren)) t.flags &= static_cast<WORD>(~kTrackCollapsed);
    open.push_back(t.level);
    collapsed.push_back((t.flags & kTrackCollapsed) != 0);
  }
}

void bxCTimelineTrackWnd::ToggleGroup(int track) {
  const size_t g = static_cast<size_t>(track);
  // A group is known by a deeper track directly after it, so a track without members, or the last
  // one, is left as it is.
  if (g + 1 >= m_tracks.size() || m_tracks[g + 1].level <= m_tracks[g].level) return;
  m_tracks[g].flags ^= kTrackCollapsed;
  RecomputeHidden();
  InvalidatePart(kPartBelowHeader, 0);
  m_bTipsStale = TRUE;
  // Opening or closing changes the number of visible rows, and with it the range of the vertical
  // bar.
  if (m_hWnd) UpdateScrollBars();
}

// ---- Selection ------------------------------------------------------------

void bxCTimelineTrackWnd::ApplySelection(int operation, int track, BOOL tell) {
  auto set = [&](size_t i, BOOL on) {
    bxTimelineTrack& t = m_tracks[i];
    // The source is told by a toggle, not by a state, so a track already in the wanted state must
    // be left alone or the two would drift apart.
    if (((t.flags & kTrackSelected) != 0) == (on != FALSE)) return;
    if (tell && m_pSource) m_pSource->ToggleSelection(t.object);
    t.flags ^= kTrackSelected;
    InvalidatePart(kPartIcon, static_cast<int>(i));
  };
  const size_t n = m_tracks.size();
  const size_t i = static_cast<size_t>(std::max(track, 0));
  // The range runs between the anchor and the track in either order: anchor 5 and track 2 give 2
  // to 5. Without an anchor it is the track alone.
  const size_t low = static_cast<size_t>(std::max(0, std::min(track, m_nAnchor < 0 ? track : m_nAnchor)));
  const size_t high = static_cast<size_t>(std::max(track, m_nAnchor < 0 ? track : m_nAnchor));
  switch (operation) {
    case kSelectOne: if (i < n) set(i, TRUE); break;
    case kSelectToggle: if (i < n) set(i, !(m_tracks[i].flags & kTrackSelected)); break;
    case kSelectAll: for (size_t k = 0; k < n; ++k) set(k, TRUE); break;
    case kSelectNone: for (size_t k = 0; k < n; ++k) set(k, FALSE); break;
    // A plain range also deselects what lies outside it, whereas the toggling range below leaves
    // the rest as it was.
    case kSelectRange: for (size_t k = 0; k < n; ++k) set(k, k >= low && k <= high); break;
    case kSelectToggleRange:
      for (size_t k = low; k <= high && k < n; ++k) set(k, !(m_tracks[k].flags & kTrackSelected));
      break;
    case kSelectOnly:
      // Everything is cleared first, so a track that was already selected goes off and on again,
      // and with `tell` the source hears both.
      ApplySelection(kSelectNone, track, tell);
      if (i < n) set(i, TRUE);
      break;
    default: break;
  }
}

int bxCTimelineTrackWnd::SelectObjectTrack(int operation, qxObject* object) {
  if (!object) {
    // Without an object just the operations on the whole list make sense; the others are ignored.
    // The track count returned here also means that no track was found.
    if (operation == kSelectAll || operation == kSelectNone) ApplySelection(operation, 0, FALSE);
    return static_cast<int>(m_tracks.size());
  }
  for (size_t i = 0; i < m_tracks.size(); ++i) {
    if (m_tracks[i].object != object) continue;
    // A query returns 0 or 1, the other operations the track's index, so the caller reads the
    // result by the operation it asked for.
    if (operation == kSelectQuery) return (m_tracks[i].flags & kTrackSelected) != 0;
    // The source is not told, because this change comes from the object's side and not from a
    // click on the track.
    ApplySelection(operation, static_cast<int>(i), FALSE);
    return static_cast<int>(i);
  }
  return static_cast<int>(m_tracks.size());
}

BOOL bxCTimelineTrackWnd::AnySelectedLocked() const {
  return std::any_of(m_tracks.begin(), m_tracks.end(),
                     [](const bxTimelineTrack& t) { return (t.flags & kTrackSelected) && t.locked; });
}

// ---- Snap -----------------------------------------------------------------

bxRulerSnap bxCTimelineTrackWnd::RulerSnap() const {
  return bxRulerSnap{m_nMode != 0, m_ruler.GetTickStep(), m_ruler.GetScale(), m_geometry.duration};
}

LONG bxCTimelineTrackWnd::Snap(LONG ms, BOOL ctrl, BOOL alt) const {
  // Ctrl wins over Alt and the preference and takes the nearest snap point at whatever distance.
  // With no points the time stays as it is.
  if (ctrl) return m_snap.Nearest(ms).value_or(ms);
  if (!SnapsToRulerUnits(IsCompact(), SnapPreference(), alt)) return ms;
  return SnapToRulerUnits(ms, RulerSnap());
}

// ---- Rows, zoom and scrolling ----------------------------------------------

int bxCTimelineTrackWnd::RowOfTrack(int track) const {
  if (track < m_nFirstVisible || track >= static_cast<int>(m_tracks.size())) return -1;
  // The first track takes row 0 even when its hidden flag is set, which EnsureVisible relies on
  // when it puts a hidden track at the top. Others that are hidden have no row.
  if (track != m_nFirstVisible && (m_tracks[static_cast<size_t>(track)].flags & kTrackHidden)) return -1;
  int row = 0;
  for (int i = m_nFirstVisible; i < track; ++i) {
    if (i == m_nFirstVisible || !(m_tracks[static_cast<size_t>(i)].flags & kTrackHidden)) ++row;
  }
  return row;
}

int bxCTimelineTrackWnd::TrackOfRow(int row) const {
  if (row < 0) return -1;
  int r = 0;
  // The inverse of RowOfTrack, with the same exception for the first track. With the first at 2
  // and track 3 hidden, row 1 is track 4, and RowOfTrack(4) gives 1.
  for (int i = m_nFirstVisible; i < static_cast<int>(m_tracks.size()); ++i) {
    if (i != m_nFirstVisible && (m_tracks[static_cast<size_t>(i)].flags & kTrackHidden)) continue;
    if (r++ == row) return i;
  }
  return -1;
}

RECT bxCTimelineTrackWnd::GetPartRect(int part, int index) const {
  if (part == kPartIcon || part == kPartBar) {
    const int row = RowOfTrack(index);
    // Row -1 is passed on for a track that is not shown; the level is then 0, because the index
    // may lie outside the list.
    return m_geometry.Part(part, row, row < 0 ? 0 : m_tracks[static_cast<size_t>(index)].level);
  }
  if (part == kPartMarker) {
    if (index < 0 || index >= GetMarkerCount()) return RECT{};
    return m_geometry.Part(part, 0, 0, m_geometry.TimeToX(m_markers[static_cast<size_t>(index)]));
  }
  return m_geometry.Part(part);
}

void bxCTimelineTrackWnd::InvalidatePart(int part, int index) {
  // The data methods may run before the window is created, so the test is made here once for them.
  if (!m_hWnd) return;
  const RECT r = GetPartRect(part, index);
  InvalidateRect(&r, FALSE);
}

void bxCTimelineTrackWnd::InvalidateTrack(int track) { InvalidatePart(kPartBar, track); }

void bxCTimelineTrackWnd::SetDisplayMode(int mode) {
  m_nMode = mode ? 1 : 0;
  m_ruler.SetPercent(m_nMode);
  // Each mode has its own zoom value, so a change of mode gives another pixel length even though
  // the width is the same.
  Layout(TRUE);
  if (m_hWnd) Invalidate(TRUE);
}

void bxCTimelineTrackWnd::SetZoomValue(LONG zoom) {
  (m_nMode ? m_nZoomPercent : m_nZoomSeconds) = zoom;
  // The value was stored for the current mode alone; the other mode keeps its zoom. The width has
  // not changed, hence the forced layout.
  Layout(TRUE);
  if (m_hWnd) Invalidate(TRUE);
}

void bxCTimelineTrackWnd::CenterOn(LONG ms) {
  m_geometry.scroll = m_geometry.ScrollToCenter(ms);
  // The centred position may lie outside the range near either end; UpdateScrollBars, called from
  // Layout, clamps it.
  Layout(TRUE);
  if (m_hWnd) Invalidate(TRUE);
}

void bxCTimelineTrackWnd::EnsureVisible(int track) {
  if (track < 0 || track >= static_cast<int>(m_tracks.size())) return;
  const RECT rows = m_geometry.Part(kPartRows);
  const int row = RowOfTrack(track);
  const int pitch = m_geometry.rowHeight + m_geometry.rowGap;
  // A row counts as visible when it fits whole; one cut at the top or bottom is scrolled.
  if (row >= 0 && m_geometry.RowTop(row) >= rows.top && m_geometry.RowTop(row) + m_geometry.rowHeight <= rows.bottom)
    return;
  // A track above the view, or one with no row, becomes the top row. One further down is instead
  // brought in as the last row that fits.
  if (track < m_nFirstVisible || row < 0) {
    m_nFirstVisible = track;
  } else {
    int first = track;
    int room = RectHeight(rows) - m_geometry.rowHeight;
    // With a rows area 100 high, rows of 20 and gaps of 4, the room left is 80: three visible rows
    // of 24 fit above the track, which becomes the fourth. Hidden tracks are stepped over without
    // using room.
    while (first > 0 && room >= pitch) {
      --first;
      if (!(m_tracks[static_cast<size_t>(first)].flags & kTrackHidden)) room -= pitch;
    }
    m_nFirstVisible = first;
  }
  m_geometry.vOffset = 0;
  UpdateScrollBars();
  RebuildToolTips();
  Invalidate(TRUE);
}

void bxCTimelineTrackWnd::Layout(BOOL force) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const BOOL widthChanged = force || client.Width() != m_geometry.width;
  m_geometry.width = client.Width();
  m_geometry.height = client.Height();
  // The pixel length depends on width, zoom and mode, so a change of height alone leaves it as it
  // is. It must be set before UpdateScrollBars, which clamps the scroll position against it.
  if (widthChanged) {
    m_geometry.SetPixelLength(m_geometry.PixelLengthFor(GetZoomValue(), m_nMode));
    m_ruler.SetPixelLength(m_geometry.pixelLength);
  }
  if (m_vScroll.m_hWnd) {
    const RECT r = m_geometry.Part(kPartVScroll);
    m_vScroll.MoveWindow(&r);
  }
  if (m_hScroll.m_hWnd) {
    const RECT r = m_geometry.Part(kPartHScroll);
    m_hScroll.MoveWindow(&r);
  }
  UpdateScrollBars();
  m_ruler.SetPaintRect(m_geometry.Part(kPartRuler));
  m_bTipsStale = TRUE;
}

void bxCTimelineTrackWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The comparison must come before Layout, which overwrites the stored width.
  const BOOL widthChanged = cx != m_geometry.width;
  Layout(FALSE);
  RebuildToolTips();
  if (widthChanged) Invalidate(TRUE);
}

void bxCTimelineTrackWnd::UpdateScrollBars() {
  // The clamp comes first, because the ruler and the horizontal bar both take the position from
  // the geometry below.
  m_geometry.ClampScroll();
  // The ruler's origin is minus the scroll position.
  m_ruler.SetScrollPos(-m_geometry.scroll);
  if (m_hScroll.m_hWnd) {
    // The maximum is inclusive, hence the -1. With 800 pixels and a ruler 300 wide the range is 0
    // to 799 with a page of 300, and Windows lets the thumb go to 799 - 300 + 1 = 500.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, std::max<int>(m_geometry.pixelLength - 1, 0),
                    static_cast<UINT>(std::min<LONG>(RectWidth(m_geometry.Part(kPartRuler)), m_geometry.pixelLength)),
                    static_cast<int>(m_geometry.scroll), 0};
    m_hScroll.SetScrollInfo(&info);
  }
  if (m_vScroll.m_hWnd) {
    int visible = 0;
    for (const bxTimelineTrack& t : m_tracks) visible += (t.flags & kTrackHidden) ? 0 : 1;
    const int pitch = m_geometry.rowHeight + m_geometry.rowGap;
    int before = 0;
    for (int i = 0; i < m_nFirstVisible; ++i) before += (m_tracks[static_cast<size_t>(i)].flags & kTrackHidden) ? 0 : 1;
    // The vertical bar counts pixels: five visible rows of pitch 24 with a gap of 4 give a maximum
    // of 5 * 24 - 4 - 1 = 115, as no gap follows the last row. The position is the rows above the
    // first one plus the part of it scrolled away.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(visible * pitch - m_geometry.rowGap - 1, 0),
                    static_cast<UINT>(std::max(RectHeight(m_geometry.Part(kPartRows)), 0)),
                    before * pitch + m_geometry.vOffset, 0};
    m_vScroll.SetScrollInfo(&info);
  }
}

void bxCTimelineTrackWnd::ScrollHorizontallyTo(LONG position) {
  const LONG old = m_geometry.scroll;
  m_geometry.scroll = position;
  m_geometry.ClampScroll();
  // At either end the clamp gives the old position back, and nothing is repainted.
  if (m_geometry.scroll == old) return;
  // A pending press point follows the bars.
  m_press.x -= m_geometry.scroll - old;
  UpdateScrollBars();
  Invalidate(FALSE);
  RebuildToolTips();
}

void bxCTimelineTrackWnd::ScrollVerticallyTo(int position) {
  if (m_tracks.empty()) return;
  const int pitch = m_geometry.rowHeight + m_geometry.rowGap;
  int visible = 0;
  for (const bxTimelineTrack& t : m_tracks) visible += (t.flags & kTrackHidden) ? 0 : 1;
  const int page = RectHeight(m_geometry.Part(kPartRows));
  // If all rows fit, the upper limit is negative and the position becomes 0.
  position = std::max(0, std::min(position, visible * pitch - m_geometry.rowGap - page));
  position = std::max(position, 0);
  // With a pitch of 24, position 60 means row 2 and an offset of 12: two visible tracks are
  // passed, and the third starts 12 pixels above the area.
  int row = position / pitch;
  int first = 0;
  for (int i = 0; i < static_cast<int>(m_tracks.size()); ++i) {
    if (m_tracks[static_cast<size_t>(i)].flags & kTrackHidden) continue;
    // Stored before the test, so a row number past the end leaves the last visible track as the
    // first one.
    first = i;
    if (row-- == 0) break;
  }
  m_nFirstVisible = first;
  m_geometry.vOffset = position % pitch;
  UpdateScrollBars();
  Invalidate(FALSE);
  RebuildToolTips();
}

void bxCTimelineTrackWnd::OnHScroll(UINT code, UINT position, CScrollBar*) {
  const LONG page = RectWidth(m_geometry.Part(kPartRuler));
  LONG to = m_geometry.scroll;
  switch (code) {
    case SB_LINELEFT: to -= 8; break;
    case SB_LINERIGHT: to += 8; break;
    case SB_PAGELEFT: to -= page; break;
    case SB_PAGERIGHT: to += page; break;
    case SB_THUMBTRACK:
    // The position is passed along with the message for the two thumb codes; for the others the
    // target is reckoned from the current scroll. It may overshoot, since ScrollHorizontallyTo
    // clamps it.
    case SB_THUMBPOSITION: to = static_cast<LONG>(position); break;
    case SB_LEFT: to = 0; break;
    case SB_RIGHT: to = m_geometry.MaxScroll(); break;
    // Other codes, such as the one that ends a scroll, leave the view as it is.
    default: return;
  }
  ScrollHorizontallyTo(to);
}

void bxCTimelineTrackWnd::OnVScroll(UINT code, UINT position, CScrollBar*) {
  const int pitch = m_geometry.rowHeight + m_geometry.rowGap;
  int before = 0;
  for (int i = 0; i < m_nFirstVisible; ++i) before += (m_tracks[static_cast<size_t>(i)].flags & kTrackHidden) ? 0 : 1;
  // The same sum that UpdateScrollBars gives the bar, so line and page steps start from the
  // position the thumb shows.
  int at = before * pitch + m_geometry.vOffset;
  const int page = RectHeight(m_geometry.Part(kPartRows));
  switch (code) {
    case SB_LINEUP: at -= 4; break;
    case SB_LINEDOWN: at += 4; break;
    case SB_PAGEUP: at -= page; break;
    case SB_PAGEDOWN: at += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: at = static_cast<int>(position); break;
    default: return;
  }
  ScrollVerticallyTo(at);
}

// The caller gets a pointer into the window and not a copy: it stays valid as long as the window
// object, and its values change when m_changed does. `times` must not be null.
WORD bxCTimelineTrackWnd::GetChangedValues(const LONG** times) const {
  *times = m_changed;
  return m_wChanged;
}
