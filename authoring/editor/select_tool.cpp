// The selection tool: picking, moving, linking, resizing, vertex editing,
// marquee, Tab and the double click that opens an item.
#include "editor/select_tool.h"

#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "editor/editor_ids.h"
#include "media/media_import.h"
#include "objects/measures.h"
#include "objects/media_timeline.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"

#include <platform/user.h>
#include <qnden50/charts.h>
#include <qnden50/editing.h>
#include <qnden50/text.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr DWORD kTypeText = qxItemType(qxKindText);
constexpr DWORD kTypeButton = qxItemType(qxKindButton);
constexpr DWORD kTypeChart = qxItemType(qxKindOldChart);
constexpr DWORD kTypeGroupChart = qxItemType(qxKindChart);
constexpr DWORD kTypeBezier = qxItemType(qxKindBezier);
constexpr DWORD kLinkSameKind = 256;
constexpr DWORD kLinkText = 1031;
constexpr LONG kUndoMove = 2;
constexpr LONG kUndoResize = 3;
constexpr LONG kUndoVertex = 59;
constexpr LONG kUndoPath = 60;
constexpr LONG kStartDistance = 2;
// Used as a half-open range: with a reach of 2, a handle at 100 is hit from 98 to 101.
// kVertexReach counts both ends, so its 4 covers 96 to 104.
constexpr LONG kResizeReach = 2;
constexpr LONG kVertexReach = 4;
constexpr LONG kKeypadPlus = 1;
constexpr LONG kKeypadMinus = 2;
constexpr UINT kCursorPlus = 508;
constexpr UINT kCursorMinus = 511;
constexpr UINT kCursorMove = 512;

// Indexed by handle number, in the order GetResizeHandles fills. A handle can't be used when its
// mask shares a bit with the selection's placement locks.
constexpr LONG kHandleLocks[8] = {60, 40, 56, 16, 48, 32, 52, 20};

// The number of a system cursor for SetCursorById.
UINT CursorId(LPCSTR cursor) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(cursor)); }

// kNoPoint on both axes marks a point as unset; a point with it on one axis is still a real point.
BOOL IsNoPoint(POINT p) { return p.x == kNoPoint && p.y == kNoPoint; }

// A unit-3 measure of `pixels` over the zoom.
qxMeasure ScreenMeasure(LONG pixels, WORD zoom) {
  // The zoom sits in the high word and the pixels in the low word. The cast to WORD keeps the sign
  // bits of a negative distance out of the zoom: -3 pixels at zoom 100 give 0x0064FFFD. Distances
  // beyond 16 bits would be cut.
  return {qxUnitScreen, static_cast<LONG>((static_cast<DWORD>(zoom) << 16) | static_cast<WORD>(pixels))};
}

LONG Inches(const qxMeasure& m) { return MeasureToFixedInches(m); }

qxMeasure InchMeasure(LONG value) { return {qxUnitInches, value}; }

// An object list made from the view port's selection of the page.
qxObject* SelectionSnapshot(qxObject* page, qxObject* port) {
  bxCIterator walk;
  walk.useSelection = 1;
  walk.viewPort = port;
  qxObject* list = nullptr;
  // The list belongs to the caller, who must dispose of it; OnMouseMove keeps it in
  // m_pPressedList. Failure gives null.
  if (CreateMode1List(page, &walk, &list) != qxOK) return nullptr;
  return list;
}

}  // namespace

bxCSelectTool::bxCSelectTool(bxCSlideEditView* view) : bxCEditTool(view), m_rubberBand(view) {}

// A drag may still be open when the tool goes, and the list it works on is owned by the tool.
bxCSelectTool::~bxCSelectTool() { DisposePressedList(); }

// Opposite handles share a cursor, so 8 handles need 4 entries: handles 1 and 5 both give
// IDC_SIZENS. The double modulo also brings a negative index into range, -1 becoming 3.
LPCSTR bxCSelectTool::HandleCursor(LONG index) {
  static const LPCSTR kCursors[4] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
  return kCursors[((index % 4) + 4) % 4];
}

LONG bxCSelectTool::HandleLockMask(LONG index) { return kHandleLocks[((index % 8) + 8) % 8]; }

// Can be called repeatedly, since the pointer is cleared. m_pFirstPressed is not reset here; it is
// set anew with the next list, so don't rely on it after this call.
void bxCSelectTool::DisposePressedList() {
  if (m_pPressedList != nullptr) qxDisposeObject(m_pPressedList);
  m_pPressedList = nullptr;
}

// Vertex handles exist only for a single selected item. For none or several the vector stays
// empty, so VertexHandleAt finds nothing.
void bxCSelectTool::FetchHandles() {
  GetResizeHandles(m_resizeHandles);
  qxObject* selection = m_pView->GetItemSelection();
  m_vertexHandles.clear();
  if (!HasNoMembers(selection) && !HasSeveralMembers(selection)) GetVertexHandles(m_vertexHandles, m_bPathMode);
}

