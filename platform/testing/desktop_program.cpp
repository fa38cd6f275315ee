#include "qndtest/desktop_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace qndtest {

using namespace std::chrono_literals;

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

// In one read: a capture of the screen is megabytes, which a character at a
// time under the sanitizers takes most of a second to gather.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// A line of xdotool's search that names a window (one that met a window
// going away reports it instead).
bool IsWindowId(const std::string& line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Left, top, width and height from xdotool's getwindowgeometry --shell,
// each -1 when it does not tell it.
std::tuple<int, int, int, int> GeometryText(const std::string& shell) {
  std::istringstream text(shell);
  int x = -1, y = -1, width = -1, height = -1;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
    if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  return {x, y, width, height};
}

// A window placed or sized otherwise than the whole screen.
bool IsPopup(const std::tuple<int, int, int, int>& place) {
  const auto [x, y, width, height] = place;
  return x > 0 || y > 0 || width < 1024 || height < 768;
}

std::string Seconds(std::chrono::milliseconds limit) {
  std::ostringstream text;
  text << static_cast<double>(limit.count()) / 1000.0 << " s";
  return text.str();
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void CopyInstall(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    const bool program =
        entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    std::error_code unlinked;
    if (program) fs::create_hard_link(entry.path(), target, unlinked);
    if (program && !unlinked) continue;
    // A file that goes while the folder is read is another run's temporary
    // file, not part of the install.
    std::error_code copied;
    fs::copy(entry.path(), target, copied);
    if (copied && fs::exists(entry.path())) throw fs::filesystem_error("cannot copy", entry.path(), target, copied);
  }
}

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
  if (tenths >= kLongWait && pid_ > 0)
    ADD_FAILURE() << "the program still runs after " << tenths / 10 << " s; its threads:\n" << Threads();
  return -1;
}

std::string DesktopProgram::Threads() const {
  if (pid_ <= 0) return {};
  std::string report;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    // The kernel's files tell no size: they are read to their end.
    const auto line = [&](const char* name) {
      std::ifstream in(task.path() / name, std::ios::binary);
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
      return text;
    };
    // The state is the field after the parenthesised name.
    const std::string stat = line("stat");
    const std::size_t close = stat.rfind(')');
    const std::string state = close != std::string::npos && close + 2 < stat.size() ? stat.substr(close + 2, 1) : "?";
    report += task.path().filename().string() + " " + line("comm") + " " + state + " waits in " + line("wchan") +
              " (system call " + line("syscall") + ")\n";
  }
  // Where each one is in the program, where a debugger is at hand.
  if (std::system("command -v gdb >/dev/null 2>&1") == 0)
    report += CommandOutput("gdb -nx -batch -p " + std::to_string(pid_) +
                            " -ex 'thread apply all bt 30' 2>/dev/null | grep -E '^(Thread|#)'");
  return report;
}

std::string DesktopProgram::Shell(const std::string& command) const {
  return CommandOutput("DISPLAY=" + display() + " " + command);
}

std::vector<std::string> ShownPopups(const std::string& display) {
  const std::string prefix = "DISPLAY=" + display + " xdotool ";
  std::vector<std::string> shown;
  // One run finds the windows and tells where each is: a wait looks many
  // times a second, and a program started for each window costs the
  // processor more than the looking. A window that goes away between the
  // two steps ends that run with an error; the windows are then asked
  // about one at a time.
  const std::string all =
      CommandOutput(prefix + "search --onlyvisible --name '^$' getwindowgeometry --shell %@ 2>/dev/null; echo end $?");
  if (all.size() >= 6 && all.compare(all.size() - 6, 6, "end 0\n") == 0) {
    for (std::size_t at = all.find("WINDOW="); at != std::string::npos;) {
      const std::size_t next = all.find("\nWINDOW=", at);
      const std::string block = all.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
      const std::string window = block.substr(7, block.find('\n') - 7);
      if (IsWindowId(window) && IsPopup(GeometryText(block))) shown.push_back(window);
      at = next == std::string::npos ? next : next + 1;
    }
    return shown;
  }
  std::istringstream found(CommandOutput(prefix + "search --onlyvisible --name '^$' 2>/dev/null"));
  for (std::string window; std::getline(found, window);)
    if (IsWindowId(window) && IsPopup(GeometryText(CommandOutput(prefix + "getwindowgeometry --shell " + window))))
      shown.push_back(window);
  return shown;
}

std::tuple<int, int, int, int> DesktopProgram::Geometry(const std::string& window) const {
  return GeometryText(Xdotool("getwindowgeometry --shell " + window));
}

std::vector<std::string> DesktopProgram::Windows(const std::string& name, bool shown) const {
  // A window destroyed while the search asks about it ends the search with
  // the server's BadWindow error, whatever it had found: it searches again.
  const std::string search = "xdotool search " + std::string(shown ? "--onlyvisible " : "") + "--name '" + name + "' 2>&1";
  std::vector<std::string> windows;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::istringstream found(Shell(search));
    windows.clear();
    bool gone = false;
    for (std::string line; std::getline(found, line);) {
      if (IsWindowId(line)) windows.push_back(line);
      gone = gone || line.find("BadWindow") != std::string::npos;
    }
    if (!gone) break;
  }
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
  const auto shows = [&] { return ScreenPixel(left + x, top + y) == colour; };
  int shown = 0;
  for (int i = 0; i < tries; ++i) {
    Xdotool("windowfocus --sync " + window + " " + keys);
    // A loaded machine may show it late: up to three seconds count.
    if (WaitUntil(shows, 3s)) ++shown;
    Xdotool(undo);
    WaitUntil([&] { return !shows(); }, 3s);
  }
  return shown;
}

