// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: on slide 2 a click selects the picture;
// Delete typed in the Slide bar's zoom box deletes a character there and the
// picture stays; a click back on the picture and Delete clear it from the slide, and
// Ctrl+Z brings it back (each screen against its reviewed golden picture).
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

// Where the sample shows on the 1024 x 768 screen at the fit zoom: the
// next-slide button, the picture of slide 2 and the zoom box's text.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kPictureX = 750, kPictureY = 470;
constexpr int kZoomBoxX = 632, kZoomBoxY = 47;

using qndtest_quendar::At;

// Each step waits with the pointer aside until the rulers have taken their
// pointer mark away, so that the next key meets a settled screen.
class DeleteKeyDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("delete_key_desktop");
  }
};

TEST_F(DeleteKeyDesktop, DeleteClearsTheClickedPictureButNotFromTheZoomBox) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool(At(kNextSlideX, kNextSlideY) + "click 1");
  Settled("root", "slide_2");
  Xdotool(At(kPictureX, kPictureY) + "click 1");
  Aside("root", "selected");

  // In the zoom box the key is the box's own: at the start of its text it
  // deletes the first character ("128.5%" shows "28.5%", not yet applied),
  // and the picture keeps its place and its selection.
  Xdotool(At(kZoomBoxX, kZoomBoxY) + "click 1");
  Aside("root", "zoom_box");
  Xdotool("windowfocus --sync " + frame + " key Home Delete");
  EXPECT_EQ(GoldenScreen("root", "zoom_box_delete", Golden("delete_in_zoom_box.png")), "0");

  Xdotool(At(kPictureX, kPictureY) + "click 1");
  Aside("root", "selected_again");
  Xdotool("windowfocus --sync " + frame + " key Delete");
  EXPECT_EQ(GoldenScreen("root", "cleared", Golden("delete_cleared.png")), "0");

  Xdotool("windowfocus --sync " + frame + " key ctrl+z");
  EXPECT_EQ(GoldenScreen("root", "undone", Golden("delete_undone.png")), "0");
  EXPECT_EQ(ProgramOutput(), "") << "the program said something";
}

}  // namespace