// Brings tracking, handles and screen into line with the selection; call it after a change of
// selection or geometry, because the hit tests read the handle vectors it fills. A status other
// than qxOK means that the handles were not fetched again.
LONG bxCSelectTool::Refresh(LONG x, LONG y) {
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  qxObject* port = m_pView->GetPort();
  qxObject* selection = m_pView->GetItemSelection();
  // Path mode edits one item at a time, so a selection of several is cut down to its first member
  // before tracking starts.
  if (m_bPathMode && HasSeveralMembers(selection)) {
    qxObject* first = nullptr;
    bxCIterator walk;
    if (FindFirstMember(selection, &walk, &first) != qxOK || first == nullptr) return qxNothingDone;
    qxSelect(port, page, first, 0);
  }
  const LONG status = StartTracking(x, y, selection);
  if (status != qxOK) return status;
  FetchHandles();
  qxPaintRequest request{};
  request.mode = 1;
  request.hostWindow = m_pView;
  request.invalidate = &bxCSlideEditView::InvalidateCallback;
  request.pageRect = pageRect;
  request.page = page;
  // Several items are repainted with the whole view at once: each item's
  // own invalidation costs a pass over every item of the page.
  if (HasSeveralMembers(selection)) m_pView->Invalidate(FALSE);
  else if (!HasNoMembers(selection)) qxPaintView(port, selection, &request);
  return qxOK;
}

// Handles are stored relative to the page, so the page's corner is added before comparing. The
// first handle within reach decides: if it is locked the answer is -1, and handles after it are
// not tried.
LONG bxCSelectTool::ResizeHandleAt(POINT point) {
  RECT pageRect{};
  m_pView->GetPageRect(&pageRect);
  const LONG locks = GetLockFlags(m_pView->GetItemSelection()) & kLockPlacement;
  for (size_t i = 0; i < m_resizeHandles.size(); ++i) {
    const POINT h = m_resizeHandles[i];
    if (h.x == kMissingHandle) continue;
    const LONG hx = h.x + pageRect.left;
    const LONG hy = h.y + pageRect.top;
    if (point.x >= hx - kResizeReach && point.x < hx + kResizeReach && point.y >= hy - kResizeReach &&
        point.y < hy + kResizeReach) {
      const LONG index = static_cast<LONG>(i);
      return (HandleLockMask(index) & locks) != 0 ? -1 : index;
    }
  }
  return -1;
}

LONG bxCSelectTool::VertexHandleAt(POINT point) {
  // Any placement lock rules out vertex editing as a whole, whereas the resize handles are checked
  // one by one.
  if ((GetLockFlags(m_pView->GetItemSelection()) & kLockPlacement) != 0) return -1;
  RECT pageRect{};
  m_pView->GetPageRect(&pageRect);
  const LONG count = static_cast<LONG>(m_vertexHandles.size());
  for (LONG i = 0; i < count; ++i) {
    const POINT h = m_vertexHandles[i];
    if (h.x == kMissingHandle) continue;
    if (std::abs(point.x - (h.x + pageRect.left)) > kVertexReach || std::abs(point.y - (h.y + pageRect.top)) > kVertexReach)
      continue;
    // A point and the one after it can lie on the same spot, where the lower index would win each
    // time. If the point was the last one used, the next is returned instead: with handles 3 and 4
    // both at (50, 50) and m_nVertex 3, the answer is 4. Once m_nVertex is 4, the same press gives
    // 3 again.
    if (i == m_nVertex && i % 3 == 0 && i + 1 < count && m_vertexHandles[i + 1].x == h.x)
      return m_vertexHandles[i + 1].y == h.y ? i + 1 : i;
    return i;
  }
  return -1;
}

// Without Shift the old selection is dropped at the press, so a plain click on an empty place
// deselects. With Shift it is kept for EndMarquee to work on. Tracking ends with the dropped
// selection.
void bxCSelectTool::BeginMarquee(bxCToolHost* host, POINT point, BOOL shift) {
  if (!shift && !HasNoMembers(m_pView->GetItemSelection())) {
    qxSelect(m_pView->GetPort(), m_pView->GetCurrentPage(), nullptr, 3);
    EndTracking();
  }
  m_rubberBand.Anchor(point.x, point.y);
  host->SetState(bxStateMarquee, nullptr, kStateKindPlain);
}

// Called after a point operation: the handles are fetched again because inserting or deleting a
// point changes their number and indices.
void bxCSelectTool::VertexEdited(qxObject* item) {
  FetchHandles();
  qxNotifyObjectChanged(nullptr, item);
  RecordUndo(item, m_bPathMode ? kUndoPath : kUndoVertex);
}

// An item that already has a motion path goes into the pressed state, from which a drag shifts the
// path. Undo is recorded now, as the release records nothing for it. An item without a path gets
// the path tool.
void bxCSelectTool::Adjust(bxCToolHost* host, qxObject* item) {
  if (HasVertexList(item)) {
    RecordUndo(item, kUndoPath);
    host->SetState(bxStateAdjustPressed, nullptr, kStateKindPlain);
    return;
  }
  host->SelectTool(bxToolPath, TRUE);
}

