// The base of the editing tools: the tracker operations on the view's port,
// client points into page geometry, and the rubber band.
#include "editor/edit_tool.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "objects/measures.h"
#include "objects/walk_helpers.h"
#include "editor/slide_edit_view.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/drawutils.h>
#include <qndul50/memory.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr DWORD kStarType = qxItemType(qxKindStar);
constexpr int kPrefStarPoints = 20;
constexpr int kPrefPolygonSides = 19;
// The engine's handle rectangles reach 3 pixels before their point.
constexpr LONG kHandleReach = 3;

// A device context of the view's window for one feedback call.
class bxFeedbackDC {
 public:
  explicit bxFeedbackDC(HWND window) : m_hWnd(window), m_hDC(window != 0 ? ::GetDC(window) : 0) {}
  ~bxFeedbackDC() {
    if (m_hDC != 0) ::ReleaseDC(m_hWnd, m_hDC);
  }
  bxFeedbackDC(const bxFeedbackDC&) = delete;
  bxFeedbackDC& operator=(const bxFeedbackDC&) = delete;
  HDC Get() const { return m_hDC; }

 private:
  HWND m_hWnd;
  HDC m_hDC;
};

}  // namespace

void bxCRubberBand::Anchor(LONG x, LONG y) {
  m_ptAnchor = {x, y};
  m_ptCorner = {x, y};
  m_bShown = FALSE;
}

void bxCRubberBand::Draw() {
  HWND window = m_pView->GetSafeHwnd();
  bxFeedbackDC dc(window);
  if (dc.Get() == 0) return;
  bxDrawXorRect(dc.Get(), std::min(m_ptAnchor.x, m_ptCorner.x), std::min(m_ptAnchor.y, m_ptCorner.y),
                std::max(m_ptAnchor.x, m_ptCorner.x), std::max(m_ptAnchor.y, m_ptCorner.y));
}

void bxCRubberBand::Track(LONG x, LONG y) {
  if (m_ptAnchor.x == kNoPoint) return;
  if (m_bShown && m_ptCorner.x != kNoPoint) Draw();
  m_ptCorner = {x, y};
  Draw();
  m_bShown = TRUE;
}

void bxCRubberBand::Erase() {
  if (m_bShown) Draw();
  m_bShown = FALSE;
  m_ptAnchor = m_ptCorner = {kNoPoint, kNoPoint};
}

void bxCRubberBand::OnScroll(LONG dx, LONG dy, BOOL before) {
  // The shown rectangle leaves before the contents scroll and comes back
  // with the page after, so that no half of it stays behind.
  if (before) {
    if (m_bShown) Draw();
    return;
  }
  if (m_ptAnchor.x != kNoPoint) m_ptAnchor = {m_ptAnchor.x + dx, m_ptAnchor.y + dy};
  if (m_ptCorner.x != kNoPoint) m_ptCorner = {m_ptCorner.x + dx, m_ptCorner.y + dy};
  if (m_bShown) Draw();
}

BOOL HasVertexList(qxObject* item) {
  qxPointsAttrs points{};
  points.all = 1;
  const BOOL has = item != nullptr && qxGetObjectPoints(item, &points) == qxOK && points.count > 0;
  free(points.points);
  return has;
}

bxCEditTool::bxCEditTool(bxCSlideEditView* view) : m_pView(view) {}

bxCEditTool::~bxCEditTool() {
  EndTracking();
  HideDragImage();
}

void bxCEditTool::OnButtonDown(bxCToolHost*, UINT, LONG, LONG) {}
void bxCEditTool::OnButtonDblClk(bxCToolHost*, UINT, LONG, LONG) {}
void bxCEditTool::OnMouseMove(bxCToolHost*, UINT, LONG, LONG) {}
void bxCEditTool::OnButtonUp(bxCToolHost*, UINT, LONG, LONG) {}

BOOL bxCEditTool::OnSetCursor(bxCToolHost*, LONG, LONG) {
  ::SetCursor(::LoadCursor(0, IDC_CROSS));
  return TRUE;
}

BOOL bxCEditTool::BeginEdit(qxObject**, LONG) { return FALSE; }
void bxCEditTool::EndEdit() {}
void bxCEditTool::Cancel(bxCToolHost*) {}
HWND bxCEditTool::GetEditWindow() { return 0; }
BOOL bxCEditTool::OnKeyDown(bxCToolHost*, UINT) { return FALSE; }

