// Timers on the tick clock (which tests can replace with a virtual clock).
// A due timer yields one WM_TIMER when the queue has nothing else, however
// many periods have passed; the next one comes a full period after it is
// taken. With a TIMERPROC, DispatchMessageA calls the procedure instead of
// the window procedure.
#pragma once

#include <platform/user/messages.h>

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

extern "C" {

// A window timer returns id (replacing a timer with the same window and
// id); a thread timer (hwnd 0) returns a new id. Intervals below 10 ms are
// taken as 10 ms.
PLATFORM_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
PLATFORM_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

}  // extern "C"