// The nearest handle is sought on the two axes separately, not by true distance. With handles at
// (10, 100) and (60, 20) and a press at (12, 50), the best x distance is 2 from the first and the
// best y distance is 30 from the second, so the first is chosen. A tie between the axes goes to y.
void bxCSelectTool::DuplicateNearestVertex(bxCToolHost* host, qxObject* item, POINT point) {
  RECT pageRect{};
  m_pView->GetPageRect(&pageRect);
  LONG bestX = -1, bestY = -1;
  LONG distX = 32768, distY = 32768;
  for (size_t i = 0; i < m_vertexHandles.size(); ++i) {
    const POINT h = m_vertexHandles[i];
    if (h.x == kMissingHandle) continue;
    const LONG dx = std::abs(point.x - (h.x + pageRect.left));
    const LONG dy = std::abs(point.y - (h.y + pageRect.top));
    if (dx < distX) distX = dx, bestX = static_cast<LONG>(i);
    if (dy < distY) distY = dy, bestY = static_cast<LONG>(i);
  }
  const LONG chosen = distX < distY ? bestX : bestY;
  if (chosen < 0) return;
  // Copied before the operation, because VertexEdited refills m_vertexHandles and the old index
  // may then name another point.
  const POINT handle = m_vertexHandles[chosen];
  m_nVertex = chosen;
  PointOperation(qxTrackInsertPoint, chosen, m_bPathMode);
  m_nVertex = static_cast<LONG>(m_track.index);
  VertexEdited(item);
  // Plays a whole drag through the tool's own handlers, as if the new point had been pressed at
  // the old handle and dropped at the click. If the click is less than 2 pixels away on both axes
  // no drag starts, and the point stays on the handle.
  m_ptDown = {handle.x + pageRect.left, handle.y + pageRect.top};
  host->SetState(bxStateVertexPressed, nullptr, kStateKindPlain);
  OnMouseMove(host, MK_LBUTTON, point.x, point.y);
  OnButtonUp(host, 0, point.x, point.y);
}

void bxCSelectTool::OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) {
  // A list left over from an earlier press goes first; a new one is made only when a drag really
  // starts.
  DisposePressedList();
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  if (page == nullptr) return;
  qxObject* port = m_pView->GetPort();
  const BOOL shift = (flags & MK_SHIFT) != 0;
  const BOOL ctrl = (flags & MK_CONTROL) != 0;
  const LONG alt = ::GetKeyState(VK_MENU) < 0 ? 1 : 0;
  qxObject* item = nullptr;
  const LONG hit = HitTestItems(page, port, pageRect, x, y, 0, 0, &item, alt);
  const BOOL rightOnly = (flags & (MK_LBUTTON | MK_RBUTTON)) == MK_RBUTTON;
  // A press of the right button alone on a selected item must leave the selection as it is, even
  // with Shift held, so a group stays selected.
  const BOOL keep = rightOnly && item != nullptr && qxIsSelected(port, page, item) == qxOK;
  // Handles have to be current before they are tested against the press, and a failure here ends
  // the press without a state change.
  if (Refresh(kNoPoint, kNoPoint) != qxOK) return;
  m_ptDown = {x, y};
  const POINT point{x, y};
  const LONG handle = ResizeHandleAt(point);
  LONG vertex = -1;
  qxObject* selection = m_pView->GetItemSelection();
  // Resize handles win over vertices, so vertices are tested only if no resize handle was hit.
  if (handle < 0 && !HasNoMembers(selection) && !HasSeveralMembers(selection)) {
    vertex = VertexHandleAt(point);
    if (vertex >= 0) {
      bxCIterator walk;
      // The hit test may have found another item or none under the vertex, so the item is replaced
      // by the selected one that owns the points.
      FindFirstMember(selection, &walk, &item);
    }
  }
  if (hit != qxOK || (item == nullptr && handle < 0 && vertex < 0)) {
    BeginMarquee(host, point, shift);
    return;
  }
  if (handle >= 0) {
    m_nResizeHandle = handle;
    host->SetState(bxStateHandlePressed, nullptr, kStateKindPlain);
    return;
  }
  if (vertex >= 0) {
    m_nVertex = vertex;
    // Ctrl inserts a point, Shift deletes one, and a plain press makes it the current one; with
    // both keys Ctrl wins.
    const LONG op = ctrl ? qxTrackInsertPoint : shift ? qxTrackDeletePoint : qxTrackCurrentCurvePoint;
    PointOperation(op, vertex, m_bPathMode);
    VertexEdited(item);
    host->SetState(bxStateVertexPressed, nullptr, kStateKindPlain);
    return;
  }
  if (qxIsSelected(port, page, item) != qxOK) {
    if (!keep) qxSelect(port, page, item, shift ? 4 : 0);
    Refresh(x, y);
    // The selection is asked again, since selecting with Shift need not leave the item selected. A
    // path can't be adjusted on an item whose placement is locked.
    if (m_bPathMode && qxIsSelected(port, page, item) == qxOK && (GetLockFlags(item) & kLockPlacement) == 0) {
      FetchHandles();
      qxNotifyObjectChanged(nullptr, item);
      Adjust(host, item);
    } else if (shift) {
      // Shift on an item that was not selected goes on as a marquee, so dragging from there
      // gathers more items and does not move this one.
      BeginMarquee(host, point, TRUE);
    } else {
      host->SetState(bxStatePressed, nullptr, kStateKindPlain);
    }
    return;
  }
  if (m_bPathMode) {
    Adjust(host, item);
  } else if (shift && !keep) {
    // The host's state is left as it was, so this press does not start a move.
    qxSelect(port, page, item, 4);
    Refresh(x, y);
  } else if (ctrl && TypeCodeOf(item) == kTypeBezier) {
    DuplicateNearestVertex(host, item, point);
  } else {
    host->SetState(bxStatePressed, nullptr, kStateKindPlain);
  }
}