void bxCEditTool::OnScroll(bxCToolHost*, LONG dx, LONG dy, BOOL before) {
  // The drag image leaves while the contents scroll and comes back where
  // the pointer now is over the page.
  if (before) {
    if (m_hDragImage != 0) ::ImageList_DragLeave(m_pView->GetSafeHwnd());
    return;
  }
  OffsetRect(&m_track.pageRect, dx, dy);
  if (m_hDragImage == 0) return;
  m_ptDragImage = {m_ptDragImage.x + dx, m_ptDragImage.y + dy};
  ::ImageList_DragEnter(m_pView->GetSafeHwnd(), m_ptDragImage.x, m_ptDragImage.y);
}

LONG bxCEditTool::GetModifiers() {
  LONG keys = 0;
  if (::GetKeyState(VK_SHIFT) < 0) keys |= kModShift;
  if (::GetKeyState(VK_CONTROL) < 0) keys |= kModCtrl;
  if (::GetKeyState(VK_MENU) < 0) keys |= kModAlt;
  return keys;
}

LONG bxCEditTool::Track(LONG operation, BOOL feedback) {
  m_track.operation = operation;
  if (!feedback) return qxTrackObjects(m_pView->GetPort(), &m_track);
  bxFeedbackDC dc(m_pView->GetSafeHwnd());
  if (dc.Get() == 0) return qxNoDC;
  qxDCObject wrapper{nullptr, dc.Get()};
  m_track.dcObject = &wrapper;
  const LONG status = qxTrackObjects(m_pView->GetPort(), &m_track);
  m_track.dcObject = nullptr;
  return status;
}

LONG bxCEditTool::StartTracking(LONG first, LONG second, qxObject* list) {
  if (m_track.active != 0) EndTracking();
  m_pView->GetPageRect(&m_track.pageRect);
  m_track.page = m_pView->GetCurrentPage();
  m_track.invalidate = &bxCSlideEditView::InvalidateCallback;
  m_track.hostValue1 = reinterpret_cast<void*>(static_cast<LONG_PTR>(first));
  m_track.hostValue2 = reinterpret_cast<void*>(static_cast<LONG_PTR>(second));
  m_track.objects = list;
  const LONG status = Track(qxTrackStart, FALSE);
  if (bxCQndApp* app = qndGetApp()) {
    const int preference = (m_track.type & 0xFFFF) == kStarType ? kPrefStarPoints : kPrefPolygonSides;
    m_track.countValue = static_cast<LONG>(app->GetPreference(preference));
  }
  return status;
}

LONG bxCEditTool::StartCreation(LONG x, LONG y, DWORD type, const qxMeasure origin[2]) {
  m_track.type = type;
  m_track.placement[0] = origin[0];
  m_track.placement[1] = origin[1];
  m_track.placement[2] = m_track.placement[3] = qxMeasure{qxUnitInches, 0};
  return StartTracking(x, y, nullptr);
}

LONG bxCEditTool::BeginPoints() { return Track(qxTrackNewPolyline, FALSE); }

LONG bxCEditTool::EndPoints(BOOL close, qxShapeOutline** out) {
  m_track.handle = close ? 1 : 0;
  const LONG status = Track(qxTrackClosePolyline, FALSE);
  m_track.handle = 0;
  if (out != nullptr) *out = m_track.polyline;
  m_track.polyline = nullptr;
  return status;
}

LONG bxCEditTool::ScrollPoints(LONG dx, LONG dy) {
  m_track.offset = {dx, dy};
  return Track(qxTrackOffsetPolyline, FALSE);
}

LONG bxCEditTool::EndTracking() { return m_track.active != 0 ? Track(qxTrackEnd, FALSE) : qxOK; }

LONG bxCEditTool::Press(LONG mode, POINT point, LONG handle) {
  m_track.kind = mode;
  m_track.keys = GetModifiers();
  m_track.delta = {point.x, point.y, 0, 0};
  if (handle != kNoHandle) m_track.handle = handle;
  return Track(qxTrackPress, TRUE);
}

LONG bxCEditTool::Step(POINT point, UINT mouseFlags, LONG op) {
  m_track.delta = {point.x, point.y, 0, 0};
  m_track.constraint = static_cast<LONG>(mouseFlags & (MK_SHIFT | MK_CONTROL));
  m_track.keys = GetModifiers();
  return Track(op, TRUE);
}

LONG bxCEditTool::Finish(RECT* out) {
  const LONG status = Track(qxTrackRelease, TRUE);
  if (out != nullptr) *out = m_track.delta;
  return status;
}

