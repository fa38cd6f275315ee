#include "qndtest/virtual_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

extern char** environ;

namespace qndtest {

VirtualScreen::VirtualScreen(const std::string& screen) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // The server writes the display number it picked to this descriptor.
  const int report = fcntl(fds[1], F_DUPFD, 10);
  close(fds[1]);
  const std::string report_fd = std::to_string(report);
  // -noreset: by default the server resets when its last client leaves,
  // and a connection made during the reset is refused; tests connect and
  // leave all the time (each xdotool is a client), and a desktop session
  // never resets under the programs either.
  const char* argv[] = {"Xvfb",    "-displayfd", report_fd.c_str(), "-screen", "0", screen.c_str(),
                        "-nolisten", "tcp",      "-noreset",       nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(report);
  if (spawned != 0) {
    pid_ = -1;
    close(fds[0]);
    return;
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

VirtualScreen::~VirtualScreen() { Stop(); }

void VirtualScreen::Stop() {
  if (pid_ <= 0) return;
  const pid_t server = std::exchange(pid_, -1);
  kill(server, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(server, nullptr, WNOHANG) == server) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
}

}  // namespace qndtest
