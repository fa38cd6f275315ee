#include "shell/controls/frame_controls.h"

#include "shell/controls/custom_controls.h"

#include <platform/gdi.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(ZTBkgnd, CWnd)
IMPLEMENT_DYNAMIC(CFrameCtl, CWnd)

BEGIN_MESSAGE_MAP(ZTBkgnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFrameCtl, CWnd)
  ON_WM_CREATE()
  ON_WM_NCHITTEST()
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kDarkGrey = RGB(128, 128, 128);

}  // namespace

BOOL ZTBkgnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(kBackgroundClass, "", style, rect, parent, id);
}

void ZTBkgnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  DRAWITEMSTRUCT item{};
  item.CtlType = 0;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID());
  item.itemID = static_cast<UINT>(-1);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = 0;
  item.hwndItem = m_hWnd;
  item.hDC = dc;
  ::GetClientRect(m_hWnd, &item.rcItem);
  item.itemData = 0;
  ::SendMessageA(::GetParent(m_hWnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  ::EndPaint(m_hWnd, &ps);
}

void ZTBkgnd::PostNcDestroy() {
  if (owns_itself) delete this;
}

BOOL CFrameCtl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(kFrameClass, "", style, rect, parent, id);
}

int CFrameCtl::OnCreateFrame(LPCREATESTRUCT) {
  ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) | WS_CLIPSIBLINGS);
  return 0;
}

LRESULT CFrameCtl::OnHitTest(POINT) { return Default(); }

void CFrameCtl::DrawDoubleFrame(HDC dc, const RECT& r, bool bump) {
  HPEN a = ::CreatePen(PS_SOLID, 1, bump ? kWhite : kDarkGrey);
  HPEN b = ::CreatePen(PS_SOLID, 1, bump ? kDarkGrey : kWhite);
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = ::SelectObject(dc, b);
  ::Rectangle(dc, r.left + 1, r.top + 1, r.right, r.bottom);
  ::SelectObject(dc, a);
  ::Rectangle(dc, r.left, r.top, r.right - 1, r.bottom - 1);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(a);
  ::DeleteObject(b);
}

void CFrameCtl::DrawSingleFrame(HDC dc, const RECT& r, bool raised) {
  HPEN first = ::CreatePen(PS_SOLID, 1, raised ? kWhite : kDarkGrey);
  HPEN second = ::CreatePen(PS_SOLID, 1, raised ? kDarkGrey : kWhite);
  HGDIOBJ oldPen = ::SelectObject(dc, first);
  ::MoveToEx(dc, r.right, r.top, nullptr);
  ::LineTo(dc, r.left, r.top);
  ::LineTo(dc, r.left, r.bottom);
  ::SelectObject(dc, second);
  ::MoveToEx(dc, r.left + 1, r.bottom, nullptr);
  ::LineTo(dc, r.right, r.bottom);
  ::LineTo(dc, r.right, r.top - 1);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(first);
  ::DeleteObject(second);
}

void CFrameCtl::DrawFrame(HDC dc, const RECT& client, DWORD style) {
  const RECT r{client.left, client.top, client.right - 1, client.bottom - 1};
  if (style & (kFrameBump | kFrameEtched)) {
    DrawDoubleFrame(dc, r, (style & kFrameBump) != 0);
  } else {
    DrawSingleFrame(dc, r, (style & kFrameSunken) == 0);
  }
}

void CFrameCtl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  DrawFrame(dc, client, static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)));
  ::EndPaint(m_hWnd, &ps);
}

void CFrameCtl::PostNcDestroy() {
  if (owns_itself) delete this;
}
