// The modal capture loop driven by injected mouse input.
#include "window_test.h"

#include <qndul50/captureloop.h>

#include <platform/display.h>

namespace {

using platform::display::Button;
using platform::display::InjectMouse;
using uiwindowstest::FrameworkClass;
using uiwindowstest::Pump;

class CaptureLoop : public uiwindowstest::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ASSERT_TRUE(wnd_.CreateEx(0, FrameworkClass(), "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, 0, 0));
    InjectMouse(150, 130);
    Pump();
  }
  void TearDown() override {
    if (GetCapture()) ReleaseCapture();
    wnd_.DestroyWindow();
    ClockTest::TearDown();
  }
  // Runs the loop until it ends; the handler says which messages it takes.
  template <class Handler>
  int Run(bxCCaptureLoop& loop, Handler handled) {
    int messages = 0;
    while (loop.Next()) {
      ++messages;
      loop.Dispatch(handled(loop.m_msg));
    }
    return messages;
  }
  CWnd wnd_;
};

TEST_F(CaptureLoop, FollowsTheMouseUntilTheButtonIsReleased) {
  bxCCaptureLoop loop;
  ASSERT_TRUE(loop.Begin(&wnd_));
  EXPECT_EQ(GetCapture(), wnd_.m_hWnd);
  EXPECT_NE(loop.m_dc, HDC{0});
  EXPECT_EQ(loop.m_point, CPoint(50, 30));
  EXPECT_FALSE(loop.m_moved);
  InjectMouse(150, 130, Button::Left, true);
  InjectMouse(400, 20);  // outside the window: the capture still brings it
  InjectMouse(160, 145, Button::Left, false);
  Run(loop, [](const MSG&) { return FALSE; });
  EXPECT_TRUE(loop.m_moved);
  EXPECT_EQ(loop.m_point, CPoint(60, 45));
  EXPECT_EQ(GetCapture(), HWND{0});
  loop.End();
  EXPECT_EQ(loop.m_dc, HDC{0});
}

TEST_F(CaptureLoop, AHandledReleaseDoesNotEndIt) {
  bxCCaptureLoop loop;
  ASSERT_TRUE(loop.Begin(&wnd_));
  InjectMouse(150, 130, Button::Left, true);
  InjectMouse(150, 130, Button::Left, false);
  int ups = 0;
  Run(loop, [&](const MSG& msg) {
    if (msg.message != WM_LBUTTONUP) return FALSE;
    ++ups;
    // Posted messages come before input: queue the Escape only now.
    PostMessageA(wnd_.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
  });
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(loop.m_msg.message, static_cast<UINT>(WM_KEYDOWN)) << "Escape ended it";
  EXPECT_EQ(GetCapture(), HWND{0});
}

TEST_F(CaptureLoop, TheRightButtonEndsIt) {
  bxCCaptureLoop loop;
  ASSERT_TRUE(loop.Begin(&wnd_));
  InjectMouse(150, 130, Button::Right, true);
  Run(loop, [](const MSG&) { return FALSE; });
  EXPECT_EQ(loop.m_msg.message, static_cast<UINT>(WM_RBUTTONDOWN));
  InjectMouse(150, 130, Button::Right, false);
}

TEST_F(CaptureLoop, AQuitEndsItAndIsPostedAgain) {
  bxCCaptureLoop loop;
  ASSERT_TRUE(loop.Begin(&wnd_));
  PostQuitMessage(7);
  EXPECT_FALSE(loop.Next());
  loop.End();
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(CaptureLoop, DoesNotStartWhileAnotherWindowHasTheCapture) {
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, FrameworkClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0));
  other.SetCapture();
  bxCCaptureLoop loop;
  EXPECT_FALSE(loop.Begin(&wnd_));
  EXPECT_EQ(GetCapture(), other.m_hWnd);
  ReleaseCapture();
  other.DestroyWindow();
}

}  // namespace