// A target is offered for a single item that has no link of its own kind yet, and not in the minus
// mode, where the drop removes links. It must be of the same type as the moved item, and text is
// excluded.
qxObject* bxCSelectTool::FindDropTarget(POINT point) {
  if (m_pView->GetLastKeypadMode() == kKeypadMinus || m_bSeveral || m_bFirstLinked) return nullptr;
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  qxObject* item = nullptr;
  if (page == nullptr || HitTestItems(page, m_pView->GetPort(), pageRect, point.x, point.y, 0, 0, &item, 0) != qxOK ||
      item == nullptr)
    return nullptr;
  // The moved items themselves are under the pointer too; they are no target.
  if (IsMember(m_pPressedList, item)) return nullptr;
  const DWORD type = TypeCodeOf(item);
  return type != kTypeText && type == TypeCodeOf(m_pFirstPressed) ? item : nullptr;
}

void bxCSelectTool::OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) {
  const POINT point{x, y};
  const LONG state = host->GetState();
  if (state == bxStatePressed || state == bxStateHandlePressed || state == bxStateVertexPressed ||
      state == bxStateAdjustPressed) {
    // Both axes must be under the limit for the press to count as a click: an offset of (1, 1)
    // waits, (2, 0) starts the drag.
    if (std::abs(x - m_ptDown.x) < kStartDistance && std::abs(y - m_ptDown.y) < kStartDistance) return;
    DisposePressedList();
    // The drag works on this snapshot from here to the release, not on the view's selection.
    m_pPressedList = SelectionSnapshot(m_pView->GetCurrentPage(), m_pView->GetPort());
    m_nLockBits = GetLockFlags(m_pPressedList) & (kLockLeft | kLockTop);
    // A left or top lock on the selection stops each of the four drags, resizing included. The
    // state stays pressed, so the release is handled as a click.
    if (m_nLockBits != 0 || m_pPressedList == nullptr) return;
    m_bSeveral = HasSeveralMembers(m_pPressedList);
    bxCIterator walk;
    m_pFirstPressed = nullptr;
    FindFirstMember(m_pPressedList, &walk, &m_pFirstPressed);
    qxObject* linked = nullptr;
    m_bFirstLinked = m_pFirstPressed != nullptr &&
                     qxGetLinkedObject(m_pFirstPressed, kLinkSameKind, &linked) == qxOK && linked != nullptr;
    // Unset means that no tracking step has been made; the first pass through the switch below
    // then calls Press, not just Step.
    m_ptLast = {kNoPoint, kNoPoint};
    const LONG next = state == bxStatePressed         ? bxStateMoving
                      : state == bxStateHandlePressed ? bxStateResizing
                      : state == bxStateVertexPressed ? bxStateVertexDragging
                                                      : bxStateAdjusting;
    if (next == bxStateMoving) m_bDragOut = FALSE;
    host->SetState(next, nullptr, kStateKindPlain);
  }
  // Measured from the press and not from the last move, so a skipped or merged mouse message loses
  // nothing.
  const POINT delta{x - m_ptDown.x, y - m_ptDown.y};
  const BOOL first = IsNoPoint(m_ptLast);
  switch (host->GetState()) {
    case bxStateIdle: {
      if (ResizeHandleAt(point) >= 0) {
        m_pView->SetCursorById(CursorId(HandleCursor(ResizeHandleAt(point))), TRUE);
      } else if (VertexHandleAt(point) >= 0) {
        m_pView->SetCursorById(CursorId(IDC_CROSS), TRUE);
      } else {
        const int mode = m_pView->GetKeypadMode();
        m_pView->SetCursorById(mode == kKeypadPlus    ? kCursorPlus
                               : mode == kKeypadMinus ? kCursorMinus
                                                      : CursorId(IDC_ARROW),
                               TRUE);
      }
      return;
    }
    case bxStateMoving: {
      bxCEditorHubClient* hub = host->GetHubClient();
      // The hub has to know the dragged list before it is asked whether the drag has left the
      // editor.
      if (first) hub->StartDrag(m_pPressedList);
      const BOOL outside = hub->IsDragging();
      if (!outside) {
        const int mode = m_pView->GetKeypadMode();
        m_pView->SetCursorById(mode == kKeypadPlus ? kCursorPlus : mode == kKeypadMinus ? kCursorMinus : kCursorMove,
                               TRUE);
        // Set before the tracking step and renewed on each move inside the view, so the release
        // sees the target under the last such point.
        m_track.dropTarget = FindDropTarget(point);
        if (first) {
          Press(qxTrackMoving, delta, kNoHandle);
        } else {
          // Leaving the editor makes one redraw step and coming back makes a matching one before
          // normal moves go on. FinishMove and Cancel make the same step if the drag ends outside;
          // keep these in pairs.
          if (m_bDragOut) Step(delta, flags, qxTrackRedraw);
          Step(delta, flags, qxTrackMove);
        }
      } else if (!m_bDragOut && !first) {
        Step(delta, flags, qxTrackRedraw);
      }
      m_bDragOut = outside;
      break;
    }
    case bxStateResizing:
      if (first) {
        // The first pass only begins the sizing. Its distance is not lost, because the next step
        // again carries the full offset from the press.
        Press(qxTrackSizing, POINT{0, 0}, m_nResizeHandle);
      } else {
        Step(delta, flags, qxTrackMove);
      }
      break;
    case bxStateVertexDragging:
      if (first) Press(qxTrackVertex, POINT{0, 0}, m_nVertex);
      Step(delta, flags, qxTrackMove);
      break;
    case bxStateAdjusting:
      if (first) Press(qxTrackPathPosition, POINT{0, 0}, kNoHandle);
      Step(delta, flags, qxTrackMove);
      break;
    case bxStateMarquee:
      m_rubberBand.Track(x, y);
      break;
    default: break;
  }
  m_ptLast = point;
}

