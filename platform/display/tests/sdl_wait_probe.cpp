// Run by the message-wait test on a virtual X server with the sdl backend:
// shows a window with a half-second timer (as a caret's blink keeps one),
// writes "shown", then waits for its messages with GetMessage. For every
// key press it writes "key <when> <cpu>": the monotonic clock as GetMessage
// gave the press, in microseconds, and the process's CPU time so far. With
// "post" or "send" a second thread hands the window 20 messages at uneven
// intervals, by PostMessage or by SendMessage, and the probe writes
// "arrived <microseconds from the call to the window procedure>" for each.
//   sdl_wait_probe [post|send]
// Ends when the window is closed.
#include <platform/gdi.h>
#include <platform/user.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr UINT kHanded = WM_APP + 1;

long long Microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; }

long long Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

long long CpuSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime);
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

LRESULT CALLBACK Probe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kHanded:
      Say("arrived " + std::to_string(Now() - static_cast<long long>(lParam)));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Hands the window its messages from another thread, 10 to 60 ms apart.
void Hand(HWND window, bool send) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pause(10, 60);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    if (send)
      SendMessageA(window, kHanded, 0, static_cast<LPARAM>(Now()));
    else
      PostMessageA(window, kHanded, 0, static_cast<LPARAM>(Now()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  WNDCLASSA wc{};
  wc.lpfnWndProc = Probe;
  wc.lpszClassName = "WaitProbe";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (!RegisterClassA(&wc)) return 4;
  const HWND window =
      CreateWindowExA(0, "WaitProbe", "Wait Probe", WS_POPUP | WS_VISIBLE, 20, 20, 200, 100, 0, 0, 0, nullptr);
  if (!window) return 4;
  SetTimer(window, 1, 500, nullptr);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  Say("shown");
  std::thread hand;
  if (mode == "post" || mode == "send") hand = std::thread(Hand, window, mode == "send");
  while (GetMessageA(&msg, 0, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN) Say("key " + std::to_string(Now()) + " " + std::to_string(CpuSoFar()));
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (hand.joinable()) hand.join();
  return 0;
}