LONG bxCEditTool::GetResizeHandles(bxHandleArray& out) {
  out.clear();
  const LONG status = Track(qxTrackHandleRects, FALSE);
  auto* rects = reinterpret_cast<RECT*>(m_track.handle);
  if (status == qxOK && rects != nullptr) {
    for (LONG i = 0; i < m_track.delta.left; ++i) {
      const RECT& r = rects[i];
      out.push_back(IsRectEmpty(&r) ? POINT{kMissingHandle, kMissingHandle}
                                    : POINT{r.left + kHandleReach, r.top + kHandleReach});
    }
  }
  if (status == qxOK) bxDisposPtr(rects);
  m_track.handle = 0;
  return status;
}

LONG bxCEditTool::GetVertexHandles(bxHandleArray& out, LONG mode) {
  out.clear();
  m_pView->GetPageRect(&m_track.pageRect);
  m_track.pathEditMode = mode;
  const LONG status = Track(qxTrackPointHandles, FALSE);
  auto* points = reinterpret_cast<POINT*>(m_track.handle);
  if (status == qxOK && points != nullptr) {
    out.assign(points, points + m_track.delta.left);
    bxDisposPtr(points);
  }
  m_track.handle = 0;
  return status;
}

LONG bxCEditTool::PointOperation(LONG op, LONG index, BOOL pathMode) {
  m_track.handle = index;
  m_track.index = index;
  m_track.pathEditMode = pathMode ? 1 : 0;
  return Track(op, TRUE);
}

void bxCEditTool::Repaint(qxObject* object) {
  if (object == nullptr) return;
  if (TypeCodeOf(object) != qxTypeObjectList) {
    m_pView->RedrawObject(object, TRUE);
    return;
  }
  bxCIterator walk;
  qxObject* member = nullptr;
  for (LONG s = FindFirstMember(object, &walk, &member); s == qxOK && member != nullptr; s = qxGetNext(&walk, &member))
    m_pView->RedrawObject(member, TRUE);
}

LONG bxCEditTool::WriteGeometry(qxObject* object, qxGeometryAttrs* geometry) {
  Repaint(object);
  const LONG status = qxSetObjectGeometry(object, geometry);
  Repaint(object);
  return status;
}

void bxCEditTool::RecordUndo(qxObject* target, LONG kind) {
  bxCQndDoc* doc = m_pView->GetQndDoc();
  if (doc != nullptr) qxRecordUndo(doc->GetPresentation(), target, kind, nullptr);
}

qxObject* bxCEditTool::CurrentPage(RECT* pageRect) {
  m_pView->GetPageRect(pageRect);
  return m_pView->GetCurrentPage();
}

void bxCEditTool::PointToMeasures(LONG x, LONG y, qxMeasure out[2]) {
  m_pView->ClientToPage(0, x, &out[0]);
  m_pView->ClientToPage(1, y, &out[1]);
}

void bxCEditTool::RectToGeometry(LONG x1, LONG y1, LONG x2, LONG y2, qxMeasure out[4], const qxMeasure* defaultWidth,
                                 const qxMeasure* defaultHeight, BOOL normalise, BOOL* flippedX, BOOL* flippedY) {
  qxMeasure first[2]{};
  qxMeasure second[2]{};
  PointToMeasures(x1, y1, first);
  PointToMeasures(x2, y2, second);
  const BOOL flipX = normalise && qxCompareMeasure(&first[0], &second[0]) > 0;
  const BOOL flipY = normalise && qxCompareMeasure(&first[1], &second[1]) > 0;
  const qxMeasure* defaults[2] = {defaultWidth, defaultHeight};
  const BOOL flips[2] = {flipX, flipY};
  for (int axis = 0; axis < 2; ++axis) {
    const qxMeasure& low = flips[axis] ? second[axis] : first[axis];
    const qxMeasure& high = flips[axis] ? first[axis] : second[axis];
    qxMeasure negated{};
    NegateOffset(low, negated);
    out[axis] = low;
    qxAddMeasure(&high, &negated, &out[axis + 2]);
    if (defaults[axis] != nullptr) {
      qxMeasure inches{};
      qxConvertMeasure(&out[axis + 2], qxUnitInches, 0, &inches);
      if (inches.value < 256) out[axis + 2] = *defaults[axis];
    }
  }
  if (flippedX != nullptr) *flippedX = flipX;
  if (flippedY != nullptr) *flippedY = flipY;
}
