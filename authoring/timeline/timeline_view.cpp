/*
 * Shows the current slide's timeline as a toolbar, an optional preview pane and the track window,
 * stacked from top to bottom. Data comes in through the source, which the track window reads;
 * engine notices and window messages either update rows at once or post a full or light refresh
 * that WindowProc carries out later. The page being shown is held in m_pCurrent and has to be
 * handed to the track window whenever it changes, followed by Rebuild and usually Reselect.
 * Notices from the track window travel back through OnCommand to the pane.
 */
#include "timeline/timeline_view.h"

#include <platform/afx/message_box.h>
#include <platform/afx/msg_map.h>
#include <platform/core.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <vector>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "frame/tab_view.h"
#include "notify/notifier.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/standin_views.h"
#include "timeline/object_time_bar.h"
#include "timeline/resources/timeline_ids.h"
#include "timeline/timeline_dialogs.h"
#include "timeline/timeline_zoom.h"

// The view is created from its runtime class, which bxUseTimelineView registers, so it needs a
// constructor without arguments.
IMPLEMENT_DYNCREATE(bxCTimelineView, bxCQndView)

BEGIN_MESSAGE_MAP(bxCTimelineView, bxCQndView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEACTIVATE()
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_DISTRIBUTE, OnUpdateDistribute)
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_PREVIEW, OnUpdatePreview)
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_INSERT_TIME, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_REMOVE_TIME, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_MARKER, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_ZOOM_IN, OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(ID_TIMELINE_ZOOM_OUT, OnUpdateAlways)
  ON_COMMAND(ID_TIMELINE_INSERT_TIME, OnInsertTime)
  ON_COMMAND(ID_TIMELINE_REMOVE_TIME, OnRemoveTime)
  ON_COMMAND(ID_TIMELINE_ADD_MARKER, OnAddMarker)
  ON_COMMAND(ID_TIMELINE_DISTRIBUTE, OnDistribute)
  ON_COMMAND(ID_TIMELINE_ZOOM_IN, ZoomIn)
  ON_COMMAND(ID_TIMELINE_ZOOM_OUT, ZoomOut)
  ON_COMMAND(ID_TIMELINE_PREVIEW, TogglePreview)
  ON_CBN_SELCHANGE(IDC_TIMELINE_ZOOM, OnZoomChosen)
END_MESSAGE_MAP()

namespace {

constexpr int kPrefTimelinePreview = 21;
constexpr int kSlideMode = 0;
constexpr int kPrintMastersLayer = 2;
// The floating frame's minimum-size query.
constexpr UINT kMinimumSizeQuery = 0x6408;
constexpr int kHelpFlag = 16;
// "Any error occurred applying the selected transition."
constexpr UINT kTransitionFailed = 49183;
constexpr UINT kButtons[] = {ID_TIMELINE_INSERT_TIME, ID_TIMELINE_REMOVE_TIME, ID_TIMELINE_ADD_MARKER, ID_SEPARATOR,
                             ID_TIMELINE_DISTRIBUTE,  ID_SEPARATOR,            ID_TIMELINE_ZOOM_IN,    ID_TIMELINE_ZOOM_OUT,
                             ID_SEPARATOR,            ID_TIMELINE_PREVIEW,     ID_SEPARATOR,           ID_SEPARATOR};
// Index in kButtons of the separator that is widened to hold the zoom list. Adding or removing a
// button before it means changing this number too.
constexpr int kZoomSlot = 10;
constexpr int kZoomWidth = 90;
constexpr int kIconWidth = 16, kIconHeight = 14;

// Without an application object the preview counts as on. Layout and MinimumSize both ask here, so
// the preference is the one place that holds this state.
BOOL PreviewOn() {
  const bxCQndApp* app = qndGetApp();
  return app == nullptr || app->GetPreference(kPrefTimelinePreview) != 0;
}

// The view whose pages the Timeline follows: the tabbed view's current one.
CView* PresentationView() {
  bxCQndApp* app = qndGetApp();
  CView* active = app ? app->GetActiveView() : nullptr;
  // A tabbed view is replaced by the page view inside it, if it has one. The result is null when
  // there is no application or no active view.
  if (auto* tabs = dynamic_cast<bxCTabView*>(active); tabs && tabs->GetCurrentView()) active = tabs->GetCurrentView();
  return active;
}

}  // namespace

