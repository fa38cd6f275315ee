// The caret: one per process, owned by a window, drawn by inverting its
// rectangle in the owner's client area. It blinks on a timer of the layer
// (so on the injectable clock) and is taken off while its window paints
// (BeginPaint hides it, EndPaint shows it again).
#include "user/queue_sources.h"
#include "user/window.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/cursors.h>
#include <platform/user/paint.h>

namespace {

constexpr UINT_PTR kBlinkTimer = 0xFFFE;

struct Caret {
  HWND owner = 0;
  HBITMAP bitmap = 0;
  SIZE size{0, 0};
  POINT pos{0, 0};
  int hide_count = 1;  // a new caret is hidden
  UINT blink = 530;
  bool drawn = false;  // inverted on the screen now
};

Caret& caret() {
  static Caret c;
  return c;
}

// Inverts the caret's rectangle: the picture of a bitmap caret, a solid
// block otherwise.
void Invert() {
  Caret& c = caret();
  HDC dc = GetDC(c.owner);
  if (!dc) return;
  if (c.bitmap > HBITMAP{1}) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, c.bitmap);
    BitBlt(dc, c.pos.x, c.pos.y, c.size.cx, c.size.cy, source, 0, 0, SRCINVERT);
    SelectObject(source, old);
    DeleteDC(source);
  } else {
    PatBlt(dc, c.pos.x, c.pos.y, c.size.cx, c.size.cy, DSTINVERT);
  }
  ReleaseDC(c.owner, dc);
  c.drawn = !c.drawn;
}

void TakeOff() {
  if (caret().drawn) Invert();
}

void CALLBACK Blink(HWND hwnd, UINT, UINT_PTR, DWORD) {
  Caret& c = caret();
  if (c.owner == hwnd && c.hide_count == 0) Invert();
}

}  // namespace

extern "C" {

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!platform::user::WindowOf(hwnd)) return FALSE;
  DestroyCaret();
  SIZE size{width ? width : 1, height ? height : 1};
  BITMAP info{};
  if (bitmap > HBITMAP{1} && GetObjectA(bitmap, sizeof info, &info))
    size = SIZE{info.bmWidth, info.bmHeight};
  const UINT blink = caret().blink;
  caret() = Caret{hwnd, bitmap, size, POINT{0, 0}, 1, blink, false};
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& c = caret();
  if (!c.owner) return FALSE;
  TakeOff();
  platform::user::KillSystemTimer(c.owner, kBlinkTimer);
  c.owner = 0;
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret& c = caret();
  if (!c.owner || (hwnd && hwnd != c.owner) || c.hide_count == 0) return FALSE;
  if (--c.hide_count == 0) {
    if (!c.drawn) Invert();
    platform::user::SetSystemTimer(c.owner, kBlinkTimer, c.blink, Blink);
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret& c = caret();
  if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
  TakeOff();
  ++c.hide_count;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret& c = caret();
  if (!c.owner) return FALSE;
  const bool was_drawn = c.drawn;
  TakeOff();
  c.pos = POINT{x, y};
  if (was_drawn) Invert();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point || !caret().owner) return FALSE;
  *point = caret().pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return caret().blink; }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  Caret& c = caret();
  c.blink = milliseconds;
  if (c.owner && c.hide_count == 0) platform::user::SetSystemTimer(c.owner, kBlinkTimer, c.blink, Blink);
  return TRUE;
}

}  // extern "C"

namespace platform::user {

void DestroyCaretOf(HWND hwnd) {
  if (caret().owner == hwnd) caret() = Caret{0, 0, {0, 0}, {0, 0}, 1, caret().blink, false};
}

}  // namespace platform::user
