// The splash window: its picture, its time-out and its close notification.
#include "data/uiwindows_test_ids.h"
#include "window_test.h"

#include <qndul50/splash.h>

#include <platform/user/metrics.h>

namespace {

using uiwindowstest::FrameworkClass;
using uiwindowstest::Pump;

constexpr UINT kClosed = WM_USER + 7;

class SplashWnd : public uiwindowstest::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    WNDCLASSA wc{};
    if (!GetClassInfoA(0, BX_SPLASH_CLASS, &wc)) {
      wc.lpfnWndProc = &DefWindowProcA;
      wc.lpszClassName = BX_SPLASH_CLASS;
      ASSERT_NE(RegisterClassA(&wc), 0);
    }
    ASSERT_TRUE(notify_.CreateEx(0, FrameworkClass(), "", WS_POPUP, 0, 0, 10, 10, 0, 0));
  }
  void TearDown() override {
    notify_.DestroyWindow();
    ClockTest::TearDown();
  }
  // Takes the close notifications out of the queue.
  int ClosedPosted() {
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, 0, kClosed, kClosed, PM_REMOVE)) ++count;
    return count;
  }
  CWnd notify_;
};

TEST_F(SplashWnd, ShowsThePictureCentredAndClosesAfterItsTimeOut) {
  auto* splash = new bxCSplashWnd;
  if (!splash->Create(2500, MAKEINTRESOURCEA(IDB_SPLASH))) {
    delete splash;
    FAIL() << "no splash window";
  }
  splash->SetCloseNotify(notify_.m_hWnd, kClosed);
  splash->Show();
  const HWND hwnd = splash->m_hWnd;
  CRect rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.Width(), 20);
  EXPECT_EQ(rect.Height(), 10);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 20) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 10) / 2);
  EXPECT_NE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(SendMessageA(hwnd, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATEANDEAT);

  const HDC dc = GetDC(hwnd);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 30, 40));
  EXPECT_EQ(GetPixel(dc, 19, 0), RGB(20, 180, 60));
  EXPECT_EQ(GetPixel(dc, 5, 9), RGB(10, 40, 220));
  ReleaseDC(hwnd, dc);

  clock_->advance(2490);
  Pump();
  EXPECT_TRUE(IsWindow(hwnd));
  clock_->advance(10);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, kClosed - 1, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(ClosedPosted(), 1);
}

TEST_F(SplashWnd, ADestroyedNotifyWindowGetsNothing) {
  auto* splash = new bxCSplashWnd;
  ASSERT_TRUE(splash->Create(100, MAKEINTRESOURCEA(IDB_SPLASH)));
  splash->SetCloseNotify(notify_.m_hWnd, kClosed);
  notify_.DestroyWindow();
  clock_->advance(100);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, kClosed - 1, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(ClosedPosted(), 0);
}

TEST_F(SplashWnd, AMissingBitmapMakesNoWindow) {
  auto splash = std::make_unique<bxCSplashWnd>();
  EXPECT_FALSE(splash->Create(100, "NoSuchSplash"));
  EXPECT_EQ(splash->m_hWnd, HWND{0});
}

}  // namespace
