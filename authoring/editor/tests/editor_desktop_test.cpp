// quendar on the bundled sample under a virtual X server with the sdl
// backend and a fresh settings folder, driven by xdotool alone: it opens
// maximised showing the title slide as a reviewed golden picture shows it,
// and its unattended headless snapshot is the same window; on slide 2 a
// click selects the picture, a drag moves it 100 pixels right, Right nudges
// it one pixel, a double click on the bullets opens them for editing and
// typed text appears (each against its golden picture); Alt+F4 asks once
// whether to save, and No ends the program with status 0 and leaves the
// file as it was. On the title slide the Shape button, held, gives the
// star; two stars are dragged out, the first turned seven-pointed by the
// key 7 while it is dragged; both selected, Arrange, Align, Left Edge lines
// them up, Ctrl+D duplicates them, Ctrl+X cuts the copies and Ctrl+V
// brings them back (each screen against its golden picture), and Ctrl+S
// saves the file its qsddump golden holds.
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
using namespace std::chrono_literals;
using qndtest::Capture;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

// The maximised window's frame lies off the 1024 x 768 screen: the
// screen shows the window less its 4-pixel border.
constexpr const char* kScreenOfWindow = "1024x768+4+4";

// Where the sample shows on the screen at the fit zoom: the next-slide
// button at the bottom of the vertical scroll bar, the picture of slide 2
// and the end of its first bullet, where the typed text goes in.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kPictureX = 750, kPictureY = 470;
constexpr int kBulletsX = 537, kBulletsY = 284;
// Where the pointer waits while the screen is captured: over the status bar,
// out of the views; the rulers take their cursor mark away within a second
// of the pointer leaving.
constexpr const char* kPointerAside = "mousemove 500 760 ";

class EditorDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "editor_desktop";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    sample_ = folder_ / "Sample.qsd";
    fs::copy_file(QND_SAMPLE, sample_);
    original_ = Bytes(sample_);
  }
  void TearDown() override { desktop_.reset(); }

  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  // A shown window of that name other than `other`.
  std::string WaitForWindow(const std::string& name, const std::string& other = {}) const {
    return desktop_->WaitForShownWindow(name, 300, other);
  }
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
  // The screen, once two captures a little apart agree.
  std::string SettledScreen(const std::string& name) const {
    return desktop_
        ->SettledScreen(folder_ / (name + ".png"))
        .string();
  }
  // The xdotool steps, then the screen settled: the next steps meet what
  // these made.
  void Step(const std::string& steps) const { desktop_->Step(steps, folder_ / "step.png"); }
  // The difference of the screen from the golden picture, captured until
  // they match or ten seconds have passed: while a text is edited its caret
  // blinks, and the rulers take their cursor mark away within a second.
  std::string ScreenDifference(const std::string& name, const char* golden) const {
    std::string difference;
    desktop_->WaitForShot(
        "root", folder_ / (name + ".png"),
        [&](const fs::path& shot) {
          difference = qndtest::GoldenDifference(shot.string(), Golden(golden));
          return difference == "0";
        },
        golden, 10s);
    return difference;
  }

  // The saved file as qsddump shows it, runs of picture data shortened.
  std::string DumpDifference(const fs::path& saved, const char* golden) const {
    const fs::path dump = folder_ / "saved.txt";
    Capture("'" QSDDUMP_EXE "' '" + saved.string() + "' | /usr/bin/python3 '" SHORT_DUMP "' > '" + dump.string() +
            "'");
    if (std::getenv("QND_UPDATE_GOLDEN")) fs::copy_file(dump, Golden(golden), fs::copy_options::overwrite_existing);
    return Capture("diff '" + Golden(golden) + "' '" + dump.string() + "'");
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path folder_;
  fs::path sample_;
  std::string original_;
};

std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " "; }

