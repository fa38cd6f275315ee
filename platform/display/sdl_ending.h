// How a program on the sdl backend ends when nobody can close its windows:
// the display it shows on went away, or a signal (SIGTERM, SIGINT) asked it
// to end. Neither waits for the program's own close, which asks questions
// nobody can answer any more.
#pragma once

namespace platform::display {

// Installed once the display is open: a lost connection prints one line on
// standard error and ends the process with status 1 at once (nothing more
// can be said to the display, so nothing waits on it); SIGTERM and SIGINT
// only raise a flag, which the event pump sees, and a watcher thread ends
// the process itself when the pump has not seen it in time. The watcher
// calls `wake` as the signal comes, to end the pump's wait for messages.
// A write to a reader that went away fails with EPIPE rather than ending
// the process by SIGPIPE.
void WatchForEnding(void (*wake)());

// Set before the display opens: a request for a window that is already gone
// (BadWindow) is passed over, while the program runs and as it ends; other
// protocol errors are handled as before.
void PassOverWindowsGone();

// The signal that asked the program to end, 0 while none did.
int EndingSignal();

// Ends the process for that signal, from the pump: standard output and
// error are flushed, the handlers registered with at_quick_exit run (not
// the static destructors: the program's windows and objects are still in
// use below the pump), and the exit status is 128 + the signal, as a shell
// reports a program that the signal ended.
[[noreturn]] void EndForSignal(int signal);

}  // namespace platform::display
