// Run by the ending test on a virtual X server with the sdl backend: shows a
// window, writes "shown" on standard output, then either waits for messages
// or computes for ever without looking at them, or writes once into a pipe
// nobody reads and says what the write answered, or sends the window
// system an event for a window that does not exist and says it lived on,
// while its video runs or once SDL has ended it, as the program's end does.
//   sdl_ending_probe pump|busy|pipe|gone|gone_at_end
// Ends only when a signal or the loss of its display ends it, or after the
// write.
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Through the window system's library SDL loaded, on a connection of the
// probe's own: the error handlers are the library's, for every one.
bool SendToAWindowThatIsGone() {
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) {
    std::fprintf(stderr, "the window system library is not loaded\n");
    return false;
  }
  const auto open = reinterpret_cast<Display* (*)(const char*)>(::dlsym(xlib, "XOpenDisplay"));
  const auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(::dlsym(xlib, "XSendEvent"));
  const auto sync = reinterpret_cast<int (*)(Display*, Bool)>(::dlsym(xlib, "XSync"));
  const auto close = reinterpret_cast<int (*)(Display*)>(::dlsym(xlib, "XCloseDisplay"));
  if (!open || !send || !sync || !close) {
    std::fprintf(stderr, "no window system library calls\n");
    return false;
  }
  Display* display = open(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no connection to the display\n");
    return false;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.format = 32;
  event.xclient.window = 0x1fffffff;
  send(display, event.xclient.window, False, 0, &event);
  sync(display, False);
  close(display);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string mode = argv[1];
  if (std::string(platform::display::Current().name()) != "sdl") return 3;
  WNDCLASSA wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "EndingProbe";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (!RegisterClassA(&wc)) return 4;
  if (!CreateWindowExA(0, "EndingProbe", "ending probe", WS_POPUP | WS_VISIBLE, 20, 20, 200, 100, 0, 0, 0, nullptr))
    return 4;
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  std::printf("shown\n");
  std::fflush(stdout);
  if (mode == "pipe") {
    int ends[2];
    if (::pipe(ends) != 0) return 5;
    ::close(ends[0]);
    const bool refused = ::write(ends[1], "x", 1) < 0 && errno == EPIPE;
    std::printf("%s\n", refused ? "EPIPE" : "written");
    return 0;
  }
  if (mode == "gone" || mode == "gone_at_end") {
    if (mode == "gone_at_end") {
      const auto quit = reinterpret_cast<void (*)(unsigned)>(::dlsym(RTLD_DEFAULT, "SDL_QuitSubSystem"));
      if (!quit) {
        std::fprintf(stderr, "no SDL_QuitSubSystem\n");
        return 5;
      }
      quit(0x20u);  // SDL_INIT_VIDEO
    }
    if (!SendToAWindowThatIsGone()) return 5;
    std::printf("lived on\n");
    return 0;
  }
  if (mode == "busy") {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  while (GetMessageA(&msg, 0, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
