// The rollerball: three angles set by dragging the ball or the ring, by
// the arrows with auto-repeat and by keys; its picture from the library's
// ball and arrow images.
#include <qndul50/captureloop.h>
#include <qndul50/ctlclass.h>
#include <qndul50/rollerball.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <cmath>

IMPLEMENT_DYNAMIC(bxCRollerBall, CButton)

namespace {

constexpr int kBallSize = 80;
constexpr int kArrowSize = 9;
constexpr int kBallLimit = 728;   // squared radius of the ball
constexpr int kRingLimit = 1600;  // squared outer radius of the ring (exclusive)
constexpr COLORREF kTransparent = 0xFFFF00;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kFlashTimer = 2;

// Set while a message is with the parent, one per message, so a handler
// that turns the ball again does not get a second one.
bool g_notifying[3] = {false, false, false};

int Wrap(int angle) {
  const int rest = angle % 360;
  return rest < 0 ? rest + 360 : rest;
}

LRESULT Send(HWND control, int axis, UINT message, int angle) {
  const HWND parent = control ? ::GetParent(control) : 0;
  if (!parent || g_notifying[axis]) return 0;
  g_notifying[axis] = true;
  const LRESULT result = ::SendMessageA(parent, message, static_cast<WPARAM>(angle), static_cast<LPARAM>(control));
  g_notifying[axis] = false;
  return result;
}

// The angle of a point around the centre, in whole degrees.
int AngleAround(POINT centre, POINT p) {
  const double degrees = -std::atan2(static_cast<double>(p.y - centre.y), static_cast<double>(p.x - centre.x)) *
                         180.0 / 3.14159265358979323846;
  return static_cast<int>(degrees - 0.5);
}

HIMAGELIST LoadList(LPCSTR name, int size) {
  const HBITMAP bitmap = ::LoadBitmapA(bxLibraryInstance(), name);
  if (!bitmap) return 0;
  const HIMAGELIST list = ImageList_Create(size, size, ILC_COLORDDB | ILC_MASK, 9, 0);
  if (list && ImageList_AddMasked(list, bitmap, kTransparent) < 0) {
    ImageList_Destroy(list);
    ::DeleteObject(bitmap);
    return 0;
  }
  ::DeleteObject(bitmap);
  return list;
}

}  // namespace

bxCRollerBall::bxCRollerBall() { LoadImages(); }

bxCRollerBall::~bxCRollerBall() {
  DestroyWindow();
  if (m_hBall) ImageList_Destroy(m_hBall);
  if (m_hArrows) ImageList_Destroy(m_hArrows);
}

void bxCRollerBall::LoadImages() {
  m_hBall = LoadList("IDBM_COMMON_ROLLERBALL", kBallSize);
  m_hArrows = LoadList("IDBM_COMMON_ROLLERARROWS", kArrowSize);
}

UINT bxCRollerBall::GetRotXMessage() {
  static const UINT id = ::RegisterWindowMessageA(GetRotXMessageName());
  return id;
}

UINT bxCRollerBall::GetRotYMessage() {
  static const UINT id = ::RegisterWindowMessageA(GetRotYMessageName());
  return id;
}

UINT bxCRollerBall::GetRotZMessage() {
  static const UINT id = ::RegisterWindowMessageA(GetRotZMessageName());
  return id;
}

LRESULT bxCRollerBall::SetRotX(int angle, BOOL notify) {
  m_nRotX = Wrap(angle);
  return notify ? Send(m_hWnd, 0, GetRotXMessage(), m_nRotX) : 0;
}

LRESULT bxCRollerBall::SetRotY(int angle, BOOL notify) {
  m_nRotY = Wrap(angle);
  return notify ? Send(m_hWnd, 1, GetRotYMessage(), m_nRotY) : 0;
}

LRESULT bxCRollerBall::SetRotZ(int angle, BOOL notify) {
  m_nRotZ = Wrap(angle);
  const LRESULT result = notify ? Send(m_hWnd, 2, GetRotZMessage(), m_nRotZ) : 0;
  if (m_hWnd) Invalidate(FALSE);
  return result;
}

void bxCRollerBall::SetZMarker(BOOL show) {
  m_bZMarker = show;
  if (m_hWnd) Invalidate(FALSE);
}