TEST_F(EditorDesktop, TheSampleIsEditedByMouseAndKeysAndClosedWithoutSaving) {
  // The unattended snapshot of the main window, in a settings folder of its own.
  const fs::path headless = folder_ / "headless";
  fs::create_directories(headless);
  const std::string snapshot = (headless / "window.png").string();
  const std::string run = "cd '" + headless.string() + "' && QND_CONFIG_DIR='" + (headless / "config").string() +
                          "' QND_DISPLAY=headless QND_AUDIO=null QND_UNATTENDED=1 QND_SNAPSHOT='" + snapshot +
                          "' LSAN_OPTIONS=detect_leaks=0 '" QUENDAR_EXE "' '" + sample_.string() +
                          "' > program.txt 2>&1; echo $?";
  ASSERT_EQ(Capture(run), "0\n") << Capture("cat '" + (headless / "program.txt").string() + "'");
  const std::string seen = (headless / "screen.png").string();
  Capture("convert '" + snapshot + "' -crop " + kScreenOfWindow + " +repage '" + seen + "'");
  EXPECT_EQ(qndtest::GoldenDifference(seen, Golden("sample_opened.png")), "0") << "the headless snapshot";

  ASSERT_TRUE(Launch()) << "Xvfb or the program did not start";
  const std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool(kPointerAside);
  EXPECT_EQ(ScreenDifference("opened", "sample_opened.png"), "0");

  // Slide 2, its picture selected by a click.
  const auto at = At;
  Step(at(kNextSlideX, kNextSlideY) + "click 1");
  Xdotool(at(kPictureX, kPictureY) + "click 1 " + kPointerAside);
  EXPECT_EQ(ScreenDifference("selected", "sample_picture_selected.png"), "0");

  // Dragged 100 pixels right in steps, as a hand moves, from a point of the
  // picture away from the click: a press where the click was, within the
  // double-click time, would open the picture's dialog.
  const int grabX = kPictureX + 20;
  Xdotool(at(grabX, kPictureY) + "mousedown 1 " + at(grabX + 10, kPictureY) + at(grabX + 60, kPictureY) +
          at(grabX + 100, kPictureY) + "mouseup 1 " + kPointerAside);
  EXPECT_EQ(ScreenDifference("moved", "sample_picture_moved.png"), "0");

  Xdotool("windowfocus --sync " + frame + " key Right");
  EXPECT_EQ(ScreenDifference("nudged", "sample_picture_nudged.png"), "0");

  // A double click at the end of the first bullet opens the bullets in
  // place with the caret there; typed text appears there.
  Step(at(kBulletsX, kBulletsY) + "click --repeat 2 --delay 80 1 " + kPointerAside);
  Xdotool("windowfocus --sync " + frame + " type --delay 60 ' and more'");
  EXPECT_EQ(ScreenDifference("typed", "sample_bullets_typed.png"), "0");

  // Alt+F4 asks once whether to save; No ends the program.
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  const std::string box = WaitForWindow("^Quendar$", frame);
  ASSERT_FALSE(box.empty()) << "no question";
  Xdotool(kPointerAside);
  EXPECT_EQ(ScreenDifference("asked", "sample_save_question.png"), "0");
  Xdotool("windowfocus --sync " + box + " key n");
  EXPECT_EQ(WaitForExit(), 0) << Capture("cat '" + (folder_ / "program.txt").string() + "'") << "on the screen:\n"
                              << desktop_->ShownWindowNames();
  EXPECT_TRUE(Bytes(sample_) == original_) << "the sample was written";
}

// The Tools bar's Shape and selection buttons; the Tunepad's solid fill
// and red cell; the Arrange menu, its Align item and that submenu's Left
// Edge; the two stars' corners, clear of the Tunepad.
constexpr int kSelectToolX = 11, kSelectToolY = 92;
constexpr int kShapeToolX = 11, kShapeToolY = 211;
constexpr int kSolidFillX = 837, kSolidFillY = 172;
constexpr int kRedFillX = 954, kRedFillY = 248;
constexpr int kArrangeX = 170, kArrangeY = 28;
constexpr int kAlignX = 180, kAlignY = 50;
constexpr int kLeftEdgeX = 340, kLeftEdgeY = 50;
constexpr int kFirstStarLeft = 120, kFirstStarTop = 110, kFirstStarRight = 270, kFirstStarBottom = 250;
constexpr int kSecondStarLeft = 640, kSecondStarTop = 540, kSecondStarRight = 820, kSecondStarBottom = 700;

