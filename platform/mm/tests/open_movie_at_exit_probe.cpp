// Run by the movie exit test as a process of its own: opens the movie file
// in a window movie device, starts it playing, and returns from main without
// closing the device, as a program that forgets to does.
//   open_movie_at_exit_probe <movie file> child|own
// "child" plays in a child of the program's window and asks to be notified;
// "own" plays in the device's own window, the process's only one.
// Exit 0 when the movie opened and played; the test reads the process's
// output for sanitizer reports of what ran at exit.
#include <platform/mm.h>
#include <platform/user.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[2] : "";
  if (mode != "child" && mode != "own") {
    std::fprintf(stderr, "usage: open_movie_at_exit_probe <movie file> child|own\n");
    return 2;
  }
  HWND window = 0;
  std::string open = std::string("open \"") + argv[1] + "\" alias movie";
  if (mode == "child") {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "MovieExitProbe";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "MovieExitProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, 0, 0, 0, nullptr);
    open += " style child parent " + std::to_string(window);
  }
  if (const MCIERROR error = mciSendStringA(open.c_str(), nullptr, 0, window); error != 0) {
    std::fprintf(stderr, "open failed: %u\n", static_cast<unsigned>(error));
    return 1;
  }
  const char* play = mode == "child" ? "play movie notify" : "play movie";
  if (const MCIERROR error = mciSendStringA(play, nullptr, 0, window); error != 0) {
    std::fprintf(stderr, "play failed: %u\n", static_cast<unsigned>(error));
    return 1;
  }
  platform::mm::AdvanceMovieDevices();
  return 0;
}