// Ends a move in one of several ways: a copy with Ctrl, a drop handled by the hub, a link to the
// item under the pointer, or a plain shift of the frame. m_pPressedList must still exist, so
// OnButtonUp disposes of it afterwards.
void bxCSelectTool::FinishMove(bxCToolHost* host, UINT flags) {
  host->GetHubClient()->EndDrag(m_bDragOut);
  const WORD zoom = m_pView->GetZoom();
  RECT result{};
  // With Ctrl the originals stay put, and the tracked offset goes to the duplicates. Outside the
  // editor Ctrl has no effect here.
  if ((flags & MK_CONTROL) != 0 && !m_bDragOut) {
    Finish(&result);
    const POINT offset{result.left, result.top};
    m_pView->DuplicateSelection(&offset);
    return;
  }
  if (m_bDragOut) Step(POINT{m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y}, flags, qxTrackRedraw);
  // Read before Finish, so the result does not depend on what Finish leaves in m_track.
  qxObject* target = m_track.dropTarget;
  Finish(&result);
  if (m_bDragOut) return;
  const qxMeasure dx = ScreenMeasure(result.left, zoom);
  const qxMeasure dy = ScreenMeasure(result.top, zoom);
  if (m_pView->GetLastKeypadMode() == kKeypadMinus) {
    // In the minus mode the drop clears the link of each moved item; the code then goes on, so the
    // items are shifted as well.
    bxCIterator walk;
    qxObject* member = nullptr;
    for (LONG s = FindFirstMember(m_pPressedList, &walk, &member); s == qxOK && member != nullptr;
         s = qxGetNext(&walk, &member))
      qxSetLinkedObject(member, kLinkClear, m_pView->GetPort());
  } else if (target != nullptr) {
    // Repainted before and after, because fitting it to the target can change its place and both
    // areas must be redrawn. The item takes the target's place, so the dragged offset is not
    // applied.
    Repaint(m_pFirstPressed);
    LinkAndFitObject(m_pFirstPressed, target, m_pView->GetPort(), TRUE, nullptr);
    Repaint(m_pFirstPressed);
    return;
  }
  // A drag that came back to its start writes nothing and leaves no undo step.
  if (result.left == 0 && result.top == 0) return;
  RecordUndo(m_pPressedList, kUndoMove);
  // Only the left and top fields are requested, so width and height are not part of the write. The
  // bounds move along when they are valid for the selection.
  qxGeometryAttrs geometry{};
  geometry.relative = 1;
  geometry.frameStates[0] = geometry.frameStates[1] = qxStateValid;
  geometry.boundsStates[0] = geometry.boundsStates[1] = qxStateValid;
  if (qxGetObjectGeometry(m_pPressedList, &geometry) != qxOK) return;
  for (int axis = 0; axis < 2; ++axis) {
    const qxMeasure& d = axis == 0 ? dx : dy;
    qxAddMeasure(&geometry.frame[axis], &d, &geometry.frame[axis]);
    if (geometry.boundsStates[axis] == qxStateValid) qxAddMeasure(&geometry.bounds[axis], &d, &geometry.bounds[axis]);
  }
  WriteGeometry(m_pPressedList, &geometry);
}

