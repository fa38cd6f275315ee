#include "controls/preview_ctrl.h"

#include <qnden50/drawing.h>

#include <algorithm>

namespace {

constexpr DWORD kSoundItem = 0x0140;
constexpr int kInset = 2;

RECT inset(RECT rect) {
  InflateRect(&rect, -kInset, -kInset);
  return rect;
}

// The object's own size in screen pixels; 0 by 0 when it has none.
SIZE ownSize(qxObject* object) {
  qxGeometryAttrs geometry{};
  geometry.naturalStates[0] = geometry.naturalStates[1] = qxStateValid;
  geometry.frameStates[2] = geometry.frameStates[3] = qxStateValid;
  if (qxGetObjectGeometry(object, &geometry) != qxOK) return {0, 0};
  const HDC screen = GetDC(0);
  const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96, dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(0, screen);
  auto pixels = [](const qxMeasure& m, int dpi) {
    qxMeasure inches{qxUnitInches, 0};
    qxConvertMeasure(&m, qxUnitInches, 0, &inches);
    return static_cast<LONG>(static_cast<long long>(inches.value) * dpi / 65536);
  };
  // An item's own size is its frame; media and pages without one have a natural size.
  SIZE size{pixels(geometry.frame[2], dpiX), pixels(geometry.frame[3], dpiY)};
  if (size.cx <= 0 || size.cy <= 0) size = {pixels(geometry.natural[0], dpiX), pixels(geometry.natural[1], dpiY)};
  return size.cx > 0 && size.cy > 0 ? size : SIZE{0, 0};
}

}  // namespace

const bxControlClassInfo bxCPreviewCtrl::kClassInfo{"bxCPreviewCtrl", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, TRUE,
                                                    nullptr};

LPCSTR RegisterPreviewCtrlClass() { return bxCPreviewCtrl::RegisterClass(); }

LONG DrawObjectInRect(HDC dc, qxObject* object, const RECT& rect, int frame, LONG live) {
  qxContext context{qxTypeContext, 0, dc};
  qxDrawRequest request{};
  request.context = &context;
  request.left = rect.left;
  request.top = rect.top;
  request.right = rect.right;
  request.bottom = rect.bottom;
  request.actorFrame = frame;
  request.live = live;
  return qxDrawObject(object, &request);
}

BOOL FitRectToObjectAspect(qxObject* object, RECT* fit, int flag) {
  const SIZE own = object ? ownSize(object) : SIZE{0, 0};
  const RECT rect = *fit;
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (own.cx <= 0 || own.cy <= 0 || width <= 0 || height <= 0) return FALSE;
  const double limit = flag == 0 ? 2.0 : 1.0;
  const double scale = std::min({static_cast<double>(width) / own.cx, static_cast<double>(height) / own.cy, limit});
  const LONG w = std::max<LONG>(1, static_cast<LONG>(own.cx * scale)), h = std::max<LONG>(1, static_cast<LONG>(own.cy * scale));
  const LONG left = rect.left + (width - w) / 2, top = rect.top + (height - h) / 2;
  *fit = {left, top, left + w, top + h};
  return TRUE;
}

bxCPreviewCtrl::bxCPreviewCtrl() {
  const HDC screen = GetDC(0);
  m_hMemDC = CreateCompatibleDC(screen);
  if (screen) ReleaseDC(0, screen);
}

bxCPreviewCtrl::~bxCPreviewCtrl() {
  if (m_hBitmap) DeleteObject(m_hBitmap);
  if (m_hMemDC) DeleteDC(m_hMemDC);
  if (m_hWnd) DestroyWindow();
}

void bxCPreviewCtrl::SetPlayData(const qxPlayOptions* options) {
  if (options) m_options = *options;
}

void bxCPreviewCtrl::Notify(WORD code) {
  const HWND parent = ::GetParent(m_hWnd);
  if (parent)
    ::SendMessageA(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), code), static_cast<LPARAM>(m_hWnd));
}

