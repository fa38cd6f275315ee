// The subclassed host window: the stage painted inside black margins, input
// kept from the host, more of it while the input lock is on, and the host's
// procedure back after detaching.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_operations.h"
#include "animplayer/kp_window.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT>& HostSaw() {
  static std::vector<UINT> seen;
  return seen;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYUP || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_USER)
    HostSaw().push_back(message);
  return DefWindowProcA(window, message, wParam, lParam);
}

class KpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "KpHostWindow";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "KpHostWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    instance_ = kpCreate(1);
    kpInfoRecord info;
    kpGetInfo(instance_, &info, kpInfoRecordSize);
    info.window = window_;
    info.stageWidth = 64;
    info.stageHeight = 48;
    info.stageRect = {10, 10, 74, 58};
    ASSERT_NE(kpSetInfo(instance_, &info, kpInfoRecordSize), 0);
    HostSaw().clear();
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

TEST_F(KpWindow, PaintsTheStageInsideBlackMargins) {
  Inside([](kp::Context& c) {
    kp::BackgroundEvent red;
    red.colour = 0x0000FF;
    c.frame = 1;
    kp::PlayerEvent* e = kp::kpNewEvent(c, kp::kBackgroundKind);
    e->body = red;
    kp::Rewind(c);
    c.stageDirty = true;
  });
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  HDC dc = GetDC(window_);
  EXPECT_EQ(GetPixel(dc, 5, 5), 0u);             // margin
  EXPECT_EQ(GetPixel(dc, 100, 70), 0u);          // margin
  EXPECT_EQ(GetPixel(dc, 20, 20), 0x0000FFu);    // stage
  EXPECT_EQ(GetPixel(dc, 73, 57), 0x0000FFu);
  ReleaseDC(window_, dc);
  // A frame drawn in playback reaches the window by itself.
  Inside([](kp::Context& c) {
    std::get<kp::BackgroundEvent>(c.current[kp::kBackgroundKind]->body).colour = 0x00FF00;
    c.stageDirty = true;
    kp::RenderFrame(c, true);
  });
  dc = GetDC(window_);
  EXPECT_EQ(GetPixel(dc, 20, 20), 0x00FF00u);
  EXPECT_EQ(GetPixel(dc, 70, 50), 0x00FF00u);
  EXPECT_EQ(GetPixel(dc, 5, 5), 0u);
  ReleaseDC(window_, dc);
}

TEST_F(KpWindow, CursorEventsMoveTheCursorOverTheStage) {
  Inside([&](kp::Context& c) {
    kp::CursorEvent moved;
    moved.show = true;
    moved.point = {30, 20};
    c.frame = 2;
    kp::kpNewEvent(c, kp::kCursorKind)->body = moved;
    c.frameCount = 2;
    kp::Rewind(c);
    c.playing = true;
    kp::StepForward(c);
    kp::RenderFrame(c, true);
    c.playing = false;
  });
  POINT expected{40, 30}, at{};
  ClientToScreen(window_, &expected);
  ASSERT_TRUE(GetCursorPos(&at));
  EXPECT_EQ(at.x, expected.x);
  EXPECT_EQ(at.y, expected.y);
}

TEST_F(KpWindow, InputIsKeptFromTheHost) {
  SendMessageA(window_, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(window_, WM_KEYUP, 'A', 0);
  SendMessageA(window_, WM_USER, 0, 0);
  EXPECT_EQ(HostSaw(), (std::vector<UINT>{WM_KEYUP, WM_USER}));
  HostSaw().clear();
  kpInfoRecord info;
  kpGetInfo(instance_, &info, kpInfoRecordSize);
  info.inputLock = 1;
  kpSetInfo(instance_, &info, kpInfoRecordSize);
  SendMessageA(window_, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(window_, WM_KEYUP, 'A', 0);
  SendMessageA(window_, WM_LBUTTONUP, 0, 0);
  SendMessageA(window_, WM_USER, 0, 0);
  EXPECT_EQ(HostSaw(), (std::vector<UINT>{WM_USER}));
  // Detached, the host sees everything again.
  HostSaw().clear();
  kpGetInfo(instance_, &info, kpInfoRecordSize);
  info.window = 0;
  kpSetInfo(instance_, &info, kpInfoRecordSize);
  SendMessageA(window_, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(HostSaw(), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

}  // namespace
