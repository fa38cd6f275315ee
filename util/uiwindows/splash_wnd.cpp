// bxCSplashWnd: the start-up picture window.
#include <qndul50/splash.h>

#include <qndul50/dib.h>
#include <qndul50/drawutils.h>
#include <qndul50/halftone.h>

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>

BEGIN_MESSAGE_MAP(bxCSplashWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_MOUSEACTIVATE()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

bxCSplashWnd::~bxCSplashWnd() {
  if (m_dib) GlobalFree(m_dib);
}

BOOL bxCSplashWnd::Create(UINT timeout, LPCSTR bitmapName) {
  m_dib = bxLoadDibResource(bitmapName);
  if (!m_dib) return FALSE;
  BITMAPINFOHEADER info{};
  const BOOL known = bxDibInfo(GlobalLock(m_dib), &info);
  GlobalUnlock(m_dib);
  if (!known) return FALSE;
  m_width = info.biWidth;
  m_height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  if (!m_palette.Attach(bxCreateHalftonePalette())) return FALSE;
  m_timeout = timeout;
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, BX_SPLASH_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, m_width,
                  m_height, 0, 0);
}

void bxCSplashWnd::SetCloseNotify(HWND wnd, UINT message) {
  m_notify = wnd;
  m_notifyMessage = message;
}

void bxCSplashWnd::Show() {
  ShowWindow(SW_SHOW);
  UpdateWindow();
}

int bxCSplashWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  CenterWindow();
  m_timer = SetTimer(kTimerId, m_timeout);
  return 0;
}

void bxCSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CPalette* old = dc.SelectPalette(&m_palette, FALSE);
  dc.RealizePalette();
  bxBltParams params{};
  params.flags = BXBLT_NATURAL;
  params.dc = dc.m_hDC;
  params.rop = SRCCOPY;
  params.dib = GlobalLock(m_dib);
  bxBltDIB(&params);
  GlobalUnlock(m_dib);
  if (old) dc.SelectPalette(old, FALSE);
}

void bxCSplashWnd::OnTimer(UINT_PTR id) {
  if (id == m_timer) DestroyWindow();
}

void bxCSplashWnd::OnDestroy() {
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  if (m_notifyMessage && m_notify && ::IsWindow(m_notify)) ::PostMessageA(m_notify, m_notifyMessage, 0, 0);
  CWnd::OnDestroy();
}

void bxCSplashWnd::PostNcDestroy() { delete this; }

int bxCSplashWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATEANDEAT; }

BOOL bxCSplashWnd::RealizeForeground() {
  CClientDC dc(this);
  CPalette* old = dc.SelectPalette(&m_palette, FALSE);
  const UINT changed = dc.RealizePalette();
  if (old) dc.SelectPalette(old, FALSE);
  if (changed) Invalidate(FALSE);
  return TRUE;
}

BOOL bxCSplashWnd::OnQueryNewPalette() { return RealizeForeground(); }

void bxCSplashWnd::OnPaletteChanged(CWnd* focusWnd) {
  if (focusWnd != this) RealizeForeground();
}
