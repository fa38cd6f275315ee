// The scroll bar control and window scroll bars: numbers and clamping,
// requests from the mouse (repeat on the clock, thumb drag) and keys, and
// the bars a window shows or hides as its range changes.
#include "lists_fixture.h"
#include "user/controls/window_scroll_bars.h"

namespace liststest {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

class ScrollBarTest : public ControlTest {
 protected:
  // A vertical bar 17 wide and 200 high: arrows of 17, a shaft of 166.
  HWND VerticalBar() { return Make(WC_SCROLLBARA, SBS_VERT, 10, 10, 17, 200); }
  // SIF_ALL hands over range, page and position in one call, so the position is clamped against
  // the new range and page, not those of an earlier call.
  static void SetInfo(HWND bar, int min, int max, UINT page, int pos) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
  }
};

// The first four fields go in; the want fields are what must be read back after clamping.
struct ClampCase {
  int min, max;
  UINT page;
  int pos;
  UINT want_page;
  int want_pos;
};

TEST_F(ScrollBarTest, PageAndPositionAreClampedToTheRange) {
  // The page is cut to max - min + 1, and the position to at most max - (page - 1), or max when
  // the page is 0. So 0..100 with page 10 ends at 100 - 9 = 91, a page of 500 becomes 101 and
  // leaves only position 0, and -50..50 with page 20 ends at 50 - 19 = 31.
  const ClampCase cases[] = {
      {0, 100, 10, 50, 10, 50},   {0, 100, 10, 95, 10, 91},  {0, 100, 0, 150, 0, 100},
      {0, 100, 500, 3, 101, 0},   {10, 20, 0, -5, 0, 10},    {-50, 50, 20, 40, 20, 31},
      {5, 5, 0, 9, 0, 5},         {0, 9, 10, 4, 10, 0},
  };
  HWND bar = VerticalBar();
  for (const ClampCase& c : cases) {
    SetInfo(bar, c.min, c.max, c.page, c.pos);
    SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nPage, c.want_page) << c.min << ".." << c.max << " page " << c.page;
    EXPECT_EQ(got.nPos, c.want_pos) << c.min << ".." << c.max << " pos " << c.pos;
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.want_pos);
  }
}

