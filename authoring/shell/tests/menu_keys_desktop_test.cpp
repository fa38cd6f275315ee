// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: Alt held down a moment before File's
// letter, as a person types it, opens the File menu every time of twenty;
// View's letters A and B open the Magnification and Toolbars dialogs, and
// Escape closes each with the main window active again.
#include <chrono>
#include <string>
#include <utility>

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

TEST_F(MenuKeysDesktop, ViewsLettersOpenTheMagnificationAndToolbarsDialogs) {
  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  for (const auto& [letter, caption] : {std::pair{"a", "^Magnification$"}, std::pair{"b", "^Toolbars$"}}) {
    SCOPED_TRACE(caption);
    Xdotool(std::string("windowfocus --sync ") + frame + " keydown alt sleep 0.05 key v sleep 0.05 keyup alt sleep 0.3 key " +
            letter);
    const std::string dialog = desktop_->WaitForShownWindow(caption, 300);
    ASSERT_FALSE(dialog.empty()) << desktop_->ShownWindowNames();
    Xdotool("key Escape");
    EXPECT_TRUE(desktop_->WaitForWindowGone(dialog));
    // The frame active again: its caption in the active colour.
    const auto [left, top, width, height] = desktop_->Geometry(frame);
    EXPECT_TRUE(qndtest::WaitUntil([&, left = left, top = top] { return desktop_->ScreenPixel(left + 200, top + 5) == kHighlight; },
                                   std::chrono::seconds(10)))
        << desktop_->ScreenPixel(left + 200, top + 5);
  }
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
