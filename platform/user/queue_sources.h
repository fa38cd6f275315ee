// What the queue asks the other parts of the layer when it looks for a
// message: input taken from the queue, pending paints, due timers.
#pragma once

#include <platform/user/messages.h>
#include <platform/user/timers.h>

namespace platform::user {

// A window of this thread that needs WM_PAINT, parents before children.
bool NextPaintMessage(HWND filter, UINT filter_min, UINT filter_max, MSG* msg);
// The first due timer of this thread; taking it (remove) starts its next
// period.
bool NextTimerMessage(HWND filter, UINT filter_min, UINT filter_max, bool remove, MSG* msg);
// Milliseconds until this thread's next timer is due; INFINITE when none.
DWORD NextTimerDelay();
// Whether a WM_TIMER (or WM_SYSTIMER) carrying a procedure still names a
// live timer.
bool TimerProcValid(HWND hwnd, UINT_PTR id, LPARAM proc, UINT message);
// The layer's own window timers (the caret's blink): WM_SYSTIMER messages
// that call their procedure and never reach the window.
void SetSystemTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
void KillSystemTimer(HWND hwnd, UINT_PTR id);
// An input message leaves the queue: the key state and message position
// follow it, a click may activate its window. False drops the message.
bool AcceptInput(MSG& msg);
// Input state of this thread as a MAKELONG(x, y) of the cursor.
DWORD CursorPosition();

}  // namespace platform::user