TEST_F(EditorDesktop, StarsAreDrawnSevenPointedAlignedAndSaved) {
  // A drag in steps, as a hand moves; `during` runs before the button goes
  // up; the next steps once the screen shows the new item.
  const auto dragOut = [this](int x, int y, int toX, int toY, const std::string& during = {}) {
    std::string steps = At(x, y) + "mousedown 1 ";
    for (int step = 1; step <= 4; ++step) steps += At(x + (toX - x) * step / 4, y + (toY - y) * step / 4);
    Step(steps + during + " mouseup 1");
  };
  // The new item, selected, filled red on the Tunepad (new shapes start
  // filled with the document's colour and framed).
  const auto fillRed = [this] {
    Step(At(kSolidFillX, kSolidFillY) + "click 1");
    Step(At(kRedFillX, kRedFillY) + "click 1");
  };
  ASSERT_TRUE(Launch()) << "Xvfb or the program did not start";
  const std::string frame = WaitForWindow("^Quendar");
  ASSERT_FALSE(frame.empty()) << "no main window";
  SettledScreen("tools_opened");
  Xdotool("windowfocus --sync " + frame + " key ctrl+q");
  ASSERT_FALSE(WaitForWindow("^Tunepad$").empty()) << "Ctrl+Q opened no Tunepad";

  // Held, the Shape button offers its shapes once its hold has shown them:
  // the thirteenth, down the menu's columns, is the star.
  Xdotool(At(kShapeToolX, kShapeToolY) + "mousedown 1");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "the held Shape button offered no shapes";
  Step("mouseup 1");
  Step("key Down Down Down Down Down Down Down Down Down Down Down Down Down Return");
  // The first star, turned seven-pointed while it is dragged.
  dragOut(kFirstStarLeft, kFirstStarTop, kFirstStarRight, kFirstStarBottom, "key 7");
  fillRed();
  // The second keeps the count.
  Step(At(kShapeToolX, kShapeToolY) + "click 1");
  dragOut(kSecondStarLeft, kSecondStarTop, kSecondStarRight, kSecondStarBottom);
  fillRed();
  Xdotool(kPointerAside);
  EXPECT_EQ(ScreenDifference("tools_stars", "tools_stars.png"), "0");

  // Both selected, the first last: the second lines up with it.
  const int firstX = (kFirstStarLeft + kFirstStarRight) / 2, firstY = (kFirstStarTop + kFirstStarBottom) / 2;
  const int secondX = (kSecondStarLeft + kSecondStarRight) / 2, secondY = (kSecondStarTop + kSecondStarBottom) / 2;
  Step(At(kSelectToolX, kSelectToolY) + "click 1");
  Step(At(secondX, secondY) + "click 1");
  Step(At(firstX, firstY) + "keydown shift click 1 keyup shift");
  // Arrange, then Align once the menu shows, then Left Edge once the
  // submenu shows beside it.
  Xdotool(At(kArrangeX, kArrangeY) + "click 1");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no Arrange menu";
  SettledScreen("menu");
  Xdotool(At(kAlignX, kAlignY) + "click 1");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return qndtest::ShownPopups(desktop_->display()).size() >= 2; }, 10s))
      << "no Align submenu";
  SettledScreen("submenu");
  Xdotool(At(kLeftEdgeX, kLeftEdgeY) + "click 1 " + kPointerAside);
  EXPECT_EQ(ScreenDifference("tools_aligned", "tools_aligned.png"), "0");

  // Ctrl+D copies both a quarter inch right and down and selects the
  // copies; Ctrl+X takes the copies away and Ctrl+V brings them back.
  Xdotool("windowfocus --sync " + frame + " key ctrl+d " + kPointerAside);
  EXPECT_EQ(ScreenDifference("tools_duplicated", "tools_duplicated.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key ctrl+x " + kPointerAside);
  EXPECT_EQ(ScreenDifference("tools_cut", "tools_cut.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key ctrl+v " + kPointerAside);
  EXPECT_EQ(ScreenDifference("tools_pasted", "tools_pasted.png"), "0");

  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  qndtest::WaitUntil([&] { return Bytes(sample_) != original_; }, 5s);
  EXPECT_TRUE(qndtest::DesktopProgram::WaitForFile(sample_, 5s));
  EXPECT_EQ(DumpDifference(sample_, "tools_saved.txt"), "");

  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(WaitForExit(), 0) << Capture("cat '" + (folder_ / "program.txt").string() + "'") << "on the screen:\n"
                              << desktop_->ShownWindowNames();
}

}  // namespace
