// The trackbar: range and clamping, positions from the mouse and keys with
// their scroll requests, page repeat on the clock, ticks and selection.
#include "common_fixture.h"

namespace commontest {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

class TrackbarTest : public CommonTest {
 protected:
  // 217 wide: the thumb's centre runs from 13 to 203, one pixel per value.
  HWND Bar(DWORD style = 0) {
    HWND bar = Make(TRACKBAR_CLASSA, style, 10, 10, 217, 30);
    SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELONG(0, 190));
    Log().clear();
    return bar;
  }
  static int Pos(HWND bar) { return static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0)); }
};

TEST_F(TrackbarTest, RangeAndPositionAreClamped) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int want_min, want_max, want_pos;
  } cases[] = {
      {TBM_SETPOS, TRUE, 50, 0, 190, 50},         {TBM_SETPOS, TRUE, 500, 0, 190, 190},
      {TBM_SETRANGEMAX, TRUE, 100, 0, 100, 100},  {TBM_SETRANGEMIN, TRUE, -20, -20, 100, 100},
      {TBM_SETPOS, TRUE, -50, -20, 100, -20},     {TBM_SETRANGE, TRUE, MAKELONG(-5, 5), -5, 5, -5},
      {TBM_SETRANGEMIN, TRUE, 10, 10, 5, 10},
  };
  HWND bar = Bar();
  for (const auto& c : cases) {
    SendMessageA(bar, c.message, c.wParam, c.lParam);
    EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0), c.want_min);
    EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0), c.want_max);
    EXPECT_EQ(Pos(bar), c.want_pos) << "message " << c.message << " " << c.lParam;
  }
  EXPECT_EQ(SendMessageA(bar, TBM_SETPAGESIZE, 0, 7), 20);
  EXPECT_EQ(SendMessageA(bar, TBM_SETLINESIZE, 0, 3), 1);
  EXPECT_EQ(SendMessageA(bar, TBM_GETPAGESIZE, 0, 0), 7);
}

TEST_F(TrackbarTest, KeysMoveByLinesPagesAndEndsAndEndTrackOnRelease) {
  HWND bar = Bar();
  SendMessageA(bar, TBM_SETPOS, TRUE, 100);
  SetFocus(bar);
  struct Case {
    UINT vk;
    int code, pos;
  } cases[] = {{VK_RIGHT, TB_LINEDOWN, 101}, {VK_UP, TB_LINEUP, 100},      {VK_NEXT, TB_PAGEDOWN, 120},
               {VK_PRIOR, TB_PAGEUP, 100},   {VK_END, TB_BOTTOM, 190},     {VK_DOWN, TB_LINEDOWN, 190},
               {VK_HOME, TB_TOP, 0},         {VK_LEFT, TB_LINEUP, 0}};
  for (const auto& c : cases) {
    Log().clear();
    Key(c.vk);
    EXPECT_EQ(Scrolls(WM_HSCROLL), (Pairs{{c.code, 0}, {TB_ENDTRACK, 0}})) << c.vk;
    EXPECT_EQ(Pos(bar), c.pos) << c.vk;
  }
}

TEST_F(TrackbarTest, DraggingTheThumbTracksThenSendsThePosition) {
  HWND bar = Bar();
  SendMessageA(bar, TBM_SETPOS, TRUE, 40);
  RECT thumb{};
  SendMessageA(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  EXPECT_EQ((thumb.left + thumb.right) / 2, 13 + 40);
  Click(bar, 13 + 40, 12, false);
  MoveTo(bar, 13 + 90, 12);
  MoveTo(bar, 13 + 400, 12);
  Release(bar, 13 + 400, 12);
  EXPECT_EQ(Scrolls(WM_HSCROLL),
            (Pairs{{TB_THUMBTRACK, 90}, {TB_THUMBTRACK, 190}, {TB_THUMBPOSITION, 190}, {TB_ENDTRACK, 0}}));
  EXPECT_EQ(Pos(bar), 190);
  for (const Entry& e : Log()) {
    if (e.message != WM_HSCROLL) continue;
    EXPECT_EQ(static_cast<HWND>(e.lParam), bar);
  }
}

TEST_F(TrackbarTest, HeldPageAreaRepeatsOnTheClockUntilTheThumbReachesTheMouse) {
  HWND bar = Bar();
  Click(bar, 13 + 65, 12, false);
  EXPECT_EQ(Pos(bar), 20);
  clock_->advance(399);
  Pump();
  EXPECT_EQ(Pos(bar), 20);
  clock_->advance(1);
  Pump();
  EXPECT_EQ(Pos(bar), 40);
  for (int i = 0; i < 5; ++i) {
    clock_->advance(100);
    Pump();
  }
  EXPECT_EQ(Pos(bar), 60);  // the thumb now covers the mouse
  Release(bar, 13 + 65, 12);
  EXPECT_EQ(Scrolls(WM_HSCROLL), (Pairs{{TB_PAGEDOWN, 0}, {TB_PAGEDOWN, 0}, {TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
}

TEST_F(TrackbarTest, VerticalBarSendsVScrollWithTheMinimumAtTheTop) {
  HWND bar = Make(TRACKBAR_CLASSA, TBS_VERT, 10, 10, 30, 217);
  SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELONG(0, 190));
  Click(bar, 12, 13 + 150);
  EXPECT_EQ(Pos(bar), 20);
  EXPECT_EQ(Scrolls(WM_VSCROLL), (Pairs{{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
  RECT channel{};
  SendMessageA(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  EXPECT_EQ(channel.top, 8);
  EXPECT_EQ(channel.bottom, 209);
  EXPECT_LT(channel.right - channel.left, 10);
}

TEST_F(TrackbarTest, TicksAndSelectionStayInsideTheRange) {
  HWND bar = Bar(TBS_AUTOTICKS | TBS_ENABLESELRANGE);
  EXPECT_TRUE(SendMessageA(bar, TBM_SETTIC, 0, 50));
  EXPECT_FALSE(SendMessageA(bar, TBM_SETTIC, 0, 500));
  EXPECT_EQ(SendMessageA(bar, TBM_GETTIC, 0, 0), 50);
  SendMessageA(bar, TBM_SETTICFREQ, 50, 0);
  EXPECT_EQ(SendMessageA(bar, TBM_GETNUMTICS, 0, 0), 1 + 2 + 3);
  SendMessageA(bar, TBM_CLEARTICS, TRUE, 0);
  EXPECT_EQ(SendMessageA(bar, TBM_GETTIC, 0, 0), -1);
  SendMessageA(bar, TBM_SETSEL, TRUE, MAKELONG(30, 300));
  EXPECT_EQ(SendMessageA(bar, TBM_GETSELSTART, 0, 0), 30);
  EXPECT_EQ(SendMessageA(bar, TBM_GETSELEND, 0, 0), 190);
  UpdateWindow(bar);
  RECT channel{};
  SendMessageA(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const int y = (channel.top + channel.bottom) / 2;
  EXPECT_EQ(Pixel(bar, 13 + 100, y), GetSysColor(COLOR_HIGHLIGHT));
  SendMessageA(bar, TBM_CLEARSEL, TRUE, 0);
  UpdateWindow(bar);
  EXPECT_EQ(Pixel(bar, 13 + 100, y), GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace commontest
