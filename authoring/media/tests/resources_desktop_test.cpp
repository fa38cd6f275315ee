// quendar under a virtual X server with the sdl backend, driven by xdotool
// alone: Ctrl+R on the sample's slide opens the Resources pane in Preview
// List with the sample's resources; its Large Icons button shows their
// thumbnails; both as reviewed.
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

using qndtest_quendar::At;

// The Large Icons button in the pane's window (its caption above the toolbar).
constexpr int kLargeIconsX = 145, kLargeIconsY = 31;

class ResourcesDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("resources_desktop");
  }
};

TEST_F(ResourcesDesktop, CtrlROpensThePaneAndLargeIconsShowsThumbnails) {
  const std::string frame = Launch(true);
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool("windowfocus --sync " + frame + " " + qndtest_quendar::kPointerAside + "key ctrl+r");
  const std::string pane = desktop_->WaitForShownWindow("^Resources$", 100, frame);
  ASSERT_FALSE(pane.empty()) << "no Resources pane";
  EXPECT_EQ(GoldenScreen(pane, "preview_list", GOLDEN_DIR "/resources_desktop_preview_list.png"), "0");
  Xdotool("mousemove --window " + pane + " " + std::to_string(kLargeIconsX) + " " + std::to_string(kLargeIconsY) +
          " click 1 " + qndtest_quendar::kPointerAside);
  EXPECT_EQ(GoldenScreen(pane, "large_icons", GOLDEN_DIR "/resources_desktop_large_icons.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
