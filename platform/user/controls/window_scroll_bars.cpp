// SetScrollInfo and its family for both kinds of bars: SB_CTL goes to the
// control through its messages; a window's own bars are kept here, drawn in
// its non-client area and hidden when there is nothing left to scroll.
#include "window_scroll_bars.h"

#include "control_common.h"
#include "scroll_bar_model.h"
#include "scroll_tracker.h"
#include "user/window.h"

#include <unordered_map>

namespace platform::user {

namespace {

using controls::ScrollBarLayout;
using controls::ScrollBarModel;
using controls::ScrollPart;
using controls::ScrollTracker;

// The scroll state of one window. The models are indexed by SB_HORZ (0) and SB_VERT (1), and one
// tracker serves both, since only one bar can be held at a time.
struct WindowBars {
  const Window* window = nullptr;  // the record the handle named when these were made
  ScrollBarModel bars[2];
  ScrollTracker tracker;
  // The bar being held, or -1 for none. It decides which bar is painted pressed and whether mouse
  // messages are taken at all.
  int tracking_bar = -1;
};

// One map per thread, so bars set on one thread are not seen from another. Pointers to an entry
// survive other insertions, but not the erasure of that entry.
std::unordered_map<HWND, WindowBars>& AllBars() {
  thread_local std::unordered_map<HWND, WindowBars> bars;
  return bars;
}

// The bars of a live window; a handle reused by a new window starts fresh.
WindowBars* BarsOf(HWND hwnd, bool create) {
  // Looks the window up afresh on each call. Callers rely on this after anything that may send
  // messages: a null answer means that the window is gone, and its entry with it.
  const Window* w = Windows().get(hwnd);
  auto& all = AllBars();
  auto it = all.find(hwnd);
  if (!w) {
    if (it != all.end()) all.erase(it);
    return nullptr;
  }
  // The record must match as well as the handle, or a new window would inherit the numbers of a
  // dead one.
  if (it != all.end() && it->second.window == w) return &it->second;
  // Without create, an entry is made only for a window whose style already has a bar. So a window
  // created with WS_VSCROLL can be painted and read before any numbers are set.
  if (!create && !(w->style & (WS_HSCROLL | WS_VSCROLL))) return nullptr;
  // Entries of dead windows are swept only here, when a new one is about to be made. The iterator
  // found above may be erased too, so it must not be used after this.
  std::erase_if(all, [](const auto& entry) { return Windows().get(entry.first) != entry.second.window; });
  WindowBars& bars = all[hwnd];
  bars = WindowBars{};
  bars.window = w;
  // A window's own bars start with the range 0 to 100.
  for (ScrollBarModel& m : bars.bars) m.max = 100;
  return &bars;
}

// Guards the array of two models: SB_CTL and SB_BOTH must not be used as an index.
bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// Anything but SB_VERT counts as horizontal, so the bar has to be checked beforehand.
DWORD StyleOf(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Only marks the frame as due for painting; nothing is drawn inside this call, and children are
// left alone.
void RedrawFrame(HWND hwnd) { RedrawWindow(hwnd, nullptr, 0, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN); }

// The bar's rectangle in window coordinates; empty when it is not shown.
RECT BarRect(HWND hwnd, int bar) {
  const Window* w = Windows().get(hwnd);
  if (!w || !(w->style & StyleOf(bar))) return RECT{};
  // The client area is moved into window coordinates, and the bar lies just outside it. For a
  // window from x 100 to 250 with its client area ending at 233, the client's right is 133 and a
  // bar 17 wide covers 133 to 150.
  const RECT client{w->client.left - w->rect.left, w->client.top - w->rect.top, w->client.right - w->rect.left,
                    w->client.bottom - w->rect.top};
  if (bar == SB_VERT) return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
  return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// The bar follows its numbers: shown while it scrolls, else hidden, or
// kept and disabled when the caller asks for SIF_DISABLENOSCROLL.
void FollowNumbers(HWND hwnd, int bar, const ScrollBarModel& model, bool disable_no_scroll) {
  // The numbers are read before any call that changes the style, since such a call can run the
  // window's own code.
  if (model.Scrolls()) {
    ShowScrollBar(hwnd, bar, TRUE);
    // Undoes the disabling below once there is something to scroll again. Without the flag, arrows
    // that a caller disabled stay disabled.
    if (disable_no_scroll) EnableScrollBar(hwnd, static_cast<UINT>(bar), ESB_ENABLE_BOTH);
  } else if (disable_no_scroll) {
    ShowScrollBar(hwnd, bar, TRUE);
    EnableScrollBar(hwnd, static_cast<UINT>(bar), ESB_DISABLE_BOTH);
  } else {
    ShowScrollBar(hwnd, bar, FALSE);
  }
}

POINT WindowPoint(HWND hwnd, POINT screen) {
  // Gives points the same origin as BarRect, so that the two can be compared directly.
  const POINT origin = ScreenOrigin(hwnd);
  return POINT{screen.x - origin.x, screen.y - origin.y};
}

}  // namespace

// The client rectangle must be in window coordinates, like the results of BarRect, or the corner
// won't meet the bars.
void PaintWindowScrollBars(HWND hwnd, HDC hdc, const RECT& client) {
  WindowBars* bars = BarsOf(hwnd, false);
  if (!bars) return;
  const Window* w = Windows().get(hwnd);
  const bool enabled = !(w->style & WS_DISABLED);
  for (int bar : {SB_HORZ, SB_VERT}) {
    const RECT r = BarRect(hwnd, bar);
    // A bar that isn't shown has an empty rectangle, even though its numbers may still be kept.
    if (IsRectEmpty(&r)) continue;
    const ScrollPart pressed = bars->tracking_bar == bar ? bars->tracker.pressed() : ScrollPart::None;
    controls::PaintScrollBar(hdc, r, bar == SB_VERT, bars->bars[bar], enabled, pressed,
                             GetSysColorBrush(COLOR_SCROLLBAR));
  }
  // With both bars showing, neither covers the square where they would meet, so it is filled here.
  if ((w->style & WS_HSCROLL) && (w->style & WS_VSCROLL)) {
    const RECT corner{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                      client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillRect(hdc, &corner, GetSysColorBrush(COLOR_3DFACE));
  }
}

bool PressWindowScrollBar(HWND hwnd, int bar, POINT screen) {
  WindowBars* bars = BarsOf(hwnd, false);
  if (!bars || !IsWindowBar(bar) || !IsWindowEnabled(hwnd)) return false;
  const ScrollBarLayout layout(BarRect(hwnd, bar), bar == SB_VERT, bars->bars[bar]);
  // Set before Press, so that a repaint during the scroll message it may send already shows the
  // held part.
  bars->tracking_bar = bar;
  // The window receives the requests itself, with 0 in lParam because no control is involved.
  bars->tracker.Bind(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, 0, hwnd);
  const bool pressed = bars->tracker.Press(layout, bars->bars[bar], WindowPoint(hwnd, screen));
  // The handler of a scroll message may destroy the window, so the entry is looked up again before
  // it is written to.
  if ((bars = BarsOf(hwnd, false)) && !pressed) bars->tracking_bar = -1;
  RedrawFrame(hwnd);
  return pressed;
}

bool WindowScrollBarMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowBars* bars = BarsOf(hwnd, false);
  // With no bar held the answer is false, and the caller treats the message as its own.
  if (!bars || bars->tracking_bar < 0 || !bars->tracker.active()) return false;
  const int bar = bars->tracking_bar;
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // A timer message carries no point, so the cursor's present place is used; a mouse move gives
  // client coordinates, which need converting.
  if (message == WM_TIMER) GetCursorPos(&screen);
  else ClientToScreen(hwnd, &screen);
  const ScrollBarLayout layout(BarRect(hwnd, bar), bar == SB_VERT, bars->bars[bar]);
  switch (message) {
    case WM_MOUSEMOVE: bars->tracker.Move(layout, bars->bars[bar], WindowPoint(hwnd, screen)); break;
    case WM_TIMER:
      // Other timers of the window are not for the bar and go back to the caller.
      if (wParam != controls::kScrollRepeatTimer) return false;
      bars->tracker.Repeat(layout, WindowPoint(hwnd, screen));
      break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_CAPTURECHANGED:
      bars->tracker.Release(bars->bars[bar]);
      // Release can run the window's code too, hence the fresh lookup before the bar is marked as
      // let go.
      if ((bars = BarsOf(hwnd, false))) bars->tracking_bar = -1;
      break;
    default: return false;
  }
  if (IsWindow(hwnd)) RedrawFrame(hwnd);
  return true;
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  // For SB_CTL the handle is the control's own, and its window procedure holds the numbers;
  // nothing is stored here.
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (!info || !IsWindowBar(bar)) return 0;
  WindowBars* bars = BarsOf(hwnd, true);
  if (!bars) return 0;
  ScrollBarModel& model = bars->bars[bar];
  model.Set(*info);
  // Taken now, because FollowNumbers can run window code that drops the entry, after which model
  // would dangle. The copy below is made for the same reason. This is the position after clamping:
  // 500 in 0..99 with page 20 answers 80.
  const int pos = model.pos;
  // Only the range and the page decide whether there is anything to scroll, so a change of
  // position alone never shows or hides the bar.
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    const ScrollBarModel copy = model;
    FollowNumbers(hwnd, bar, copy, (info->fMask & SIF_DISABLENOSCROLL) != 0);
  }
  if (redraw && IsWindow(hwnd)) RedrawFrame(hwnd);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  // A mask that asks for no known field fails before any lookup, and info is left untouched.
  if (!info || !IsWindowBar(bar) || !(info->fMask & SIF_ALL)) return FALSE;
  WindowBars* bars = BarsOf(hwnd, false);
  if (!bars) return FALSE;
  bars->bars[bar].Get(info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  if (!IsWindowBar(bar)) return 0;
  WindowBars* bars = BarsOf(hwnd, true);
  if (!bars) return 0;
  // Read before Set overwrites it, because the caller is promised the previous position.
  const int old = bars->bars[bar].pos;
  // SIF_POS alone leaves range and page as they are; the new position is clamped to them.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  bars->bars[bar].Set(info);
  if (redraw) RedrawFrame(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  // No bar and a position of 0 give the same answer here; GetScrollInfo tells them apart.
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return IsWindow(hwnd);
  }
  if (!IsWindowBar(bar) || !IsWindow(hwnd)) return FALSE;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  // Goes through SetScrollInfo, so a new range can also move the position and show or hide the
  // bar.
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  // A window without bars reports 0 to 0, and the result below still says TRUE as long as the
  // window exists.
  if (!GetScrollInfo(hwnd, bar, &info)) info.nMin = info.nMax = 0;
  if (minPos) *minPos = info.nMin;
  if (maxPos) *maxPos = info.nMax;
  return IsWindow(hwnd);
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (bar == SB_CTL) {
    if (!IsWindow(hwnd)) return FALSE;
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  const Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  // An unknown bar gives no style bits, which ends in FALSE just below.
  const DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : IsWindowBar(bar) ? StyleOf(bar) : 0;
  if (!bits) return FALSE;
  // Makes sure there is an entry before the style changes. It outlives hiding, so a bar shown
  // again still has its range and position.
  BarsOf(hwnd, true);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  const DWORD wanted = show ? (style | bits) : (style & ~bits);
  // Nothing is done when the style is already right, so repeated calls from SetScrollInfo don't
  // lay out the frame each time.
  if (wanted != style) {
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    // SWP_FRAMECHANGED makes the window work out its client area anew, which gives the bar its
    // room or takes it back. The other flags keep place, size, order and activation.
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  WindowBars* bars = BarsOf(hwnd, true);
  if (!bars) return FALSE;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
    // Compared before it is overwritten, and gathered over both bars, so with SB_BOTH a change in
    // either one counts. Only the two arrow bits are kept.
    changed |= bars->bars[b].disabled_arrows != (arrows & ESB_DISABLE_BOTH);
    bars->bars[b].disabled_arrows = arrows & ESB_DISABLE_BOTH;
  }
  if (changed) RedrawFrame(hwnd);
  return changed;
}

}  // extern "C"
