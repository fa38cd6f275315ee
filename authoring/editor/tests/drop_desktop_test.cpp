// quendar on a copy of the bundled sample under a virtual X server with the
// sdl backend, files dropped on the slide editor from the desktop (the XDND
// exchange of the shell tests' drag source, which SDL turns into its drop
// events): a PNG picture lands as a picture item whose corner is at the
// pointer, and a damaged picture gives one message naming it and inserts
// nothing (the screen stays as it was).
#include <chrono>
#include <fstream>
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

// Where the files are dropped, on the slide editor's page.
constexpr int kDropX = 600, kDropY = 400;

class DropDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert");
    MakeFolder("drop_desktop");
    frame_ = Launch(true);
    ASSERT_FALSE(frame_.empty()) << "no main window";
  }

  fs::path SettledScreen(const std::string& name) const {
    return desktop_->SettledScreen(folder_ / (name + ".png"));
  }
  // Drops the file at the drop point with the pointer over it.
  void DropFile(const fs::path& file) {
    desktop_->Xdotool("mousemove --sync " + std::to_string(kDropX) + " " + std::to_string(kDropY));
    EXPECT_EQ(desktop_->Shell("'" XDND_DROP_SOURCE "' " + frame_ + " " + std::to_string(kDropX) + " " +
                              std::to_string(kDropY) + " '" + file.string() + "'; echo $?"),
              "0\n");
    PointerAside();
  }
  void PointerAside() { Xdotool(qndtest_quendar::kPointerAside); }
  // The colour of a pixel of a capture, as ImageMagick names it.
  static std::string Pixel(const fs::path& picture, int x, int y) {
    return Capture("convert '" + picture.string() + "' -format '%[pixel:p{" + std::to_string(x) + "," +
                   std::to_string(y) + "}]' info:");
  }
  // The lines of the program's output (each message box one line) that name the text.
  int LinesNaming(const std::string& text) const {
    std::ifstream out(folder_ / "program.txt");
    int count = 0;
    for (std::string line; std::getline(out, line);) count += line.find(text) != std::string::npos;
    return count;
  }
  void Close() {
    desktop_->Xdotool("windowfocus --sync " + frame_ + " key alt+F4");
    // Unattended, the save question answers itself.
    desktop_->WaitForExit(300);
  }

  std::string frame_;
};

TEST_F(DropDesktop, ADroppedPngLandsAsAPictureAtThePointer) {
  const fs::path png = folder_ / "red.png";
  Capture("convert -size 120x120 xc:'#FF0000' '" + png.string() + "'");
  ASSERT_TRUE(fs::exists(png));
  const fs::path before = SettledScreen("before");
  ASSERT_NE(Pixel(before, kDropX + 6, kDropY + 6), "srgb(255,0,0)") << "the page is not red there already";
  DropFile(png);
  const fs::path after = SettledScreen("after");
  EXPECT_EQ(Pixel(after, kDropX + 6, kDropY + 6), "srgb(255,0,0)") << "the picture's corner is at the pointer";
  EXPECT_NE(Pixel(after, kDropX - 6, kDropY - 6), "srgb(255,0,0)") << "and it starts there";
  EXPECT_EQ(LinesNaming("red.png"), 0);
  Close();
}

TEST_F(DropDesktop, ADamagedPictureGivesOneMessageAndInsertsNothing) {
  const fs::path damaged = folder_ / "damaged.png";
  Capture("convert -size 120x120 xc:'#FF0000' '" + damaged.string() + "'");
  ASSERT_TRUE(fs::exists(damaged));
  fs::resize_file(damaged, fs::file_size(damaged) / 2);
  // The rulers take their cursor mark away at their next look: the screen
  // is judged once the pointer has rested aside past it.
  const fs::path before = Aside("root", "before");
  DropFile(damaged);
  const fs::path after = Settled("root", "after", std::chrono::milliseconds(1100));
  EXPECT_EQ(LinesNaming("damaged.png"), 1) << Capture("cat '" + (folder_ / "program.txt").string() + "'");
  EXPECT_EQ(Capture("compare -metric AE '" + before.string() + "' '" + after.string() + "' null: 2>&1"), "0")
      << "nothing was inserted";
  Close();
}

}  // namespace
