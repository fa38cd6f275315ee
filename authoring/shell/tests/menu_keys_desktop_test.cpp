// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: Alt held down a moment before File's
// letter, as a person types it, opens the File menu every time of twenty.
#include <string>

#include "quendar_desktop.h"

namespace {

// A menu opened by its letter shows with its first item selected: the
// highlight colour just below the left end of the menu bar.
constexpr int kFirstItemX = 12, kFirstItemY = 50;
constexpr const char* kHighlight = "0,0,128";

class MenuKeysDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import");
    MakeFolder("menu_keys_desktop");
  }
};

TEST_F(MenuKeysDesktop, AltHeldThenFOpensTheFileMenuEveryTime) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  EXPECT_EQ(desktop_->TimesKeysShow(frame, "keydown alt sleep 0.05 key f sleep 0.05 keyup alt", kFirstItemX,
                                    kFirstItemY, kHighlight, 20, "key Escape key Escape"),
            20);
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