TEST_F(ScrollBarTest, PositionAndRangeCallsAnswerThePreviousPosition) {
  HWND bar = VerticalBar();
  EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 50, FALSE));
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 30, FALSE), 0);
  // The answer is the old 30, while the requested 80 is cut to the maximum of 50, as the next
  // check shows.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 80, FALSE), 30);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  // An empty mask asks for nothing, and that counts as a failure.
  SCROLLINFO none{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &none));
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
  // The result tells whether the arrows changed, so disabling them a second time answers FALSE.
  EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnTheClockAndEndsWithEndScroll) {
  HWND bar = VerticalBar();
  SetInfo(bar, 0, 100, 10, 0);
  // In a bar 200 high the lower arrow covers 183 to 199. The last argument leaves the button down
  // until Release.
  Click(bar, 8, 195, false);
  EXPECT_EQ(Scrolls(WM_VSCROLL), (Pairs{{SB_LINEDOWN, 0}}));
  // The press scrolls once at once. The first repeat is due at 400 ms, so 399 must add nothing;
  // one more millisecond brings the second request and a further 50 the third.
  clock_->advance(399);
  Pump();
  EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 1u);
  clock_->advance(1);
  Pump();
  clock_->advance(50);
  Pump();
  EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 3u);
  Release(bar, 8, 195);
  EXPECT_EQ(Scrolls(WM_VSCROLL).back(), (std::pair<int, int>{SB_ENDSCROLL, 0}));
  // A control names itself in lParam, which is how a parent tells several bars apart; a window's
  // own bar sends 0 there.
  for (const Entry& e : Log()) {
    if (e.message == WM_VSCROLL) {
      EXPECT_EQ(static_cast<HWND>(e.lParam), bar);
    }
  }
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(ScrollBarTest, PageAreasAskForPages) {
  HWND bar = VerticalBar();
  // At position 50 the thumb lies about 150 * 50 / 91 = 82 below the shaft's start at 17, so it
  // covers roughly 99 to 115. The click at 30 is above it and the one at 180 below. The parent
  // doesn't move the position, so both clicks meet the same thumb.
  SetInfo(bar, 0, 100, 10, 50);
  Click(bar, 8, 30);
  Click(bar, 8, 180);
  EXPECT_EQ(Scrolls(WM_VSCROLL), (Pairs{{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarTest, ThumbDragTracksThenSetsThePosition) {
  HWND bar = VerticalBar();
  SetInfo(bar, 0, 100, 10, 0);
  // The thumb is 166 * 10 / 101 = 16 long at the top of the shaft (17).
  Click(bar, 8, 22, false);
  // Grabbing the thumb asks for nothing by itself; requests begin with the first move. The grab
  // point, 5 below the thumb's top, is kept through the drag.
  EXPECT_TRUE(Scrolls(WM_VSCROLL).empty());
  MoveTo(bar, 8, 97);  // thumb lead 92: 75 of 150 travel, position 46 of 91
  SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &track);
  EXPECT_EQ(track.nTrackPos, 46);
  EXPECT_EQ(track.nPos, 0);
  MoveTo(bar, 8, 500);  // far past the end: the last position
  Release(bar, 8, 500);
  EXPECT_EQ(Scrolls(WM_VSCROLL),
            (Pairs{{SB_THUMBTRACK, 46}, {SB_THUMBTRACK, 91}, {SB_THUMBPOSITION, 91}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // the parent moves it
}

TEST_F(ScrollBarTest, DisabledBarAndDisabledArrowDoNothing) {
  HWND bar = VerticalBar();
  SetInfo(bar, 0, 100, 10, 0);
  EnableScrollBar(bar, SB_CTL, ESB_DISABLE_UP);
  Click(bar, 8, 5);
  EXPECT_TRUE(Scrolls(WM_VSCROLL).empty());
  // The lower arrow was still enabled, so the silence that follows can only come from the disabled
  // window.
  EnableWindow(bar, FALSE);
  Click(bar, 8, 195);
  EXPECT_TRUE(Scrolls(WM_VSCROLL).empty());
}

TEST_F(ScrollBarTest, KeysAskLikeTheMouse) {
  HWND bar = Make(WC_SCROLLBARA, SBS_HORZ | WS_TABSTOP, 10, 10, 200, 17);
  SetFocus(bar);
  // Drops whatever the focus change logged, so that only the keys are counted.
  Log().clear();
  // VK_UP doesn't fit a horizontal bar: four keys give three requests, each closed by its own
  // SB_ENDSCROLL.
  for (UINT vk : {UINT{VK_RIGHT}, UINT{VK_NEXT}, UINT{VK_HOME}, UINT{VK_UP}}) Key(vk);
  EXPECT_EQ(Scrolls(WM_HSCROLL), (Pairs{{SB_LINERIGHT, 0},
                                        {SB_ENDSCROLL, 0},
                                        {SB_PAGERIGHT, 0},
                                        {SB_ENDSCROLL, 0},
                                        {SB_LEFT, 0},
                                        {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarTest, WindowBarShowsWhileItScrolls) {
  HWND view = Child(parent_, 3, 0, 0, 150, 100);
  RECT before;
  GetClientRect(view, &before);
  // The mask leaves the position out, so it stays at 0. The last position is 99 - (20 - 1) = 80,
  // which is where the later request for 500 ends.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VSCROLL);
  RECT with_bar;
  GetClientRect(view, &with_bar);
  EXPECT_EQ(with_bar.right, before.right - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(SetScrollPos(view, SB_VERT, 500, TRUE), 0);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 80);
  // A page of 100 covers the whole range 0 to 99, so nothing is left to scroll and the bar goes
  // away.
  info.nPage = 100;
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VSCROLL);
  // Asked to, a bar with nothing to scroll stays, disabled.
  info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VSCROLL);
  // Both arrows were already disabled by the call above, so there is no change to report.
  EXPECT_FALSE(EnableScrollBar(view, SB_VERT, ESB_DISABLE_BOTH));
}

TEST_F(ScrollBarTest, WindowBarFollowsTheMouseWhenTheWindowAsks) {
  HWND view = Child(parent_, 3, 0, 0, 150, 100);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  usertest::Handlers()[view] = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The press comes as a non-client message whose point is already in screen coordinates, as
    // PressWindowScrollBar takes it. Later messages go to WindowScrollBarMouse unconverted.
    if (message == WM_NCLBUTTONDOWN && wParam == HTVSCROLL) {
      platform::user::PressWindowScrollBar(hwnd, SB_VERT, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      *result = 0;
      return true;
    }
    if (platform::user::WindowScrollBarMouse(hwnd, message, wParam, lParam)) {
      *result = 0;
      return true;
    }
    return false;
  };
  POINT p{140, 95};  // the down arrow, in the parent's client coordinates
  ClientToScreen(parent_, &p);
  Log().clear();
  InjectMouse(p.x, p.y, Button::Left, true);
  Pump();
  // The capture brings the release to the view wherever the mouse is by then; without it the
  // scroll might never end.
  EXPECT_EQ(GetCapture(), view);
  InjectMouse(p.x, p.y, Button::Left, false);
  Pump();
  std::vector<std::pair<int, LPARAM>> got;
  for (const Entry& e : Log())
    if (e.hwnd == view && e.message == WM_VSCROLL) got.emplace_back(LOWORD(e.wParam), e.lParam);
  EXPECT_EQ(got, (std::vector<std::pair<int, LPARAM>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

}  // namespace
}  // namespace liststest