bxCTimelineView::bxCTimelineView() : m_source(this) {
  // The source is a member, so the captured pointer lives as long as the callback. A call before
  // the zoom list exists is harmless, as FillZoomList then returns at once.
  m_source.SetRefreshScale([this] { FillZoomList(); });
}

bxCTimelineView::~bxCTimelineView() {
  // Undoes the registration made in OnCreate, so that the notifier does not keep a pointer to a
  // destroyed view.
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, -1);
}

BOOL bxCTimelineView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize) *restoreSize = 1;
  if (key) *key = "TimelinePos";
  return TRUE;
}

BOOL bxCTimelineView::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == kSlideMode && layer != kPrintMastersLayer && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

// The handle is remembered even when the bar has not been created yet. A null owner clears it but
// leaves an existing bar's owner as it was.
void bxCTimelineView::SetToolBarOwner(CWnd* owner) {
  m_hToolBarOwner = owner ? owner->m_hWnd : 0;
  if (m_toolBar.m_hWnd && owner) m_toolBar.SetOwner(owner);
}

int bxCTimelineView::GetPageKind() {
  auto* view = dynamic_cast<bxCQndView*>(PresentationView());
  // The check against this view matters: if the Timeline itself is the active view, asking it
  // again would recurse without end.
  return view && view != this ? view->GetPageKind() : 0;
}

// IsWindowVisible also needs every parent to be visible, so a view in a hidden frame counts as not
// shown. The notice handlers then do nothing, and WM_SHOWWINDOW brings the view up to date later.
BOOL bxCTimelineView::IsShown() const { return m_hWnd != 0 && ::IsWindowVisible(m_hWnd); }

// Answering -1 at any step makes the framework give up the window. The track window and the pane
// are created before the toolbar, and Layout relies on that order.
int bxCTimelineView::OnCreate(LPCREATESTRUCT cs) {
  if (bxCQndView::OnCreate(cs) == -1) return -1;
  if (!m_icons.LoadBitmap(MAKEINTRESOURCE(IDB_TIMELINE_ICONS))) return -1;
  m_track.SetSource(&m_source);
  m_track.SetIconStrip(&m_icons, kIconWidth, kIconHeight);
  if (!m_track.Create(this, CRect(0, 20, 100, 100), IDC_TIMELINE_TRACKS, WS_VISIBLE)) return -1;
  if (!m_pane.Create(this, CRect(0, 0, 20, 20), IDC_TIMELINE_PANE)) return -1;
  if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS, 104) ||
      !m_toolBar.LoadBitmap(IDB_TIMELINE_TOOLBAR) || !m_toolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
    return -1;
  m_toolBar.SetButtonInfo(kZoomSlot, IDC_TIMELINE_ZOOM, TBBS_SEPARATOR, kZoomWidth);
  CRect slot;
  m_toolBar.GetItemRect(kZoomSlot, &slot);
  slot.DeflateRect(1, 1);
  // For a drop-down list the height given at creation covers the opened list, not just the closed
  // box.
  slot.bottom = slot.top + 160;
  if (!m_toolBar.m_zoom.Create(CBS_DROPDOWNLIST | WS_VSCROLL | WS_CHILD | WS_VISIBLE | WS_TABSTOP, slot, &m_toolBar,
                               IDC_TIMELINE_ZOOM))
    return -1;
  // A stock font is used, so there is no font object to keep alive or delete.
  m_toolBar.m_zoom.SendMessage(WM_SETFONT, static_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
  m_toolBar.m_pTrack = &m_track;
  m_toolBar.InvalidateButtons();
  // Needs both the zoom list and the track window, as it picks the entry that matches the track's
  // zoom.
  FillZoomList();
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Register(this, bxNotifyTextChanged);
  m_track.SetHelpFlag(kHelpFlag);
  return 0;
}

int bxCTimelineView::OnMouseActivate(CWnd*, UINT, UINT) {
  SetFocus();
  // The view takes the focus itself, and the click that activated it is still delivered.
  return MA_ACTIVATE;
}

// Adds the view's needs to the size passed in: room for three rows with four gaps, the header,
// margins and scroll bar. With rows of 20 and gaps of 2 the rows take 68.
SIZE bxCTimelineView::MinimumSize(SIZE add) const {
  const bxTrackGeometry& g = m_track.GetGeometry();
  SIZE size{add.cx + g.marginLeft + g.marginRight + g.vScrollWidth + 118,
            add.cy + 3 * g.rowHeight + 4 * g.rowGap + g.headerHeight + g.marginTop + g.marginBottom + 14 + 2};
  // The pane adds its present height, but only while the preview is on.
  if (PreviewOn() && m_pane.m_hWnd) {
    CRect pane;
    m_pane.GetWindowRect(&pane);
    size.cy += pane.Height();
  }
  return size;
}

