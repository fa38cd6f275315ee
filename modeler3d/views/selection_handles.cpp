// The selection handles (inverted squares at the corners of the selection's
// bounding rectangle, which the tools show, hide and hit-test) and the
// working-area markers (eight solid squares just inside the working area,
// shown while nothing is selected, by which the working area is resized).
#include <platform/gdi.h>
#include <platform/user.h>

#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "views/model_view.h"

namespace {

constexpr int kDrawOrder[] = {kHandleTopLeft, kHandleBottomLeft, kHandleTopRight, kHandleBottomRight};
constexpr int kHitOrder[] = {kHandleTopLeft, kHandleTopRight, kHandleBottomLeft, kHandleBottomRight};
constexpr int kMarkerOrder[] = {kHandleTopMiddle, kHandleBottomMiddle, kHandleLeftMiddle, kHandleRightMiddle,
                                kHandleTopLeft,   kHandleTopRight,     kHandleBottomLeft, kHandleBottomRight};

bool NoSelectionRect(const CRect& rect) { return rect.right - rect.left <= 0 || rect.bottom - rect.top < 1; }

bool NothingSelected() { return TheSelectionManager().Count(IsObjectSelected) == 0; }

}  // namespace

POINT HandleCentre(const CRect& r, int bit) {
  switch (bit) {
    case kHandleTopRight: return {r.right, r.top};
    case kHandleTopLeft: return {r.left, r.top};
    case kHandleBottomRight: return {r.right, r.bottom};
    case kHandleBottomLeft: return {r.left, r.bottom};
    case kHandleTopMiddle: return {(r.left + r.right) / 2, r.top};
    case kHandleBottomMiddle: return {(r.left + r.right) / 2, r.bottom};
    case kHandleLeftMiddle: return {r.left, (r.top + r.bottom) / 2};
    case kHandleRightMiddle: return {r.right, (r.top + r.bottom) / 2};
    default: return {r.left, r.top};
  }
}

void ZTModelView::DrawHandlesAt(CDC* dc, const CRect& rect) {
  m_handlesRect = rect;
  if (NoSelectionRect(rect)) {
    DrawWorkingAreaMarkers(dc);
    return;
  }
  EraseWorkingAreaMarkers();
  const int h = m_handleHalfSize;
  for (int bit : kDrawOrder) {
    if (!(m_handleMask & bit)) continue;
    const POINT c = HandleCentre(rect, bit);
    const RECT square{c.x - h, c.y - h, c.x + h, c.y + h};
    InvertRect(dc->GetSafeHdc(), &square);
  }
}

void ZTModelView::ShowHandlesAt(const CRect& rect) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawHandlesAt(&dc, rect);
}

void ZTModelView::PaintHandles(CDC* dc) { DrawHandlesAt(dc, CRect(m_handlesRect)); }

void ZTModelView::RedrawHandles() { ShowHandlesAt(CRect(m_handlesRect)); }

void ZTModelView::HideHandles() {
  ShowHandlesAt(CRect(m_handlesRect));
  m_handlesRect.SetRectEmpty();
}

int ZTModelView::HitTestHandle(POINT point) {
  const WindowRect bounds = TheSelectionManager().GetBoundsRect(0);
  m_handlesRect.SetRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
  if (NoSelectionRect(m_handlesRect)) return 0;
  const int reach = m_handleHalfSize + 1;
  const CRect around(point.x - reach, point.y - reach, point.x + reach, point.y + reach);
  for (int bit : kHitOrder) {
    if (!(m_handleMask & bit)) continue;
    if (around.PtInRect(HandleCentre(m_handlesRect, bit))) return bit;
  }
  return 0;
}

void ZTModelView::DrawWorkingAreaMarkers(CDC* dc) {
  if (DisplayMode != 1 || !NothingSelected()) return;
  m_markerRect = OutputRect();
  m_markerRect.DeflateRect(1, 1);
  for (int bit : kMarkerOrder) {
    const CRect square = GetMarkerRect(bit);
    dc->FillSolidRect(&square, kMarkerColour);
  }
}

CRect ZTModelView::GetMarkerRect(int bit) const {
  for (int marker : kMarkerOrder) {
    if (marker != bit) continue;
    const POINT c = HandleCentre(m_markerRect, bit);
    const int h = m_handleHalfSize;
    return {c.x - h, c.y - h, c.x + h, c.y + h};
  }
  return {0, 0, 0, 0};
}

void ZTModelView::EraseWorkingAreaMarkers() {
  if (DisplayMode != 1 || m_markerRect.IsRectEmpty() || !m_hWnd) return;
  CRect squares[8];
  for (int i = 0; i < 8; ++i) squares[i] = GetMarkerRect(kMarkerOrder[i]);
  m_markerRect.SetRectEmpty();
  for (const CRect& square : squares) {
    ::InvalidateRect(m_hWnd, &square, FALSE);
    UpdateWindow();
  }
}

int ZTModelView::HitTestWorkingAreaMarker(POINT point) {
  if (DisplayMode != 1 || m_markerRect.IsRectEmpty()) return 0;
  for (int bit : kMarkerOrder)
    if (GetMarkerRect(bit).PtInRect(point)) return bit;
  return 0;
}
