// The player's subclass of its host's window: the stage painted from the
// stage buffer with black margins, the input taken (and kept from the host
// while the input lock is on), playback stopped when the window goes.
#include "animplayer/kp_window.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_effects.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_input.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_palettes.h"

#include <platform/gdi.h>
#include <platform/user.h>

namespace kp {
namespace {

// The window's own or class DC keeps what is selected into it, so the
// player holds it while attached and leaves it with the default palette.
HDC KeptDC(HWND window) {
  const DWORD style = GetClassLongA(window, GCL_STYLE);
  return style & (CS_OWNDC | CS_CLASSDC) ? GetDC(window) : 0;
}

void Detach(Context& c, InstanceRecord& r) {
  if (c.windowDC) {
    SelectPalette(c.windowDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
    ReleaseDC(c.window, c.windowDC);
    c.windowDC = 0;
  }
  if (c.window && r.previousProc && IsWindow(c.window))
    SetWindowLongPtrA(c.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(r.previousProc));
  r.previousProc = nullptr;
  c.window = 0;
}

void Paint(Context& c, HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (c.stageDirty && c.stage) {
    const bool playing = c.playing;
    c.playing = false;
    RenderFrame(c, false);
    c.playing = playing;
  }
  RECT client;
  GetClientRect(window, &client);
  const RECT& s = c.stageRect;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT margins[] = {{client.left, client.top, client.right, s.top},
                          {client.left, s.bottom, client.right, client.bottom},
                          {client.left, s.top, s.left, s.bottom},
                          {s.right, s.top, client.right, s.bottom}};
  for (const RECT& m : margins)
    if (m.right > m.left && m.bottom > m.top) FillRect(dc, &m, black);
  const PlayerEvent* effect = c.current[kDisplayEffectKind];
  const PaletteResource* palette = CurrentPalette(c);
  const HPALETTE oldPalette = palette ? kpSelectPalette(c, dc, palette->palette.get(), false) : 0;
  if (palette && c.realizeWindowPalette) {
    RealizePalette(dc);
    c.realizeWindowPalette = false;
  }
  if (c.stage) {
    if (c.playing && c.direction > 0 && effect && effect->frame == c.frame && !effect->done) {
      kpRunFrameEffect(c, dc, s);
    } else {
      const RECT& p = ps.rcPaint;
      BitBlt(dc, p.left, p.top, p.right - p.left, p.bottom - p.top, c.stage->stage, p.left - s.left, p.top - s.top,
             SRCCOPY);
    }
  }
  // A kept own or class DC goes on with the movie's palette.
  if (oldPalette && dc != c.windowDC) SelectPalette(dc, oldPalette, TRUE);
  EndPaint(window, &ps);
}

// While playing forward a cursor event may hide the cursor over the window.
bool CursorHidden(const Context& c) {
  const PlayerEvent* e = c.current[kCursorKind];
  return c.playing && c.direction > 0 && e && !std::get<CursorEvent>(e->body).show;
}

// A screen-snapshot background at this frame takes the screen as the window appears.
void CaptureSnapshotAtThisFrame(Context& c) {
  const PlayerEvent* e = c.current[kBackgroundKind];
  if (!e || e->frame != c.frame) return;
  const BackgroundResource* r = c.backgrounds.find(std::get<BackgroundEvent>(e->body).background);
  if (r && r->kind == kScreenSnapshot && kpCaptureScreen(c, *r)) c.stageDirty = true;
}

bool IsInput(UINT m) {
  return m == WM_KEYDOWN || m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN ||
         m == WM_RBUTTONDBLCLK;
}

bool Swallowed(UINT m) {
  return (m >= WM_KEYUP && m <= WM_SYSDEADCHAR) || m == WM_SYSCOMMAND || m == WM_LBUTTONUP || m == WM_RBUTTONUP ||
         m == WM_MBUTTONDOWN || m == WM_MBUTTONUP || m == WM_MBUTTONDBLCLK;
}

}  // namespace
}  // namespace kp

using namespace kp;

extern "C" BOOL kpAttachWindow(HWND window) {
  Player& player = ThePlayer();
  InstanceRecord* r = player.find(player.current());
  if (!r) return FALSE;
  Context& c = player.working();
  if (window && !IsWindow(window)) return FALSE;
  Detach(c, *r);
  if (!window) return TRUE;
  r->previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&kpWndProc)));
  c.window = window;
  c.windowDC = KeptDC(window);
  return TRUE;
}

extern "C" LRESULT CALLBACK kpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Player& player = ThePlayer();
  const HGLOBAL instance = player.byWindow(window);
  InstanceRecord* r = player.find(instance);
  if (!r || !player.enter(instance)) return DefWindowProcA(window, message, wParam, lParam);
  Context& c = player.working();
  const WNDPROC previous = r->previousProc;
  LRESULT result = 0;
  bool handled = true;
  switch (message) {
    case WM_DESTROY:
      Stop(c);
      handled = false;
      break;
    case WM_PAINT:
      Paint(c, window);
      break;
    case WM_NCDESTROY:
      Detach(c, *r);
      handled = false;
      break;
    case WM_QUERYNEWPALETTE: {
      const bool changed = kpSelectPaletteEverywhere(c) != 0;
      if (changed) InvalidateRect(window, nullptr, FALSE);
      result = changed ? 1 : 0;
      break;
    }
    case WM_PALETTECHANGED:
      if (static_cast<HWND>(wParam) != window && kpSelectPaletteEverywhere(c) != 0) {
        if (c.playing) c.stageDirty = true;
        InvalidateRect(window, nullptr, FALSE);
      }
      handled = false;
      break;
    case WM_SHOWWINDOW:
      if (wParam) CaptureSnapshotAtThisFrame(c);
      handled = false;
      break;
    case WM_SETCURSOR:
      if (static_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT && CursorHidden(c)) {
        SetCursor(0);
        result = 1;
      } else {
        handled = false;
      }
      break;
    default:
      if (IsInput(message)) {
        if (kpInput(c, message, wParam, lParam) && message != WM_MOUSEMOVE && c.phase == kWaiting) c.phase = kReady;
      } else if (!(Swallowed(message) && c.inputLock)) {
        handled = false;
      }
  }
  player.leave(instance);
  if (handled) return result;
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}
