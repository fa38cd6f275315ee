// quendar without a file, with a fresh settings folder, under a virtual X
// server with the sdl backend, driven by xdotool alone: the start-up dialog
// greets with "Open last Presentation" disabled, the sample is opened from
// it, Tip of the Day follows and is closed; in the Slide Sorter slide 3 is
// dragged before slide 1, slide 2 is deleted and a duration is typed in its
// cell (each screen against its reviewed golden picture), and the saved
// file's slides and durations are those of its qsddump golden. Headless and
// unattended, the same start needs no one: the dialogs end by themselves.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

std::string Golden(const std::string& name) { return std::string(GOLDEN_DIR) + "/" + name; }
std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " "; }

// The sorter on the 1024 x 768 screen: its client area starts below the
// two rows of bars; seven columns of 120-pixel cells 141 pixels apart from
// x 21, the first row from y 88.
constexpr int kCellLeft = 21, kCellTop = 88, kPitch = 141, kCell = 120;
int CellX(int index) { return kCellLeft + index * kPitch + kCell / 2; }
constexpr int kCellY = kCellTop + 50;

class SorterDesktop : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "sorter_desktop";
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "config");
    sample_ = folder_ / "Sample.qsd";
    fs::copy_file(QND_SAMPLE, sample_);
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  void Step(const std::string& steps) const { desktop_->Step(steps, folder_ / "step.png"); }
  // The screen (or a window) against its golden, captured until they match
  // or ten seconds have passed (the thumbnails fill in meanwhile).
  std::string Difference(const std::string& window, const std::string& name) const {
    std::string difference;
    desktop_->WaitForShot(
        window, folder_ / (name + ".png"),
        [&](const fs::path& shot) {
          difference = qndtest::GoldenDifference(shot.string(), Golden(name + ".png"));
          return difference == "0";
        },
        name, 10s);
    return difference;
  }
  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_;
  fs::path sample_;
};

TEST_F(SorterDesktop, TheStartUpDialogOpensTheSampleAndTheSorterReordersDeletesAndRetimes) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
  desktop_ = std::make_unique<qndtest::DesktopProgram>();
  ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(desktop_->Start({.program = QUENDAR_EXE,
                               .arguments = {},
                               .environment = {{"QND_AUDIO", "null"},
                                               {"QND_CONFIG_DIR", (folder_ / "config").string()},
                                               {"QND_UNATTENDED", "0"},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}},
                               .folder = folder_,
                               .errors = folder_ / "program.txt"}));
  const std::string startup = desktop_->WaitForShownWindow("^Quendar$", 600);
  if (startup.empty() && desktop_->WaitForExit(1) == 77) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_FALSE(startup.empty()) << desktop_->ShownWindowNames();
  EXPECT_EQ(Difference(startup, "startup_on_screen"), "0");
  // "Open last Presentation" is disabled: a click on it leaves the dialog.
  const auto [left, top, width, height] = desktop_->Geometry(startup);
  (void)width;
  (void)height;
  Step(At(left + 60, top + 180) + "click 1");
  EXPECT_FALSE(desktop_->Windows("^Quendar$", true).empty()) << "the disabled choice ended the dialog";
  // Open Presentation: the file dialog takes the sample's name.
  Xdotool(At(left + 150, top + 180) + "click 1");
  const std::string open = desktop_->WaitForShownWindow("^Open", 300);
  ASSERT_FALSE(open.empty()) << desktop_->ShownWindowNames();
  Xdotool("type --delay 20 '" + sample_.string() + "'");
  Xdotool("key Return");
  const std::string tip = desktop_->WaitForShownWindow("^Tip of the Day$", 300);
  ASSERT_FALSE(tip.empty()) << desktop_->ShownWindowNames();
  Xdotool("key Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(tip));
  // The Slide Sorter from the view buttons of the tabbed view.
  const std::string frame = desktop_->WaitForShownWindow("^Quendar", 300);
  ASSERT_FALSE(frame.empty()) << desktop_->ShownWindowNames();
  Step(At(62, 739) + "click 1 " + At(500, 760));
  EXPECT_EQ(Difference("root", "sorter_on_screen"), "0");
  // Slide 3 dragged before slide 1.
  Step(At(CellX(2), kCellY) + "click 1");
  Step(At(CellX(2), kCellY) + "mousedown 1 " + At(CellX(1), kCellY) + "sleep 0.2 " + At(kCellLeft + 4, kCellY) +
       "sleep 0.2 mouseup 1 " + At(500, 760));
  EXPECT_EQ(Difference("root", "sorter_moved"), "0");
  // Slide 2, now third, deleted; the question answered Yes.
  Step(At(CellX(2), kCellY) + "click 1 key Delete");
  const std::string question = desktop_->WaitForShownWindow("^Quendar$", 300, frame);
  ASSERT_FALSE(question.empty()) << desktop_->ShownWindowNames();
  Step("key Return " + At(500, 760));
  // The first cell's duration typed in place.
  const int durationX = kCellLeft + 95, durationY = kCellTop + kCell + 45 - 10 - 32;
  Step(At(durationX, durationY) + "click --repeat 2 1 sleep 0.3 key ctrl+a type 2.5");
  Step("key Return " + At(500, 760));
  EXPECT_EQ(Difference("root", "sorter_retimed"), "0");
  // Saved: the slides' order and durations as the golden dump has them.
  Step("key ctrl+s");
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(600), 0) << "Alt+F4 did not close the program";
  const fs::path dump = folder_ / "slides.txt";
  Capture("'" QSDDUMP_EXE "' '" + sample_.string() + "' | grep -A1 '^    STNM .Slide' | grep -v '^--' > '" + dump.string() +
          "'");
  if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(dump, Golden("sorter_saved.txt"), fs::copy_options::overwrite_existing);
  EXPECT_EQ(Capture("diff '" + Golden("sorter_saved.txt") + "' '" + dump.string() + "'"), "");
}

TEST_F(SorterDesktop, UnattendedWithoutAFileTheDialogsEndByThemselves) {
  const std::string run = "cd '" + folder_.string() + "' && QND_CONFIG_DIR='" + (folder_ / "config").string() +
                          "' QND_DISPLAY=headless QND_AUDIO=null QND_UNATTENDED=1 QND_SNAPSHOT='" +
                          (folder_ / "window.png").string() + "' LSAN_OPTIONS=detect_leaks=0 timeout 120 '" QUENDAR_EXE
                          "' > program.txt 2>&1; echo $?";
  ASSERT_EQ(Capture(run), "0\n") << Capture("cat '" + (folder_ / "program.txt").string() + "'");
  const std::string said = Capture("cat '" + (folder_ / "program.txt").string() + "'");
  EXPECT_NE(said.find("Quendar: [cancelled: unattended]"), std::string::npos) << said;
  EXPECT_NE(said.find("Tip of the Day"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(folder_ / "window.png"));
}

}  // namespace
