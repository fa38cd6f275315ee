// The display control: layout of the scaled picture, its painting and the
// right-button drag.
#include <qndul50/displayctl.h>

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/ctlclass.h>
#include <qndul50/dibclass.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(bxCDisplayCtl, CWnd)

namespace {

constexpr char kClassName[] = "qndCDisplayCtl";

void Offset(RECT& r, int dx, int dy) { ::OffsetRect(&r, dx, dy); }

}  // namespace

BEGIN_MESSAGE_MAP(bxCDisplayCtl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_ENABLE()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

LPCSTR bxCDisplayCtl::RegisterClass() {
  WNDCLASSA wc{};
  if (!::GetClassInfoA(bxLibraryInstance(), kClassName, &wc)) {
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = bxLibraryInstance();
    wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!::RegisterClassA(&wc)) return nullptr;
  }
  return kClassName;
}

bxCDisplayCtl::~bxCDisplayCtl() { DestroyWindow(); }

BOOL bxCDisplayCtl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!RegisterClass()) return FALSE;
  return CWnd::Create(kClassName, nullptr, style, rect, parent, id);
}

RECT bxCDisplayCtl::GetDisplayRect() const {
  RECT r{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  ::InflateRect(&r, -2, -2);
  return r;
}

void bxCDisplayCtl::SetImage(int kind, HANDLE handle) {
  m_nKind = kind;
  m_hImage = handle;
  SIZE size{32, 32};
  if (kind == BX_DISPLAY_BITMAP) {
    BITMAP info{};
    if (::GetObjectA(static_cast<HGDIOBJ>(handle), sizeof info, &info)) size = SIZE{info.bmWidth, info.bmHeight};
  } else if (kind == BX_DISPLAY_DIB) {
    bxCDib dib;
    if (dib.Attach(static_cast<HGLOBAL>(handle), 0)) {
      size = dib.GetDimensions();
      dib.Detach();
    }
  }
  SetImageSize(size);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

int bxCDisplayCtl::GetImage(HANDLE* handle) const {
  if (handle) *handle = m_hImage;
  return m_nKind;
}

void bxCDisplayCtl::SetImageSize(SIZE size) {
  if (size.cx == m_szImage.cx && size.cy == m_szImage.cy) return;
  m_szImage = size;
  Layout(m_nScale, nullptr);
}

void bxCDisplayCtl::SetScaleMode(int scale, const POINT* anchor) {
  if (scale == m_nScale) return;
  Layout(scale, anchor);
}

void bxCDisplayCtl::Relayout() { Layout(m_nScale, nullptr); }

void bxCDisplayCtl::Layout(int scale, const POINT* anchor) {
  if (!m_hWnd) {
    m_nScale = scale;
    return;
  }
  const RECT d = GetDisplayRect();
  const int dw = d.right - d.left;
  const int dh = d.bottom - d.top;
  const int w = m_szImage.cx;
  const int h = m_szImage.cy;
  int s = scale;
  if (s == 0) s = w != 0 && h != 0 ? std::min(dw * 1000 / w, dh * 1000 / h) : 1000;
  const int width = MulDiv(w, s, 1000);
  const int height = MulDiv(h, s, 1000);
  const int old = m_nScale > 0 ? m_nScale : s;

  RECT r{};
  if (anchor == nullptr) {
    r.left = d.left + (dw - width) / 2;
    r.top = d.top + (dh - height) / 2;
  } else if (anchor == BX_DISPLAY_KEEPCENTRE) {
    r.left = MulDiv(m_rcImage.left - dw / 2, s, old) + dw / 2;
    r.top = MulDiv(m_rcImage.top - dh / 2, s, old) + dh / 2;
  } else {
    r.left = MulDiv(-anchor->x, s, old) + dw / 2;
    r.top = MulDiv(-anchor->y, s, old) + dh / 2;
  }
  r.right = r.left + width;
  r.bottom = r.top + height;
  if (width < dw) {
    Offset(r, d.left + (dw - width) / 2 - r.left, 0);
  } else {
    if (r.left > d.left) Offset(r, d.left - r.left, 0);
    if (r.right < d.right) Offset(r, d.right - r.right, 0);
  }
  if (height < dh) {
    Offset(r, 0, d.top + (dh - height) / 2 - r.top);
  } else {
    if (r.top > d.top) Offset(r, 0, d.top - r.top);
    if (r.bottom < d.bottom) Offset(r, 0, d.bottom - r.bottom);
  }
  m_rcImage = r;
  m_nScale = s;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void bxCDisplayCtl::Draw(HDC dc, BOOL, const RECT*) {
  if (m_nKind == BX_DISPLAY_BITMAP) {
    bxCDib::StretchBitmap(dc, static_cast<HBITMAP>(m_hImage), &m_rcImage, nullptr);
  } else if (m_nKind == BX_DISPLAY_DIB) {
    bxCDib dib;
    if (dib.Attach(static_cast<HGLOBAL>(m_hImage), 0)) {
      dib.Draw(dc, &m_rcImage, 0x2100, nullptr);
      dib.Detach();
    }
  }
}

void bxCDisplayCtl::OnPaint() {
  CPaintDC paint(this);
  const HDC dc = paint.GetSafeHdc();
  const RECT d = GetDisplayRect();
  RECT clip{};
  ::IntersectRect(&clip, &paint.m_ps.rcPaint, &d);
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, d.left, d.top, d.right, d.bottom);
  Draw(dc, IsWindowEnabled(), &clip);
  ::RestoreDC(dc, saved);

  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int again = ::SaveDC(dc);
  ::ExcludeClipRect(dc, m_rcImage.left, m_rcImage.top, m_rcImage.right, m_rcImage.bottom);
  RECT inside = client;
  ::InflateRect(&inside, -1, -1);
  ::FillRect(dc, &inside, ::GetSysColorBrush(COLOR_BTNFACE));
  ::RestoreDC(dc, again);
  paint.FillSolidRect(client.left, client.top, client.right - client.left, 1, ::GetSysColor(COLOR_BTNSHADOW));
  paint.FillSolidRect(client.left, client.top, 1, client.bottom - client.top, ::GetSysColor(COLOR_BTNSHADOW));
  paint.FillSolidRect(client.left, client.bottom - 1, client.right - client.left, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  paint.FillSolidRect(client.right - 1, client.top, 1, client.bottom - client.top, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

BOOL bxCDisplayCtl::OnEraseBkgnd(CDC*) { return TRUE; }

void bxCDisplayCtl::OnEnable(BOOL) { ::InvalidateRect(m_hWnd, nullptr, FALSE); }

void bxCDisplayCtl::OnRButtonDown(UINT, POINT point) {
  m_ptAnchor = point;
  m_rcAnchor = m_rcImage;
  SetCapture();
  static const HCURSOR hand = ::LoadCursorA(bxLibraryInstance(), "IDC_COMMON_HAND");
  ::SetCursor(hand);
}

void bxCDisplayCtl::OnMouseMove(UINT, POINT point) {
  if (::GetCapture() != m_hWnd) return;
  const RECT d = GetDisplayRect();
  int dx = m_rcAnchor.left + (point.x - m_ptAnchor.x) - m_rcImage.left;
  int dy = m_rcAnchor.top + (point.y - m_ptAnchor.y) - m_rcImage.top;
  // The image never uncovers the display's inside.
  dx = dx < 0 ? -std::min<int>(-dx, std::max<int>(0, m_rcImage.right - d.right))
              : std::min<int>(dx, std::max<int>(0, d.left - m_rcImage.left));
  dy = dy < 0 ? -std::min<int>(-dy, std::max<int>(0, m_rcImage.bottom - d.bottom))
              : std::min<int>(dy, std::max<int>(0, d.top - m_rcImage.top));
  if (dx == 0 && dy == 0) return;
  Offset(m_rcImage, dx, dy);
  ::ScrollWindow(m_hWnd, dx, dy, &d, &d);
}

void bxCDisplayCtl::OnRButtonUp(UINT, POINT) {
  if (::GetCapture() != m_hWnd) return;
  ::SetCursor(::LoadCursorA(0, IDC_ARROW));
  ::ReleaseCapture();
}
