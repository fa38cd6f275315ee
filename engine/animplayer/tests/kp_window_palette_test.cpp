// The player's window: when the movie's palette may go into the foreground,
// the cursor kept hidden while a cursor event hides it, and screen
// snapshots taken as the window appears.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_operations.h"
#include "animplayer/kp_palettes.h"
#include "animplayer/kp_window.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(KpPaletteChoice, ForegroundOnlyInDisplayModeTwoIntoAVisibleEnabledWindow) {
  const HWND shown = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0, 0, nullptr);
  const HWND hidden = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, 0, 0, 0, nullptr);
  const HWND disabled = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, 0, 20, 20, 0, 0, 0, nullptr);
  struct Case {
    const char* what;
    uint16_t mode;
    HWND window;
    bool loading, foreground;
  };
  const Case cases[] = {{"mode 2, shown", 2, shown, false, true},   {"mode 1", 1, shown, false, false},
                        {"loading", 2, shown, true, false},         {"no window", 2, 0, false, false},
                        {"hidden window", 2, hidden, false, false}, {"disabled window", 2, disabled, false, false}};
  for (const Case& t : cases) {
    kp::Context c;
    c.displayMode = t.mode;
    c.window = t.window;
    c.loading = t.loading;
    EXPECT_EQ(kp::PaletteInForeground(c), t.foreground) << t.what;
  }
  for (HWND w : {shown, hidden, disabled}) DestroyWindow(w);
}

class KpWindowPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, 0, 0, 0, nullptr);
    instance_ = kpCreate(1);
    kpInfoRecord info;
    kpGetInfo(instance_, &info, kpInfoRecordSize);
    info.window = window_;
    info.stageWidth = 64;
    info.stageHeight = 48;
    info.stageRect = {0, 0, 64, 48};
    info.displayMode = 2;
    ASSERT_NE(kpSetInfo(instance_, &info, kpInfoRecordSize), 0);
  }
  void TearDown() override {
    kpClose(instance_);
    DestroyWindow(window_);
  }
  template <typename F>
  void Inside(F work) {
    ASSERT_TRUE(kpEnterInstance(instance_));
    work(kp::ThePlayer().working());
    kpLeaveInstance(instance_);
  }

  HWND window_ = 0;
  HGLOBAL instance_ = 0;
};

TEST_F(KpWindowPalette, ACursorEventHidesTheCursorOverTheWindowWhilePlaying) {
  Inside([](kp::Context& c) {
    kp::CursorEvent hide;
    hide.show = false;
    c.frame = 1;
    kp::kpNewEvent(c, kp::kCursorKind)->body = hide;
    kp::Rewind(c);
  });
  const LPARAM client = MAKELONG(HTCLIENT, WM_MOUSEMOVE);
  const WPARAM own = static_cast<WPARAM>(window_);
  // Stopped, the host's class cursor shows.
  SendMessageA(window_, WM_SETCURSOR, own, client);
  EXPECT_NE(GetCursor(), static_cast<HCURSOR>(0));
  Inside([](kp::Context& c) { c.playing = true; });
  EXPECT_EQ(SendMessageA(window_, WM_SETCURSOR, own, client), 1);
  EXPECT_EQ(GetCursor(), static_cast<HCURSOR>(0));
  Inside([](kp::Context& c) { c.playing = false; });
}

TEST_F(KpWindowPalette, AScreenSnapshotIsTakenAsTheWindowAppears) {
  Inside([](kp::Context& c) {
    c.displayMode = 1;
    kp::BackgroundResource& r = c.backgrounds.entries.emplace_back();
    r.name = "Behind";
    r.kind = kp::kScreenSnapshot;
    kp::BackgroundEvent e;
    e.background = "Behind";
    e.placement = kp::kTile;
    c.frame = 1;
    kp::kpNewEvent(c, kp::kBackgroundKind)->body = e;
    kp::Rewind(c);
    c.stage->captured.clear();
  });
  ShowWindow(window_, SW_HIDE);
  ShowWindow(window_, SW_SHOW);
  Inside([](kp::Context& c) {
    ASSERT_EQ(c.stage->captured.size(), 1u);
    EXPECT_EQ(c.stage->captured.begin()->second, 1);
  });
}

}  // namespace
