// A slide show run through the application's own loop on the virtual
// clock: a thread timer moves time on by 20 ms a tick, notes when the show
// comes and goes, and closes the main window once it has gone (or when the
// run takes far too long), which ends the loop.
#pragma once

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>

#include <functional>

#include "app/qndapp.h"

namespace qndtest_app {

struct ShowWatch {
  platform::VirtualClock* clock = nullptr;
  int ticks = 0;
  bool started = false;
  bool ended = false;
  HWND showWindow = 0;
  // Each tick while the show runs, and once when it has ended.
  std::function<void(ShowWatch&)> whileRunning;
  std::function<void(ShowWatch&)> atEnd;
};

inline ShowWatch*& CurrentShowWatch() {
  static ShowWatch* watch = nullptr;
  return watch;
}

inline void CALLBACK OnShowWatchTick(HWND, UINT, UINT_PTR, DWORD) {
  ShowWatch& w = *CurrentShowWatch();
  ++w.ticks;
  w.clock->advance(20);
  const bool running = qndRunningShow().presentation != nullptr;
  const HWND main = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : 0;
  if (running && !w.started) {
    w.started = true;
    w.showWindow = ::FindWindowA("spScreenSlideWnd", nullptr);
  }
  if (running && w.whileRunning) w.whileRunning(w);
  if (w.started && !running && !w.ended) {
    w.ended = true;
    if (w.atEnd) w.atEnd(w);
    ::PostMessageA(main, WM_CLOSE, 0, 0);
  }
  if (w.ticks == 200000) ::PostMessageA(main, WM_CLOSE, 0, 0);
}

// F9 typed, then the application's loop until it ends; its answer.
inline int RunShowWatched(CWinApp& app, ShowWatch& watch) {
  CurrentShowWatch() = &watch;
  const UINT_PTR timer = ::SetTimer(0, 0, 10, &OnShowWatchTick);
  platform::display::InjectKey(VK_F9, true);
  platform::display::InjectKey(VK_F9, false);
  const int result = timer != 0 ? app.Run() : -1;
  ::KillTimer(0, timer);
  CurrentShowWatch() = nullptr;
  return result;
}

}  // namespace qndtest_app
