// Run by the ending test on a virtual X server with the sdl backend: shows a
// window, writes "shown" on standard output, then either waits for messages
// or computes for ever without looking at them, or writes once into a pipe
// nobody reads and says what the write answered.
//   sdl_ending_probe pump|busy|pipe
// Ends only when a signal or the loss of its display ends it, or after the
// write.
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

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
  if (mode == "busy") {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  while (GetMessageA(&msg, 0, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
