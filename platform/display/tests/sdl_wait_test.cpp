// An idle message loop on the sdl backend sleeps until something comes: a
// key pressed by another client of the display and a message posted or sent
// from another thread are read promptly, and between them the program
// neither wakes on a clock nor takes more than 1 % of a CPU.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTimes = 20;

long long Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// Every key or message read, the middle one within 30 ms even on a loaded
// machine. That alone would pass a loop that looks every few milliseconds:
// the count of its wakes while idle is what tells the two apart.
void ExpectPrompt(std::vector<long long> delays) {
  std::sort(delays.begin(), delays.end());
  EXPECT_LT(delays[delays.size() / 2], 30000) << testing::PrintToString(delays);
}

// How often the threads of process `pid` have gone to sleep and woken.
long long Wakes(pid_t pid) {
  long long total = 0;
  for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task")) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stoll(line.substr(24));
  }
  return total;
}

class SdlWait : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb");
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "sdl_wait";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ASSERT_FALSE(desktop_.display().empty()) << "Xvfb did not start";
  }

  // The probe in `mode`, once its window is shown.
  void Start(const std::string& mode) {
    ASSERT_TRUE(desktop_.Start({.program = QND_WAIT_PROBE,
                                .arguments = {mode},
                                .environment = {{"LSAN_OPTIONS", "detect_leaks=0"}},
                                .folder = {},
                                .errors = folder_ / "errors.txt",
                                .output = folder_ / "output.txt"}));
    ASSERT_TRUE(WaitForLines("shown", 1, std::chrono::seconds(60))) << Text("errors.txt");
  }

  std::string Text(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The numbers after `word` on each of the probe's lines that start with it.
  std::vector<std::vector<long long>> Lines(const std::string& word) const {
    std::vector<std::vector<long long>> found;
    std::istringstream lines(Text("output.txt"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(word + " ", 0) != 0 && line != word) continue;
      std::istringstream numbers(line.substr(word.size()));
      found.emplace_back();
      for (long long v; numbers >> v;) found.back().push_back(v);
    }
    return found;
  }

  bool WaitForLines(const std::string& word, size_t count, Clock::duration within) const {
    const auto end = Clock::now() + within;
    while (Lines(word).size() < count) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }

  qndtest::DesktopProgram desktop_;
  fs::path folder_;
};

// Another client of the display, pressing keys through XTest.
class Keyboard {
 public:
  explicit Keyboard(const std::string& display) : display_(XOpenDisplay(display.c_str()), XCloseDisplay) {}
  bool Open() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return display_ && XTestQueryExtension(display_.get(), &event, &error, &major, &minor);
  }
  // Presses (or releases) A; the time just before the press was sent.
  long long Key(bool down) const {
    const KeyCode a = XKeysymToKeycode(display_.get(), XK_a);
    const long long sent = Now();
    XTestFakeKeyEvent(display_.get(), a, down, CurrentTime);
    XSync(display_.get(), False);
    return sent;
  }

 private:
  std::unique_ptr<Display, decltype(&XCloseDisplay)> display_;
};

TEST_F(SdlWait, AKeyFromAnotherClientIsReadAtOnceAndTheIdleLoopCostsNoCpu) {
  Start("");
  const Keyboard keyboard(desktop_.display());
  ASSERT_TRUE(keyboard.Open());
  // Uneven pauses, so that no regular look at the display lines up with them.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pause(10, 60);
  std::vector<long long> delays;
  for (int i = 1; i <= kTimes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    const long long sent = keyboard.Key(true);
    ASSERT_TRUE(WaitForLines("key", i, std::chrono::seconds(10))) << Text("errors.txt");
    keyboard.Key(false);
    delays.push_back(Lines("key").back().at(0) - sent);
  }
  ExpectPrompt(delays);

  // The idle stretch whose processor time is measured: a span of its own,
  // not a wait for the program.
  constexpr auto kIdleSpan = std::chrono::seconds(2);
  const long long wakesBefore = Wakes(desktop_.pid());
  std::this_thread::sleep_for(kIdleSpan);
  // A loop that woke on a clock every 100 ms or more often would wake 20
  // times or more in the span; one that looked less often would miss the
  // keys' 30 ms.
  EXPECT_LT(Wakes(desktop_.pid()) - wakesBefore, 20);
  keyboard.Key(true);
  ASSERT_TRUE(WaitForLines("key", kTimes + 1, std::chrono::seconds(10)));
  keyboard.Key(false);
  const auto keys = Lines("key");
  const std::vector<long long>& before = keys[kTimes - 1];
  const std::vector<long long>& after = keys[kTimes];
  const long long cpu = after.at(1) - before.at(1), wall = after.at(0) - before.at(0);
  EXPECT_LT(static_cast<double>(cpu) / static_cast<double>(wall), 0.01) << cpu << " us of CPU in " << wall << " us";
}

TEST_F(SdlWait, AMessageFromAnotherThreadReachesTheWindowAtOnce) {
  for (const char* mode : {"post", "send"}) {
    SCOPED_TRACE(mode);
    Start(mode);
    ASSERT_TRUE(WaitForLines("arrived", kTimes, std::chrono::seconds(30))) << Text("errors.txt");
    std::vector<long long> delays;
    for (const auto& line : Lines("arrived")) delays.push_back(line.at(0));
    ExpectPrompt(delays);
    kill(desktop_.pid(), SIGTERM);
    EXPECT_EQ(desktop_.WaitForExit(100), 128 + SIGTERM);
    fs::remove(folder_ / "output.txt");
  }
}

}  // namespace
