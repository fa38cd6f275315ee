// The shape, placement and path tools: new shapes dragged out through the
// engine's tracker, the corner count of polygons and stars from the keys,
// component areas handed to the view, and paths collected point by point.
#include "editor/shape_tools.h"

#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <algorithm>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/select_tool.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "objects/walk_helpers.h"

namespace {

constexpr DWORD kTypeRectangle = qxItemType(qxKindRectangle);
constexpr DWORD kTypeLine = qxItemType(qxKindLine);
constexpr DWORD kTypePolygon = qxItemType(qxKindPolygon);
constexpr DWORD kTypeRegularPolygon = qxItemType(qxKindRegularPolygon);
constexpr DWORD kTypeStar = qxItemType(qxKindStar);
constexpr int kPrefPolygonSides = 19;
constexpr int kPrefStarPoints = 20;
constexpr LONG kUndoInsert = 5;
constexpr UINT kKeypadPlus = 107;
constexpr UINT kKeypadMinus = 109;
// The engine's scale of the point list written into an item.
constexpr LONG kPointScale = 0x00320000;

// A kTypePolygon item is left out because its points are collected one by one in bxCPathTool, so
// there is no count to choose with the keys.
BOOL HasCorners(DWORD type) { return type == kTypeRegularPolygon || type == kTypeStar; }

// The MK_ flags of the keyboard's Shift and Ctrl.
UINT KeyboardFlags() {
  UINT flags = 0;
  if (::GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (::GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

}  // namespace

bxCShapeTool::bxCShapeTool(bxCSlideEditView* view, DWORD type) : bxCEditTool(view), m_dwType(type) {}

// Only a successful StartCreation moves the host to bxStateNewShape. The other handlers test that
// state, so after a failed start the following moves and the release do nothing.
void bxCShapeTool::OnButtonDown(bxCToolHost* host, UINT, LONG x, LONG y) {
  m_ptDown = {x, y};
  m_ptLast = {kNoPoint, kNoPoint};
  qxMeasure origin[2]{};
  PointToMeasures(x, y, origin);
  if (StartCreation(x, y, m_dwType, origin) != qxOK) return;
  host->SetState(bxStateNewShape, nullptr, kStateKindPlain);
  Press(qxTrackDragOut, POINT{0, 0}, kNoHandle);
}

void bxCShapeTool::OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) {
  if (host->GetState() != bxStateNewShape) return;
  const POINT delta{x - m_ptDown.x, y - m_ptDown.y};
  // kNoPoint in m_ptLast means that no move has arrived since the button went down. The first move
  // presses the tracker again with the real distance, and later ones only step it. The distance
  // counts from m_ptDown: down at (100,100) and now at (150,130) gives (50,30).
  if (m_ptLast.x == kNoPoint) {
    Press(qxTrackDragOut, delta, kNoHandle);
  } else {
    Step(delta, flags, qxTrackMove);
  }
  m_ptLast = {x, y};
}

// Ends the tracking, so it can be called once per drag. The tracker's rectangle counts from the
// page's corner; adding the corner gives the coordinates RectToGeometry is called with. With the
// page at (20,10), a left edge of 30 becomes 50.
RECT bxCShapeTool::FinishedRect() {
  RECT result{};
  Finish(&result);
  const RECT& page = m_track.pageRect;
  return {result.left + page.left, result.top + page.top, result.right + page.left, result.bottom + page.top};
}

void bxCShapeTool::OnButtonUp(bxCToolHost* host, UINT, LONG, LONG) {
  if (host->GetState() != bxStateNewShape) return;
  const RECT rect = FinishedRect();
  m_ptLast = {kNoPoint, kNoPoint};
  // A line passes no default size; the other types pass kDefaultItemSize.
  const qxMeasure* size = m_dwType == kTypeLine ? nullptr : &kDefaultItemSize;
  qxMeasure frame[4]{};
  BOOL flippedX = FALSE, flippedY = FALSE;
  RectToGeometry(rect.left, rect.top, rect.right, rect.bottom, frame, size, size, TRUE, &flippedX, &flippedY);
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  const qxCreateOptions options{frame[0], frame[1], frame[2], frame[3]};
  qxObject* item = nullptr;
  if (page == nullptr || m_pView->CreateNewObject(page, m_dwType, 0, nullptr, &item, &options, 0, 0, -1) != qxOK ||
      item == nullptr)
    return;
  // The create options carry only the frame, so the flips found by RectToGeometry and the corner
  // count follow as style. A value counts only when its state field is qxStateValid, so a count
  // below kFewestCorners is left unset.
  qxStyleAttrs style{};
  style.announce = m_pView->GetPort();
  style.flipHState = style.flipVState = qxStateValid;
  style.flipH = flippedX;
  style.flipV = flippedY;
  if (HasCorners(m_dwType) && m_track.countValue >= kFewestCorners) {
    style.pointCountState = qxStateValid;
    style.pointCount = m_track.countValue;
  }
  qxSetObjectStyle(item, &style);
  RecordUndo(item, kUndoInsert);
  qxSelect(m_pView->GetPort(), page, item, 0);
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->SetModifiedFlag();
  Repaint(item);
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

// Changes the corner count during a drag only. The keys 3 to 9 set it directly, '7' - '0' being 7,
// while the keypad's plus and minus step it by one and stop at the limits.
BOOL bxCShapeTool::OnKeyDown(bxCToolHost* host, UINT key) {
  if (!HasCorners(m_dwType) || host->GetState() != bxStateNewShape) return FALSE;
  LONG count = m_track.countValue;
  if (key >= '3' && key <= '9') {
    count = static_cast<LONG>(key - '0');
  } else if (key == kKeypadPlus) {
    count = std::min(count + 1, kMostCorners);
  } else if (key == kKeypadMinus) {
    count = std::max(count - 1, kFewestCorners);
  } else {
    return FALSE;
  }
  m_track.countValue = std::clamp(count, kFewestCorners, kMostCorners);
  // Stars and regular polygons keep their counts under separate preferences, so changing one
  // leaves the other as it was.
  if (bxCQndApp* app = qndGetApp())
    app->SetPreference(m_dwType == kTypeStar ? kPrefStarPoints : kPrefPolygonSides,
                       static_cast<DWORD_PTR>(m_track.countValue));
  // Replays the last move so that the outline shows the new count at once. Before the first move
  // there is no point to replay.
  if (m_ptLast.x != kNoPoint) OnMouseMove(host, KeyboardFlags(), m_ptLast.x, m_ptLast.y);
  return FALSE;
}

// The item is created only on release, so ending the tracker and dropping its rectangle is all
// there is to undo.
void bxCShapeTool::Cancel(bxCToolHost* host) {
  if (host->GetState() != bxStateNewShape) return;
  Finish(nullptr);
  m_ptLast = {kNoPoint, kNoPoint};
}

// Both points move with the page, so the distance between them stays the same: down (100,100) and
// last (150,130), scrolled by -20 vertically, become (100,80) and (150,110), still (50,30) apart.
// The shift is made only in the call after the scroll; doing it in both would count it twice.
void bxCShapeTool::OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) {
  bxCEditTool::OnScroll(host, dx, dy, before);
  if (before) return;
  if (m_ptDown.x != kNoPoint) m_ptDown = {m_ptDown.x + dx, m_ptDown.y + dy};
  if (m_ptLast.x == kNoPoint) return;
  m_ptLast = {m_ptLast.x + dx, m_ptLast.y + dy};
  if (host->GetState() == bxStateNewShape) Step({m_ptLast.x - m_ptDown.x, m_ptLast.y - m_ptDown.y}, 0, qxTrackRedraw);
}

bxCPlacementTool::bxCPlacementTool(bxCSlideEditView* view) : bxCShapeTool(view, kTypeRectangle) {}

// Press and moves come from bxCShapeTool, but no item is created here. InsertComponentAtRect takes
// no argument, so SetComponentRect has to come first.
void bxCPlacementTool::OnButtonUp(bxCToolHost* host, UINT, LONG, LONG) {
  if (host->GetState() != bxStateNewShape) return;
  const RECT rect = FinishedRect();
  m_ptLast = {kNoPoint, kNoPoint};
  qxMeasure area[4]{};
  RectToGeometry(rect.left, rect.top, rect.right, rect.bottom, area, nullptr, nullptr, FALSE, nullptr, nullptr);
  m_pView->SetComponentRect(area);
  host->SetState(bxStatePlacementArea, nullptr, kStateKindRelease);
  m_pView->InsertComponentAtRect();
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

bxCPathTool::bxCPathTool(bxCSlideEditView* view, DWORD type, BOOL addPoints)
    : bxCEditTool(view), m_dwType(type), m_bAddPoints(addPoints) {}

// The tool owns the point list until EndPoints hands it over. The pointer is cleared because the
// base class's destructor still runs after this one.
bxCPathTool::~bxCPathTool() {
  // Points still being collected go with the tool.
  if (m_track.polyline != nullptr) qxDisposeObject(reinterpret_cast<qxObject*>(m_track.polyline));
  m_track.polyline = nullptr;
}

BOOL bxCPathTool::Collecting(bxCToolHost* host) const {
  return host->GetState() == bxStatePolygon || host->GetState() == bxStateFreehand;
}

// The bounds only grow, and they later become the new item's frame. From {50,50,50,50}, the point
// (80,40) gives {50,40,80,50}.
void bxCPathTool::TakeVertex(POINT point) {
  m_rcBounds.left = std::min(m_rcBounds.left, point.x);
  m_rcBounds.top = std::min(m_rcBounds.top, point.y);
  m_rcBounds.right = std::max(m_rcBounds.right, point.x);
  m_rcBounds.bottom = std::max(m_rcBounds.bottom, point.y);
  m_ptPrevious = point;
}

void bxCPathTool::OnButtonDown(bxCToolHost* host, UINT, LONG x, LONG y) {
  POINT vertex{x, y};
  if (host->GetState() == bxStateIdle) {
    qxMeasure origin[2]{};
    PointToMeasures(x, y, origin);
    if (StartCreation(x, y, m_dwType, origin) != qxOK || BeginPoints() != qxOK) return;
    m_ptFirst = m_ptPrevious = vertex;
    // The bounds start at the first point; starting from zeros would stretch every path's frame to
    // the view's origin.
    m_rcBounds = {x, y, x, y};
    host->SetState(m_dwType == kTypePolygon ? bxStatePolygon : bxStateFreehand, nullptr, kStateKindPlain);
  } else if (Collecting(host)) {
    // The segment being dragged must be finished before the next one is pressed below. Positions
    // count from the first point of the path, not from the previous one: first (50,50) and now
    // (80,40) gives (30,-10).
    RECT segment{};
    Finish(&segment);
    TakeVertex(vertex);
  } else {
    return;
  }
  Press(qxTrackPolyline, POINT{vertex.x - m_ptFirst.x, vertex.y - m_ptFirst.y}, kNoHandle);
}

void bxCPathTool::OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) {
  MoveDragImage({x, y});
  if (!Collecting(host)) return;
  const POINT delta{x - m_ptFirst.x, y - m_ptFirst.y};
  // Freehand turns every mouse move into a vertex by finishing the segment and pressing a new one.
  // A polygon only stretches its open segment until the next click.
  if (host->GetState() == bxStateFreehand) {
    RECT segment{};
    Finish(&segment);
    TakeVertex({x, y});
    Press(qxTrackPolyline, delta, kNoHandle);
  } else {
    Step(delta, flags, qxTrackMove);
  }
}

// A release ends a freehand path only; a polygon goes on over many clicks until a double click.
// Ctrl held at the end leaves a new path open.
void bxCPathTool::OnButtonUp(bxCToolHost* host, UINT flags, LONG, LONG) {
  if (host->GetState() == bxStateFreehand) Complete(host, (flags & MK_CONTROL) == 0);
}

void bxCPathTool::OnButtonDblClk(bxCToolHost* host, UINT flags, LONG, LONG) {
  if (Collecting(host)) Complete(host, (flags & MK_CONTROL) == 0);
}

// Every way out disposes the point list or hands it to the item, and ends with AfterCompletion so
// that the host leaves the collecting state.
void bxCPathTool::Complete(bxCToolHost* host, BOOL closed) {
  // When adding points, Ctrl works the other way round: a plain finish passes FALSE to EndPoints,
  // and Ctrl passes TRUE.
  if (m_bAddPoints) closed = !closed;
  RECT segment{};
  Finish(&segment);
  qxShapeOutline* points = nullptr;
  if (EndPoints(closed, &points) != qxOK || points == nullptr) {
    AfterCompletion(host);
    return;
  }
  qxMeasure frame[4]{};
  RectToGeometry(m_rcBounds.left, m_rcBounds.top, m_rcBounds.right, m_rcBounds.bottom, frame, nullptr, nullptr, TRUE,
                 nullptr, nullptr);
  RECT pageRect{};
  qxObject* page = CurrentPage(&pageRect);
  qxObject* port = m_pView->GetPort();
  if (m_bAddPoints) {
    // Cleared at once, so the mode serves a single path and the next one from this tool creates an
    // item. The points go to the first selected item only.
    m_bAddPoints = FALSE;
    bxCIterator walk;
    qxObject* item = nullptr;
    FindFirstMember(m_pView->GetItemSelection(), &walk, &item);
    if (item != nullptr) {
      qxPointsAttrs attrs{};
      attrs.referenceLeft = pageRect.left;
      attrs.referenceTop = pageRect.top;
      attrs.referenceRight = pageRect.right;
      attrs.referenceBottom = pageRect.bottom;
      attrs.reserved = kPointScale;
      attrs.pointsState = qxStateValid;
      attrs.outline = points;
      attrs.closed = m_dwType != kTypePolygon ? 0 : 1;
      // Repainted before and after, since the new points can change the area the item covers.
      Repaint(item);
      qxSetObjectPoints(item, &attrs);
      Repaint(item);
    }
    // The list is still ours after qxSetObjectPoints, and also when nothing was selected, so it is
    // disposed in both cases.
    qxDisposeObject(reinterpret_cast<qxObject*>(points));
    AfterCompletion(host);
    return;
  }
  const qxCreateOptions options{frame[0], frame[1], frame[2], frame[3]};
  qxObject* item = nullptr;
  if (page == nullptr || m_pView->CreateNewObject(page, m_dwType, 0, nullptr, &item, &options, 0, 0, -1) != qxOK ||
      item == nullptr) {
    qxDisposeObject(reinterpret_cast<qxObject*>(points));
    AfterCompletion(host);
    return;
  }
  // On success the item keeps the point list and it must not be disposed here; on failure it is
  // still ours.
  if (qxSetLinkedObject(item, reinterpret_cast<qxObject*>(points), port) != qxOK)
    qxDisposeObject(reinterpret_cast<qxObject*>(points));
  if (!closed) {
    qxStyleAttrs style{};
    style.announce = port;
    style.fillKindState = qxStateValid;
    style.fillKind = qxFillNone;
    qxSetObjectStyle(item, &style);
  }
  RecordUndo(item, kUndoInsert);
  qxSelect(port, page, item, 0);
  if (bxCQndDoc* doc = m_pView->GetQndDoc()) doc->SetModifiedFlag();
  Repaint(item);
  AfterCompletion(host);
}

void bxCPathTool::AfterCompletion(bxCToolHost* host) {
  if (host->GetSelectTool()->IsPathMode()) host->RestoreDefaultTool();
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

void bxCPathTool::Cancel(bxCToolHost* host) {
  if (!Collecting(host)) return;
  RECT segment{};
  Finish(&segment);
  qxShapeOutline* points = nullptr;
  // Called to get hold of the collected points so that they can be disposed. The pointer decides
  // that, not the status.
  EndPoints(FALSE, &points);
  if (points != nullptr) qxDisposeObject(reinterpret_cast<qxObject*>(points));
  // The bounds include their outermost points, while InvalidateRect leaves out the right and
  // bottom edges, hence the added pixel.
  const RECT area{m_rcBounds.left, m_rcBounds.top, m_rcBounds.right + 1, m_rcBounds.bottom + 1};
  ::InvalidateRect(m_pView->GetSafeHwnd(), &area, FALSE);
  if (host->GetSelectTool()->IsPathMode()) host->RestoreDefaultTool();
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
}

// First point, bounds and collected points must all shift by the same amount; otherwise later
// distances and the final frame would be off by the scroll.
void bxCPathTool::OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) {
  bxCEditTool::OnScroll(host, dx, dy, before);
  if (before) return;
  if (m_ptFirst.x != kNoPoint) m_ptFirst = {m_ptFirst.x + dx, m_ptFirst.y + dy};
  if (m_ptPrevious.x != kNoPoint) m_ptPrevious = {m_ptPrevious.x + dx, m_ptPrevious.y + dy};
  OffsetRect(&m_rcBounds, dx, dy);
  if (Collecting(host)) ScrollPoints(dx, dy);
}
