// Save Image in the 3D program on a virtual X server, driven by xdotool:
// the sample saved as a 320 x 240 PNG opens the Render Output window, and
// Save keeps a picture that ImageMagick reads, that the window showed, and
// leaves no temporary file behind, and keeps its background transparent;
// the 24-bit BMP and TGA, rendered row by row, leave the window ready to
// save too, and hold the pixels of a PNG saved opaque; Enter and Alt+S press
// Save too.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "torvex_desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// How long Save Image's OK may take to show the Render Output window, in
// tenths of a second: its render starts late on a loaded machine under the
// sanitizers.
constexpr int kRenderShows = 600;

class SaveImageDesktop : public TorvexDesktopTest {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "identify");
    ASSERT_NO_FATAL_FAILURE(Prepare("save_image_desktop"));
    for (const char* name : {"Shot.png", "Stopped.png", "Entered.png", "AltS.png"})
      fs::remove(install_ / "IMAGES" / name);
  }
  // The Render Output window of a picture named for the sample, once Save
  // Image's OK started its render.
  std::string RenderShot(const std::string& name, int typeSteps, const std::string& extension,
                         const std::string& formatKeys, const std::string& optionKeys) {
    const std::string dialog = OpenSaveImage(name, typeSteps, 320, formatKeys, optionKeys);
    if (dialog.empty()) return dialog;
    Xdotool("windowfocus --sync " + dialog + " key Return");
    return desktop_->WaitForWindow("^" + name + "\\." + extension + "$", kRenderShows);
  }
  // The file ImageMagick compares: a TGA turned as its header says (compare
  // itself leaves a bottom-up file as stored).
  std::string Upright(const fs::path& file) {
    if (file.extension() != ".tga") return file.string();
    const fs::path turned = folder_ / (file.stem().string() + "_tga.png");
    Capture("convert '" + file.string() + "' -auto-orient '" + turned.string() + "'");
    return turned.string();
  }
};

fs::perms CreatedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<fs::perms>(0666 & ~mask);
}

TEST_F(SaveImageDesktop, APngIsRenderedShownAndKept) {
  ASSERT_NO_FATAL_FAILURE(StartOnSample());

  // GIF, JPEG, PCX, PNG: three steps down.
  const std::string dialog = OpenSaveImage("Shot", 3, 320);
  ASSERT_FALSE(dialog.empty()) << "no Save Image dialog";
  Xdotool("windowfocus --sync " + dialog + " key Return");
  const std::string output = desktop_->WaitForWindow("^Shot\\.png$", kRenderShows);
  ASSERT_FALSE(output.empty()) << "no Render Output window";
  // The picture is kept in the window once it has been written; then Save,
  // which has the keyboard, is pressed.
  const auto written = [&] {
    for (const auto& entry : fs::directory_iterator(temporary_))
      if (entry.path().filename().string().rfind("ZZ", 0) == 0 && entry.file_size() > 0) return true;
    return false;
  };
  ASSERT_TRUE(qndtest::WaitUntil(written, 30s)) << "the render wrote nothing";
  const fs::path shown = folder_ / "shown.png";
  ASSERT_TRUE(desktop_->WaitForStillWindow(output, shown));
  const fs::path kept = install_ / "IMAGES" / "Shot.png";
  ASSERT_TRUE(PressSave(output, "space", kept)) << "Save kept no file";
  EXPECT_EQ(Capture("identify -format '%m %w %h %A' '" + kept.string() + "'"), "PNG 320 240 True");
  EXPECT_EQ(fs::status(kept).permissions(), CreatedMode());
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

TEST_F(SaveImageDesktop, TheRowByRowTypesAreReadyToSaveOnceRenderedAndHoldThePngsPixels) {
  ASSERT_NO_FATAL_FAILURE(StartOnSample());
  struct Case {
    const char* name;
    int typeSteps;  // from GIF: JPEG, PCX, PNG, TIF, TGA, BMP
    const char* extension;
    const char* formatKeys;  // to the 24-bit entry
    const char* optionKeys;  // in the type's options
  };
  // The PNG's transparent background (on at first) is cleared, so that all
  // three are the same opaque render: a transparent one keys its background
  // and lifts the rest off black.
  const Case cases[] = {{"Plain", 3, "png", "key End", "alt+t"},
                        {"Bitmap", 6, "bmp", "key End", ""},
                        {"Targa", 5, "tga", "key Home Down Down", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    const std::string output = RenderShot(c.name, c.typeSteps, c.extension, c.formatKeys, c.optionKeys);
    ASSERT_FALSE(output.empty()) << "no Render Output window";
    // The window takes the file's name when the render has ended; it has
    // painted the picture once it is still.
    const fs::path shown = folder_ / (std::string(c.name) + "_window.png");
    ASSERT_TRUE(desktop_->WaitForStillWindow(output, shown));
    // Save has the keyboard once the render ended.
    const fs::path kept = install_ / "IMAGES" / (std::string(c.name) + "." + c.extension);
    ASSERT_TRUE(PressSave(output, "space", kept)) << "Save kept no file";
    const std::string named = "^" + std::string(c.name) + "\\.";
    qndtest::WaitUntil([&] { return desktop_->Windows(named).empty(); }, 5s);
    EXPECT_TRUE(desktop_->Windows(named).empty()) << "the window stayed";
    EXPECT_EQ(fs::status(kept).permissions(), CreatedMode());
    EXPECT_EQ(TemporaryFiles(temporary_), 0) << "the temporary file stayed";
  }
  const fs::path png = install_ / "IMAGES" / "Plain.png";
  EXPECT_EQ(Capture("identify -format '%A' '" + png.string() + "'"), "False") << "the PNG is opaque";
  for (const char* other : {"Bitmap.bmp", "Targa.tga"})
    EXPECT_EQ(Capture("compare -metric AE '" + png.string() + "' '" + Upright(install_ / "IMAGES" / other) +
                      "' null: 2>&1"),
              "0")
        << other;
}

TEST_F(SaveImageDesktop, EnterAndAltSPressSave) {
  ASSERT_NO_FATAL_FAILURE(StartOnSample());
  // PNG is three steps down from GIF.
  struct Case {
    const char* name;
    const char* key;
    int typeSteps;
  };
  for (const Case& c : {Case{"Entered", "Return", 3}, Case{"AltS", "alt+s", 3}}) {
    SCOPED_TRACE(c.key);
    const std::string dialog = OpenSaveImage(c.name, c.typeSteps, 320);
    ASSERT_FALSE(dialog.empty()) << "no Save Image dialog";
    Xdotool("windowfocus --sync " + dialog + " key Return");
    const std::string output = desktop_->WaitForWindow("^" + std::string(c.name) + "\\.png$", kRenderShows);
    ASSERT_FALSE(output.empty()) << "no Render Output window";
    const fs::path kept = install_ / "IMAGES" / (std::string(c.name) + ".png");
    ASSERT_TRUE(desktop_->WaitForStillWindow(output, folder_ / (std::string(c.name) + "_window.png")));
    ASSERT_TRUE(PressSave(output, c.key, kept)) << "no file kept";
    EXPECT_EQ(Capture("identify -format '%m %w %h' '" + kept.string() + "'"), "PNG 320 240");
    EXPECT_EQ(TemporaryFiles(temporary_), 0) << "the temporary file stayed";
  }
}

}  // namespace
