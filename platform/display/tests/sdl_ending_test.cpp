// A program on the sdl backend ends by itself when nobody can close its
// windows: SIGTERM ends it at once from its message loop, within the grace
// period when it never looks at its messages, and at once on a second
// SIGTERM; a display that goes away under its message loop ends it with
// status 1 and one line naming the display; a write to a reader that went
// away fails instead of killing the program.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Text(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether SIGTERM waits to be delivered to the process (its status's
// pending masks, thread and process, in hexadecimal).
bool TermPending(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
      if ((std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0) return true;
  return false;
}

class SdlEnding : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb");
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "sdl_ending";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ASSERT_FALSE(desktop_.display().empty()) << "Xvfb did not start";
  }
  // The probe in `mode`, once its window is shown.
  void Start(const char* mode) {
    ASSERT_TRUE(desktop_.Start({.program = QND_ENDING_PROBE,
                                .arguments = {mode},
                                .environment = {{"LSAN_OPTIONS", "detect_leaks=0"}},
                                .folder = {},
                                .errors = folder_ / "errors.txt",
                                .output = folder_ / "output.txt"}));
    const auto shown = [&] { return Text(folder_ / "output.txt").starts_with("shown\n"); };
    for (int i = 0; i < 600 && !shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(shown()) << Text(folder_ / "errors.txt");
  }
  // The exit status and how long the probe took to end, at most 10 s.
  std::pair<int, double> WaitForEnd(Clock::time_point since) {
    const int status = desktop_.WaitForExit(100);
    return {status, std::chrono::duration<double>(Clock::now() - since).count()};
  }
  std::string Errors() const { return Text(folder_ / "errors.txt"); }

  qndtest::DesktopProgram desktop_;
  fs::path folder_;
};

TEST_F(SdlEnding, SigtermEndsTheMessageLoopAtOnce) {
  Start("pump");
  const auto sent = Clock::now();
  kill(desktop_.pid(), SIGTERM);
  const auto [status, seconds] = WaitForEnd(sent);
  EXPECT_EQ(status, 128 + SIGTERM) << Errors();
  EXPECT_LT(seconds, 1.5);
  EXPECT_EQ(Errors(), "");
}

TEST_F(SdlEnding, SigtermEndsAProgramThatNeverLooksAtItsMessages) {
  Start("busy");
  const auto sent = Clock::now();
  kill(desktop_.pid(), SIGTERM);
  const auto [status, seconds] = WaitForEnd(sent);
  EXPECT_EQ(status, 128 + SIGTERM);
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(Errors(), "sdl_ending_probe: ended by signal 15\n");
}

TEST_F(SdlEnding, ASecondSigtermDoesNotWaitForTheFirst) {
  Start("busy");
  const auto sent = Clock::now();
  kill(desktop_.pid(), SIGTERM);
  // The second once the first has been delivered: two pending at once
  // would be one.
  EXPECT_TRUE(qndtest::WaitUntil([&] { return !TermPending(desktop_.pid()); }, std::chrono::seconds(1)));
  kill(desktop_.pid(), SIGTERM);
  const auto [status, seconds] = WaitForEnd(sent);
  EXPECT_EQ(status, 128 + SIGTERM);
  EXPECT_LT(seconds, 1.5);
}

TEST_F(SdlEnding, ALostDisplayEndsTheProgramWithOneLineAndStatusOne) {
  Start("pump");
  const std::string display = desktop_.display();
  const auto gone = Clock::now();
  desktop_.StopScreen();
  const auto [status, seconds] = WaitForEnd(gone);
  EXPECT_EQ(status, 1);
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(Errors(), "sdl_ending_probe: the connection to the display " + display + " was lost; the program ends\n");
}

TEST_F(SdlEnding, AWriteToAVanishedReaderFailsWithoutEndingTheProgram) {
  Start("pipe");
  const auto [status, seconds] = WaitForEnd(Clock::now());
  EXPECT_EQ(status, 0) << Errors();
  EXPECT_EQ(Text(folder_ / "output.txt"), "shown\nEPIPE\n");
}

// While the video runs, and once SDL has ended it and put back the handler
// it found, as it does when the program ends and the last requests of its
// windows are answered.
TEST_F(SdlEnding, ARequestForAWindowThatIsGoneDoesNotEndTheProgram) {
  for (const char* mode : {"gone", "gone_at_end"}) {
    SCOPED_TRACE(mode);
    fs::remove(folder_ / "output.txt");
    fs::remove(folder_ / "errors.txt");
    Start(mode);
    const auto [status, seconds] = WaitForEnd(Clock::now());
    EXPECT_EQ(status, 0) << Errors();
    EXPECT_EQ(Text(folder_ / "output.txt"), "shown\nlived on\n");
    EXPECT_EQ(Errors(), "");
  }
}

// What a test that waited in vain for the end tells: a line for each thread,
// the message loop's among them, asleep in its wait.
TEST_F(SdlEnding, AProgramThatDoesNotEndTellsWhereItsThreadsWait) {
  Start("pump");
  const std::string threads = desktop_.Threads();
  EXPECT_NE(threads.find(std::to_string(desktop_.pid()) + " "), std::string::npos) << threads;
  EXPECT_NE(threads.find(" S waits in "), std::string::npos) << threads;
  kill(desktop_.pid(), SIGTERM);
  EXPECT_EQ(WaitForEnd(Clock::now()).first, 128 + SIGTERM);
}

}  // namespace
