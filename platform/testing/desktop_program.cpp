#include "qndtest/desktop_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace qndtest {

namespace {

// Appends the descriptor `fd` of the child to `file`; false when it cannot.
bool AppendTo(int fd, const std::filesystem::path& file) {
  if (file.empty()) return true;
  const int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (opened < 0) return false;
  const bool moved = dup2(opened, fd) == fd;
  close(opened);
  return moved;
}

}  // namespace

DesktopProgram::DesktopProgram(const std::string& screen) : screen_(screen) {}

DesktopProgram::~DesktopProgram() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool DesktopProgram::Start(const ProgramStart& start) {
  // Everything the child needs is made before the fork.
  std::vector<std::pair<std::string, std::string>> environment = {{"DISPLAY", display()}, {"QND_DISPLAY", "sdl"}};
  environment.insert(environment.end(), start.environment.begin(), start.environment.end());
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(start.program.c_str()));
  for (const std::string& argument : start.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) {
    pid_ = 0;
    return false;
  }
  if (pid_ == 0) {
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) _exit(126);
    if (!AppendTo(STDOUT_FILENO, start.output) || !AppendTo(STDERR_FILENO, start.errors)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return true;
}

int DesktopProgram::WaitForExit(int tenths) {
  for (int i = 0; i < tenths; ++i) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return -1;
}

std::string DesktopProgram::Shell(const std::string& command) const {
  return CommandOutput("DISPLAY=" + display() + " " + command);
}

std::tuple<int, int, int, int> DesktopProgram::Geometry(const std::string& window) const {
  std::istringstream text(Xdotool("getwindowgeometry --shell " + window));
  int x = -1, y = -1, width = -1, height = -1;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
    if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  return {x, y, width, height};
}

std::vector<std::string> DesktopProgram::Windows(const std::string& name, bool shown) const {
  std::istringstream found(
      Shell("xdotool search " + std::string(shown ? "--onlyvisible " : "") + "--name '" + name + "' 2>/dev/null"));
  std::vector<std::string> windows;
  for (std::string line; std::getline(found, line);)
    if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
      windows.push_back(line);
  return windows;
}

std::string DesktopProgram::WaitForWindow(const std::string& name, int tenths) const {
  for (int i = 0; i < tenths; ++i) {
    const std::vector<std::string> found = Windows(name);
    if (!found.empty()) return found.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::string DesktopProgram::WaitForShownWindow(const std::string& name, int tenths, const std::string& other) const {
  for (int i = 0; i < tenths; ++i) {
    for (const std::string& window : Windows(name, true))
      if (window != other) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::string DesktopProgram::ScreenPixel(int x, int y) const {
  std::string colour =
      Shell("timeout 30 import -window root -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
            " -depth 8 txt:- | tail -n 1 | sed 's/.*(\\([0-9]*\\),\\([0-9]*\\),\\([0-9]*\\).*/\\1,\\2,\\3/'");
  if (!colour.empty() && colour.back() == '\n') colour.pop_back();
  return colour;
}

int DesktopProgram::TimesKeysShow(const std::string& window, const std::string& keys, int x, int y,
                                  const std::string& colour, int tries, const std::string& undo) const {
  const auto place = Geometry(window);
  const int left = std::get<0>(place), top = std::get<1>(place);
  int shown = 0;
  for (int i = 0; i < tries; ++i) {
    Xdotool("windowfocus --sync " + window + " sleep 0.2 " + keys);
    // A loaded machine may show it late: up to three seconds count.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < until) {
      seen = ScreenPixel(left + x, top + y) == colour;
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (seen) ++shown;
    Xdotool(undo + " sleep 0.3");
  }
  return shown;
}

void DesktopProgram::Shoot(const std::string& window, const std::filesystem::path& shot) const {
  // A capture of a window that went away mid-way can wait for ever.
  Shell("timeout 30 import -window " + window + " '" + shot.string() + "'");
}

std::filesystem::path DesktopProgram::SettledScreen(const std::filesystem::path& shot,
                                                           std::chrono::milliseconds before,
                                                           std::chrono::milliseconds between) const {
  std::filesystem::path again = shot;
  again.replace_extension(".again.png");
  for (int attempt = 0; attempt < 40; ++attempt) {
    std::this_thread::sleep_for(before);
    Shoot("root", shot);
    std::this_thread::sleep_for(between);
    Shoot("root", again);
    if (CommandOutput("compare -metric AE '" + shot.string() + "' '" + again.string() + "' null:") == "0") break;
  }
  return shot;
}

}  // namespace qndtest
