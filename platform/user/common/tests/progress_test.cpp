// The progress bar: ranges and clamping, stepping with its wrap, colours.
#include "common_fixture.h"

namespace commontest {
namespace {

// The bar stands 200 wide and 20 high at (10, 10) in the parent. No range, step or colour is set
// here, so the tests also pin the starting values: a range of 0 to 100, position 0 and default
// colours.
class ProgressTest : public CommonTest {
 protected:
  HWND Bar(DWORD style = 0) { return Make(PROGRESS_CLASSA, style, 10, 10, 200, 20); }
};

TEST_F(ProgressTest, RangesClampThePositionAndAnswerTheOldRange) {
  HWND bar = Bar();
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 150, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 100);
  // Both limits travel as 16-bit halves of lParam. Narrowing the range to 10..50 also pulls the
  // position down from 100 to 50.
  EXPECT_EQ(SendMessageA(bar, PBM_SETRANGE, 0, MAKELONG(10, 50)), MAKELONG(0, 100));
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 50);
  // 100000 does not fit in 16 bits, so this message takes each limit in a parameter of its own.
  // The old range still comes back packed.
  EXPECT_EQ(SendMessageA(bar, PBM_SETRANGE32, -1000, 100000), MAKELONG(10, 50));
  PBRANGE range{};
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), -1000);
  EXPECT_EQ(range.iLow, -1000);
  EXPECT_EQ(range.iHigh, 100000);
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 100000);
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(-5000), 0), 50);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), -1000);
  // The answer is the position before the move: -1000 + 2500 gives the 1500 read next.
  EXPECT_EQ(SendMessageA(bar, PBM_DELTAPOS, 2500, 0), -1000);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 1500);
}

TEST_F(ProgressTest, StepItWrapsPastTheEndsAndAnswersTheOldPosition) {
  // A step past an end goes on from the other one: 95 + 10 overshoots 100 by 5 and gives 5, while
  // 5 - 10 gives 95. Landing exactly on the end, as 90 + 10 does, stays at 100. A range without
  // width, 7..7, stays put.
  struct Case {
    int low, high, pos, step, want;
  } cases[] = {
      {0, 100, 0, 10, 10},  {0, 100, 95, 10, 5},   {0, 100, 90, 10, 100}, {0, 100, 5, -10, 95},
      {20, 30, 28, 5, 23},  {0, 100, 50, 250, 0 + (50 + 250 - 100) % 100}, {7, 7, 7, 3, 7},
  };
  HWND bar = Bar();
  for (const Case& c : cases) {
    // One bar serves all cases, so the range goes first. A position of 50 sent while 20..30 still
    // held would be clamped to 30.
    SendMessageA(bar, PBM_SETRANGE32, c.low, c.high);
    SendMessageA(bar, PBM_SETPOS, c.pos, 0);
    SendMessageA(bar, PBM_SETSTEP, c.step, 0);
    EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), c.pos);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), c.want) << c.low << ".." << c.high << " from " << c.pos << " by " << c.step;
  }
}

TEST_F(ProgressTest, ColoursAnswerThePreviousOneAndShowInTheBar) {
  HWND bar = Bar(PBS_SMOOTH);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(255, 0, 0))), CLR_DEFAULT);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(bar, PBM_SETBKCOLOR, 0, RGB(0, 0, 255))), CLR_DEFAULT);
  SendMessageA(bar, PBM_SETPOS, 50, 0);
  // Painting has to happen before the pixels are read. Half of 200 is filled, so x 20 lies in the
  // done part and x 180 in the rest.
  UpdateWindow(bar);
  const HDC hdc = GetDC(bar);
  EXPECT_EQ(GetPixel(hdc, 20, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 180, 10), RGB(0, 0, 255));
  ReleaseDC(bar, hdc);
}

}  // namespace
}  // namespace commontest
