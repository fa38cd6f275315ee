// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the title's context menu opens the
// Object Interaction dialog; on its Flow tab "Specific Slide" goes to slide
// 1, OK writes it, and Ctrl+S saves it (the saved file's dump holds the
// interaction). The picture of slide 2 made to go to slide 1 the same way
// brings slide 1 back in the show when it is clicked, where slide 3 would
// have come next.
#include "shell/tests/quendar_desktop.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace interaction_desktop {
namespace {

using qndtest_quendar::At;

// The sample's title on the first slide, the Flow tab, its Specific Slide
// radio and OK in the dialog as it opens on the 1024 x 768 screen.
constexpr int kTitleX = 560, kTitleY = 335;
constexpr int kFlowTabX = 168, kFlowTabY = 428;
constexpr int kSpecificX = 76, kSpecificY = 468;
constexpr int kOkX = 255, kOkY = 576;
// The editor's next-slide button and slide 2's picture in the editor; the
// picture in the show, whose slide lies in the middle of the screen.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kPictureX = 743, kPictureY = 406;
constexpr int kShowPictureX = 684, kShowPictureY = 378;

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class InteractionDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("interaction_desktop");
  }
  // The item at (x, y) selected and its context menu's "&Interaction...";
  // whether the dialog showed.
  testing::AssertionResult OpenInteraction(const std::string& frame, int x, int y) const {
    Xdotool("windowfocus --sync " + frame + " " + At(x, y) + "click 1");
    Xdotool(At(x, y) + "click 3");
    if (desktop_->WaitForPopup().empty()) return testing::AssertionFailure() << "no context menu";
    Settled("root", "menu");
    Xdotool("key i");
    if (desktop_->WaitForShownWindow("^Object Interaction$", 300).empty())
      return testing::AssertionFailure() << "no Object Interaction dialog";
    return testing::AssertionSuccess();
  }
  // The Flow tab's Specific Slide, whose list starts at slide 1.
  void ChooseSpecificSlide() const {
    Step(At(kFlowTabX, kFlowTabY) + "click 1");
    Step(At(kSpecificX, kSpecificY) + "click 1");
  }
  // OK, and whether the dialog went.
  testing::AssertionResult ConfirmWithOk() const {
    Xdotool(At(kOkX, kOkY) + "click 1");
    if (!qndtest::WaitUntil([&] { return desktop_->WaitForShownWindow("^Object Interaction$", 1).empty(); },
                            std::chrono::seconds(10)))
      return testing::AssertionFailure() << "OK left the dialog open";
    return testing::AssertionSuccess();
  }
};

TEST_F(InteractionDesktop, TheTitlesInteractionGoesToSlideOne) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  ASSERT_TRUE(OpenInteraction(frame, kTitleX, kTitleY));
  EXPECT_EQ(GoldenScreen("root", "dialog", Golden("interaction_desktop_dialog.png")), "0");
  ChooseSpecificSlide();
  EXPECT_EQ(GoldenScreen("root", "flow", Golden("interaction_desktop_flow.png")), "0");
  ASSERT_TRUE(ConfirmWithOk());
  const auto before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before));
  const std::string dump = Dump(sample_);
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::ofstream(Golden("interaction_desktop_saved.txt")) << dump;
  }
  std::ifstream golden(Golden("interaction_desktop_saved.txt"));
  const std::string expected{std::istreambuf_iterator<char>(golden), std::istreambuf_iterator<char>()};
  EXPECT_EQ(dump, expected);
}

TEST_F(InteractionDesktop, InTheShowTheClickedPictureBringsSlideOneBack) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  Step(At(kNextSlideX, kNextSlideY) + "click 1");
  ASSERT_TRUE(OpenInteraction(frame, kPictureX, kPictureY));
  ChooseSpecificSlide();
  // A new interaction: a left click going to the first slide.
  EXPECT_EQ(GoldenScreen("root", "picture_flow", Golden("interaction_desktop_picture.png")), "0");
  ASSERT_TRUE(ConfirmWithOk());
  Xdotool("windowfocus --sync " + frame + " key F9");
  // Each slide of the show once it has come and stands still.
  Settled("root", "show_first_still", std::chrono::milliseconds(1100));
  EXPECT_EQ(GoldenScreen("root", "show_first", Golden("interaction_show_slide1.png")), "0") << "F9 showed no slide 1";
  Xdotool("key Right");
  Settled("root", "show_second_still", std::chrono::milliseconds(1100));
  EXPECT_EQ(GoldenScreen("root", "show_second", Golden("interaction_show_slide2.png")), "0") << "Right showed no slide 2";
  Xdotool(At(kShowPictureX, kShowPictureY) + "click 1");
  Settled("root", "show_back_still", std::chrono::milliseconds(1100));
  EXPECT_EQ(GoldenScreen("root", "show_back", Golden("interaction_show_slide1.png")), "0")
      << "the picture's click did not bring slide 1 back";
  Xdotool("key Escape");
}

}  // namespace
}  // namespace interaction_desktop
