// BeginPaint and EndPaint.
#include "user/window.h"
#include "user/window_dc.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/cursors.h>
#include <platform/user/paint.h>
#include <platform/user/queue.h>

#include <cstring>

using namespace platform::user;

extern "C" {

// Hands a window its collected update region as a clipped DC and marks the window as painted. The
// frame is drawn first, then the region is taken, then the background is erased through the new
// DC. BeginPaint hides the caret and EndPaint shows it again, so the calls must come in pairs.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = WindowOf(hwnd);
  if (!w || !paint) return 0;
  std::memset(paint, 0, sizeof *paint);
  HideCaret(hwnd);
  if (TakeFramePending(*w)) {
    SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    // The handler may have destroyed the window, so the pointer is looked up again.
    if (!(w = Windows().get(hwnd))) return 0;
  }
  platform::gdi::Region update;
  bool erase;
  {
    // Region and flags are taken together under the lock and cleared before the erase message goes
    // out, so an area invalidated during painting stays pending for the next round.
    std::lock_guard lock(PaintStateLock());
    update = std::move(w->update);
    w->update = platform::gdi::Region();
    erase = w->erase_pending;
    w->erase_pending = false;
    w->internal_paint = false;
  }
  HDC hdc = MakeWindowDC(hwnd, 0, &update);
  if (!hdc) return 0;
  paint->hdc = hdc;
  paint->rcPaint = update.empty() ? RECT{0, 0, 0, 0} : update.bounds();
  // A zero answer means the background was not erased, and fErase then tells the program to do it.
  paint->fErase = erase ? SendMessageA(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc), 0) == 0 : FALSE;
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  // A window's own DC clips to the update region only while it paints;
  // whoever keeps it draws on the whole window again.
  const Window* w = Windows().get(hwnd);
  if (w && w->own_dc && w->own_dc == paint->hdc) ReleaseDC(hwnd, GetDC(hwnd));
  ShowCaret(hwnd);
  return TRUE;
}

}  // extern "C"
