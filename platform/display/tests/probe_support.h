// What the probes that the sdl tests run on a virtual X server share:
// dispatching messages for a while, and running a capture tool.
#pragma once

#include <platform/user.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <initializer_list>
#include <thread>
#include <vector>

extern char** environ;

namespace sdlprobe {

inline void PumpFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Runs the program found on the path; whether it exited with 0.
inline bool Run(const char* program, std::initializer_list<const char*> args) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace sdlprobe
