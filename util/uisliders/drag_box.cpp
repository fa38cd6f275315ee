// The drag box: a sunken white box with a square that follows the mouse
// while the left button is down.
#include <qndul50/dragbox.h>

#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>

#include <algorithm>

// The control turns a mouse drag into the side length of a square anchored at m_nLeft, m_nTop.
// Button down takes the capture and starts tracking, each move passes through Follow, which sets
// the size, tells the parent and repaints, and button up or a lost capture ends it. The setters
// repaint at once through the same path and can be called before the window exists.
IMPLEMENT_DYNAMIC(bxCDragBox, CWnd)

const bxControlClassInfo bxCDragBox::kClassInfo{"bxCDragBox", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, TRUE, nullptr};

bxCDragBox::~bxCDragBox() {
  if (m_hBrush) ::DeleteObject(m_hBrush);
}

BOOL bxCDragBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const LPCSTR name = RegisterClass();
  return name && CWnd::Create(name, nullptr, style | WS_CHILD, rect, parent, id);
}

void bxCDragBox::RepaintNow() {
  if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void bxCDragBox::SetSize(int size) {
  m_nSize = size;
  RepaintNow();
}

// Zero or less means no limit. The limit applies to drags; the present size and SetSize are not
// cut to it.
void bxCDragBox::SetMaxSize(int size) {
  m_nMaxSize = size;
  RepaintNow();
}

void bxCDragBox::SetColor(COLORREF color) {
  if (m_hBrush) ::DeleteObject(m_hBrush);
  m_hBrush = ::CreateSolidBrush(color);
  // The mask ignores the top byte of the COLORREF. A white square would vanish on the white box,
  // so Paint outlines it in black.
  m_bWhite = (color & 0xFFFFFF) == 0xFFFFFF;
  RepaintNow();
}

// The larger distance wins: from corner (10,10) to point (40,25) the size is 30, or 20 with a
// maximum of 20. A point left of or above the corner gives 1.
void bxCDragBox::Follow(POINT point) {
  const int dx = point.x - m_nLeft, dy = point.y - m_nTop;
  int size = dx <= 0 || dy <= 0 ? 1 : std::max(dx, dy);
  if (m_nMaxSize > 0) size = std::min(size, m_nMaxSize);
  m_nSize = size;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const POINT corner{m_nLeft + size, m_nTop + size};
  if (!::PtInRect(&client, corner)) return;
  if (m_nNotify) {
    // Sent before the repaint, so a colour the parent sets in its handler is already in use when
    // the square is drawn.
    if (const HWND parent = ::GetParent(m_hWnd)) ::SendMessageA(parent, m_nNotify, 0, 0);
  }
  RepaintNow();
}

void bxCDragBox::Paint(HDC dc) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ oldBrush = ::SelectObject(dc, m_hBrush ? m_hBrush : ::GetStockObject(BLACK_BRUSH));
  const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(m_bWhite ? BLACK_PEN : NULL_PEN));
  // A null pen leaves the rectangle's right and bottom edges unfilled: one
  // more pixel each way keeps the square its full size.
  const int extra = m_bWhite ? 0 : 1;
  ::Rectangle(dc, m_nLeft, m_nTop, m_nLeft + m_nSize + extra, m_nTop + m_nSize + extra);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
}

LRESULT bxCDragBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(m_hWnd, &ps);
      Paint(dc);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing first would only flicker.
      return 1;
    case WM_LBUTTONDOWN:
      m_bTracking = TRUE;
      ::SetCapture(m_hWnd);
      Follow(point);
      return 0;
    case WM_MOUSEMOVE:
      if (m_bTracking) Follow(point);
      return 0;
    case WM_LBUTTONUP:
      if (m_bTracking) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
        m_bTracking = FALSE;
        ::ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      m_bTracking = FALSE;
      break;
  }
  return bxTRegisteredControl<bxCDragBox, CWnd>::WindowProc(message, wParam, lParam);
}
