// Window and thread timers on the tick clock. Timers are kept in a handle
// table; a thread timer's id is its handle. Every thread's timers share the
// table, so each use of a timer holds the timers' lock; a thread to wake is
// woken after it is dropped (queues are never locked under it).
#include "internal/handle_table.h"
#include "user/queue_sources.h"
#include "user/thread_queue.h"
#include "user/window.h"
#include "user/window_life.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/sync.h>
#include <platform/user/timers.h>

#include <mutex>
#include <vector>

namespace platform::user {

namespace {

struct Timer {
  HWND hwnd = 0;
  UINT_PTR id = 0;
  DWORD thread = 0;
  DWORD interval = 0;
  DWORD due = 0;  // tick count
  TIMERPROC proc = nullptr;
  UINT message = WM_TIMER;  // WM_SYSTIMER for the layer's own timers
};

HandleTable<Timer>& Timers() {
  static HandleTable<Timer> table(HandleKind::Timer);
  return table;
}

std::recursive_mutex& TimersLock() {
  static std::recursive_mutex mutex;
  return mutex;
}

HANDLE Find(HWND hwnd, UINT_PTR id, UINT message = WM_TIMER) {
  HANDLE found = 0;
  Timers().for_each([&](HANDLE h, Timer& t) {
    if (!found && t.hwnd == hwnd && t.id == id && t.message == message) found = h;
  });
  return found;
}

// Milliseconds until due; 0 when due (tick counts wrap).
DWORD Remaining(const Timer& t, DWORD now) {
  const auto left = static_cast<int32_t>(t.due - now);
  return left > 0 ? static_cast<DWORD>(left) : 0;
}

// A thread waiting for its messages works out its next timer again.
void WakeToTimers(DWORD thread) {
  if (auto queue = QueueOfThread(thread)) {
    std::lock_guard lock(queue->mutex);
    Notify(*queue);
  }
}

}  // namespace

bool NextTimerMessage(HWND filter, UINT filter_min, UINT filter_max, bool remove, MSG* msg) {
  const DWORD now = GetTickCount();
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard lock(TimersLock());
  HANDLE best = 0;
  DWORD best_due = 0;
  Timers().for_each([&](HANDLE h, Timer& t) {
    if (t.thread != thread || Remaining(t, now) != 0) return;
    const MSG candidate{t.hwnd, t.message, t.id, reinterpret_cast<LPARAM>(t.proc), 0, {}};
    if (!PassesFilter(candidate, filter, filter_min, filter_max)) return;
    if (!best || static_cast<int32_t>(t.due - best_due) < 0) {
      best = h;
      best_due = t.due;
    }
  });
  Timer* t = Timers().get(best);
  if (!t) return false;
  *msg = MSG{t->hwnd, t->message, t->id, reinterpret_cast<LPARAM>(t->proc), 0, {}};
  if (remove) t->due = now + t->interval;
  return true;
}

DWORD NextTimerDelay() {
  const DWORD now = GetTickCount();
  const DWORD thread = GetCurrentThreadId();
  DWORD delay = INFINITE;
  std::lock_guard lock(TimersLock());
  Timers().for_each([&](HANDLE, Timer& t) {
    if (t.thread == thread) delay = std::min(delay, Remaining(t, now));
  });
  return delay;
}

bool TimerProcValid(HWND hwnd, UINT_PTR id, LPARAM proc, UINT message) {
  std::lock_guard lock(TimersLock());
  Timer* t = Timers().get(Find(hwnd, id, message));
  return t && reinterpret_cast<LPARAM>(t->proc) == proc;
}

void SetSystemTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  Window* w = Windows().get(hwnd);
  if (!w) return;
  if (elapse < USER_TIMER_MINIMUM) elapse = USER_TIMER_MINIMUM;
  const DWORD due = GetTickCount() + elapse;
  const DWORD thread = w->thread;
  {
    std::lock_guard lock(TimersLock());
    if (Timer* t = Timers().get(Find(hwnd, id, WM_SYSTIMER))) {
      t->interval = elapse;
      t->due = due;
      t->proc = proc;
      return;
    }
    Timers().add(std::make_unique<Timer>(Timer{hwnd, id, thread, elapse, due, proc, WM_SYSTIMER}));
  }
  WakeToTimers(thread);
}

void KillSystemTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(TimersLock());
  Timers().remove(Find(hwnd, id, WM_SYSTIMER));
}

void KillWindowTimers(HWND hwnd) {
  std::lock_guard lock(TimersLock());
  std::vector<HANDLE> doomed;
  Timers().for_each([&](HANDLE h, Timer& t) {
    if (t.hwnd == hwnd) doomed.push_back(h);
  });
  for (HANDLE h : doomed) Timers().remove(h);
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  DWORD thread = GetCurrentThreadId();
  if (hwnd) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    thread = w->thread;
  }
  if (elapse < USER_TIMER_MINIMUM) elapse = USER_TIMER_MINIMUM;
  if (elapse > USER_TIMER_MAXIMUM) elapse = USER_TIMER_MAXIMUM;
  const DWORD due = GetTickCount() + elapse;
  UINT_PTR result = id;
  {
    std::lock_guard lock(TimersLock());
    if (HANDLE existing = (hwnd || id) ? Find(hwnd, id) : 0) {
      Timer* t = Timers().get(existing);
      t->interval = elapse;
      t->due = due;
      t->proc = proc;
      if (!hwnd) result = t->id;
    } else {
      auto timer = std::make_unique<Timer>();
      Timer* t = timer.get();
      *t = Timer{hwnd, id, thread, elapse, due, proc, WM_TIMER};
      const HANDLE handle = Timers().add(std::move(timer));
      if (!handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
      }
      if (!hwnd) t->id = handle;
      result = t->id;
    }
  }
  WakeToTimers(thread);
  return result;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(TimersLock());
  const HANDLE h = Find(hwnd, id);
  if (!h) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Timers().remove(h);
  return TRUE;
}

}  // extern "C"