// Turns a tracked rectangle into item geometry. The rectangle is relative to the page, so the
// page's corner is added before the conversion. An undoKind of 0 means that the step was recorded
// earlier, as for vertex drags, where VertexEdited did it at the press.
void bxCSelectTool::ApplyRectangle(const RECT& rect, BOOL keepPlacement, LONG undoKind) {
  RECT pageRect{};
  m_pView->GetPageRect(&pageRect);
  qxMeasure frame[4]{};
  RectToGeometry(rect.left + pageRect.left, rect.top + pageRect.top, rect.right + pageRect.left,
                 rect.bottom + pageRect.top, frame, nullptr, nullptr, FALSE, nullptr, nullptr);
  if (undoKind != 0) RecordUndo(m_pPressedList, undoKind);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  geometry.relative = 1;
  if (qxGetObjectGeometry(m_pPressedList, &geometry) != qxOK) return;
  // Everything is brought to one unit, so that plain integer arithmetic and MulDiv can be used on
  // it.
  const LONG oldLeft = Inches(geometry.frame[0]), oldTop = Inches(geometry.frame[1]);
  const LONG oldWidth = Inches(geometry.frame[2]), oldHeight = Inches(geometry.frame[3]);
  const LONG left = Inches(frame[0]), top = Inches(frame[1]), width = Inches(frame[2]), height = Inches(frame[3]);
  qxGeometryAttrs written{};
  written.relative = 1;
  for (int i = 0; i < 4; ++i) written.frameStates[i] = qxStateValid;
  written.frame[0] = InchMeasure(left);
  written.frame[1] = InchMeasure(top);
  written.frame[2] = InchMeasure(width);
  written.frame[3] = InchMeasure(height);
  // The bounds keep their relative place in the frame. Say the frame goes from left 100, width 200
  // to left 50, width 400: bounds at left 110, width 180 become 50 + 10 * 400 / 200 = 70 and 180 *
  // 400 / 200 = 360. With keepPlacement they are not written at all.
  if (!keepPlacement && geometry.boundsStates[0] == qxStateValid) {
    auto scaled = [](LONG value, LONG numerator, LONG denominator) {
      // A frame with no width or height gives no ratio, so the value is kept unscaled.
      return denominator != 0 ? MulDiv(value, numerator, denominator) : value;
    };
    for (int i = 0; i < 4; ++i) written.boundsStates[i] = qxStateValid;
    written.bounds[0] = InchMeasure(left + scaled(Inches(geometry.bounds[0]) - oldLeft, width, oldWidth));
    written.bounds[1] = InchMeasure(top + scaled(Inches(geometry.bounds[1]) - oldTop, height, oldHeight));
    written.bounds[2] = InchMeasure(scaled(Inches(geometry.bounds[2]), width, oldWidth));
    written.bounds[3] = InchMeasure(scaled(Inches(geometry.bounds[3]), height, oldHeight));
  }
  WriteGeometry(m_pPressedList, &written);
}

void bxCSelectTool::EndMarquee(POINT point, UINT flags) {
  m_rubberBand.Erase();
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  // The band may be drawn in any direction, so the corners are sorted: a press at (80, 60) and a
  // release at (20, 90) give left 20, top 60, right 80, bottom 90.
  const RECT area{std::min(m_ptDown.x, point.x), std::min(m_ptDown.y, point.y), std::max(m_ptDown.x, point.x),
                  std::max(m_ptDown.y, point.y)};
  qxObject* hits = nullptr;
  if (page != nullptr &&
      HitTestItemsAt(page, m_pView->GetPort(), pageRect, area, (flags & MK_CONTROL) != 0 ? 1 : 0, &hits) == qxOK &&
      hits != nullptr) {
    // The hit list is only needed for this selection and is disposed of right after it. If nothing
    // was hit, the selection stays as BeginMarquee left it.
    qxSelect(m_pView->GetPort(), page, hits, (flags & MK_SHIFT) != 0 ? 1 : 0);
    qxDisposeObject(hits);
    Refresh(kNoPoint, kNoPoint);
  }
  m_ptDown = {kNoPoint, kNoPoint};
}

