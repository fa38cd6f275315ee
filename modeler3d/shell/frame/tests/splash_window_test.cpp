// The splash window on the virtual clock: up for three seconds, then until
// the main window exists; a key or click hides it and reaches no window.
#include "shell/frame/splash_window.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <memory>

namespace {

// A window that counts the keys and clicks that reach it.
class Target : public CFrameWnd {
 public:
  // Raised in WindowProc, before the frame's own handling, so a press counts even if nothing
  // handles it.
  int presses = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN) ++presses;
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// Puts in a virtual clock, so time passes for the splash's timers only as Wait moves it, and turns
// the splash on. The application object supplies the main window that OnTimer asks for.
class SplashWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    clock_ = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock_);
    SplashWindow::EnableSplash(true);
  }
  void TearDown() override {
    // The splash and its switch are static state shared by the tests, so both are put back for the
    // next one. The real clock returns last, after the remaining messages are pumped.
    SplashWindow::HideSplash();
    SplashWindow::EnableSplash(false);
    app_.m_pMainWnd = nullptr;
    if (main_.m_hWnd) main_.DestroyWindow();
    qndtest::PumpMessages();
    platform::SetClockSource(nullptr);
  }
  // Moves in steps of 100 ms and pumps after each, so a timer is handled close to when it falls
  // due and one started by its handler counts from there. Anything under a whole hundred is
  // dropped: 250 waits 200.
  void Wait(int milliseconds) {
    for (int i = 0; i < milliseconds / 100; ++i) {
      clock_->advance(100);
      qndtest::PumpMessages();
    }
  }
  void MakeMainWindow() {
    ASSERT_TRUE(main_.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    // OnTimer wants both this pointer and a live window handle, so the frame is created first.
    app_.m_pMainWnd = &main_;
  }
  // Sends a message the way the program's loop does: pre-translation first.
  bool Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{main_.m_hWnd, message, wParam, lParam, 0, {}};
    // False means the splash swallowed the message, which is then never dispatched.
    if (SplashWindow::PreTranslateAppMessage(&msg)) return false;
    ::DispatchMessageA(&msg);
    return true;
  }

  CWinApp app_;
  Target main_;
  std::shared_ptr<platform::VirtualClock> clock_;
};

TEST_F(SplashWindowTest, ThePictureShowsAtTheScreensCentre) {
  SplashWindow::ShowSplash(nullptr);
  SplashWindow* splash = SplashWindow::Current();
  ASSERT_NE(splash, nullptr);
  CRect r;
  splash->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 450);
  EXPECT_EQ(r.Height(), 251);
  // Works out to left 287 and, on the next line, top 258, as 517 / 2 is cut to a whole number.
  EXPECT_EQ(r.left, (1024 - 450) / 2);
  EXPECT_EQ(r.top, (768 - 251) / 2);
  EXPECT_TRUE(splash->IsWindowVisible());
  EXPECT_TRUE(splash->GetExStyle() & WS_EX_TOPMOST);
  // The second call returns early because a splash is already up; the pointer must not change.
  SplashWindow::ShowSplash(nullptr);
  EXPECT_EQ(SplashWindow::Current(), splash) << "one splash at most";
}

TEST_F(SplashWindowTest, AMainWindowReadyEarlyStillLeavesItUpUntilTheThreeSecondTick) {
  SplashWindow::ShowSplash(nullptr);
  MakeMainWindow();
  // The main window is not looked at before the first tick at 3000 ms: at 2900 the splash is still
  // up, at 3100 it is gone.
  Wait(2900);
  EXPECT_NE(SplashWindow::Current(), nullptr);
  Wait(200);
  EXPECT_EQ(SplashWindow::Current(), nullptr);
}

TEST_F(SplashWindowTest, WithoutAMainWindowItIsAskedAgainEverySecond) {
  SplashWindow::ShowSplash(nullptr);
  // The tick at 3000 finds no main window and starts the one-second timer, so the next test falls
  // at 4000. The waits below reach 3900, still up, and then 4100, gone.
  Wait(3500);
  EXPECT_NE(SplashWindow::Current(), nullptr);
  MakeMainWindow();
  Wait(400);
  EXPECT_NE(SplashWindow::Current(), nullptr) << "the next test is a second after the last";
  Wait(200);
  EXPECT_EQ(SplashWindow::Current(), nullptr);
}

TEST_F(SplashWindowTest, AKeyOrAClickHidesItAndReachesNoWindow) {
  // A real window stands ready to receive the presses, so a count of 0 shows that they were held
  // back.
  MakeMainWindow();
  for (UINT message : {static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_LBUTTONDOWN)}) {
    // Each pass needs a new splash, as the press before it took the last one down.
    SplashWindow::ShowSplash(nullptr);
    ASSERT_NE(SplashWindow::Current(), nullptr);
    EXPECT_FALSE(Deliver(message, message == WM_KEYDOWN ? 'A' : 0, 0));
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    EXPECT_EQ(main_.presses, 0);
  }
  EXPECT_TRUE(Deliver(WM_KEYDOWN, 'A', 0)) << "without a splash the key goes on";
  EXPECT_EQ(main_.presses, 1);
}

TEST_F(SplashWindowTest, NotEnabledMeansNoSplash) {
  // Undoes the switch that SetUp turned on.
  SplashWindow::EnableSplash(false);
  SplashWindow::ShowSplash(nullptr);
  EXPECT_EQ(SplashWindow::Current(), nullptr);
  EXPECT_FALSE(SplashWindow::HideSplash());
}

}  // namespace
