// The 3D program on a virtual X server with the sdl backend, driven by
// xdotool alone: its main window shows, Ctrl+O and the sample's path typed
// into the open dialog open the sample, the view then shows what the
// unattended hand-off run renders, and Alt+F4 ends it with status 0 after
// writing its profile.

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

std::string Windows(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// The colour of each pixel of a column or row of a picture, as "r,g,b" texts.
std::vector<std::string> Pixels(const fs::path& picture, const std::string& geometry) {
  std::istringstream text(Capture("convert '" + picture.string() + "' -crop " + geometry +
                                  " +repage -depth 8 txt:- | tail -n +2 | "
                                  "sed 's/.*(\\([0-9]*\\),\\([0-9]*\\),\\([0-9]*\\).*/\\1,\\2,\\3/'"));
  std::vector<std::string> pixels;
  for (std::string line; std::getline(text, line);) pixels.push_back(line);
  return pixels;
}

// The first place from which three pixels in a row are black.
int FirstBlackRun(const std::vector<std::string>& pixels) {
  for (std::size_t i = 0; i + 2 < pixels.size(); ++i)
    if (pixels[i] == "0,0,0" && pixels[i + 1] == "0,0,0" && pixels[i + 2] == "0,0,0") return static_cast<int>(i);
  return -1;
}

// The first place after `from` that is not black.
int EndOfBlack(const std::vector<std::string>& pixels, int from) {
  int at = from;
  while (at < static_cast<int>(pixels.size()) && pixels[static_cast<std::size_t>(at)] == "0,0,0") ++at;
  return at;
}

class TorvexDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    screen_ = std::make_unique<qndtest::VirtualScreen>();
    ASSERT_FALSE(screen_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "torvex_desktop";
    fs::remove_all(folder_);
    install_ = folder_ / "install";
    fs::create_directories(install_);
    fs::copy(QND_TORVEX_INSTALL, install_, fs::copy_options::recursive);
    // A profile that other runs left there is not this run's.
    fs::remove(install_ / "3dtorvex.prf");
    display_ = "DISPLAY=" + screen_->display() + " ";
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override {
    if (pid_ > 0) kill(pid_, SIGKILL);
    screen_.reset();
  }
  std::string Xdotool(const std::string& arguments) const { return Capture(display_ + "xdotool " + arguments); }
  // The id of the window whose name matches, waiting up to `tenths` tenths of
  // a second for it to appear.
  std::string WaitForWindow(const std::string& name, int tenths = 200) const {
    for (int i = 0; i < tenths; ++i) {
      const std::string found = Xdotool("search --name '" + name + "' 2>/dev/null | head -1");
      if (!found.empty() && found != "\n") return found.substr(0, found.find('\n'));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  // The exit status of the program, waiting for it to end.
  int WaitForExit() {
    for (int i = 0; i < 200; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

  std::unique_ptr<qndtest::VirtualScreen> screen_;
  fs::path folder_;
  fs::path install_;
  std::string display_;
  pid_t pid_ = 0;
};

TEST_F(TorvexDesktop, CtrlOOpensTheSampleWhoseViewShowsTheHeadlessRenderAndAltF4Ends) {
  // The render the unattended hand-off gives, to hold the view against.
  const fs::path sample = install_ / "PROJECTS" / "Sample.3dt";
  std::ofstream(folder_ / "that.ini") << "[QUENDAR]\nProject=" << Windows(sample) << "\nOutPut=render.png\n";
  const std::string headless = Capture("cd '" + folder_.string() + "' && QND_CONFIG_DIR='" + folder_.string() +
                                       "/headless' QND_DISPLAY=headless QND_UNATTENDED=1 QND_SNAPSHOT=w.png '" +
                                       (install_ / "3dtorvex").string() + "' that.ini >/dev/null 2>&1; echo $?");
  ASSERT_EQ(headless, "0\n");
  ASSERT_TRUE(fs::exists(folder_ / "render.png"));

  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    const std::string display = screen_->display();
    const std::string config = (folder_ / "config").string();
    const std::string leaks = "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QND_DISPLAY", "sdl", 1);
    setenv("QND_CONFIG_DIR", config.c_str(), 1);
    setenv("LSAN_OPTIONS", leaks.c_str(), 1);
    if (chdir(install_.c_str()) != 0) _exit(126);
    const std::string program = (install_ / "3dtorvex").string();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string window = WaitForWindow("^Zeltran 3D TORVEX! - Untitled$");
  ASSERT_FALSE(window.empty()) << "no main window";

  // A key typed while the program still finishes its start-up (and moves
  // the focus to its window) can be lost: type it again until the dialog shows.
  bool dialog = false;
  for (int attempt = 0; attempt < 5 && !dialog; ++attempt) {
    Xdotool("windowfocus --sync " + window + " sleep 0.3 key ctrl+o");
    dialog = !WaitForWindow("^Open$", 30).empty();
  }
  ASSERT_TRUE(dialog) << "no open dialog";
  Xdotool("search --name '^Open$' windowfocus --sync sleep 0.3 type --delay 20 '" + Windows(sample) + "'");
  Xdotool("sleep 0.3 key Return");

  // The view, once the sample shows, holds the headless render where it is
  // not cut off by the window.
  const fs::path shot = folder_ / "window.png";
  const fs::path view = folder_ / "view.png";
  const fs::path part = folder_ / "part.png";
  std::string psnr;
  bool matches = false;
  // Up to 30 s: a loaded machine under the sanitizers opens and renders slowly.
  for (int attempt = 0; attempt < 120 && !matches; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    Capture(display_ + "import -window " + window + " '" + shot.string() + "'");
    // The working area's corner: the first black below the menu, then the
    // first black along its row; its end where the black ends.
    const int top = FirstBlackRun(Pixels(shot, "1x300+20+0"));
    if (top < 0) continue;
    const std::vector<std::string> row = Pixels(shot, "1024x1+0+" + std::to_string(top + 4));
    const int left = FirstBlackRun(row);
    if (left < 0) continue;
    const int width = std::min(EndOfBlack(row, left) - left, 640);
    const int height = std::min(EndOfBlack(Pixels(shot, "1x768+" + std::to_string(left + 4) + "+0"), top) - top, 480);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    Capture("convert '" + shot.string() + "' -crop " + size + "+" + std::to_string(left) + "+" + std::to_string(top) +
            " +repage '" + view.string() + "'");
    Capture("convert '" + (folder_ / "render.png").string() + "' -crop " + size + "+0+0 +repage '" + part.string() +
            "'");
    psnr = Capture("compare -metric PSNR '" + view.string() + "' '" + part.string() + "' null: 2>&1");
    // ImageMagick calls identical pictures "inf".
    matches = width > 400 && height > 300 && (psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0);
  }
  EXPECT_TRUE(matches) << psnr;

  Xdotool("windowfocus --sync " + window + " sleep 0.2 key alt+F4");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_TRUE(fs::exists(install_ / "3dtorvex.prf"));
}

}  // namespace
