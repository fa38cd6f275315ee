// Start-up timed from outside on a virtual X server: the programs' top-level
// windows as the screen lists them, a program started in a process group of
// its own (ended with its group), the seconds from its spawn to the first
// capture of its main window that shows more than one colour, and two
// programs' start-ups compared in alternating runs. Shared by the start-up
// benchmarks beside their peers.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace startup_watch {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr auto kPatience = std::chrono::seconds(60);

// The windows the screen shows at the top level, with where they lie and their titles.
struct Shown {
  Window window;
  int x, y, width, height;
  std::string title;
};

class ScreenReader {
 public:
  explicit ScreenReader(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    // A window may go between listing and capturing it: such errors are not fatal.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~ScreenReader() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
  bool open() const { return display_ != nullptr; }

  std::vector<Shown> TopLevel() {
    std::vector<Shown> shown;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
      char* name = nullptr;
      std::string title;
      if (XFetchName(display_, children[i], &name) && name != nullptr) {
        title = name;
        XFree(name);
      }
      shown.push_back({children[i], a.x, a.y, a.width, a.height, title});
    }
    if (children != nullptr) XFree(children);
    return shown;
  }

  // Whether the part of the window on the screen that no window above it
  // covers shows more than one colour, as a capture of the screen reads it.
  bool Painted(const Shown& w, const std::vector<Shown>& above) {
    const int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
    const int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
    const int left = std::max(w.x, 0), top = std::max(w.y, 0);
    const int right = std::min(w.x + w.width, screenWidth), bottom = std::min(w.y + w.height, screenHeight);
    if (right - left < 2 || bottom - top < 2) return false;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    auto covered = [&](int x, int y) {
      return std::any_of(above.begin(), above.end(), [&](const Shown& a) {
        return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
      });
    };
    std::optional<unsigned long> first;
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y)
      for (int x = 0; x < image->width && !varied; ++x) {
        if (covered(left + x, top + y)) continue;
        const unsigned long pixel = XGetPixel(image, x, y);
        if (!first) first = pixel;
        varied = pixel != *first;
      }
    XDestroyImage(image);
    return varied;
  }

 private:
  Display* display_;
};

// A program started in a process group of its own on the virtual screen.
class Started {
 public:
  Started(const std::vector<std::string>& args, const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (std::none_of(settings.begin(), settings.end(), [&](const std::string& s) { return s.rfind(name + "=", 0) == 0; }))
        env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  // Asks the whole group to end (neither program saves anything on SIGTERM), then insists.
  ~Started() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    bool reaped = false;
    for (int i = 0; i < 200 && !reaped; ++i) {
      reaped = waitpid(pid_, nullptr, WNOHANG) == pid_;
      if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!reaped) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    // Impress's own process may outlive its launcher for a moment.
    for (int i = 0; i < 100 && kill(-pid_, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(-pid_, SIGKILL);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Seconds from the spawn to the first capture of the program's main window
// (a new top-level window that `isMain` accepts) that shows more than one
// colour; nothing when none did in time.
inline std::optional<double> TimeToPaint(ScreenReader& screen, const std::vector<std::string>& args,
                                         const std::vector<std::string>& settings,
                                         const std::function<bool(const Shown&)>& isMain) {
  std::set<Window> before;
  for (const Shown& w : screen.TopLevel()) before.insert(w.window);
  const Clock::time_point start = Clock::now();
  const Started program(args, settings);
  if (!program.running()) return std::nullopt;
  for (Clock::time_point next = start + kPoll; Clock::now() - start < kPatience; next += kPoll) {
    // Listed bottom to top: what follows a window lies above it.
    const std::vector<Shown> shown = screen.TopLevel();
    for (size_t i = 0; i < shown.size(); ++i) {
      const Shown& w = shown[i];
      if (before.count(w.window) == 0 && isMain(w) &&
          screen.Painted(w, std::vector<Shown>(shown.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.end())))
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::this_thread::sleep_until(next);
  }
  return std::nullopt;
}

// The median of kRuns figures; nothing when a run gave none.
inline std::optional<double> Median(std::vector<double> values) {
  if (values.size() != kRuns) return std::nullopt;
  std::sort(values.begin(), values.end());
  return values[kRuns / 2];
}

// One side of a comparison: its name in the figures and counters, how it is
// started, which window is its main one, and what to do before each start.
struct StartedSide {
  std::string name;
  std::vector<std::string> args, settings;
  std::function<bool(const Shown&)> isMain;
  std::function<void()> beforeEachRun = [] {};
};

// Each side once untimed (both make their settings there and read their
// files once), then kRuns times in turn; the medians are printed with their
// ratio and the target it should stay under, and given as counters
// ("<name>_ms", "ratio").
inline void CompareStartups(benchmark::State& state, ScreenReader& screen, const StartedSide& ours,
                            const StartedSide& theirs, double target) {
  const auto time = [&](const StartedSide& side) {
    side.beforeEachRun();
    return TimeToPaint(screen, side.args, side.settings, side.isMain);
  };
  std::vector<double> our, their;
  bool failed = false;
  for (auto _ : state) {
    failed = !time(theirs) || !time(ours);
    for (int run = 0; run < kRuns && !failed; ++run) {
      // Turn about, so that neither side always starts on a warmer machine.
      for (int side = 0; side < 2 && !failed; ++side) {
        const bool ourSide = (side == 0) == (run % 2 == 0);
        const std::optional<double> seconds = time(ourSide ? ours : theirs);
        if (!seconds) failed = true;
        (ourSide ? our : their).push_back(seconds.value_or(0));
      }
    }
  }
  const std::optional<double> ourMedian = Median(our), theirMedian = Median(their);
  std::printf("start-up to a painted main window under Xvfb (1024 x 768), median of %d alternating runs:\n", kRuns);
  for (const auto& [side, seconds] : {std::pair{&ours, ourMedian}, std::pair{&theirs, theirMedian}}) {
    if (seconds)
      std::printf("%-12s %.3f s\n", side->name.c_str(), *seconds);
    else
      std::printf("%-12s no figure\n", side->name.c_str());
  }
  if (ourMedian && theirMedian) {
    state.counters[ours.name + "_ms"] = *ourMedian * 1e3;
    state.counters[theirs.name + "_ms"] = *theirMedian * 1e3;
    state.counters["ratio"] = *ourMedian / *theirMedian;
    std::printf("%s/%s %.2f (target under %.2f)\n", ours.name.c_str(), theirs.name.c_str(), *ourMedian / *theirMedian,
                target);
  }
  if (failed) state.SkipWithError("a side showed no painted window within a minute");
}

}  // namespace startup_watch
