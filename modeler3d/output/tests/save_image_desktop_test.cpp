// Save Image in the 3D program on a virtual X server, driven by xdotool:
// the sample saved as a 320 x 240 PNG opens the Render Output window, and
// Save keeps a picture that ImageMagick reads, that the window showed, and
// leaves no temporary file behind; Enter and Alt+S press Save too.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "torvex_desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;

class SaveImageDesktop : public TorvexDesktopTest {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "identify");
    ASSERT_NO_FATAL_FAILURE(Prepare("save_image_desktop"));
    for (const char* name : {"Shot.png", "Stopped.png", "Entered.png", "AltS.png"})
      fs::remove(install_ / "IMAGES" / name);
  }
  // File, Save Image..., then in the dialog by its mnemonics: the type
  // moved down `typeSteps` from GIF, the name typed without an extension
  // (the type gives it), the width typed (the height follows).
  std::string OpenSaveImage(const std::string& name, int typeSteps, int width) {
    // The File menu by a click on its title (a palette may have the keyboard).
    Xdotool("mousemove --window " + window_ + " --sync 17 30 sleep 0.3 click 1 sleep 0.5 key g");
    const std::string dialog = desktop_->WaitForWindow("^Save Image$", 100);
    if (dialog.empty()) return dialog;
    // xdotool's type takes the rest of its command line: one call each.
    std::string keys = "windowfocus --sync " + dialog + " sleep 0.3 key alt+t";
    for (int i = 0; i < typeSteps; ++i) keys += " sleep 0.2 key Down";
    Xdotool(keys + " sleep 0.3 key alt+n sleep 0.2 key ctrl+a sleep 0.2");
    Xdotool("type --delay 30 '" + name + "'");
    Xdotool("sleep 0.2 key alt+f sleep 0.2 key Tab sleep 0.3 key End shift+Home sleep 0.2");
    Xdotool("type --delay 30 '" + std::to_string(width) + "'");
    Xdotool("sleep 0.2 key Tab sleep 0.3");
    return dialog;
  }
};

TEST_F(SaveImageDesktop, APngIsRenderedShownAndKept) {
  ASSERT_NO_FATAL_FAILURE(StartOnSample());

  // GIF, JPEG, PCX, PNG: three steps down.
  const std::string dialog = OpenSaveImage("Shot", 3, 320);
  ASSERT_FALSE(dialog.empty()) << "no Save Image dialog";
  Xdotool("windowfocus --sync " + dialog + " key Return");
  const std::string output = desktop_->WaitForWindow("^Shot\\.png$", 200);
  ASSERT_FALSE(output.empty()) << "no Render Output window";
  // The picture is kept in the window once it has been written; then Save,
  // which has the keyboard, is pressed.
  const auto written = [&] {
    for (const auto& entry : fs::directory_iterator(temporary_))
      if (entry.path().filename().string().rfind("ZZ", 0) == 0 && entry.file_size() > 0) return true;
    return false;
  };
  for (int tenth = 0; tenth < 300 && !written(); ++tenth) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(written()) << "the render wrote nothing";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const fs::path shown = folder_ / "shown.png";
  desktop_->Shoot(output, shown);
  Xdotool("windowfocus --sync " + output + " sleep 0.3 key space sleep 1");
  const fs::path kept = install_ / "IMAGES" / "Shot.png";
  for (int tenth = 0; tenth < 50 && !fs::exists(kept); ++tenth)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(fs::exists(kept)) << "Save kept no file";
  EXPECT_EQ(Capture("identify -format '%m %w %h' '" + kept.string() + "'"), "PNG 320 240");
  EXPECT_EQ(TemporaryFiles(temporary_), 0) << "the temporary file stayed";
  // The window showed the picture as kept: found in the capture, then
  // compared where it lies.
  const std::string found =
      Capture("compare -metric RMSE -subimage-search -dissimilarity-threshold 1.0 '" + shown.string() + "' '" +
              kept.string() + "' null: 2>&1");
  const size_t at = found.find('@');
  ASSERT_NE(at, std::string::npos) << found;
  const std::string offset = found.substr(at + 2, found.find_first_of(" \n", at + 2) - at - 2);
  const size_t comma = offset.find(',');
  ASSERT_NE(comma, std::string::npos) << found;
  const fs::path cut = folder_ / "shown_picture.png";
  Capture("convert '" + shown.string() + "' -crop 320x240+" + offset.substr(0, comma) + "+" + offset.substr(comma + 1) +
          " +repage '" + cut.string() + "'");
  const std::string psnr = Capture("compare -metric PSNR '" + cut.string() + "' '" + kept.string() + "' null: 2>&1");
  EXPECT_TRUE(psnr.rfind("inf", 0) == 0 || std::atof(psnr.c_str()) >= 40.0) << "PSNR " << psnr;
}

TEST_F(SaveImageDesktop, EnterAndAltSPressSave) {
  ASSERT_NO_FATAL_FAILURE(StartOnSample());
  // The dialog keeps the type chosen last: PNG, three steps down from GIF.
  struct Case {
    const char* name;
    const char* key;
    int typeSteps;
  };
  for (const Case& c : {Case{"Entered", "Return", 3}, Case{"AltS", "alt+s", 0}}) {
    SCOPED_TRACE(c.key);
    const std::string dialog = OpenSaveImage(c.name, c.typeSteps, 320);
    ASSERT_FALSE(dialog.empty()) << "no Save Image dialog";
    Xdotool("windowfocus --sync " + dialog + " key Return");
    const std::string output = desktop_->WaitForWindow("^" + std::string(c.name) + "\\.png$", 200);
    ASSERT_FALSE(output.empty()) << "no Render Output window";
    const fs::path kept = install_ / "IMAGES" / (std::string(c.name) + ".png");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Xdotool("windowfocus --sync " + output + " sleep 0.3 key " + c.key);
    for (int tenth = 0; tenth < 50 && !fs::exists(kept); ++tenth)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(kept)) << "no file kept";
    EXPECT_EQ(Capture("identify -format '%m %w %h' '" + kept.string() + "'"), "PNG 320 240");
    EXPECT_EQ(TemporaryFiles(temporary_), 0) << "the temporary file stayed";
  }
}

}  // namespace
