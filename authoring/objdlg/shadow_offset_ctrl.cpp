/*
 * Lets the user drag a rectangle's shadow offset inside a sunken box and reports it to the parent
 * window. The mouse handlers turn points into offsets from the centre of the drawn square and pass
 * them to SetPosition, which stores, reports and repaints. Painting and dragging take the square
 * from the same full client size, so picture and pointer agree.
 */
#include "objdlg/shadow_offset_ctrl.h"

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/drawing.h>

#include <algorithm>

namespace {

constexpr LONG kRectangleShape = 1;
constexpr DWORD kShadowGrey = RGB(128, 128, 128);

}  // namespace

// A 200 by 100 box gives m = 100 and the square (75, 25) to (125, 75).
RECT bxShadowOffsetGeometry::ShapeSquare(int width, int height) {
  const int m = std::min(width, height);
  RECT square{};
  square.left = width / 2 - m / 4;
  square.right = square.left + m / 2;
  square.top = height / 2 - m / 4;
  square.bottom = square.top + m / 2;
  return square;
}

// In a 200 by 100 box the centre is (100, 50), so the point (190, 60) gives 90 held to 75, and 10.
// With the mouse captured, points outside the box arrive too, and the clamp covers them.
POINT bxShadowOffsetGeometry::OffsetAt(POINT point, int width, int height) {
  const RECT square = ShapeSquare(width, height);
  const LONG cx = (square.left + square.right) / 2;
  const LONG cy = (square.top + square.bottom) / 2;
  return {std::clamp<LONG>(point.x - cx, -kLimit, kLimit), std::clamp<LONG>(point.y - cy, -kLimit, kLimit)};
}

BEGIN_MESSAGE_MAP(bxCShadowOffsetCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void bxCShadowOffsetCtrl::SetPosition(int x, int y, BOOL notify) {
  // Stored before the message goes out, so a parent handler that reads the members sees the new
  // offset.
  m_nX = x;
  m_nY = y;
  if (notify && m_nNotifyMessage != 0 && m_hWnd != 0) {
    if (CWnd* parent = GetParent()) parent->SendMessage(m_nNotifyMessage, static_cast<WPARAM>(x), static_cast<LPARAM>(y));
  }
  if (m_hWnd != 0) Invalidate(TRUE);
}

POINT bxCShadowOffsetCtrl::OffsetOf(POINT point) const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  return bxShadowOffsetGeometry::OffsetAt(point, client.right, client.bottom);
}

// OnPaint fills the whole interior itself; erasing first would only add flicker.
BOOL bxCShadowOffsetCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void bxCShadowOffsetCtrl::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  RECT inside = client;
  ::DrawEdge(dc.GetSafeHdc(), &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // Keeps a shadow with a large offset from painting over the sunken edge.
  dc.IntersectClipRect(&inside);
  ::FillRect(dc.GetSafeHdc(), &inside, ::GetSysColorBrush(COLOR_WINDOW));
  if (!IsWindowEnabled()) return;
  qxPrinterDC target{nullptr, dc.GetSafeHdc()};
  const qxShapePreviewTarget where{&target, bxShadowOffsetGeometry::ShapeSquare(client.right, client.bottom), nullptr};
  qxShapePreviewStyle style{};
  style.fill.kind = 1;
  style.fill.colors[0] = ::GetSysColor(COLOR_WINDOW);
  style.line.kind = 1;
  style.line.colors[0] = RGB(0, 0, 0);
  style.shadow.kind = 1;
  style.shadow.dx = m_nX;
  style.shadow.dy = m_nY;
  style.shadow.colors[0] = kShadowGrey;
  qxDrawShapePreview(kRectangleShape, &where, &style);
}

void bxCShadowOffsetCtrl::OnLButtonDown(UINT, POINT) {
  m_bMoved = FALSE;
  m_bDragging = TRUE;
  SetCapture();
}

void bxCShadowOffsetCtrl::OnMouseMove(UINT flags, POINT point) {
  if (!m_bDragging) return;
  m_bMoved = TRUE;
  const POINT offset = OffsetOf(point);
  // While Ctrl is held the picture follows and the selection waits for the release.
  SetPosition(offset.x, offset.y, (flags & MK_CONTROL) == 0);
}

void bxCShadowOffsetCtrl::OnLButtonUp(UINT, POINT point) {
  if (!m_bDragging) return;
  const POINT offset = OffsetOf(point);
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this window at once.
  m_bDragging = FALSE;
  m_bMoved = FALSE;
  ReleaseCapture();
  SetPosition(offset.x, offset.y, TRUE);
}

void bxCShadowOffsetCtrl::OnCaptureChanged(CWnd*) {
  m_bDragging = FALSE;
  m_bMoved = FALSE;
}
