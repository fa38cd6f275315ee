// The split bar dragged with injected mouse input.
#include "window_test.h"

#include <qndul50/splittracker.h>

#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/display.h>

#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectMouse;
using uiwindowstest::FrameworkClass;
using uiwindowstest::Pump;

// The parent counts the layout requests of its bar.
class Parent : public CWnd {
 public:
  int layouts = 0;

 protected:
  afx_msg LRESULT OnSplitMoved(WPARAM, LPARAM) {
    ++layouts;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_MESSAGE(BXM_SPLITMOVED, OnSplitMoved)
END_MESSAGE_MAP()

// The parent's client area starts at (50, 50) on the screen; the gap is
// 6 pixels wide, from 100 to 106.
class SplitTracker : public uiwindowstest::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, FrameworkClass(), "", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, 0, 0));
    ASSERT_TRUE(left_.CreateEx(0, FrameworkClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 200, parent_.m_hWnd,
                               HMENU(1)));
    ASSERT_TRUE(right_.CreateEx(0, FrameworkClass(), "", WS_CHILD | WS_VISIBLE, 106, 0, 194, 200, parent_.m_hWnd,
                                HMENU(2)));
    ASSERT_TRUE(bar_.Create(WS_CHILD | WS_VISIBLE, &parent_, 3));
    Pump();
  }
  void TearDown() override {
    parent_.DestroyWindow();
    ClockTest::TearDown();
  }
  static CRect InParent(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    ::MapWindowPoints(0, ::GetParent(wnd.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  void Drag(int fromX, int toX, int y = 100) {
    InjectMouse(50 + fromX, 50 + y);
    InjectMouse(50 + fromX, 50 + y, Button::Left, true);
    Pump();
    InjectMouse(50 + toX, 50 + y);
    Pump();
    InjectMouse(50 + toX, 50 + y, Button::Left, false);
    Pump();
  }
  Parent parent_;
  CWnd left_, right_;
  bxCSplitTracker bar_{&left_, &right_};
};

TEST_F(SplitTracker, SitsInTheGap) {
  EXPECT_EQ(InParent(bar_), CRect(100, 0, 106, 200));
  EXPECT_EQ(bar_.GetDlgCtrlID(), 3);
}

TEST_F(SplitTracker, DraggingMovesTheGapAndAsksForALayout) {
  InjectMouse(153, 150);
  InjectMouse(153, 150, Button::Left, true);
  Pump();
  EXPECT_TRUE(bar_.IsTracking());
  EXPECT_EQ(GetCapture(), bar_.m_hWnd);
  RECT clip{};
  GetClipCursor(&clip);
  EXPECT_EQ(CRect(clip), CRect(60, 50, 340, 250));
  InjectMouse(200, 150);
  InjectMouse(200, 150, Button::Left, false);
  Pump();
  EXPECT_FALSE(bar_.IsTracking());
  EXPECT_EQ(GetCapture(), HWND{0});
  EXPECT_EQ(InParent(left_), CRect(0, 0, 147, 200));
  EXPECT_EQ(InParent(right_), CRect(153, 0, 300, 200));
  EXPECT_EQ(InParent(bar_), CRect(147, 0, 153, 200));
  EXPECT_TRUE(bar_.IsWindowVisible());
  EXPECT_EQ(parent_.layouts, 1);
}

TEST_F(SplitTracker, TheCursorStaysOffTheWindowsMinimumWidths) {
  Drag(103, 2);
  EXPECT_EQ(InParent(left_), CRect(0, 0, 7, 200)) << "the mouse stopped at 10";
  EXPECT_EQ(InParent(right_).left, 13);
}

TEST_F(SplitTracker, ReleasingWhereTheDragStartedChangesNothing) {
  Drag(103, 103);
  EXPECT_EQ(InParent(left_), CRect(0, 0, 100, 200));
  EXPECT_EQ(InParent(bar_), CRect(100, 0, 106, 200));
  EXPECT_EQ(parent_.layouts, 0);
}

TEST_F(SplitTracker, ASystemKeyEndsTheDragWithoutMoving) {
  InjectMouse(153, 150);
  InjectMouse(153, 150, Button::Left, true);
  Pump();
  ASSERT_TRUE(bar_.IsTracking());
  bar_.SendMessage(WM_SYSKEYDOWN, VK_MENU, 0);
  EXPECT_FALSE(bar_.IsTracking());
  EXPECT_EQ(GetCapture(), HWND{0});
  InjectMouse(220, 150);
  InjectMouse(220, 150, Button::Left, false);
  Pump();
  EXPECT_EQ(InParent(left_), CRect(0, 0, 100, 200));
  EXPECT_EQ(parent_.layouts, 0);
}

// The tracker is drawn over the parent and its children while dragging,
// and erased without a trace when the drag ends.
TEST_F(SplitTracker, TheTrackerIsDrawnAndErased) {
  auto outline = [&] {
    std::vector<COLORREF> pixels;
    const HDC dc = GetDCEx(parent_.m_hWnd, 0, DCX_CACHE);
    for (int x = 140; x < 160; ++x) pixels.push_back(GetPixel(dc, x, 0));
    for (int y = 0; y < 20; ++y) pixels.push_back(GetPixel(dc, 148, y));
    ReleaseDC(parent_.m_hWnd, dc);
    return pixels;
  };
  const std::vector<COLORREF> before = outline();
  InjectMouse(153, 150);
  InjectMouse(153, 150, Button::Left, true);
  Pump();
  InjectMouse(200, 150);
  Pump();
  EXPECT_NE(outline(), before) << "a 4-pixel tracker from 148 to 152";
  bar_.EndTracking();
  EXPECT_EQ(outline(), before);
  InjectMouse(200, 150, Button::Left, false);
  Pump();
  EXPECT_EQ(parent_.layouts, 0);
}

TEST_F(SplitTracker, SetSplitPosCentresTheGapQuietly) {
  bar_.SetSplitPos(200);
  EXPECT_EQ(InParent(left_), CRect(0, 0, 197, 200));
  EXPECT_EQ(InParent(right_), CRect(203, 0, 300, 200));
  EXPECT_EQ(InParent(bar_), CRect(197, 0, 203, 200));
  Pump();
  EXPECT_EQ(parent_.layouts, 0);
}

TEST_F(SplitTracker, ABorderStyleMeansATransparentBar) {
  bxCSplitTracker bare(&left_, &right_);
  ASSERT_TRUE(bare.Create(WS_CHILD | WS_BORDER, &parent_, 4));
  EXPECT_EQ(bare.GetStyle() & WS_BORDER, 0u);
  bare.DestroyWindow();
}

}  // namespace