void bxCTimelineView::Layout() {
  // Sizing can start while OnCreate is still running. The toolbar is the last of the three
  // children to be created, so its handle shows that the other two exist.
  if (!m_hWnd || !m_toolBar.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const CSize bar = m_toolBar.CalcFixedLayout(FALSE, TRUE);
  m_toolBar.SetWindowPos(nullptr, 0, 0, client.Width(), bar.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  int top = bar.cy;
  if (PreviewOn()) {
    CRect pane;
    m_pane.GetWindowRect(&pane);
    // Only the width follows the view; the pane keeps its height. The show flag undoes the hiding
    // done below when the preview was off.
    m_pane.SetWindowPos(nullptr, 0, top, client.Width(), pane.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    top += pane.Height();
  } else {
    m_pane.ShowWindow(SW_HIDE);
  }
  // The tracks get what is left, never less than nothing: a client height of 100 with 118 already
  // used gives 0, not -18.
  m_track.SetWindowPos(nullptr, 0, top, client.Width(), std::max<int>(client.Height() - top, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void bxCTimelineView::OnSize(UINT type, int cx, int cy) {
  bxCQndView::OnSize(type, cx, cy);
  Layout();
}

void bxCTimelineView::OnInitialUpdate() {
  bxCQndView::OnInitialUpdate();
  PostRefresh(QND_WM_TIMELINE_FULL_REFRESH);
}

void bxCTimelineView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  // On this hint the rows are rebuilt at once, without a posted refresh. Other hints go straight
  // to the base class.
  if (hint == bxNotifyTextChanged) {
    m_pCurrent = GetCurrentPage();
    m_track.SetObject(m_pCurrent);
    m_track.Rebuild();
    Reselect();
  }
  CView::OnUpdate(sender, hint, hintObject);
}

// Posting instead of calling lets a burst of changes end in one refresh, because WindowProc
// removes the requests still waiting.
void bxCTimelineView::PostRefresh(UINT message) {
  if (m_hWnd) PostMessage(message);
}

void bxCTimelineView::FullRefresh() {
  // A hidden view lets go of its page, so no pointer to a slide is kept while notices are being
  // ignored.
  if (!IsShown()) {
    m_pCurrent = nullptr;
    m_track.SetObject(nullptr);
    m_track.Rebuild();
    return;
  }
  // The two SaveViewState calls must enclose SetObject and Rebuild: this one runs while the old
  // rows still exist, the second once the new ones do.
  m_track.SaveViewState(FALSE);
  m_pCurrent = GetCurrentPage();
  m_track.SetObject(m_pCurrent);
  m_track.Rebuild();
  m_track.SaveViewState(TRUE);
  Reselect();
  m_pane.RefreshDuration();
  LightRefresh();
}

void bxCTimelineView::LightRefresh() { m_pane.InvalidatePicture(); }

// Copies the engine's selection for this view's port into the rows. The rows are cleared first, so
// items no longer selected lose their mark.
void bxCTimelineView::Reselect() {
  m_track.SelectObjectTrack(kSelectNone, nullptr);
  if (m_pCurrent) {
    int first = -1;
    qxIterator walk{};
    walk.kind = qxWalkAllItems;
    qxObject* item = nullptr;
    for (LONG status = qxGetFirst(m_pCurrent, &walk, &item); status == qxOK && item; status = qxGetNext(&walk, &item)) {
      if (qxIsSelected(GetPort(), m_pCurrent, item) != qxOK) continue;
      const int track = m_track.SelectObjectTrack(kSelectOne, item);
      // An index at or beyond the number of tracks is not a row that could be scrolled to.
      if (first < 0 && track < static_cast<int>(m_track.GetTracks().size())) first = track;
    }
    // Scrolls to the first selected item in the order of the walk, which need not be the topmost
    // row.
    if (first >= 0) m_track.EnsureVisible(first);
  }
  if (m_toolBar.m_hWnd) m_toolBar.InvalidateButtons();
}

void bxCTimelineView::OnIdleUpdate(LONG) {
  // Tool tips are rebuilt at idle time, so several changes in a row cost one rebuild, and a hidden
  // view none.
  if (m_track.ToolTipsStale() && m_track.m_hWnd && IsShown()) m_track.RebuildToolTips();
}

// ---- Zoom -------------------------------------------------------------------

void bxCTimelineView::FillZoomList() {
  CComboBox& list = m_toolBar.m_zoom;
  if (!list.m_hWnd) return;
  const BOOL percent = m_track.GetDisplayMode() != 0;
  list.ResetContent();
  CString text = qndLoadString(percent ? IDS_ZOOM_PERCENT : IDS_ZOOM_SECONDS);
  int start = 0;
  // Splits the string at semicolons: "a;b" gives two entries. The list is created without sorting,
  // so positions stay as in the string, and they must match TimelineZoomValues, which OnZoomChosen
  // indexes by position.
  while (start <= text.GetLength()) {
    int end = text.Find(';', start);
    if (end < 0) end = text.GetLength();
    list.AddString(text.Mid(start, end - start));
    start = end + 1;
  }
  list.SetCurSel(TimelineZoomPosition(percent, m_track.GetZoomValue()));
}

void bxCTimelineView::ZoomIn() {
  const BOOL percent = m_track.GetDisplayMode() != 0;
  LONG current = m_track.GetZoomValue();
  // At -1 the zoom value gives no number to start from, so one is worked out from the visible
  // range. In per cent mode it is in hundredths of a per cent: 3750 visible of 15000 gives 2500.
  // The lower bound of 1 avoids dividing by zero.
  if (current == -1) {
    LONG start = 0, end = 0;
    m_track.GetVisibleRange(&start, &end);
    current = percent ? MulDiv(10000, end - start, std::max<LONG>(m_track.GetDuration(), 1)) : end - start;
  }
  const int target = TimelineZoomInTarget(percent, current);
  // A negative target means there is no step to go to.
  if (target < 0) return;
  // The zoom is not changed here but handed to the track window's pick, so the list is refreshed
  // in ZoomPicked and not on return.
  m_track.StartZoomPick(TimelineZoomValues(percent)[target], &bxCTimelineView::ZoomPicked, this);
}

// Static because the track window takes a plain function and a pointer; the pointer is the view
// that ZoomIn passed.
void bxCTimelineView::ZoomPicked(void* view) { static_cast<bxCTimelineView*>(view)->FillZoomList(); }

void bxCTimelineView::ZoomOut() {
  const BOOL percent = m_track.GetDisplayMode() != 0;
  LONG start = 0, end = 0;
  // Read before the zoom changes, since the middle of the old range is what stays in the centre:
  // 2000..6000 is centred on 4000 afterwards.
  m_track.GetVisibleRange(&start, &end);
  LONG current = m_track.GetZoomValue();
  if (current == -1) current = percent ? MulDiv(10000, end - start, std::max<LONG>(m_track.GetDuration(), 1)) : end - start;
  const int target = TimelineZoomOutTarget(percent, current);
  if (target < 0) return;
  m_track.SetZoomValue(TimelineZoomValues(percent)[target]);
  FillZoomList();
  m_track.CenterOn((start + end) / 2);
}

void bxCTimelineView::TogglePreview() {
  bxCQndApp* app = qndGetApp();
  const BOOL on = !PreviewOn();
  // Stored before measuring, because MinimumSize and Layout both read the preference through
  // PreviewOn.
  if (app) app->SetPreference(kPrefTimelinePreview, on ? 1 : 0);
  CRect client;
  GetClientRect(&client);
  const SIZE least = MinimumSize(SIZE{0, 0});
  if (on && client.Height() < least.cy) {
    // The frame grows by what the view lacks, keeping its width and place.
    CWnd* frame = GetParent();
    // Growing by the difference leaves the frame's borders out of the sum: an outer height of 180
    // with a client of 150 and a need of 210 becomes 240. Turning the preview off does not shrink
    // the frame again.
    CRect outer;
    (frame ? frame : this)->GetWindowRect(&outer);
    (frame ? frame : this)->SetWindowPos(nullptr, 0, 0, outer.Width(), outer.Height() + least.cy - client.Height(),
                                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Layout();
  Invalidate(TRUE);
}

// ---- Commands -------------------------------------------------------------

void bxCTimelineView::OnUpdateAlways(CCmdUI* ui) { ui->Enable(TRUE); }

void bxCTimelineView::OnUpdatePreview(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetCheck(PreviewOn() ? 1 : 0);
}

void bxCTimelineView::OnUpdateDistribute(CCmdUI* ui) {
  const BOOL several = GetItemSelection() != nullptr && HasSeveralMembers(GetItemSelection());
  BOOL locked = FALSE;
  // One locked track among the selected ones is enough to disable the command.
  for (const bxTimelineTrack& t : m_track.GetTracks()) locked = locked || ((t.flags & kTrackSelected) && t.locked);
  ui->Enable(several && !locked);
}

BOOL bxCTimelineView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The track window's notices come straight from the child.
  if (LOWORD(wParam) == IDC_TIMELINE_TRACKS && lParam == static_cast<LPARAM>(m_track.m_hWnd) && m_track.m_hWnd) {
    // The high word carries the notice code. Comparing lParam with the track's handle keeps out a
    // menu command with the same id, whose lParam is 0; the handle's own test covers a track
    // window that does not exist.
    OnTrackNotice(static_cast<int>(HIWORD(wParam)));
    return TRUE;
  }
  return bxCQndView::OnCommand(wParam, lParam);
}

// These three commands change nothing themselves; each starts a pick in the track window.
void bxCTimelineView::OnInsertTime() { m_track.StartPick(kPickInsertTime, -1, TRUE); }
void bxCTimelineView::OnRemoveTime() { m_track.StartPick(kPickRemoveTime, -1, TRUE); }
void bxCTimelineView::OnAddMarker() { m_track.StartPick(kHitMarker, -1, TRUE); }

void bxCTimelineView::OnDistribute() {
  if (!GetItemSelection() || !HasSeveralMembers(GetItemSelection())) return;
  bxCDistributeTimelinesDlg dialog(this);
  dialog.DoModal();
}

void bxCTimelineView::OnZoomChosen() {
  const int at = m_toolBar.m_zoom.GetCurSel();
  // With nothing chosen the position is -1 and must not index the table. The list is filled again
  // either way, so it shows the zoom the track window really has.
  if (at >= 0) m_track.SetZoomValue(TimelineZoomValues(m_track.GetDisplayMode() != 0)[at]);
  FillZoomList();
}

void bxCTimelineView::OnTrackNotice(int code) {
  switch (code) {
    case kTrackBarDoubleClicked: ApplyTransitionDialog(); break;
    case kTrackTimesWritten: m_pane.RefreshValues(); break;
    // While a drag runs, the pane shows the track's unsaved values, and the mask tells which of
    // them changed. Afterwards it either reads the written times or goes back to the old ones.
    case kTrackValuesChanging: {
      const LONG* times = nullptr;
      const WORD mask = m_track.GetChangedValues(&times);
      m_pane.ShowValues(mask, times);
      break;
    }
    case kTrackDragCancelled: m_pane.RestoreValues(); break;
    default: break;
  }
}

void bxCTimelineView::ApplyTransitionDialog() {
  qxObject* selection = GetItemSelection();
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = GetQndDoc();
  if (!selection || HasNoMembers(selection) || !app || !app->m_neighbours.objectProperties) return;
  // Starts as TRUE, so the error box appears only if the dialog reported a failure and was not
  // cancelled.
  BOOL applied = TRUE;
  const INT_PTR result = app->m_neighbours.objectProperties->RunObjectTransitionDialog(
      this, selection, doc ? doc->GetPresentation() : nullptr, &applied);
  if (result != IDCANCEL && !applied) {
    AfxMessageBox(kTransitionFailed, MB_ICONERROR);
  }
}

// ---- Notices --------------------------------------------------------------

LRESULT bxCTimelineView::OnObjectChanged(qxChangeNotice* notice) {
  if (!notice || !IsShown()) return FALSE;
  // Without a container the target itself is taken as the page.
  qxObject* page = notice->container ? notice->container : notice->target;
  if (page != m_pCurrent && notice->target != m_pCurrent) return FALSE;
  // Items added, removed or moved change the rows and need the full refresh; for anything else
  // repainting the picture is enough.
  PostRefresh(notice->added || notice->removed || notice->moved ? QND_WM_TIMELINE_FULL_REFRESH
                                                                : QND_WM_TIMELINE_LIGHT_REFRESH);
  return TRUE;
}

LRESULT bxCTimelineView::OnPageChanged(qxSelectionNotice* notice) {
  if (!notice || !IsShown() || !GetPageSelection() || !notice->container) return FALSE;
  const DWORD cls = ClassOfType(TypeCodeOf(notice->container));
  if (cls == 0x0200) {
    m_pCurrent = GetCurrentPage();
    m_track.SetObject(m_pCurrent);
    m_track.Rebuild();
    Reselect();
    FillZoomList();
    m_pane.RefreshDuration();
  } else if (cls == 0x0300) {
    // A selection made through this view's own port is not read back into the rows.
    if (notice->sourcePort != GetPort()) Reselect();
    if (m_toolBar.m_hWnd) m_toolBar.InvalidateButtons(ID_TIMELINE_DISTRIBUTE);
    m_pane.RefreshValues();
  } else {
    return FALSE;
  }
  LightRefresh();
  return TRUE;
}

LRESULT bxCTimelineView::OnSelectionChanged(qxUpdateNotice* notice) {
  // Changes sent from this view's own port are skipped.
  if (!notice || notice->sourcePort == GetPort() || !IsShown()) return FALSE;
  const BOOL times = notice->flags[0] != 0, info = notice->flags[1] != 0 || notice->flags[2] != 0;
  if (!times && !info) return FALSE;
  BOOL slide = FALSE;
  auto visit = [&](qxObject* object) {
    if (times) {
      m_track.RefreshTimes(object);
      slide = slide || object == m_pCurrent;
    }
    if (info) m_track.RefreshInfo(object);
  };
  // The notice may name one object or a list of them; both go through the same visitor.
  if (TypeCodeOf(notice->object) == qxTypeObjectList) {
    qxIterator walk{};
    walk.kind = qxWalkList;
    qxObject* member = nullptr;
    for (LONG status = qxGetFirst(notice->object, &walk, &member); status == qxOK && member;
         status = qxGetNext(&walk, &member))
      visit(member);
  } else {
    visit(notice->object);
  }
  // If the slide itself was among the objects, its duration may have changed; otherwise the pane
  // only needs the items' values.
  if (slide) m_pane.RefreshDuration();
  else m_pane.RefreshValues();
  PostRefresh(QND_WM_TIMELINE_FULL_REFRESH);
  return TRUE;
}

LRESULT bxCTimelineView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case QND_WM_TIMELINE_FULL_REFRESH:
    case QND_WM_TIMELINE_LIGHT_REFRESH: {
      if (message == QND_WM_TIMELINE_FULL_REFRESH) FullRefresh();
      else LightRefresh();
      // Later requests of the same burst are already served.
      MSG pending;
      const UINT first = message == QND_WM_TIMELINE_FULL_REFRESH ? QND_WM_TIMELINE_FULL_REFRESH : QND_WM_TIMELINE_LIGHT_REFRESH;
      // The range runs from the message just handled up to the light one, so a full refresh also
      // removes waiting light ones, while a light refresh leaves a waiting full one alone. This
      // needs the full message's number to be the lower, with no other message between them.
      while (::PeekMessageA(&pending, m_hWnd, first, QND_WM_TIMELINE_LIGHT_REFRESH, PM_REMOVE)) {
      }
      return 0;
    }
    case QND_WM_IDLE_UPDATE:
      OnIdleUpdate(static_cast<LONG>(wParam));
      return 0;
    case kMinimumSizeQuery: {
      auto* size = reinterpret_cast<SIZE*>(lParam);
      // The size is both input and output: the sender's own needs go in and the total comes back.
      if (size) *size = MinimumSize(*size);
      return 1;
    }
    case WM_SHOWWINDOW: {
      const LRESULT result = bxCQndView::WindowProc(message, wParam, lParam);
      if (wParam) {
        m_pCurrent = GetCurrentPage();
        m_track.SetObject(m_pCurrent);
        m_track.Rebuild();
      }
      // This message arrives before the visibility changes, so IsShown would still give the old
      // answer. By the time the posted refresh runs, it either fills the view or, after hiding,
      // clears it.
      PostRefresh(QND_WM_TIMELINE_FULL_REFRESH);
      return result;
    }
    default:
      return bxCQndView::WindowProc(message, wParam, lParam);
  }
}

// Has to run before the pane is first created, so that the Timeline pane gets this class.
void bxUseTimelineView() {
  bxSetPaneViewClass(QND_PANE_TIMELINE, RUNTIME_CLASS(bxCTimelineView));
  bxUseObjectTimeBars();
}
