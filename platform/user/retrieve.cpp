// Taking messages from the queue in their order, waiting for them, and
// dispatching them to window procedures.
#include "user/hook_chain.h"
#include "user/queue_sources.h"
#include "user/thread_queue.h"
#include "user/window.h"
#include "user/window_dc.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/user/display_backend.h>
#include <platform/user/queue.h>
#include <platform/user/timers.h>
#include <platform/user/windows.h>

#include <algorithm>
#include <chrono>
#include <optional>

using namespace platform::user;

namespace {

bool TakeFrom(std::deque<MSG>& queue, HWND hwnd, UINT min, UINT max, bool remove, MSG* out) {
  auto it = std::find_if(queue.begin(), queue.end(), [&](const MSG& m) { return PassesFilter(m, hwnd, min, max); });
  if (it == queue.end()) return false;
  *out = *it;
  if (remove) queue.erase(it);
  return true;
}

bool QuitPasses(HWND hwnd, UINT min, UINT max) {
  if (hwnd && hwnd != static_cast<HWND>(-1)) return false;
  return (min == 0 && max == 0) || (WM_QUIT >= min && WM_QUIT <= max);
}

bool IsKey(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }

bool IsMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// WH_KEYBOARD and WH_MOUSE see input as it leaves the queue; a non-zero
// answer throws the message away.
bool InputHooksRefuse(const MSG& msg, bool remove) {
  const int code = remove ? HC_ACTION : HC_NOREMOVE;
  if (IsKey(msg.message)) return CallHooks(WH_KEYBOARD, code, msg.wParam, msg.lParam) != 0;
  if (!IsMouseMessage(msg.message) || !HasHooks(WH_MOUSE)) return false;
  const bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
  MOUSEHOOKSTRUCT mouse{msg.pt, msg.hwnd, client ? static_cast<UINT>(HTCLIENT) : static_cast<UINT>(msg.wParam), 0};
  const UINT plain = client ? msg.message : msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  return CallHooks(WH_MOUSE, code, plain, reinterpret_cast<LPARAM>(&mouse)) != 0;
}

// Takes a peeked input message out of the queue.
void Drop(ThreadQueue& q, const MSG& msg) {
  std::lock_guard lock(q.mutex);
  auto it = std::find_if(q.input.begin(), q.input.end(), [&](const MSG& m) {
    return m.hwnd == msg.hwnd && m.message == msg.message && m.wParam == msg.wParam && m.lParam == msg.lParam &&
           m.time == msg.time;
  });
  if (it != q.input.end()) q.input.erase(it);
}

// Hands a message to WH_GETMESSAGE, which may change it.
void GetMessageHooks(MSG* msg, bool remove) {
  if (HasHooks(WH_GETMESSAGE))
    CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(msg));
}

// One look at the queue in its order; false when nothing matches.
bool Take(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  HandlePendingSends();
  ThreadQueue& q = CurrentQueue();
  bool found = false;
  bool input = false;
  {
    std::lock_guard lock(q.mutex);
    if (TakeFrom(q.posted, hwnd, min, max, remove, msg)) {
      found = true;
    } else if (TakeFrom(q.input, hwnd, min, max, remove, msg)) {
      found = input = true;
    } else if (q.quit && QuitPasses(hwnd, min, max)) {
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, GetTickCount(), {}};
      if (remove) q.quit = false;
      found = true;
    }
  }
  if (input && InputHooksRefuse(*msg, remove)) {
    if (!remove) Drop(q, *msg);
    return Take(msg, hwnd, min, max, remove);
  }
  if (input && remove && !AcceptInput(*msg)) return Take(msg, hwnd, min, max, remove);
  if (!found) {
    found = NextPaintMessage(hwnd, min, max, msg) || NextTimerMessage(hwnd, min, max, remove, msg);
    if (found) {
      msg->time = GetTickCount();
      const DWORD pos = CursorPosition();
      msg->pt = POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    }
  }
  if (found && remove) q.last = *msg;
  return found;
}

// True when the tick clock stands still while real time passes: a virtual
// clock, which waiting would never move on.
bool ClockIsFrozen() {
  LARGE_INTEGER before, after;
  QueryPerformanceCounter(&before);
  std::unique_lock lock(CurrentQueue().mutex);
  CurrentQueue().wake.wait_for(lock, std::chrono::microseconds(200));
  QueryPerformanceCounter(&after);
  return after.QuadPart == before.QuadPart;
}

