// quendar on the sample under a virtual X server with the sdl backend,
// driven by xdotool alone: a double click on the picture of slide 2 opens the
// Select Picture picker, "&Load..." the open dialog, where a PNG of another
// folder is typed and taken, "S&elect" gives it to the item; the screen
// shows the new picture (a reviewed golden picture), Alt+F4 and Yes to the
// save question save it, and the picture the saved file holds has the PNG's
// pixels (ImageMagick compare).
#include <platform/memory.h>
#include <platform/registry.h>
#include <platform/gdi.h>
#include <qnden50/drawing.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "media/tests/saved_picture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// Where the sample shows on the 1024 x 768 screen at the fit zoom: the
// next-slide button at the bottom of the vertical scroll bar and the
// picture of slide 2; the pointer waits over the status bar.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kPictureX = 750, kPictureY = 470;
// Where the pointer waits while the screen is captured: over the status bar,
// out of the views; the rulers take their cursor mark away within a second.
constexpr const char* kPointerAside = "mousemove 500 760 ";
// The picker's "S&elect" button from its top left corner (its caption included).
constexpr int kSelectX = 370, kSelectY = 44;

std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " "; }

class PickerDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / "picker_desktop";
    fs::remove_all(root_);
    fs::create_directories(root_ / "talks");
    fs::create_directories(root_ / "pictures");
    sample_ = root_ / "talks" / "Sample.qsd";
    fs::copy_file(QND_SAMPLE, sample_);
    picture_ = root_ / "pictures" / "harbour.png";
    // A picture of three colours in distinct bands, so that any change of
    // its pixels shows; a palette picture, which the save keeps losslessly
    // (true-colour pictures go into the file as JPEG under the save's
    // picture code).
    Capture("convert -size 96x64 xc:'#2060c0' -fill '#f0c020' -draw 'rectangle 0,40 95,63' -fill '#c03020' "
            "-draw 'circle 70,20 80,20' -depth 8 -define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,date,tIME "
            "'PNG8:" + picture_.string() + "'");
    ASSERT_TRUE(fs::exists(picture_));
  }
  void TearDown() override { desktop_.reset(); }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  fs::path SettledScreen(const std::string& name) const {
    return desktop_->SettledScreen(root_ / (name + ".png"));
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  fs::path root_;
  fs::path sample_;
  fs::path picture_;
};

TEST_F(PickerDesktop, APngChosenInThePicturePickerBecomesThePicturesPixels) {
  ASSERT_TRUE(desktop_->Start({.program = QUENDAR_EXE,
                               .arguments = {sample_.string()},
                               .environment = {{"QND_CONFIG_DIR", (root_ / "config").string()},
                                               {"LSAN_OPTIONS", "detect_leaks=0"}},
                               .folder = root_ / "talks",
                               .errors = root_ / "program.txt"}));
  const std::string frame = desktop_->WaitForWindow("^Quendar", 300);
  ASSERT_FALSE(frame.empty()) << "no main window";
  SettledScreen("started");

  // Slide 2; a double click on its picture opens the picture's picker.
  Xdotool(At(kNextSlideX, kNextSlideY) + "click 1");
  SettledScreen("slide_2");
  Xdotool(At(kPictureX, kPictureY) + "click --repeat 2 --delay 80 1");
  const std::string picker = desktop_->WaitForWindow("^Select Picture$", 100);
  ASSERT_FALSE(picker.empty()) << "the double click opened no picker";
  SettledScreen("picker");

  Xdotool("windowfocus --sync " + picker + " key alt+l");
  const std::string open = desktop_->WaitForWindow("^Open Image$", 100);
  ASSERT_FALSE(open.empty()) << "\"&Load...\" opened no dialog";
  SettledScreen("open");
  std::string typed = "C:" + picture_.string();
  for (char& c : typed)
    if (c == '/') c = '\\';
  Xdotool("windowfocus --sync " + open + " type --delay 30 '" + typed + "'");
  Xdotool("windowfocus --sync " + open + " key Return");
  for (int tenth = 0; tenth < 100 && !desktop_->Windows("^Open Image$").empty(); ++tenth)
    std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(desktop_->Windows("^Open Image$").empty()) << "the open dialog stayed";
  SettledScreen("loaded");
  // "S&elect" by a click: an Alt released after the picker has gone would
  // open the main window's menu bar.
  std::istringstream geometry(Xdotool("getwindowgeometry --shell " + picker));
  int x = -1, y = -1;
  for (std::string line; std::getline(geometry, line);) {
    if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
    if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
  }
  ASSERT_GE(x, 0);
  Xdotool(At(x + kSelectX, y + kSelectY) + "click 1");
  for (int tenth = 0; tenth < 100 && !desktop_->Windows("^Select Picture$").empty(); ++tenth)
    std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(desktop_->Windows("^Select Picture$").empty()) << "the picker stayed";

  // The rulers take their cursor mark away within a second of the pointer
  // leaving: the screen is captured until it shows the golden picture.
  Xdotool(kPointerAside);
  std::string difference;
  desktop_->WaitForShot(
      "root", root_ / "chosen.png",
      [&](const fs::path& shot) {
        difference = qndtest::GoldenDifference(shot.string(), GOLDEN_DIR "/picker_desktop_chosen.png");
        return difference == "0";
      },
      "picker_desktop_chosen.png", 10s);
  EXPECT_EQ(difference, "0");

  // Alt+F4 asks whether to save the changed sample; Yes saves it and ends the program.
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  const std::string question = desktop_->WaitForShownWindow("^Quendar$", 100, frame);
  ASSERT_FALSE(question.empty()) << "no save question";
  Xdotool("windowfocus --sync " + question + " key y");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << Capture("cat '" + (root_ / "program.txt").string() + "'");

  const fs::path exported = root_ / "exported.bmp";
  std::string seen;
  ASSERT_TRUE(qndtest_media::ExportPicture(sample_, "Harbour", exported, seen, "PickerDesktopTest")) << "the saved file holds no picture \"Harbour\": " << seen;
  EXPECT_EQ(Capture("compare -metric AE '" + picture_.string() + "' '" + exported.string() + "' null: 2>&1"), "0");
}

}  // namespace
