// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: Ctrl+E shows the layers pane over the
// slide, and unchecking the default set hides its items in the slide
// editor; checking it brings them back (captures against reviewed goldens).
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <string>

namespace {

using qndtest_quendar::At;

// The check box of the first entry of the pane at its first place.
constexpr int kDefaultCheckX = 48, kDefaultCheckY = 157;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class LayersDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("layers_desktop");
  }
};

TEST_F(LayersDesktop, UncheckingTheDefaultSetHidesItsItems) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  Xdotool("windowfocus --sync " + frame + " key ctrl+e");
  const std::string sets = desktop_->WaitForShownWindow("^Sets$", 100);
  ASSERT_FALSE(sets.empty()) << "Ctrl+E showed no Sets window";
  EXPECT_EQ(GoldenScreen("root", "shown", Golden("layers_desktop_shown.png")), "0");
  // The check box of "[Default]", the pane's first entry.
  Xdotool(At(kDefaultCheckX, kDefaultCheckY) + "click 1");
  EXPECT_EQ(GoldenScreen("root", "hidden", Golden("layers_desktop_hidden.png")), "0");
  // Away from the first click, so that the second is no double click.
  Xdotool(At(kDefaultCheckX + 200, kDefaultCheckY + 200) + "sleep 1 " + At(kDefaultCheckX, kDefaultCheckY) + "click 1");
  EXPECT_EQ(GoldenScreen("root", "shown_again", Golden("layers_desktop_shown_again.png")), "0");
}

}  // namespace
