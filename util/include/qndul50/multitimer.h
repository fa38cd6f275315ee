// Several timers of different windows served by one window timer of an
// owner window, ticking at the greatest common divisor of their intervals.
#pragma once

#include <platform/afx/wnd.h>
#include <qndul50/export.h>

#include <vector>

class QNDUL_API bxCMultiTimer {
 public:
  // The id of the owner window's shared timer.
  static constexpr UINT_PTR kBaseTimerId = 2000;

  // The window that gets the shared timer; set before the first AddTimer.
  void SetOwner(CWnd* owner) { m_owner = owner; }
  CWnd* GetOwner() const { return m_owner; }
  DWORD GetBasePeriod() const { return m_running ? m_period : 0; }

  // Fires every `interval` ms: calls `callback` (target's window, WM_TIMER,
  // id, 0) or, without one, sends WM_TIMER with `id` to the target. FALSE
  // when the target and id are taken, the interval is 0, there is no owner,
  // or the shared timer cannot be set.
  BOOL AddTimer(CWnd* target, UINT id, DWORD interval, TIMERPROC callback);
  // The base period stays as it is.
  void RemoveTimer(CWnd* target, UINT id);
  // Stops the shared timer and forgets the owner.
  void RemoveAll();
  // To be called by the owner for every WM_TIMER.
  void OnTimer(UINT_PTR id);

 private:
  struct Entry {
    CWnd* target;
    HWND window;
    UINT id;
    DWORD interval;
    TIMERPROC callback;
    DWORD ticks;
  };

  CWnd* m_owner = nullptr;
  std::vector<Entry> m_entries;
  DWORD m_period = 0;
  bool m_running = false;
};
