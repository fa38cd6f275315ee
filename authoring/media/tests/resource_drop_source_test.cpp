// The Resources pane's drop source: what it answers each question of a
// drag made with either button, and when a press becomes a drag.
#include "media/resource_drop_source.h"

#include <platform/afx/frame_wnd.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Exercises bxCResourceDropSource in two ways. QueryContinueDrag is called directly with made-up
// key states, so whole drags are spelled out as tables of questions and answers; OnBeginDrag is
// run against a real window with injected mouse and key input on a virtual clock.
// ResourceDragStart holds that window, clock and source, and its tests call Press first, because
// the press also sets the start rectangle. kEscape lies above the MK_ flags, which fit in the low
// word, so one DWORD carries both.
constexpr DWORD kEscape = 0x10000;  // a question asked with Escape pressed

TEST(ResourceDropSource, EachDragEndsByItsOwnButtons) {
  struct Case {
    const char* name;
    std::vector<DWORD> questions;  // key states; kEscape for Escape pressed
    std::vector<SCODE> answers;
    BOOL frameworkStarted = TRUE;
  } cases[] = {
      {"left released", {MK_LBUTTON, MK_LBUTTON | MK_CONTROL, 0}, {S_OK, S_OK, DRAGDROP_S_DROP}},
      {"right released", {MK_RBUTTON, MK_RBUTTON, 0}, {S_OK, S_OK, DRAGDROP_S_DROP}},
      {"left pressed in a right drag", {MK_RBUTTON, MK_RBUTTON | MK_LBUTTON}, {S_OK, DRAGDROP_S_CANCEL}},
      {"right pressed in a left drag", {MK_LBUTTON, MK_LBUTTON | MK_RBUTTON}, {S_OK, DRAGDROP_S_CANCEL}},
      {"escape", {MK_LBUTTON, MK_LBUTTON | kEscape}, {S_OK, DRAGDROP_S_CANCEL}},
      {"escape in a right drag", {MK_RBUTTON | kEscape}, {DRAGDROP_S_CANCEL}},
      {"both began, one released", {MK_LBUTTON | MK_RBUTTON, MK_LBUTTON | MK_RBUTTON, MK_LBUTTON},
       {S_OK, S_OK, DRAGDROP_S_DROP}},
      {"released before the framework started", {MK_LBUTTON, 0}, {S_OK, DRAGDROP_S_CANCEL}, FALSE},
      // Nothing would ever end a drag that no button began but Escape.
      {"no button began", {0}, {DRAGDROP_S_DROP}},
  };
  for (const Case& c : cases) {
    bxCResourceDropSource source;
    // Two drags over one source: the second starts afresh.
    for (int drag = 0; drag < 2; ++drag) {
      // A cancelled drag leaves this flag FALSE, as checked below, so the second drag has to be
      // given the row's value again.
      source.m_bDragStarted = c.frameworkStarted;
      std::vector<SCODE> answers;
      // MK_LBUTTON | kEscape is 0x10001: it is asked as TRUE with key state 0x0001.
      for (DWORD q : c.questions) answers.push_back(source.QueryContinueDrag((q & kEscape) != 0, q & ~kEscape));
      EXPECT_EQ(answers, c.answers) << c.name << " drag " << drag;
      // Back at 0, the next question counts as a first one and remembers its own buttons.
      EXPECT_EQ(source.m_bStarted, 0) << c.name;
      if (c.answers.back() == DRAGDROP_S_CANCEL) {
        EXPECT_FALSE(source.m_bDragStarted) << c.name;
      }
    }
  }
}

TEST(ResourceDropSource, TheFirstQuestionRemembersTheStartingButtons) {
  bxCResourceDropSource source;
  EXPECT_EQ(source.m_bStarted, 0);
  EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_RBUTTON | MK_SHIFT), S_OK);
  EXPECT_EQ(source.m_bStarted, 1);
  EXPECT_EQ(source.m_bLeftButton, 0);
  EXPECT_EQ(source.m_bRightButton, 1);
}

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

class ResourceDragStart : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.CreateEx(0, CFrameWnd::FrameClass(), "Pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200),
                                 nullptr, 0));
    clock_ = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock_);
    Settle();
  }
  // Both buttons are let go because a test may end with one still pressed, as the Escape test
  // does.
  void TearDown() override {
    InjectMouse(50, 50, Button::Left, false);
    InjectMouse(50, 50, Button::Right, false);
    Settle();
    platform::SetClockSource(nullptr);
    window_.DestroyWindow();
  }
  static void Settle() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // A press at (50, 50) with the start rectangle around it.
  void Press(Button button) {
    InjectMouse(50, 50);
    InjectMouse(50, 50, button, true);
    Settle();
    // The right and bottom edges are exclusive, so x and y from 48 to 52 lie inside.
    source_.m_rectStartDrag = CRect(48, 48, 53, 53);
  }

  CWnd window_;
  std::shared_ptr<platform::VirtualClock> clock_;
  bxCResourceDropSource source_;
};

TEST_F(ResourceDragStart, AHeldPressStartsTheDragAfterTheDelayWithEitherButton) {
  for (Button button : {Button::Left, Button::Right}) {
    Press(button);
    const DWORD before = GetTickCount();
    EXPECT_TRUE(source_.OnBeginDrag(&window_));
    EXPECT_GT(GetTickCount() - before, COleDropSource::nDragDelay);
    EXPECT_EQ(GetCapture(), 0u);
    // Without this release the right button's round would begin with the left one still down.
    InjectMouse(50, 50, button, false);
    Settle();
  }
}

TEST_F(ResourceDragStart, EscapeWhileThePressIsHeldAnswersNoDrag) {
  Press(Button::Right);
  // One pixel is still inside the start rectangle, so this move gives no reason to drag.
  InjectMouse(51, 50);
  InjectKey(VK_ESCAPE, true);
  const DWORD before = GetTickCount();
  EXPECT_FALSE(source_.OnBeginDrag(&window_));
  // Ending before the delay shows that Escape decided it, not the clock.
  EXPECT_LT(GetTickCount() - before, COleDropSource::nDragDelay);
  EXPECT_EQ(GetCapture(), 0u);
  InjectKey(VK_ESCAPE, false);
}

}  // namespace
