// The screen eyedropper: the frame with its swatch and status bar, the
// transparent screen catcher that keeps clicks from other windows, mouse
// capture handed back and forth as the mouse leaves and enters the frame.
#include <qndul50/eyedropper.h>

#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/libresources.h>

#include <cstdio>

IMPLEMENT_DYNAMIC(bxCEyedropWnd, CMiniFrameWnd)

namespace {

constexpr UINT kStatusId = 0x8000;
constexpr UINT kCatcherId = 0x9671111;

// The catcher paints nothing: the screen stays visible through it.
LPCSTR CatcherClass() {
  static const char name[] = "bxEyedropCatcher";
  WNDCLASSA wc{};
  if (!::GetClassInfoA(bxLibraryInstance(), name, &wc)) {
    wc.lpfnWndProc = &DefWindowProcA;
    wc.hInstance = bxLibraryInstance();
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}

}  // namespace

bxCEyedropWnd::bxCEyedropWnd(HWND owner, UINT message) : m_hOwner(owner), m_nMessage(message) {}

bxCEyedropWnd::~bxCEyedropWnd() = default;

BOOL bxCEyedropWnd::Create(LPCSTR title, const RECT& rect) {
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
  if (!CMiniFrameWnd::Create(nullptr, title, style, rect, CWnd::FromHandle(m_hOwner))) return FALSE;
  if (!CreateStatusBar()) {
    DestroyWindow();
    return FALSE;
  }
  SampleColor(nullptr);
  m_hPrevious = ::SetCursor(::LoadCursorA(bxLibraryInstance(), "IDC_COMMON_EYEDROPPER"));
  PostMessage(BX_EYEDROP_START);
  return TRUE;
}

BOOL bxCEyedropWnd::CreateStatusBar() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  int top = client.bottom - (::GetSystemMetrics(SM_CYCAPTION) + 8);
  if (HDC dc = ::GetDC(m_hWnd)) {
    TEXTMETRICA metrics{};
    if (::GetTextMetricsA(dc, &metrics)) top = client.bottom - (metrics.tmHeight + metrics.tmExternalLeading + 8);
    ::ReleaseDC(m_hWnd, dc);
  }
  const RECT bar{0, top, client.right, client.bottom};
  return m_status.Create(WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN, bar, this, kStatusId);
}

void bxCEyedropWnd::SampleColor(const POINT* point) {
  POINT at{};
  if (point) {
    at = *point;
    ::ClientToScreen(m_hWnd, &at);
  } else {
    ::GetCursorPos(&at);
  }
  COLORREF color = 0;
  if (HDC screen = ::GetDC(0)) {
    color = ::GetPixel(screen, at.x, at.y);
    ::ReleaseDC(0, screen);
  }
  if (color == CLR_INVALID) color = 0;
  m_red = GetRValue(color);
  m_green = GetGValue(color);
  m_blue = GetBValue(color);
}

void bxCEyedropWnd::StartCatching() {
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  m_hCatcher = ::CreateWindowExA(WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, CatcherClass(), "", WS_POPUP, 0, 0, width,
                                 height, 0, 0, bxLibraryInstance(), nullptr);
  if (!m_hCatcher) {
    DestroyWindow();
    return;
  }
  ::SetWindowLongPtrA(m_hCatcher, GWLP_ID, static_cast<LONG_PTR>(kCatcherId));
  ::SetWindowPos(m_hCatcher, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
  Recapture();
}

void bxCEyedropWnd::Recapture() {
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetCapture(m_hWnd);
  ::SetFocus(m_hWnd);
}

bool bxCEyedropWnd::CursorOnSelf() const {
  POINT cursor{};
  RECT frame{};
  ::GetCursorPos(&cursor);
  ::GetWindowRect(m_hWnd, &frame);
  return ::PtInRect(&frame, cursor) != FALSE;
}

void bxCEyedropWnd::OnMouseMove(POINT point) {
  if (CursorOnSelf()) {
    // Over its own frame the eyedropper can be moved or closed: the mouse
    // is let go until it leaves again.
    ::SetCursor(::LoadCursorA(0, IDC_ARROW));
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    ::SetTimer(m_hWnd, BX_EYEDROP_TIMER, 100, nullptr);
    ::BringWindowToTop(m_hWnd);
  } else {
    ::SetCursor(::LoadCursorA(bxLibraryInstance(), "IDC_COMMON_EYEDROPPER"));
  }
  SampleColor(&point);
  ::RedrawWindow(m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void bxCEyedropWnd::Paint() {
  RECT client{}, bar{};
  ::GetClientRect(m_hWnd, &client);
  if (m_status.m_hWnd) {
    ::GetWindowRect(m_status.m_hWnd, &bar);
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&bar));
    client.bottom = bar.top;
  }
  HDC dc = ::GetDC(m_hWnd);
  HBRUSH brush = ::CreateSolidBrush(RGB(m_red, m_green, m_blue));
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  ::Rectangle(dc, client.left, client.top, client.right, client.bottom);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(brush);
  ::ReleaseDC(m_hWnd, dc);

  char format[64]{};
  if (!::LoadStringA(bxLibraryInstance(), BX_IDS_EYEDROPPER_RGB, format, sizeof(format))) return;
  char text[96]{};
  std::snprintf(text, sizeof(text), format, m_red, m_green, m_blue);
  if (m_status.m_hWnd) m_status.SetText(text, 0, 0);
}

LRESULT bxCEyedropWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BX_EYEDROP_START:
      StartCatching();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_TIMER:
      if (wParam != BX_EYEDROP_TIMER) break;
      if (!CursorOnSelf()) {
        ::KillTimer(m_hWnd, BX_EYEDROP_TIMER);
        if (m_hCatcher)
          ::SetWindowPos(m_hCatcher, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Recapture();
      }
      return 0;
    case WM_LBUTTONUP: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      SampleColor(&point);
      ::PostMessageA(m_hOwner, m_nMessage, 1, static_cast<LPARAM>(RGB(m_red, m_green, m_blue)));
      DestroyWindow();
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) break;
      DestroyWindow();
      return 0;
    case WM_KILLFOCUS:
      if (!m_bClosing) DestroyWindow();
      return 0;
    case WM_NCHITTEST: {
      const LRESULT hit = CMiniFrameWnd::WindowProc(message, wParam, lParam);
      return hit == HTNOWHERE ? hit : HTCAPTION;
    }
    case WM_ERASEBKGND:
      Paint();
      return 1;
    case WM_SIZE: {
      const LRESULT result = Default();
      if (m_status.m_hWnd) {
        RECT bar{};
        ::GetWindowRect(m_status.m_hWnd, &bar);
        const int height = bar.bottom - bar.top;
        m_status.SetWindowPos(nullptr, 0, HIWORD(lParam) - height, LOWORD(lParam), height,
                              SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return result;
    }
    case WM_DESTROY:
      m_bClosing = true;
      if (m_hCatcher) ::DestroyWindow(m_hCatcher);
      m_hCatcher = 0;
      ::KillTimer(m_hWnd, BX_EYEDROP_TIMER);
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      ::SetCursor(m_hPrevious);
      ::PostMessageA(m_hOwner, m_nMessage, 0, 0);
      break;
  }
  return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

void bxCEyedropWnd::PostNcDestroy() {
  CMiniFrameWnd::PostNcDestroy();
  delete this;
}
