// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the title's context menu opens the
// Object Interaction dialog; on its Flow tab "Specific Slide" goes to slide
// 1, OK writes it, and Ctrl+S saves it (the saved file's dump holds the
// interaction).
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

std::string Golden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

class InteractionDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "python3");
    MakeFolder("interaction_desktop");
  }
};

TEST_F(InteractionDesktop, TheTitlesInteractionGoesToSlideOne) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Aside(frame, "opened");
  Xdotool("windowfocus --sync " + frame + " " + At(kTitleX, kTitleY) + "click 1");
  Xdotool(At(kTitleX, kTitleY) + "click 3");
  ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no context menu";
  Settled("root", "menu");
  Xdotool("key i");
  const std::string dialog = desktop_->WaitForShownWindow("^Object Interaction$", 300);
  ASSERT_FALSE(dialog.empty()) << "no Object Interaction dialog";
  EXPECT_EQ(GoldenScreen("root", "dialog", Golden("interaction_desktop_dialog.png")), "0");
  Step(At(kFlowTabX, kFlowTabY) + "click 1");
  Step(At(kSpecificX, kSpecificY) + "click 1");
  EXPECT_EQ(GoldenScreen("root", "flow", Golden("interaction_desktop_flow.png")), "0");
  Xdotool(At(kOkX, kOkY) + "click 1");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->WaitForShownWindow("^Object Interaction$", 1).empty(); },
                                 std::chrono::seconds(10)))
      << "OK left the dialog open";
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

}  // namespace
}  // namespace interaction_desktop