void DesktopProgram::Shoot(const std::string& window, const std::filesystem::path& shot) const {
  // A capture of a window that went away mid-way can wait for ever.
  Shell("timeout 30 import -window " + window + " '" + shot.string() + "'");
}

std::filesystem::path DesktopProgram::SettledScreen(const std::filesystem::path& shot,
                                                    std::chrono::milliseconds between) const {
  WaitForStillWindow("root", shot, between, 40 * between);
  return shot;
}

testing::AssertionResult DesktopProgram::WaitForWindowGone(const std::string& window,
                                                           std::chrono::milliseconds limit) const {
  const auto gone = [&] { return Shell("xwininfo -id " + window).find("IsViewable") == std::string::npos; };
  if (WaitUntil(gone, limit)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "window " << window << " was still on the screen after " << Seconds(limit);
}

std::string DesktopProgram::WaitForPopup(std::chrono::milliseconds limit) const {
  std::vector<std::string> shown;
  WaitUntil(
      [&] {
        shown = ShownPopups(display());
        return !shown.empty();
      },
      limit);
  return shown.empty() ? std::string() : shown.front();
}

testing::AssertionResult DesktopProgram::WaitForPopupsGone(std::chrono::milliseconds limit) const {
  std::vector<std::string> left;
  const auto gone = [&] {
    left = ShownPopups(display());
    return left.empty();
  };
  if (WaitUntil(gone, limit)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "an unnamed window (" << left.front() << ") was still on the screen after "
                                     << Seconds(limit);
}

testing::AssertionResult DesktopProgram::WaitForStillWindow(const std::string& window,
                                                            const std::filesystem::path& shot,
                                                            std::chrono::milliseconds between,
                                                            std::chrono::milliseconds limit) const {
  return WaitForStillWindowOn(display(), window, shot, between, limit);
}

testing::AssertionResult WaitForStillWindowOn(const std::string& display, const std::string& window,
                                              const std::filesystem::path& shot, std::chrono::milliseconds between,
                                              std::chrono::milliseconds limit) {
  const std::string prefix = "DISPLAY=" + display + " timeout 30 import -window " + window + " '";
  // Captures without a time stamp, so that equal pixels are equal bytes.
  std::filesystem::path raw = shot;
  raw.replace_extension(".still.ppm");
  const auto capture = [&] {
    CommandOutput(prefix + "ppm:" + raw.string() + "'");
    return FileBytes(raw);
  };
  const auto until = std::chrono::steady_clock::now() + limit;
  std::string last = capture();
  while (std::chrono::steady_clock::now() < until) {
    // The harness's own pace: one capture each `between`.
    std::this_thread::sleep_for(between);
    std::string again = capture();
    if (!again.empty() && again == last) {
      CommandOutput("convert '" + raw.string() + "' '" + shot.string() + "'");
      return testing::AssertionSuccess();
    }
    last = std::move(again);
  }
  CommandOutput(prefix + shot.string() + "'");
  return testing::AssertionFailure() << "window " << window << " kept changing for " << Seconds(limit) << " (last in "
                                     << shot.string() << ")";
}

testing::AssertionResult DesktopProgram::WaitForShot(const std::string& window, const std::filesystem::path& shot,
                                                     const std::function<bool(const std::filesystem::path&)>& shows,
                                                     const std::string& what, std::chrono::milliseconds limit) const {
  if (WaitUntil(
          [&] {
            Shoot(window, shot);
            return shows(shot);
          },
          limit))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "window " << window << " did not show " << what << " within "
                                     << Seconds(limit) << " (last in " << shot.string() << ")";
}

testing::AssertionResult DesktopProgram::WaitForMouseRead(const std::string& window, std::pair<int, int> from,
                                                          std::pair<int, int> to, const std::filesystem::path& shot,
                                                          std::chrono::milliseconds limit) const {
  // The last pane of the status bar, inside the window's frame.
  const auto pixels = [&](const std::filesystem::path& taken) {
    return CommandOutput("convert '" + taken.string() +
                         "' -gravity SouthEast -crop 200x14+10+4 +repage -depth 8 rgb:- | md5sum");
  };
  const auto move = [&](std::pair<int, int> at) {
    Xdotool("mousemove --window " + window + " " + std::to_string(at.first) + " " + std::to_string(at.second));
  };
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::pair<int, int> at = from;
  move(at);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!WaitForStillWindow(window, shot)) break;
    const std::string before = pixels(shot);
    at = at == from ? to : from;
    move(at);
    // A move the program dropped changes nothing: the pointer goes back and
    // forth until one is read, and once one has been, it ends at `to`, so
    // that what the window shows of it afterwards is the same each run.
    const bool read = WaitForShot(
        window, shot, [&](const std::filesystem::path& taken) { return pixels(taken) != before; },
        "the pointer's move", std::chrono::seconds(2));
    if (read && at == to) return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "window " << window << " read no move of the pointer within " << Seconds(limit)
                                     << " (last in " << shot.string() << ")";
}

testing::AssertionResult DesktopProgram::WaitForFile(const std::filesystem::path& file,
                                                     std::chrono::milliseconds limit) {
  std::error_code error;
  std::uintmax_t size = 0;
  const auto settled = [&] {
    const std::uintmax_t now = std::filesystem::file_size(file, error);
    if (error || now == 0) return false;
    const bool held = now == size;
    size = now;
    return held;
  };
  // Two looks at least 200 ms apart: four polls of the wait.
  int looks = 0;
  if (WaitUntil([&] { return ++looks % 4 == 0 && settled(); }, limit)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << file.string() << " was not written (its size held, not empty) within "
                                     << Seconds(limit);
}

}  // namespace qndtest
