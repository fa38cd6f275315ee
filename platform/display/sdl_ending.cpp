// Kept apart from the backend: the window system's headers define names
// that the layer's own headers use.
#include "display/sdl_ending.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define QND_HAVE_XLIB 1
#endif

namespace platform::display {

namespace {

// How long the event pump has to see a signal before the process ends
// without it (a long computation, a pump that never comes back).
constexpr unsigned kGraceSeconds = 3;

// Written by the signal handler, read by the pump and the watcher: nothing
// here may need a destructor, as the process may end on any thread.
std::atomic<int> ending_signal{0};
int wake_pipe[2] = {-1, -1};
std::atomic<void (*)()> wake_pump{nullptr};
char program_name[64] = "program";

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// One line on standard error, from wherever the process is.
void Say(const std::string& line) {
  const std::string text = std::string(program_name) + ": " + line + "\n";
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += static_cast<size_t>(n);
  }
}

extern "C" void OnEndingSignal(int signal) {
  // A second request does not wait any more.
  int none = 0;
  if (!ending_signal.compare_exchange_strong(none, signal)) _exit(128 + signal);
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &byte, 1);
  errno = saved;
}

// A write to a socket or pipe whose reader went away (the display's
// connection as the server dies, a child's pipe) fails with EPIPE and takes
// its error path (the lost display's one line) instead of ending the process
// without a word. A handler, unlike ignoring the signal, is not inherited by
// the programs this one starts.
extern "C" void OnBrokenPipe(int) {}

void Watch() {
  char byte = 0;
  while (::read(wake_pipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
  if (const auto wake = wake_pump.load()) wake();
  ::sleep(kGraceSeconds);
  const int signal = ending_signal.load();
  Say("ended by signal " + std::to_string(signal));
  _exit(128 + signal);
}

#if defined(QND_HAVE_XLIB)
// Xlib calls this once the connection is gone and ends the process itself
// when it returns; leaving the exit to it runs every exit handler, and the
// backend's would wait on the dead connection for ever.
extern "C" int OnDisplayLost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  Say(std::string("the connection to the display ") + (name != nullptr && *name ? name : "(unknown)") +
      " was lost; the program ends");
  _exit(1);
}

// A request naming a window that was destroyed a moment before (a menu's
// pop-up gone while a focus or state message for it was on its way) fails
// with BadWindow: a race every client of the window system meets, not a
// fault worth ending the program for, as Xlib's own handler would. Any
// other error goes to the handler that was there before.
XErrorHandler previous_error_handler = nullptr;

extern "C" int OnProtocolError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return previous_error_handler != nullptr ? previous_error_handler(display, error) : 0;
}

// SDL loads the window system's library itself; the handlers are set in the
// copy it loaded, without this layer linking it.
void HandleDisplayLoss() {
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) set(&OnDisplayLost);
  // In front of SDL's own too, which would take any error for a reason to
  // set the screen's modes back.
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(xlib, "XSetErrorHandler"))) set(&OnProtocolError);
  ::dlclose(xlib);
}
#else
void HandleDisplayLoss() {}
#endif

}  // namespace

void PassOverWindowsGone() {
#if defined(QND_HAVE_XLIB)
  // Loaded here, and kept, for SDL to find: the handler SDL's video keeps
  // while it runs and puts back as it ends is then this one, so a window's
  // last requests answered as the program ends cannot end it with status 1.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY);
  if (xlib == nullptr) return;
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(xlib, "XSetErrorHandler"))) {
    const XErrorHandler replaced = set(&OnProtocolError);
    if (replaced != &OnProtocolError) previous_error_handler = replaced;
  }
#endif
}

void WatchForEnding(void (*wake)()) {
  wake_pump = wake;
  static const bool installed = [] {
    std::snprintf(program_name, sizeof program_name, "%s", program_invocation_short_name);
    HandleDisplayLoss();
    if (::pipe2(wake_pipe, O_CLOEXEC) != 0) return false;
    std::thread(Watch).detach();
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
    action.sa_handler = OnBrokenPipe;
    ::sigaction(SIGPIPE, &action, nullptr);
    return true;
  }();
  (void)installed;
}

int EndingSignal() { return ending_signal.load(std::memory_order_relaxed); }

void EndForSignal(int signal) {
  std::fflush(nullptr);
  std::quick_exit(128 + signal);
}

}  // namespace platform::display
