/*
 * Runs at most one splash, tracked by a file-level pointer that ShowSplash sets and that Hide or
 * the destructor clears. The window lives on the heap and deletes itself in PostNcDestroy. Timers
 * started in OnCreate decide when it goes, unless a press handed to PreTranslateAppMessage takes
 * it down sooner. The switch starts off, so EnableSplash has to come before ShowSplash.
 */
#include "shell/frame/splash_window.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include "shell/frame/frame_ids.h"

BEGIN_MESSAGE_MAP(SplashWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

namespace {

bool enabled = false;
SplashWindow* current = nullptr;

LPCSTR SplashClass() {
  static const char name[] = "ZeltranSplash";
  WNDCLASSA wc{};
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}

}  // namespace

void SplashWindow::EnableSplash(bool enable) { enabled = enable; }

SplashWindow* SplashWindow::Current() { return current; }

void SplashWindow::ShowSplash(CWnd* parent) {
  if (!enabled || current) return;
  auto* splash = new SplashWindow;
  if (!splash->Make(parent)) {
    // Never made, or destroyed in its creation: the object is ours to drop.
    if (!splash->m_hWnd) delete splash;
    return;
  }
  current = splash;
  splash->UpdateWindow();
}

// The picture is loaded first because its size becomes the window's. The position 0, 0 is
// provisional: OnCreate centres the window.
bool SplashWindow::Make(CWnd* parent) {
  if (!picture_.LoadFromResource(IDB_SPLASH)) return false;
  SIZE size{};
  picture_.GetSize(&size);
  return CreateEx(WS_EX_TOPMOST, SplashClass(), nullptr, WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy,
                  parent ? parent->m_hWnd : HWND{}, HMENU{}) != FALSE;
}

bool SplashWindow::HideSplash() {
  if (!current) return false;
  current->Hide();
  return true;
}

bool SplashWindow::PreTranslateAppMessage(const MSG* msg) {
  if (!current || !msg) return false;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      HideSplash();
      return true;
    default: return false;
  }
}

SplashWindow::~SplashWindow() {
  if (current == this) current = nullptr;
}

int SplashWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  CenterWindow();
  SetTimer(kFirstTimer, kFirstDelay);
  return 0;
}

void SplashWindow::OnPaint() {
  CPaintDC dc(this);
  if (picture_.IsLoaded()) picture_.Draw(&dc, 0, 0, 0, 0);
}

void SplashWindow::OnTimer(UINT_PTR id) {
  if (AfxGetMainWnd() && AfxGetMainWnd()->m_hWnd) {
    // Hide destroys the window and with it this object, so the handler must return without
    // touching a member.
    Hide();
    return;
  }
  // No main window yet: ask again every second.
  if (id == kFirstTimer) KillTimer(kFirstTimer);
  // Setting the same timer id again restarts it, so later ticks can pass through here too.
  SetTimer(kRepeatTimer, kRepeatDelay);
}

void SplashWindow::OnPaletteChanged(CWnd* changer) {
  Default();
  // Its own palette change is skipped, since repainting for it could bring the same message round
  // again.
  if (changer != this) Invalidate(TRUE);
}

void SplashWindow::Hide() {
  ::SetCursor(::LoadCursorA(0, IDC_ARROW));
  // Cleared before the window is destroyed, so Current() does not hand out a splash that is on its
  // way out.
  if (current == this) current = nullptr;
  DestroyWindow();
}

void SplashWindow::PostNcDestroy() { delete this; }
