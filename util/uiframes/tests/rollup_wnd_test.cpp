// The roll-up palette on the virtual clock: rolled and unrolled sizes, no
// sizing while rolled, the system menu texts, the roll button, close.
#include <qndul50/rollup.h>

#include <platform/clock.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <qndtest/framework_windows.h>

namespace {

void Pump() { qndtest::PumpMessages(); }

class RollupTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock_);
    ASSERT_TRUE(wnd_.Create(nullptr, "Palette", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE,
                            RECT{50, 50, 250, 350}));
  }
  void TearDown() override {
    wnd_.DestroyWindow();
    Pump();
    platform::SetClockSource(nullptr);
  }
  void Advance(int milliseconds) {
    for (int done = 0; done < milliseconds; done += 5) {
      clock_->advance(5);
      Pump();
    }
  }
  SIZE Size() {
    RECT r{};
    wnd_.GetWindowRect(&r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  std::string MenuText() {
    char text[64] = {};
    GetMenuStringA(GetSystemMenu(wnd_.m_hWnd, FALSE), BX_SC_ROLLUP, text, sizeof text, MF_BYCOMMAND);
    return text;
  }
  std::shared_ptr<platform::VirtualClock> clock_;
  bxCRollupWnd wnd_;
};

TEST_F(RollupTest, RollsToTheCaptionAndBackExactly) {
  const SIZE full = Size();
  const int rolled = GetSystemMetrics(SM_CYSMCAPTION) + 2 * (GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER));
  EXPECT_EQ(wnd_.GetRolledHeight(), rolled);
  EXPECT_EQ(MenuText(), "&Rollup");
  wnd_.Rollup();
  EXPECT_TRUE(wnd_.IsAnimating());
  EXPECT_EQ(MenuText(), "&Unroll");
  Advance(200);
  EXPECT_FALSE(wnd_.IsAnimating());
  EXPECT_EQ(Size().cy, rolled - 2);
  EXPECT_EQ(Size().cx, full.cx);
  SIZE remembered{};
  wnd_.GetFullSize(&remembered);
  EXPECT_EQ(remembered.cy, full.cy);

  // Rolled up: the sizing borders are nowhere.
  RECT r{};
  wnd_.GetWindowRect(&r);
  EXPECT_EQ(wnd_.SendMessage(WM_NCHITTEST, 0, MAKELONG(r.right - 1, (r.top + r.bottom) / 2)), HTNOWHERE);

  wnd_.Unroll();
  Advance(200);
  EXPECT_EQ(Size().cy, full.cy);
  EXPECT_EQ(MenuText(), "&Rollup");
  wnd_.GetWindowRect(&r);
  EXPECT_EQ(wnd_.SendMessage(WM_NCHITTEST, 0, MAKELONG(r.right - 1, (r.top + r.bottom) / 2)), HTRIGHT);
}

TEST_F(RollupTest, SystemMenuCommandToggles) {
  wnd_.SendMessage(WM_SYSCOMMAND, BX_SC_ROLLUP, 0);
  EXPECT_TRUE(wnd_.IsRolled());
  Advance(200);
  wnd_.SendMessage(WM_SYSCOMMAND, BX_SC_ROLLUP, 0);
  EXPECT_FALSE(wnd_.IsRolled());
  Advance(200);
}

TEST_F(RollupTest, ButtonReleasedOutsideDoesNothing) {
  RECT window{};
  wnd_.GetWindowRect(&window);
  const RECT button = wnd_.GetButtonRect();
  const POINT centre{window.left + (button.left + button.right) / 2, window.top + (button.top + button.bottom) / 2};
  EXPECT_EQ(wnd_.SendMessage(WM_NCHITTEST, 0, MAKELONG(centre.x, centre.y)), HTBORDER);
  wnd_.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELONG(centre.x, centre.y));
  EXPECT_EQ(GetCapture(), wnd_.m_hWnd);
  // Away from the button, in client coordinates.
  wnd_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(50, 150));
  wnd_.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 150));
  EXPECT_FALSE(wnd_.IsRolled());
  EXPECT_EQ(GetCapture(), 0u);

  // Released on it: rolls up.
  POINT client = centre;
  wnd_.ScreenToClient(&client);
  wnd_.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELONG(centre.x, centre.y));
  wnd_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(client.x, client.y));
  wnd_.SendMessage(WM_LBUTTONUP, 0, MAKELONG(client.x, client.y));
  EXPECT_TRUE(wnd_.IsRolled());
  Advance(200);
}

TEST_F(RollupTest, CloseHides) {
  wnd_.SendMessage(WM_CLOSE);
  EXPECT_TRUE(IsWindow(wnd_.m_hWnd));
  EXPECT_FALSE(wnd_.IsWindowVisible());
}

}  // namespace