// Waits until a message may have arrived: new arrivals, outside events, or
// the next timer (a virtual clock is moved on to it).
void WaitForArrival(unsigned seen) {
  platform::display::Backend& backend = platform::display::Current();
  const DWORD timer = NextTimerDelay();
  if (timer == 0) return;
  if (timer != INFINITE && ClockIsFrozen()) {
    Sleep(timer);
    return;
  }
  ThreadQueue& q = CurrentQueue();
  std::unique_lock lock(q.mutex);
  if (q.arrivals != seen) return;
  if (backend.can_wait_events()) {
    // An arrival from another thread wakes the backend's wait (Notify).
    q.waiting_in = &backend;
    lock.unlock();
    backend.wait_events(timer);
    lock.lock();
    q.waiting_in = nullptr;
    return;
  }
  auto arrived = [&] { return q.arrivals != seen; };
  if (timer == INFINITE)
    q.wake.wait(lock, arrived);
  else
    q.wake.wait_for(lock, std::chrono::milliseconds(timer), arrived);
}

// Drawing reaches the display when the queue runs dry, so that the steps
// of one input go out as one picture; while messages keep coming it still
// goes out within half a frame.
void PresentBetweenMessages(bool idle) {
  constexpr std::chrono::milliseconds kLongestHold{8};
  if (idle || platform::user::DirtyWaitedLongerThan(kLongestHold)) platform::user::PresentAllDirty();
}

unsigned Arrivals() {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard lock(q.mutex);
  return q.arrivals;
}

}  // namespace

extern "C" {

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  platform::display::Current().pump_events();
  const bool taken = Take(msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0);
  PresentBetweenMessages(!taken);
  if (!taken) return FALSE;
  GetMessageHooks(msg, (remove & PM_REMOVE) != 0);
  return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  if (hwnd && hwnd != static_cast<HWND>(-1) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  for (;;) {
    const unsigned seen = Arrivals();
    platform::display::Current().pump_events();
    const bool taken = Take(msg, hwnd, filterMin, filterMax, true);
    PresentBetweenMessages(!taken);
    if (taken) {
      GetMessageHooks(msg, true);
      return msg->message != WM_QUIT;
    }
    WaitForArrival(seen);
  }
}

BOOL WaitMessage() {
  const unsigned seen = Arrivals();
  platform::display::Current().pump_events();
  MSG msg;
  const bool waiting = Take(&msg, 0, 0, 0, false);
  PresentBetweenMessages(!waiting);
  if (waiting) return TRUE;
  WaitForArrival(seen);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if ((msg->message == WM_TIMER || msg->message == WM_SYSTIMER) && msg->lParam) {
    if (!TimerProcValid(msg->hwnd, msg->wParam, msg->lParam, msg->message)) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, msg->message, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  Window* w = WindowOf(msg->hwnd);
  if (!w) return 0;
  if (w->thread != CurrentQueue().thread) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return 0;
  }
  // The frame is drawn before the client paints, whether or not the
  // procedure calls BeginPaint.
  if (msg->message == WM_PAINT && TakeFramePending(*w)) {
    SendMessageA(msg->hwnd, WM_NCPAINT, 1, 0);
    if (!(w = Windows().get(msg->hwnd))) return 0;
  }
  // A paint the queue hands out goes to the display with the others of the
  // same input when the queue next runs dry (UpdateWindow's still goes at once).
  std::optional<platform::user::PresentHold> hold;
  if (msg->message == WM_PAINT) hold.emplace();
  const LRESULT result = CallWindowProcA(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT)
    if (Window* after = Windows().get(msg->hwnd)) {
      std::lock_guard lock(PaintStateLock());
      after->internal_paint = false;
    }
  return result;
}

DWORD GetQueueStatus(UINT flags) {
  ThreadQueue& q = CurrentQueue();
  DWORD status = 0;
  {
    std::lock_guard lock(q.mutex);
    if (!q.posted.empty()) status |= QS_POSTMESSAGE;
    if (!q.sent.empty()) status |= QS_SENDMESSAGE;
    for (const MSG& m : q.input) status |= (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ? QS_KEY
                                         : m.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
  }
  MSG msg;
  if (NextPaintMessage(0, 0, 0, &msg)) status |= QS_PAINT;
  if (NextTimerMessage(0, 0, 0, false, &msg)) status |= QS_TIMER;
  status &= flags;
  return MAKELONG(status, status);
}

BOOL GetInputState() { return (GetQueueStatus(QS_INPUT) & QS_INPUT) != 0; }

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue().last.time); }

DWORD GetMessagePos() {
  const POINT p = CurrentQueue().last.pt;
  return MAKELONG(p.x, p.y);
}

LPARAM GetMessageExtraInfo() { return 0; }

}  // extern "C"