void bxCPreviewCtrl::DrawFrame(HDC dc, RECT rect) const {
  FillRect(dc, &rect, GetSysColorBrush(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

BOOL bxCPreviewCtrl::Render(qxObject* object) {
  if (!m_hMemDC || !m_hWnd) return FALSE;
  RECT client{};
  GetClientRect(&client);
  const SIZE size{client.right, client.bottom};
  if (!m_hBitmap || size.cx != m_bitmapSize.cx || size.cy != m_bitmapSize.cy) {
    if (m_hBitmap) DeleteObject(m_hBitmap);
    const HDC own = ::GetDC(m_hWnd);
    m_hBitmap = CreateCompatibleBitmap(own, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1));
    ::ReleaseDC(m_hWnd, own);
    m_bitmapSize = m_hBitmap ? size : SIZE{};
    if (!m_hBitmap) return FALSE;
  }
  const HGDIOBJ previous = SelectObject(m_hMemDC, m_hBitmap);
  DrawFrame(m_hMemDC, client);
  BOOL result = TRUE;
  if (object) {
    RECT fitted = inset(client);
    FitRectToObjectAspect(object, &fitted, (m_nFlags & BX_PVF_DOUBLESIZE) != 0 ? 0 : 1);
    if (m_pfnDraw) {
      m_pfnDraw(m_hMemDC, &fitted, object);
    } else {
      result = DrawObjectInRect(m_hMemDC, object, fitted, m_nFrame) == qxOK;
    }
  }
  SelectObject(m_hMemDC, previous);
  Invalidate(FALSE);
  return result;
}

BOOL bxCPreviewCtrl::Restart(qxObject* object) {
  Stop();
  m_nFrame = 0;
  if (m_pfnDraw || !m_hMemDC || !m_hWnd) return FALSE;
  if (!Render(object)) return FALSE;
  m_pObject = object;
  return TRUE;
}

BOOL bxCPreviewCtrl::SetObject(bxPreviewDrawProc callback, qxObject* object) {
  m_pfnDraw = callback;
  m_pObject = object;
  return Render(object);
}

BOOL bxCPreviewCtrl::Replay() {
  Stop();
  return Render(m_pObject);
}

BOOL bxCPreviewCtrl::SetFrame(int frame) {
  m_nFrame = frame;
  return Replay();
}

BOOL bxCPreviewCtrl::Play(qxObject* object) {
  if (!object) return FALSE;
  if (!m_pObject)
    m_pObject = object;
  else if (m_pObject != object)
    return FALSE;
  RECT client{};
  GetClientRect(&client);
  // The engine plays in a window of its own inside the control: the
  // control's still must not paint over it.
  ModifyStyle(0, WS_CLIPCHILDREN);
  Notify(BX_PVN_PLAYING);
  m_bPlaying = TRUE;
  if (!SetTimer(kTimerId, kTickMilliseconds)) return FALSE;
  qxPlayOptions play = m_options;
  play.rect = inset(client);
  play.owner = m_hWnd;
  return qxPlay(m_pObject, &play) == qxOK;
}

BOOL bxCPreviewCtrl::Stop() {
  if (!m_bPlaying || !m_pObject) return TRUE;
  KillTimer(kTimerId);
  const LONG status = qxStop(m_pObject);
  m_bPlaying = FALSE;
  Notify(BX_PVN_STOPPED);
  if ((m_nFlags & BX_PVF_FORGETSOUND) && (m_pObject->type == qxTypeSound || m_pObject->type == kSoundItem))
    m_pObject = nullptr;
  return status == qxOK;
}

void bxCPreviewCtrl::OnTimerTick() {
  if (m_pObject && qxIsPlaying(m_pObject) != qxOK) Stop();
  if (m_nFlags & BX_PVF_TICKS) Notify(BX_PVN_TICK);
}

void bxCPreviewCtrl::OnPaint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(m_hWnd, &paint);
  RECT client{};
  GetClientRect(&client);
  if (!IsWindowEnabled() || !m_hBitmap) {
    DrawFrame(dc, client);
  } else if (m_hMemDC) {
    const HGDIOBJ previous = SelectObject(m_hMemDC, m_hBitmap);
    BitBlt(dc, 0, 0, m_bitmapSize.cx, m_bitmapSize.cy, m_hMemDC, 0, 0, SRCCOPY);
    SelectObject(m_hMemDC, previous);
  }
  EndPaint(m_hWnd, &paint);
}

LRESULT bxCPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (!m_hMemDC) return -1;
      break;
    case WM_SIZE:
    case WM_ENABLE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Restart(m_pObject);
      return result;
    }
    case WM_TIMER:
      if (wParam == kTimerId) OnTimerTick();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetCapture();
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (::GetCapture() == m_hWnd) {
        ReleaseCapture();
        Notify(message == WM_LBUTTONUP ? BX_PVN_CLICK : BX_PVN_RCLICK);
      }
      return result;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Notify(message == WM_LBUTTONDBLCLK ? BX_PVN_DBLCLK : BX_PVN_RDBLCLK);
      return result;
    }
    case WM_DESTROY:
      Stop();
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
