// The rollerball: angles taken modulo 360, what lies under a point, the
// keys and the number pad's reset, drags of the ball and the ring, the
// arrows' auto-repeat and flashes on the virtual clock, nested messages.
#include "slider_host.h"

#include <qndul50/rollerball.h>

#include <platform/clock.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using slidertest::RecordingHost;

class RollerBallTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock_);
    host_ = std::make_unique<RecordingHost>();
    ASSERT_TRUE(ball_.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 90}, host_.get(), 9));
  }
  void TearDown() override {
    ball_.DestroyWindow();
    host_.reset();
    platform::SetClockSource(nullptr);
  }
  // The messages received, as (axis letter, angle).
  std::vector<std::pair<char, int>> Told() const {
    std::vector<std::pair<char, int>> out;
    for (const auto& r : host_->received) {
      const char axis = r.message == bxCRollerBall::GetRotXMessage()   ? 'X'
                        : r.message == bxCRollerBall::GetRotYMessage() ? 'Y'
                        : r.message == bxCRollerBall::GetRotZMessage() ? 'Z'
                                                                       : '?';
      out.emplace_back(axis, static_cast<int>(r.wParam));
    }
    return out;
  }
  LPARAM At(int dx, int dy) const { return MAKELONG(40 + dx, 40 + dy); }
  std::shared_ptr<platform::VirtualClock> clock_;
  std::unique_ptr<RecordingHost> host_;
  bxCRollerBall ball_;
};

TEST_F(RollerBallTest, AnglesWrapIntoOneTurn) {
  const std::pair<int, int> cases[] = {{-30, 330}, {725, 5}, {360, 0}, {-360, 0}, {359, 359}};
  for (const auto& [given, stored] : cases) {
    ball_.SetRotX(given, FALSE);
    ball_.SetRotY(given, FALSE);
    ball_.SetRotZ(given, FALSE);
    EXPECT_EQ(ball_.GetRotX(), stored) << given;
    EXPECT_EQ(ball_.GetRotY(), stored) << given;
    EXPECT_EQ(ball_.GetRotZ(), stored) << given;
  }
  EXPECT_TRUE(host_->received.empty());
  host_->react = [](const slidertest::Received&) { return LRESULT{7}; };
  EXPECT_EQ(ball_.SetRotX(10, TRUE), 7);
  ASSERT_EQ(host_->received.size(), 1u);
  EXPECT_EQ(static_cast<HWND>(host_->received[0].lParam), ball_.m_hWnd);
  EXPECT_EQ(bxCRollerBall::GetRotZMessage(), RegisterWindowMessageA("bxROLLM_ROTZ"));
}

TEST_F(RollerBallTest, HitTestAroundTheCentre) {
  const struct {
    int dx, dy, hit;
  } cases[] = {
      {-20, 0, BX_ROLL_LEFT}, {-27, 0, BX_ROLL_RING}, {-40, 0, BX_ROLL_NONE}, {0, 0, BX_ROLL_BALL},
      {20, 0, BX_ROLL_RIGHT}, {0, -20, BX_ROLL_UP},   {0, 20, BX_ROLL_DOWN},  {0, 39, BX_ROLL_RING},
      {-19, 4, BX_ROLL_LEFT}, {-18, 4, BX_ROLL_BALL}, {-19, 5, BX_ROLL_BALL},
  };
  for (const auto& c : cases) EXPECT_EQ(ball_.HitTest(POINT{40 + c.dx, 40 + c.dy}), c.hit) << c.dx << "," << c.dy;
}

TEST_F(RollerBallTest, KeysStepAndNumberPadFiveResets) {
  const DWORD before = GetTickCount();
  ball_.SendMessage(WM_KEYDOWN, VK_LEFT);
  ball_.SendMessage(WM_KEYDOWN, VK_DOWN);
  ball_.SendMessage(WM_KEYDOWN, VK_PRIOR);
  ball_.SendMessage(WM_KEYDOWN, VK_HOME);
  ball_.SendMessage(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'Y', 355}, {'X', 5}, {'Z', 5}, {'Z', 0}, {'Z', 355}}));
  // Two arrows flashed for 50 ms each, on the virtual clock.
  EXPECT_GE(GetTickCount() - before, 100u);
  host_->received.clear();
  ball_.SendMessage(WM_KEYDOWN, VK_NUMPAD5);
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'X', 0}, {'Y', 0}, {'Z', 0}}));
  EXPECT_EQ(ball_.GetRotZ(), 0);
  EXPECT_EQ(ball_.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(RollerBallTest, NestedMessageIsDropped) {
  host_->react = [&](const slidertest::Received&) {
    EXPECT_EQ(ball_.SetRotY(ball_.GetRotY() + 1, TRUE), 0);
    return LRESULT{1};
  };
  EXPECT_EQ(ball_.SetRotY(10, TRUE), 1);
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'Y', 10}}));
  EXPECT_EQ(ball_.GetRotY(), 11);
}

TEST_F(RollerBallTest, DraggingTheBallTurnsXAndY) {
  ball_.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(15, 2));
  ball_.PostMessage(WM_LBUTTONUP, 0, At(15, 2));
  ball_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(ball_.GetRotY(), 10);
  EXPECT_EQ(ball_.GetRotX(), 357);
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'Y', 10}, {'X', 357}}));
  EXPECT_EQ(GetCapture(), HWND{0});
  EXPECT_EQ(GetFocus(), ball_.m_hWnd);
}

TEST_F(RollerBallTest, DraggingTheRingTurnsZ) {
  // From the right of the ring (angle 0) to its top (89).
  ball_.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(0, -35));
  ball_.PostMessage(WM_LBUTTONUP, 0, At(0, -35));
  ball_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(35, 0));
  EXPECT_EQ(ball_.GetRotZ(), 271);
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'Z', 271}}));
}

TEST_F(RollerBallTest, ArrowRepeatsEvery150msUntilReleased) {
  // The parent lets go of the button after the third step.
  host_->react = [&](const slidertest::Received&) {
    if (host_->received.size() == 3) ball_.PostMessage(WM_LBUTTONUP, 0, At(22, 0));
    return LRESULT{0};
  };
  const DWORD before = GetTickCount();
  ball_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(22, 0));
  EXPECT_EQ(ball_.GetRotY(), 15);
  EXPECT_EQ(GetTickCount() - before, 300u);
  EXPECT_EQ(GetCapture(), HWND{0});

  // Off the arrow the ticks do nothing; back on it, one step.
  host_->react = nullptr;
  host_->received.clear();
  ball_.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(0, 0));
  ball_.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(0, -22));
  ball_.PostMessage(WM_LBUTTONUP, 0, At(0, -22));
  ball_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(0, -22));
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'X', 355}, {'X', 350}}));
}

TEST_F(RollerBallTest, DoubleClickResetsAll) {
  ball_.SetRotX(10, FALSE);
  ball_.SetRotZ(20, FALSE);
  ball_.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(0, 0));
  EXPECT_EQ(Told(), (std::vector<std::pair<char, int>>{{'X', 0}, {'Y', 0}, {'Z', 0}}));
}

}  // namespace