POINT bxCRollerBall::Centre() const {
  RECT client{};
  GetClientRect(&client);
  return POINT{client.right / 2, client.bottom / 2};
}

RECT bxCRollerBall::ArrowRect(Arrow arrow) const {
  const POINT c = Centre();
  switch (arrow) {
    case kLeft: return RECT{c.x - 27, c.y - 4, c.x - 18, c.y + 5};
    case kRight: return RECT{c.x + 18, c.y - 4, c.x + 27, c.y + 5};
    case kUp: return RECT{c.x - 4, c.y - 27, c.x + 5, c.y - 18};
    case kDown: return RECT{c.x - 4, c.y + 18, c.x + 5, c.y + 27};
  }
  return RECT{};
}

int bxCRollerBall::HitTest(POINT point) const {
  const POINT c = Centre();
  const long long dx = point.x - c.x, dy = point.y - c.y;
  const long long d = dx * dx + dy * dy;
  if (d > kBallLimit) return d >= kRingLimit ? BX_ROLL_NONE : BX_ROLL_RING;
  const std::pair<Arrow, int> arrows[] = {
      {kUp, BX_ROLL_UP}, {kDown, BX_ROLL_DOWN}, {kLeft, BX_ROLL_LEFT}, {kRight, BX_ROLL_RIGHT}};
  for (const auto& [arrow, hit] : arrows) {
    const RECT r = ArrowRect(arrow);
    if (::PtInRect(&r, point)) return hit;
  }
  return BX_ROLL_BALL;
}

void bxCRollerBall::Paint(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  const POINT c = Centre();
  const BOOL enabled = IsWindowEnabled();
  if (m_hBall) ImageList_Draw(m_hBall, enabled ? 0 : 1, dc, c.x - kBallSize / 2, c.y - kBallSize / 2, ILD_TRANSPARENT);
  if (!enabled) return;
  if (m_bZMarker && m_hArrows) {
    const double radians = m_nRotZ * 0.0174532925;
    const int x = c.x + static_cast<int>(33.5 * std::sin(radians)) - 5;
    const int y = c.y - static_cast<int>(33.5 * std::cos(radians)) - 5;
    ImageList_Draw(m_hArrows, kZMarker, dc, x, y, ILD_TRANSPARENT);
  }
  if (::GetFocus() == m_hWnd) {
    RECT focus = client;
    ::InflateRect(&focus, -4, -4);
    ::DrawFocusRect(dc, &focus);
  }
}

void bxCRollerBall::DrawArrow(Arrow arrow, BOOL pressed) {
  if (!m_hArrows || !m_hWnd) return;
  const RECT r = ArrowRect(arrow);
  const HDC dc = ::GetDC(m_hWnd);
  ImageList_Draw(m_hArrows, arrow + (pressed ? 0 : kReleased), dc, r.left, r.top, ILD_TRANSPARENT);
  ::ReleaseDC(m_hWnd, dc);
}

void bxCRollerBall::FlashArrow(Arrow arrow) {
  if (!m_hWnd) return;
  DrawArrow(arrow, TRUE);
  // The wait runs on the layer's clock: a virtual clock moves straight on.
  if (SetTimer(kFlashTimer, kFlashMilliseconds)) {
    MSG msg;
    while (::GetMessageA(&msg, m_hWnd, WM_TIMER, WM_TIMER) > 0)
      if (msg.wParam == kFlashTimer) break;
    KillTimer(kFlashTimer);
  }
  const RECT r = ArrowRect(arrow);
  InvalidateRect(&r, FALSE);
}

void bxCRollerBall::Step(Arrow arrow) {
  switch (arrow) {
    case kLeft: SetRotY(m_nRotY - kStep, TRUE); break;
    case kRight: SetRotY(m_nRotY + kStep, TRUE); break;
    case kUp: SetRotX(m_nRotX - kStep, TRUE); break;
    case kDown: SetRotX(m_nRotX + kStep, TRUE); break;
  }
}

