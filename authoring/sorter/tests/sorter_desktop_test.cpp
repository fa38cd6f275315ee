// quendar without a file, with a fresh settings folder, under a virtual X
// server with the sdl backend, driven by xdotool alone: the start-up dialog
// greets with "Open last Presentation" disabled, the sample is opened from
// it, Tip of the Day follows and is closed; in the Slide Sorter slide 3 is
// dragged before slide 1, slide 2 is deleted and a duration is typed in its
// cell (each screen against its reviewed golden picture), and the saved
// file's slides and durations are those of its qsddump golden. Headless and
// unattended, the same start needs no one: the dialogs end by themselves.
// On a presentation of 200 slides, keys typed while the thumbnails fill in
// are answered between two renders, none of which runs longer than a frame.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sample_writer.h"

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

// The sorter's trace (its lines as the sorter writes them), in microseconds
// of the monotonic clock.
struct Render {
  int cell;
  uint64_t start, end, processor;
};
struct Key {
  unsigned key;
  uint64_t queued, answered;
  int current;
};
struct Trace {
  std::vector<Render> renders;
  std::vector<Key> keys;
  // Renders written after the last key.
  int rendersAfterKeys = 0;
};

Trace ReadTrace(const fs::path& file) {
  Trace trace;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "render") {
      Render r{};
      if (fields >> r.cell >> r.start >> r.end >> r.processor) {
        trace.renders.push_back(r);
        ++trace.rendersAfterKeys;
      }
    } else if (kind == "key") {
      Key k{};
      if (fields >> k.key >> k.queued >> k.answered >> k.current) {
        trace.keys.push_back(k);
        trace.rendersAfterKeys = 0;
      }
    }
  }
  return trace;
}

uint64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

constexpr uint64_t kFrameMicroseconds = 1'000'000 / 60;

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
  // quendar on a virtual screen of its own with a fresh settings folder,
  // given `arguments` and `variables` besides those of every run.
  testing::AssertionResult StartQuendar(const std::vector<std::string>& arguments,
                                        const std::vector<std::pair<std::string, std::string>>& variables = {}) {
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    if (desktop_->display().empty()) return testing::AssertionFailure() << "Xvfb did not start";
    std::vector<std::pair<std::string, std::string>> environment = {{"QND_AUDIO", "null"},
                                                                    {"QND_CONFIG_DIR", (folder_ / "config").string()},
                                                                    {"QND_UNATTENDED", "0"},
                                                                    {"LSAN_OPTIONS", "detect_leaks=0"}};
    environment.insert(environment.end(), variables.begin(), variables.end());
    if (!desktop_->Start({.program = QUENDAR_EXE,
                          .arguments = arguments,
                          .environment = environment,
                          .folder = folder_,
                          .errors = folder_ / "program.txt"}))
      return testing::AssertionFailure() << "quendar could not be started";
    return testing::AssertionSuccess();
  }
  // No window came because the program was built without the sdl backend.
  bool NoSdlBackend(const std::string& window) const { return window.empty() && desktop_->WaitForExit(1) == 77; }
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
  ASSERT_TRUE(StartQuendar({}));
  const std::string startup = desktop_->WaitForShownWindow("^Quendar$", 600);
  if (NoSdlBackend(startup)) {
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

// A key that arrives while a thumbnail renders waits for that render alone:
// the sorter renders one page a tick and takes its input before the next.
// Each key's wait therefore holds renders that ran at most a frame of
// processor time (which a loaded machine does not stretch) and no render
// that began after the program took the key.
TEST_F(SorterDesktop, KeysTypedWhileTwoHundredThumbnailsFillInAreAnsweredBetweenRenders) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
  constexpr int kSlides = 200, kKeys = 12;
  const fs::path file = folder_ / "Long.qsd", trace = folder_ / "trace.txt";
  // The engine writing the file keeps its settings apart from the program's.
  setenv("QND_CONFIG_DIR", (folder_ / "writer").c_str(), 1);
  ASSERT_EQ(quendar_sample::WriteLongSample(file.string(), kSlides), "");
  ASSERT_TRUE(StartQuendar({file.string()}, {{"QND_SORTER_TRACE", trace.string()}}));
  const std::string frame = desktop_->WaitForShownWindow("^Quendar", 600);
  if (NoSdlBackend(frame)) {
    if (qndtest::MissingProgramsFail()) FAIL() << "the sdl backend is not built";
    GTEST_SKIP() << "the sdl backend is not built";
  }
  ASSERT_FALSE(frame.empty()) << desktop_->ShownWindowNames();
  ASSERT_TRUE(desktop_->WaitForStillWindow(frame, folder_ / "opened.png"));
  // The Slide Sorter; its first cell clicked once the renders have begun.
  Xdotool(At(62, 739) + "click 1");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return ReadTrace(trace).renders.size() >= 3; }, 30s))
      << "the sorter rendered no thumbnails";
  Xdotool(At(CellX(0), kCellY) + "click 1");
  const uint64_t sent = MonotonicMicroseconds();
  std::string keys = "key --delay 40";
  for (int i = 0; i < kKeys; ++i) keys += " Right";
  Xdotool(keys);
  // Answered, and the thumbnails still filling in after the last one.
  ASSERT_TRUE(qndtest::WaitUntil(
      [&] {
        const Trace t = ReadTrace(trace);
        return t.keys.size() >= kKeys && t.rendersAfterKeys > 0;
      },
      30s))
      << "the keys were not answered while the thumbnails filled in";
  const Trace t = ReadTrace(trace);
  ASSERT_EQ(t.keys.size(), static_cast<size_t>(kKeys));
  for (int i = 0; i < kKeys; ++i) EXPECT_EQ(t.keys[i].current, i + 1) << "key " << i;
  ASSERT_LT(t.renders.size(), static_cast<size_t>(kSlides)) << "every thumbnail was there before the keys";
  uint64_t longestAnswer = 0, longestRender = 0;
  int rendersMet = 0;
  for (const Key& k : t.keys) {
    longestAnswer = std::max(longestAnswer, k.answered - k.queued);
    for (const Render& r : t.renders) {
      // The key's time has whole milliseconds.
      EXPECT_FALSE(r.start > k.queued + 1000 && r.start < k.answered)
          << "the render of cell " << r.cell << " began after the program took a key and before it answered";
    }
  }
  for (const Render& r : t.renders) {
    if (r.end <= sent || r.start >= t.keys.back().answered) continue;
    ++rendersMet;
    longestRender = std::max(longestRender, r.processor);
    EXPECT_LE(r.processor, kFrameMicroseconds) << "the render of cell " << r.cell << " while keys waited";
  }
  EXPECT_GT(rendersMet, 0) << "no render ran while the keys were typed";
  std::printf("%d renders while the keys waited, the longest %.1f ms of processor time; "
              "the longest answer after the program took a key %.1f ms\n",
              rendersMet, longestRender / 1e3, longestAnswer / 1e3);
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(600), 0) << "Alt+F4 did not close the program";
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