// A press without a drag changes no geometry here, since selecting and point operations were done
// at the press. The four drag states apply their result and then share the clean-up at the end.
void bxCSelectTool::OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) {
  const POINT point{x, y};
  switch (host->GetState()) {
    case bxStateIdle:
      DisposePressedList();
      return;
    case bxStatePressed:
    case bxStateHandlePressed:
    case bxStateVertexPressed:
    case bxStateAdjustPressed:
      host->SetState(bxStateFinish, nullptr, kStateKindPlain);
      DisposePressedList();
      return;
    case bxStateMarquee:
      if (m_rubberBand.IsShown()) {
        EndMarquee(point, flags);
      } else {
        m_rubberBand.Erase();
      }
      DisposePressedList();
      host->SetState(bxStateFinish, nullptr, kStateKindPlain);
      return;
    case bxStateMoving:
      FinishMove(host, flags);
      break;
    case bxStateResizing: {
      RECT rect{};
      // Ctrl resizes the frame without scaling the bounds, but only for a single item.
      if (Finish(&rect) == qxOK) ApplyRectangle(rect, (flags & MK_CONTROL) != 0 && !m_bSeveral, kUndoResize);
      break;
    }
    case bxStateVertexDragging: {
      // A shape's frame follows its points; a motion path leaves the item where it is.
      RECT rect{};
      if (Finish(&rect) == qxOK && !m_bPathMode) ApplyRectangle(rect, FALSE, 0);
      break;
    }
    case bxStateAdjusting:
      Finish(nullptr);
      break;
    default: break;
  }
  m_ptLast = {kNoPoint, kNoPoint};
  m_ptDown = {kNoPoint, kNoPoint};
  // Starts tracking again on the new geometry, so that the handles for the next press match what
  // is shown.
  Refresh(kNoPoint, kNoPoint);
  DisposePressedList();
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

// Does nothing unless the user agrees. The whole view is redrawn afterwards because other items on
// the page may show the same script.
void bxCSelectTool::EditMciItemScript(qxObject* item) {
  // The script is shared: every item that uses it changes with it.
  if (AfxMessageBox(IDS_EDIT_SHARED_SCRIPT, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  qxObject* script = nullptr;
  if (qxGetLinkedObject(item, qxTypeMCIScript, &script) != qxOK || script == nullptr) return;
  bxCQndDoc* doc = m_pView->GetQndDoc();
  GetMediaEditors().EditMciScript(doc != nullptr ? doc->GetPresentation() : nullptr, script, m_pView);
  m_pView->Invalidate(FALSE);
}

void bxCSelectTool::OnButtonDblClk(bxCToolHost* host, UINT, LONG x, LONG y) {
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  if (page == nullptr) return;
  qxObject* port = m_pView->GetPort();
  qxObject* item = nullptr;
  HitTestItems(page, port, pageRect, x, y, 1, 0, &item, 0);
  if (item == nullptr) {
    qxSelect(port, page, nullptr, 5);
    Refresh(kNoPoint, kNoPoint);
    return;
  }
  qxObject* container = nullptr;
  qxGetParent(item, &container);
  // An item that lies directly on the page is edited in place. If its editing is locked it is only
  // selected.
  if (container == page) {
    qxSelect(port, page, item, 0);
    const BOOL editable = (GetLockFlags(item) & kLockEditing) == 0;
    if (editable && TypeCodeOf(item) == qxItemType(qxKindMCI)) EditMciItemScript(item);
    else if (editable) host->SetState(bxStateEditObject, item, bxEditDoubleClicked);
    Refresh(kNoPoint, kNoPoint);
    return;
  }
  // An item of a master or inside a group is edited through a copy on the
  // page that refers to it.
  qxObject* copy = nullptr;
  if (DuplicateInto(page, item, &copy) != qxOK || copy == nullptr) return;
  qxSetLinkedObject(copy, item, port);
  const DWORD type = TypeCodeOf(copy);
  if (type == kTypeChart || type == kTypeGroupChart) {
    // A grouped chart is made afresh over its datasheet, in its likeness.
    qxSelect(port, page, nullptr, 3);
    qxDeleteObject(page, copy);
    DWORD sheet = 0;
    qxGetChartDatasheet(item, &sheet);
    m_pView->NewChart(sheet, nullptr, item);
    // NewChart may leave nothing selected, and then there are no handles to fetch.
    if (!HasNoMembers(m_pView->GetItemSelection())) Refresh(kNoPoint, kNoPoint);
    return;
  }
  if (type == kTypeText || type == kTypeButton) {
    qxObject* text = nullptr;
    if (qxGetLinkedObject(copy, kLinkText, &text) == qxOK && text != nullptr) {
      qxNameAttrs name{};
      name.all = 1;
      qxGetObjectName(text, &name);
      // The name is read before it is cleared because its length sets the selection: 5 characters
      // give 6 as the last field.
      qxTextSelection whole{1, 0, 0, static_cast<LONG>(name.name.GetLength()) + 1};
      qxSetTextSelection(text, &whole);
      qxNameAttrs cleared{};
      cleared.nameState = qxStateValid;
      qxSetObjectName(text, &cleared);
    }
  }
  LinkAndFitObject(copy, item, port, FALSE, nullptr);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(item, &geometry) == qxOK) {
    // The read asked for everything; clearing all and marking the eight states limits the write to
    // frame and bounds, so the copy lies exactly over the item.
    for (int i = 0; i < 4; ++i) geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
    geometry.all = 0;
    qxSetObjectGeometry(copy, &geometry);
  }
  qxSelect(port, page, copy, 0);
  // bxEditCopy tells the editing tool that the item is new; bxCMediaTool::BeginEdit gives an
  // animation its defaults on it.
  host->SetState(bxStateEditObject, copy, bxEditCopy);
  Refresh(kNoPoint, kNoPoint);
}

// Sets the plain arrow for any point; the shapes for handles, vertices and moves are set in
// OnMouseMove.
BOOL bxCSelectTool::OnSetCursor(bxCToolHost*, LONG, LONG) {
  ::SetCursor(::LoadCursor(0, IDC_ARROW));
  return TRUE;
}

// Drops the gesture but leaves the host's state to the caller. After a mere press there is only
// the list to dispose of.
void bxCSelectTool::Cancel(bxCToolHost* host) {
  const LONG state = host->GetState();
  switch (state) {
    case bxStateMoving:
      if (m_bDragOut) Step(POINT{m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y}, 0, qxTrackRedraw);
      // FALSE even when the pointer is outside, whereas a release passes m_bDragOut, so that a
      // cancelled drag does not end as a drop.
      host->GetHubClient()->EndDrag(FALSE);
      break;
    case bxStateVertexDragging:
    case bxStateAdjusting:
      // Vertex and path drags are first stepped back to a zero offset from the press, so that
      // Finish ends on the starting position.
      Step(POINT{0, 0}, 0, qxTrackMove);
      break;
    case bxStateMarquee:
      m_rubberBand.Erase();
      m_ptDown = {kNoPoint, kNoPoint};
      DisposePressedList();
      return;
    default: break;
  }
  if (state == bxStateMoving || state == bxStateResizing || state == bxStateVertexDragging ||
      state == bxStateAdjusting) {
    // The feedback goes; the result is not applied.
    Finish(nullptr);
    m_ptLast = m_ptDown = {kNoPoint, kNoPoint};
  }
  DisposePressedList();
}

// Called before and after the view scrolls. Afterwards both stored points shift with the content,
// so their difference stays the same: press (100, 100) and last (130, 120) scrolled by -40 down
// become (100, 60) and (130, 80), still (30, 20) apart.
void bxCSelectTool::OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) {
  bxCEditTool::OnScroll(host, dx, dy, before);
  m_rubberBand.OnScroll(dx, dy, before);
  if (before) return;
  if (!IsNoPoint(m_ptDown)) m_ptDown = {m_ptDown.x + dx, m_ptDown.y + dy};
  if (IsNoPoint(m_ptLast)) return;
  m_ptLast = {m_ptLast.x + dx, m_ptLast.y + dy};
  const LONG state = host->GetState();
  if (state == bxStateMoving || state == bxStateResizing || state == bxStateVertexDragging ||
      state == bxStateAdjusting)
    Step(POINT{m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y}, 0, qxTrackRedraw);
}

// Goes round the page's top items and wraps at both ends: from the last of A, B, C forwards to A,
// from A backwards to C. Without a selection it begins with the first or, backwards, the last.
void bxCSelectTool::TabToItem(BOOL backwards) {
  qxObject* page = m_pView->GetCurrentPage();
  if (page == nullptr) return;
  std::vector<qxObject*> items;
  bxCIterator walk;
  qxObject* item = nullptr;
  for (LONG s = FindFirstObject(page, qxWalkTopItems, &walk, &item); s == qxOK && item != nullptr;
       s = qxGetNext(&walk, &item))
    items.push_back(item);
  if (items.empty()) return;
  qxObject* current = nullptr;
  bxCIterator first;
  FindFirstMember(m_pView->GetItemSelection(), &first, &current);
  // A selected member of a group is not in the list, so the walk climbs to the ancestor that lies
  // directly on the page.
  for (qxObject* parent = nullptr; current != nullptr && qxGetParent(current, &parent) == qxOK && parent != page &&
                                   parent != nullptr;)
    current = parent;
  const auto at = std::find(items.begin(), items.end(), current);
  qxObject* next = nullptr;
  if (at == items.end()) {
    next = backwards ? items.back() : items.front();
  } else if (backwards) {
    next = at == items.begin() ? items.back() : *(at - 1);
  } else {
    next = at + 1 == items.end() ? items.front() : *(at + 1);
  }
  qxSelect(m_pView->GetPort(), page, next, 0);
}

// Keeps the left and top corner and takes width and height from the natural size. Frame and bounds
// get the same values, so earlier scaling or cropping between them is gone. Both axes must have a
// valid natural size.
void bxCSelectTool::RestoreOwnSize() {
  qxObject* selection = m_pView->GetItemSelection();
  if (HasNoMembers(selection)) return;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  // The states' high byte says where the own size comes from.
  if (qxGetObjectGeometry(selection, &geometry) != qxOK || (geometry.naturalStates[0] & 0xFF) != qxStateValid ||
      (geometry.naturalStates[1] & 0xFF) != qxStateValid)
    return;
  qxGeometryAttrs written{};
  for (int i = 0; i < 4; ++i) written.frameStates[i] = written.boundsStates[i] = qxStateValid;
  written.frame[0] = geometry.frame[0];
  written.frame[1] = geometry.frame[1];
  written.frame[2] = geometry.natural[0];
  written.frame[3] = geometry.natural[1];
  written.bounds[0] = geometry.frame[0];
  written.bounds[1] = geometry.frame[1];
  written.bounds[2] = geometry.natural[0];
  written.bounds[3] = geometry.natural[1];
  WriteGeometry(selection, &written);
  Refresh(kNoPoint, kNoPoint);
}

BOOL bxCSelectTool::OnKeyDown(bxCToolHost* host, UINT key) {
  if (key == VK_TAB) {
    // Tab is consumed even when it can't act, in path mode or during a gesture, so it is not
    // passed on as unhandled.
    if (m_bPathMode || host->GetState() != bxStateIdle) return TRUE;
    TabToItem(::GetKeyState(VK_SHIFT) < 0);
    Refresh(kNoPoint, kNoPoint);
    return TRUE;
  }
  // The answer is FALSE even after Ctrl+B has done its work, so the key is reported as not
  // handled.
  if (key == 'B' && ::GetKeyState(VK_CONTROL) < 0) RestoreOwnSize();
  return FALSE;
}