void bxCRollerBall::DragXY(POINT start) {
  bxCCaptureLoop loop;
  if (!loop.Begin(this)) return;
  const int startX = m_nRotX, startY = m_nRotY;
  int lastDx = 0, lastDy = 0;
  while (loop.Next()) {
    BOOL handled = FALSE;
    if (loop.m_msg.message == WM_MOUSEMOVE) {
      handled = TRUE;
      const int dx = loop.m_point.x - start.x, dy = loop.m_point.y - start.y;
      if (Wrap(startY + dx) != m_nRotY) {
        FlashArrow(dx > lastDx ? kRight : kLeft);
        SetRotY(startY + dx, TRUE);
      }
      if (Wrap(startX + dy) != m_nRotX) {
        FlashArrow(dy > lastDy ? kDown : kUp);
        SetRotX(startX + dy, TRUE);
      }
      lastDx = dx, lastDy = dy;
    }
    loop.Dispatch(handled);
  }
  loop.End();
}

void bxCRollerBall::DragZ(POINT start) {
  bxCCaptureLoop loop;
  if (!loop.Begin(this)) return;
  const POINT c = Centre();
  const int a0 = AngleAround(c, start);
  const int startZ = m_nRotZ;
  while (loop.Next()) {
    BOOL handled = FALSE;
    if (loop.m_msg.message == WM_MOUSEMOVE) {
      handled = TRUE;
      const int a = AngleAround(c, loop.m_point);
      const int z = startZ + (a < a0 ? a0 - a : a0 - a + 360);
      if (Wrap(z) != m_nRotZ) SetRotZ(z, TRUE);
    }
    loop.Dispatch(handled);
  }
  loop.End();
}

void bxCRollerBall::AutoRepeat(Arrow arrow) {
  bxCCaptureLoop loop;
  if (!loop.Begin(this)) return;
  SetTimer(kRepeatTimer, kRepeatMilliseconds);
  const RECT r = ArrowRect(arrow);
  DrawArrow(arrow, TRUE);
  Step(arrow);
  BOOL on = TRUE;
  while (loop.Next()) {
    BOOL handled = FALSE;
    const MSG& msg = loop.m_msg;
    if (msg.message == WM_TIMER && msg.hwnd == m_hWnd && msg.wParam == kRepeatTimer) {
      handled = TRUE;
      if (on) Step(arrow);
    } else if (msg.message == WM_MOUSEMOVE) {
      handled = TRUE;
      const BOOL now = ::PtInRect(&r, loop.m_point);
      if (now != on) {
        on = now;
        DrawArrow(arrow, on);
        if (on) Step(arrow);
      }
    }
    loop.Dispatch(handled);
  }
  if (m_hWnd) {
    KillTimer(kRepeatTimer);
    InvalidateRect(&r, FALSE);
  }
  loop.End();
}

void bxCRollerBall::ResetAll() {
  SetRotX(0, TRUE);
  SetRotY(0, TRUE);
  SetRotZ(0, TRUE);
}

BOOL bxCRollerBall::OnKey(UINT key) {
  switch (key) {
    case VK_PRIOR:
    case VK_END: SetRotZ(m_nRotZ + kStep, TRUE); break;
    case VK_NEXT:
    case VK_HOME: SetRotZ(m_nRotZ - kStep, TRUE); break;
    case VK_LEFT: FlashArrow(kLeft), SetRotY(m_nRotY - kStep, TRUE); break;
    case VK_RIGHT: FlashArrow(kRight), SetRotY(m_nRotY + kStep, TRUE); break;
    case VK_UP: FlashArrow(kUp), SetRotX(m_nRotX - kStep, TRUE); break;
    case VK_DOWN: FlashArrow(kDown), SetRotX(m_nRotX + kStep, TRUE); break;
    // Number pad 5, with Num Lock on or off.
    case VK_NUMPAD5:
    case VK_CLEAR: ResetAll(); break;
    default: return FALSE;
  }
  return TRUE;
}

LRESULT bxCRollerBall::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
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
      return 1;
    case WM_LBUTTONDOWN:
      SetFocus();
      switch (HitTest(point)) {
        case BX_ROLL_RING: DragZ(point); break;
        case BX_ROLL_BALL: DragXY(point); break;
        case BX_ROLL_UP: AutoRepeat(kUp); break;
        case BX_ROLL_DOWN: AutoRepeat(kDown); break;
        case BX_ROLL_LEFT: AutoRepeat(kLeft); break;
        case BX_ROLL_RIGHT: AutoRepeat(kRight); break;
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      ResetAll();
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case WM_KEYDOWN:
      if (OnKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      Invalidate(FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
