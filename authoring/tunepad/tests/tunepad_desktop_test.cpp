// quendar on the bundled sample under a virtual X server with the sdl
// backend and a fresh settings folder, driven by xdotool alone: on the
// shapes slide Ctrl+Q opens the Tunepad, a click on the ellipse and one on
// the red cell of the colour well fill it red, and the shadow offset is
// dragged to (10, 10) on the Shadow tab's Offset page; the screen then
// matches a reviewed golden picture, and the presentation the program
// saves holds exactly those changes (its qsddump against a golden dump).
// After a colour is picked on the Tunepad the keys are the editor's again:
// Ctrl+S saves, an arrow nudges the ellipse and Ctrl+Z takes the nudge back.
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/desktop_program.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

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
constexpr int kRedCellX = 954, kRedCellY = 248;
constexpr int kShadowTabX = 927, kShadowTabY = 144;
constexpr int kOffsetButtonX = 890, kOffsetButtonY = 172;
constexpr int kOffsetCentreX = 962, kOffsetCentreY = 259;
// Where the pointer waits while the screen is captured: over the status bar,
// out of the views; the rulers take their cursor mark away within a second.
constexpr const char* kPointerAside = "mousemove 500 760 ";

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
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  // The first visible window whose name matches, waiting up to 30 s.
  std::string WaitForWindow(const std::string& name) const { return desktop_->WaitForShownWindow(name, 300); }
  // The program on the copy of the sample, its errors kept beside it.
  bool Launch() {
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    if (desktop_->display().empty()) return false;
    return desktop_->Start({.program = QUENDAR_EXE,
                            .arguments = {sample_.string()},
                            .environment = {{"QND_AUDIO", "null"},
                                            {"QND_CONFIG_DIR", (folder_ / "config").string()},
                                            {"QND_UNATTENDED", "0"},
                                            {"LSAN_OPTIONS", "detect_leaks=0"}},
                            .errors = folder_ / "program.txt"});
  }
  int WaitForExit() { return desktop_->WaitForExit(300); }
  // The xdotool steps, then the screen settled: the next steps meet what
  // these made.
  void Step(const std::string& steps) const { desktop_->Step(steps, folder_ / "step.png"); }
  // The pointer aside, then the screen settled once the rulers have taken
  // their cursor mark away: they look each second, so two captures more
  // than a second apart agree.
  std::string Aside(const std::string& name) const {
    Xdotool(kPointerAside);
    return desktop_->SettledScreen(folder_ / (name + ".png"), std::chrono::milliseconds(1100)).string();
  }
  // The screen, once two captures a little apart agree.
  std::string SettledScreen(const std::string& name) const {
    return desktop_
        ->SettledScreen(folder_ / (name + ".png"))
        .string();
  }
  // The saved file's dump without its save time, against the golden dump.
  std::string DumpDifference(const fs::path& saved, const char* golden) const {
    const fs::path dump = folder_ / "saved.txt";
    Capture("'" QSDDUMP "' '" + saved.string() + "' | grep -v '^LOTS ' > '" + dump.string() + "'");
    if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(dump, Golden(golden), fs::copy_options::overwrite_existing);
    return Capture("diff '" + Golden(golden) + "' '" + dump.string() + "'");
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_;
  fs::path sample_;
};

std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " "; }

