// quendar on the bundled sample under a virtual X server with the sdl
// backend and a fresh settings folder, driven by xdotool alone: on the
// shapes slide Ctrl+Q opens the Tunepad, a click on the ellipse and one on
// the red cell of the colour well fill it red, and the shadow offset is
// dragged to (10, 10) on the Shadow tab's Offset page; the screen then
// matches a reviewed golden picture, and the presentation the program
// saves holds exactly those changes (its qsddump against a golden dump).
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where things show on the 1024 x 768 screen: the next-slide button, the
// ellipse of the shapes slide, and in the Tunepad (at its first place) the
// red cell of the well, the Shadow tab, the Offset button and the centre
// of the offset box.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kEllipseX = 470, kEllipseY = 330;
constexpr int kRedCellX = 717, kRedCellY = 231;
constexpr int kShadowTabX = 690, kShadowTabY = 127;
constexpr int kOffsetButtonX = 653, kOffsetButtonY = 155;
constexpr int kOffsetCentreX = 725, kOffsetCentreY = 242;
constexpr const char* kPointerAside = "mousemove 500 760";

class TunepadDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "tunepad_desktop";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    sample_ = folder_ / "Sample.qsd";
    fs::copy_file(QND_SAMPLE, sample_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    screen_.reset();
  }
  std::string Xdotool(const std::string& arguments) const { return Capture(display_ + "xdotool " + arguments); }
  std::string WaitForWindow(const std::string& name) const {
    for (int i = 0; i < 300; ++i) {
      std::istringstream found(Xdotool("search --onlyvisible --name '" + name + "' 2>/dev/null"));
      std::string window;
      if (std::getline(found, window) && !window.empty()) return window;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  void Launch() {
    const std::string config = (folder_ / "config").string();
    const std::string out = (folder_ / "program.txt").string();
    const std::string display = screen_->display();
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      setenv("QND_DISPLAY", "sdl", 1);
      setenv("QND_AUDIO", "null", 1);
      setenv("QND_CONFIG_DIR", config.c_str(), 1);
      unsetenv("QND_UNATTENDED");
      setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
      freopen(out.c_str(), "a", stderr);
      execl(QUENDAR_EXE, QUENDAR_EXE, sample_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  int WaitForExit() {
    for (int i = 0; i < 300; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }
  // The screen, once two captures a little apart agree.
  std::string SettledScreen(const std::string& name) const {
    const fs::path shot = folder_ / (name + ".png");
    const fs::path again = folder_ / (name + ".again.png");
    for (int attempt = 0; attempt < 40; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      Capture(display_ + "import -window root '" + shot.string() + "'");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      Capture(display_ + "import -window root '" + again.string() + "'");
      if (Capture("compare -metric AE '" + shot.string() + "' '" + again.string() + "' null: 2>&1") == "0") break;
    }
    return shot.string();
  }
  // The saved file's dump without its save time, against the golden dump.
  std::string DumpDifference(const char* golden) const {
    const fs::path dump = folder_ / "saved.txt";
    Capture("'" QSDDUMP "' '" + sample_.string() + "' | grep -v '^LOTS ' > '" + dump.string() + "'");
    if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(dump, Golden(golden), fs::copy_options::overwrite_existing);
    return Capture("diff '" + Golden(golden) + "' '" + dump.string() + "'");
  }

  std::unique_ptr<qndtest::VirtualScreen> screen_;
  std::string display_;
  fs::path folder_;
  fs::path sample_;
  pid_t pid_ = 0;
};

std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 "; }

TEST_F(TunepadDesktop, CtrlQFillsTheEllipseRedAndDragsItsShadowOffset) {
  screen_ = std::make_unique<qndtest::VirtualScreen>();
  ASSERT_FALSE(screen_->display().empty()) << "Xvfb did not start";
  display_ = "DISPLAY=" + screen_->display() + " ";
  Launch();
  const std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  // The shapes slide, then the Tunepad.
  Xdotool(At(kNextSlideX, kNextSlideY) + "click 1 sleep 0.5 " + At(kNextSlideX, kNextSlideY) + "click 1 sleep 0.5");
  Xdotool("windowfocus --sync " + frame + " sleep 0.3 key ctrl+q");
  ASSERT_FALSE(WaitForWindow("^Tunepad$").empty()) << "Ctrl+Q opened no Tunepad";
  // The ellipse, then the red cell.
  Xdotool(At(kEllipseX, kEllipseY) + "click 1 sleep 0.5 " + At(kRedCellX, kRedCellY) + "click 1 sleep 0.5");
  // The Offset page of the Shadow tab; the shadow dragged as a hand moves.
  Xdotool(At(kShadowTabX, kShadowTabY) + "click 1 sleep 0.5 " + At(kOffsetButtonX, kOffsetButtonY) +
          "click 1 sleep 0.5 " + At(kOffsetCentreX, kOffsetCentreY) + "mousedown 1 sleep 0.2 " +
          At(kOffsetCentreX + 4, kOffsetCentreY + 4) + At(kOffsetCentreX + 8, kOffsetCentreY + 8) +
          At(kOffsetCentreX + 10, kOffsetCentreY + 10) + "mouseup 1 sleep 0.5 " + kPointerAside);
  EXPECT_EQ(qndtest::GoldenDifference(SettledScreen("changed"), Golden("tunepad_desktop_changed.png")), "0");

  // Saved by the program: the red fill and the offsets, nothing else.
  Xdotool("windowfocus --sync " + frame + " sleep 0.3 key ctrl+s sleep 1");
  for (int i = 0; i < 50 && Text(sample_) == Text(QND_SAMPLE); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(DumpDifference("tunepad_desktop_saved.txt"), "");

  Xdotool("windowfocus --sync " + frame + " sleep 0.3 key alt+F4");
  EXPECT_EQ(WaitForExit(), 0) << Capture("cat '" + (folder_ / "program.txt").string() + "'");
}

}  // namespace
