// The roll-up palette: roll and unroll animated by timer 1, the roll button
// painted into the caption, sizing refused while rolled up.
#include <qndul50/rollup.h>

#include <platform/afx/dc.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/ctlclass.h>
#include <qndul50/drawutils.h>
#include <qndul50/ulstrings.h>

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(bxCRollupWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(bxCRollupWnd, CMiniFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_GETMINMAXINFO()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
  ON_WM_NCHITTEST()
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SYSCOMMAND()
  ON_MESSAGE(WM_WININICHANGE, OnWinIniChange)
END_MESSAGE_MAP()

namespace {

std::string LibraryString(UINT id) {
  char text[64] = {};
  LoadStringA(bxLibraryInstance(), id, text, sizeof text);
  return text;
}

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

void bxCRollupWnd::ReadMetrics() {
  m_nCaption = GetSystemMetrics(SM_CYSMCAPTION);
  m_nFrameX = GetSystemMetrics(SM_CXFRAME);
  m_nFrameY = GetSystemMetrics(SM_CYFRAME);
  if (GetStyle() & WS_THICKFRAME) {
    m_nFrameX += GetSystemMetrics(SM_CXBORDER);
    m_nFrameY += GetSystemMetrics(SM_CYBORDER);
  }
  m_nButtonX = GetSystemMetrics(SM_CXSMSIZE) - 2;
  m_nButtonY = GetSystemMetrics(SM_CYSMSIZE) - 4;
  m_nRolledHeight = m_nCaption + 2 * m_nFrameY;
  m_nStep = 3 * m_nRolledHeight;
}

int bxCRollupWnd::OnCreate(LPCREATESTRUCT create) {
  if (CMiniFrameWnd::OnCreate(create) == -1) return -1;
  ReadMetrics();
  UpdateSystemMenu();
  return 0;
}

void bxCRollupWnd::OnClose() { Hide(); }
void bxCRollupWnd::Hide() { ShowWindow(SW_HIDE); }

void bxCRollupWnd::Rollup() {
  if (m_bRolled) return;
  if (!m_bAnimating) {
    const SIZE size = WindowSize(m_hWnd);
    m_nFullWidth = size.cx;
    m_nFullHeight = size.cy;
    m_nCurWidth = size.cx;
    m_nCurHeight = m_nRolledHeight > 0 ? (size.cy / m_nRolledHeight + 1) * m_nRolledHeight : size.cy;
    m_bAnimating = SetTimer(BX_ROLLUP_TIMER, 5, nullptr) != 0;
  }
  m_bRolled = TRUE;
  if (!m_bAnimating) {
    // Without a timer the window takes its end size at once.
    while (!Step()) {
    }
  }
  UpdateSystemMenu();
}

void bxCRollupWnd::Unroll() {
  if (!m_bRolled) return;
  if (!m_bAnimating) {
    const SIZE size = WindowSize(m_hWnd);
    m_nCurWidth = size.cx;
    m_nCurHeight = size.cy;
    m_bAnimating = SetTimer(BX_ROLLUP_TIMER, 5, nullptr) != 0;
  }
  m_bRolled = FALSE;
  if (!m_bAnimating) {
    while (!Step()) {
    }
  }
  UpdateSystemMenu();
}

void bxCRollupWnd::Toggle() {
  if (m_bRolled) {
    Unroll();
  } else {
    Rollup();
  }
}

void bxCRollupWnd::GetFullSize(SIZE* size) const {
  if (!size) return;
  const SIZE current = WindowSize(m_hWnd);
  *size = SIZE{current.cx, m_bRolled ? m_nFullHeight : current.cy};
}

BOOL bxCRollupWnd::Step() {
  bool last = false;
  if (m_bRolled) {
    m_nCurHeight -= m_nStep;
    if (m_nCurHeight <= m_nRolledHeight) {
      m_nCurHeight = m_nRolledHeight - 2;
      last = true;
    }
  } else {
    m_nCurHeight += m_nStep;
    if (m_nCurHeight >= m_nFullHeight) {
      m_nCurHeight = m_nFullHeight;
      last = true;
    }
  }
  if (last && m_bAnimating) KillTimer(BX_ROLLUP_TIMER);
  SetWindowPos(nullptr, 0, 0, m_nCurWidth, m_nCurHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow();
  if (last) m_bAnimating = FALSE;
  return last;
}

void bxCRollupWnd::OnTimer(UINT_PTR id) {
  if (id != BX_ROLLUP_TIMER) {
    Default();
    return;
  }
  Step();
}

void bxCRollupWnd::UpdateSystemMenu() {
  HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
  if (!menu) return;
  const std::string text = LibraryString(m_bRolled ? BX_IDS_UNROLL : BX_IDS_ROLLUP);
  char existing[64] = {};
  if (::GetMenuStringA(menu, BX_SC_ROLLUP, existing, sizeof existing, MF_BYCOMMAND) > 0 ||
      ::GetMenuState(menu, BX_SC_ROLLUP, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
    ::ModifyMenuA(menu, BX_SC_ROLLUP, MF_BYCOMMAND | MF_STRING, BX_SC_ROLLUP, text.c_str());
    return;
  }
  ::ModifyMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, LibraryString(BX_IDS_ROLLUP_CLOSE).c_str());
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, BX_SC_ROLLUP, text.c_str());
}

RECT bxCRollupWnd::GetButtonRect() const {
  const SIZE size = WindowSize(m_hWnd);
  int left = size.cx - m_nFrameX - m_nCaption - m_nButtonX;
  if (GetStyle() & WS_MINIMIZEBOX) left -= m_nButtonX;
  if (GetStyle() & WS_MAXIMIZEBOX) left -= m_nButtonX;
  const int top = (m_nCaption - m_nButtonY) / 2 + m_nFrameY - 1;
  return RECT{left, top, left + m_nButtonX, top + m_nButtonY};
}

void bxCRollupWnd::DrawButton() {
  CWindowDC dc(this);
  RECT r = GetButtonRect();
  ::DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | (m_bHot ? DFCS_PUSHED : 0));
  ::InflateRect(&r, -3, -3);
  ::OffsetRect(&r, 0, m_bRolled ? 2 : 1);
  if (m_bHot) ::OffsetRect(&r, 1, 1);
  bxDrawArrow(dc.GetSafeHdc(), &r, m_bRolled ? 2 : 1, ::GetSysColor(COLOR_BTNTEXT));
}

void bxCRollupWnd::OnNcPaint() {
  Default();
  DrawButton();
}

LRESULT bxCRollupWnd::OnNcActivate(WPARAM, LPARAM) {
  const LRESULT answer = Default();
  DrawButton();
  return answer;
}

UINT bxCRollupWnd::OnNcHitTest(POINT point) {
  RECT window{};
  GetWindowRect(&window);
  const RECT button = GetButtonRect();
  const POINT inside{point.x - window.left, point.y - window.top};
  if (::PtInRect(&button, inside)) return HTBORDER;
  const UINT hit = static_cast<UINT>(Default());
  if (m_bAnimating) return HTNOWHERE;
  if (m_bRolled && (GetStyle() & WS_THICKFRAME) && hit >= HTLEFT && hit <= HTBOTTOMRIGHT) return HTNOWHERE;
  return hit;
}

LRESULT bxCRollupWnd::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  RECT window{};
  GetWindowRect(&window);
  const RECT button = GetButtonRect();
  const POINT inside{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top};
  if (IsWindowEnabled() && ::PtInRect(&button, inside)) {
    m_bPressed = TRUE;
    m_bHot = TRUE;
    SetCapture();
    DrawButton();
    return 0;
  }
  (void)wParam;
  return Default();
}

LRESULT bxCRollupWnd::OnNcLButtonDblClk(WPARAM wParam, LPARAM) {
  const LRESULT answer = Default();
  if (wParam == HTCAPTION) Toggle();
  return answer;
}

void bxCRollupWnd::OnMouseMove(UINT, POINT point) {
  if (!m_bPressed) {
    Default();
    return;
  }
  // Client to window coordinates.
  POINT screen = point;
  ClientToScreen(&screen);
  RECT window{};
  GetWindowRect(&window);
  const POINT inside{screen.x - window.left, screen.y - window.top};
  const RECT button = GetButtonRect();
  const int hot = ::PtInRect(&button, inside) ? TRUE : FALSE;
  if (hot != m_bHot) {
    m_bHot = hot;
    DrawButton();
  }
}

void bxCRollupWnd::OnLButtonUp(UINT, POINT) {
  if (!m_bPressed) {
    Default();
    return;
  }
  m_bPressed = FALSE;
  ReleaseCapture();
  const bool toggle = m_bHot != 0;
  m_bHot = FALSE;
  DrawButton();
  if (toggle) Toggle();
}

void bxCRollupWnd::OnSysCommand(UINT id, LPARAM lParam) {
  if ((id & 0xFFF0) == BX_SC_ROLLUP) {
    Toggle();
    return;
  }
  CMiniFrameWnd::OnSysCommand(id, lParam);
}

LRESULT bxCRollupWnd::OnWinIniChange(WPARAM, LPARAM) {
  ReadMetrics();
  ::FlashWindow(m_hWnd, TRUE);
  ::FlashWindow(m_hWnd, FALSE);
  return 0;
}

BOOL bxCRollupWnd::OnEraseBkgnd(CDC* dc) {
  RECT client{};
  GetClientRect(&client);
  ::FillRect(dc->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
  return TRUE;
}

void bxCRollupWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  Default();
  if (!m_bRolled && !m_bAnimating) {
    POINT proposed = info->ptMinTrackSize;
    if (SendMessage(BX_ROLLM_MINSIZE, 0, reinterpret_cast<LPARAM>(&proposed)) == 1) {
      info->ptMinTrackSize = proposed;
      return;
    }
  }
  int titleWidth = 16;
  char title[128] = {};
  const int length = ::GetWindowTextA(m_hWnd, title, sizeof title);
  if (HDC dc = ::GetDC(m_hWnd)) {
    const HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    if (::GetTextExtentPoint32A(dc, title, length, &extent)) titleWidth = extent.cx;
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
  }
  info->ptMinTrackSize.x += titleWidth + 3 * m_nButtonX + 2 * GetSystemMetrics(SM_CXBORDER);
  if (!m_bRolled && !m_bAnimating) info->ptMinTrackSize.y += 16;
}