TEST_F(TunepadDesktop, CtrlQFillsTheEllipseRedAndDragsItsShadowOffset) {
  ASSERT_TRUE(Launch()) << "Xvfb or the program did not start";
  const std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  // The shapes slide, then the Tunepad.
  Step(At(kNextSlideX, kNextSlideY) + "click 1");
  Step("click 1");
  Xdotool("windowfocus --sync " + frame + " key ctrl+q");
  ASSERT_FALSE(WaitForWindow("^Tunepad$").empty()) << "Ctrl+Q opened no Tunepad";
  // The ellipse, then the red cell.
  Step(At(kEllipseX, kEllipseY) + "click 1");
  Step(At(kRedCellX, kRedCellY) + "click 1");
  // The Offset page of the Shadow tab; the shadow dragged as a hand moves.
  Step(At(kShadowTabX, kShadowTabY) + "click 1");
  Step(At(kOffsetButtonX, kOffsetButtonY) + "click 1");
  Xdotool(At(kOffsetCentreX, kOffsetCentreY) + "mousedown 1 " + At(kOffsetCentreX + 4, kOffsetCentreY + 4) +
          At(kOffsetCentreX + 8, kOffsetCentreY + 8) + At(kOffsetCentreX + 10, kOffsetCentreY + 10) + "mouseup 1");
  EXPECT_EQ(qndtest::GoldenDifference(Aside("changed"), Golden("tunepad_desktop_changed.png")), "0");

  // Saved by the framework's Save As beside the presentation: the red fill
  // and the offsets, nothing else; the presentation itself as it was.
  // The File menu, then its Save As item, by the mouse.
  Xdotool(At(15, 28) + "click 1");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no File menu";
  SettledScreen("menu");
  Xdotool(At(40, 135) + "click 1");
  const std::string saveAs = WaitForWindow("^Save As$");
  ASSERT_FALSE(saveAs.empty()) << "File, Save As showed no dialog";
  const fs::path saved = sample_.parent_path() / "Saved.qsd";
  // Its keys once it has painted: it picks its focus while it starts.
  SettledScreen("save_as");
  Xdotool("windowfocus --sync " + saveAs + " key Home shift+End type --delay 30 Saved.qsd");
  Xdotool("key Return");
  EXPECT_TRUE(qndtest::DesktopProgram::WaitForFile(saved, std::chrono::seconds(5)));
  EXPECT_EQ(DumpDifference(saved, "tunepad_desktop_saved.txt"), "");
  EXPECT_EQ(Text(sample_), Text(QND_SAMPLE));

  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0) << Capture("cat '" + (folder_ / "program.txt").string() + "'");
}

// How many pixels of the slide differ between two captures (the bars show
// the undo state, which the slide does not).
std::string SlideChange(const std::string& before, const std::string& after) {
  const std::string slide = "[820x610+113+106]";
  return Capture("compare -metric AE '" + before + slide + "' '" + after + slide + "' null: 2>&1");
}

// The keys go to the window that has the X input focus, as a person's do.
TEST_F(TunepadDesktop, AfterAColourIsPickedTheKeysAreTheEditorsAgain) {
  ASSERT_TRUE(Launch()) << "Xvfb or the program did not start";
  const std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  const std::string original = Text(sample_);
  Step(At(kNextSlideX, kNextSlideY) + "click 1");
  Step("click 1");
  Xdotool("windowfocus --sync " + frame + " key ctrl+q");
  ASSERT_FALSE(WaitForWindow("^Tunepad$").empty()) << "Ctrl+Q opened no Tunepad";
  Step(At(kEllipseX, kEllipseY) + "click 1");
  Step(At(kRedCellX, kRedCellY) + "click 1");

  Xdotool("key ctrl+s");
  qndtest::WaitUntil([&] { return Text(sample_) != original; }, std::chrono::seconds(5));
  EXPECT_TRUE(Text(sample_) != original) << "Ctrl+S saved nothing";
  EXPECT_EQ(Xdotool("getwindowname " + frame).find('*'), std::string::npos);

  // A loaded machine can hold a key back longer than the screen takes to
  // look settled: each key is waited for until the slide shows it.
  const std::string picked = Aside("picked");
  const auto slideMatches = [&](bool changed) {
    return [&picked, changed](const fs::path& shot) { return (SlideChange(picked, shot.string()) != "0") == changed; };
  };
  Xdotool("key Right");
  EXPECT_TRUE(desktop_->WaitForShot("root", folder_ / "nudged.png", slideMatches(true), "the arrow's nudge"));
  Xdotool("key ctrl+z");
  EXPECT_TRUE(desktop_->WaitForShot("root", folder_ / "undone.png", slideMatches(false), "Ctrl+Z taking the nudge back"));
}

}  // namespace
