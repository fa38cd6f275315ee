// The up-down control: range and position, the buddy's number text both
// ways, steps asked of the parent (which may refuse), wrap, acceleration
// of a held arrow on the clock, and placement against the buddy.
#include "common_fixture.h"

namespace commontest {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// The helpers build an edit with id 5 at x 10 to 110 and a control with id 6 at x 120 to 136. The
// control is 22 high, so the tests click y 3 for the up arrow and y 18 for the down arrow.
class UpDownTest : public CommonTest {
 protected:
  // An edit at (10,10) 100x22 with the control made after it.
  HWND Edit() { return Make("Edit", WS_BORDER, 10, 10, 100, 22, 5); }
  HWND Spin(DWORD style) { return Make(UPDOWN_CLASSA, style, 120, 10, 16, 22, 6); }
  static int Pos(HWND spin) { return static_cast<int>(SendMessageA(spin, UDM_GETPOS32, 0, 0)); }
};

// UDM_SETRANGE carries the upper end in the low word and the lower end in the high word, so
// MAKELONG(50, -50) means -50 up to 50. A control nobody has set up reports lower 100 and upper 0.
// UDM_SETPOS answers with the previous position, hence 0 when 80 is asked for and 50 is kept.
TEST_F(UpDownTest, RangesInBothOrdersClampThePosition) {
  HWND spin = Spin(0);
  EXPECT_EQ(SendMessageA(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELONG(50, -50));
  EXPECT_EQ(SendMessageA(spin, UDM_GETRANGE, 0, 0), MAKELONG(50, static_cast<WORD>(-50)));
  EXPECT_EQ(SendMessageA(spin, UDM_SETPOS, 0, MAKELONG(80, 0)), 0);
  EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 50);
  SendMessageA(spin, UDM_SETRANGE32, 1000, -100000);
  int lower = 0, upper = 0;
  SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  EXPECT_EQ(lower, 1000);
  EXPECT_EQ(upper, -100000);
  // The position of 50 lies inside 1000..-100000, so it survives the range change and comes back
  // as the previous value. The new -200000 stops at -100000, the end it passed.
  EXPECT_EQ(SendMessageA(spin, UDM_SETPOS32, 0, -200000), 50);
  EXPECT_EQ(Pos(spin), -100000);
}

TEST_F(UpDownTest, BuddyShowsTheNumberAndIsReadBack) {
  struct Case {
    DWORD style;
    int base, pos;
    const char* text;
  } cases[] = {{0, 10, 1234567, "1,234,567"}, {UDS_NOTHOUSANDS, 10, 1234567, "1234567"}, {0, 10, -4500, "-4,500"},
               {0, 16, 255, "0x00FF"},        {0, 10, 0, "0"}};
  for (const Case& c : cases) {
    HWND edit = Edit();
    HWND spin = Spin(UDS_SETBUDDYINT | c.style);
    SendMessageA(spin, UDM_SETBUDDY, static_cast<WPARAM>(edit), 0);
    SendMessageA(spin, UDM_SETRANGE32, -100000000, 100000000);
    SendMessageA(spin, UDM_SETBASE, c.base, 0);
    SendMessageA(spin, UDM_SETPOS32, 0, c.pos);
    EXPECT_EQ(Text(edit), c.text);
    // Moving to 1 first makes the later read prove something: the expected number can then come
    // from the text put into the edit, not from the position set before.
    SendMessageA(spin, UDM_SETPOS32, 0, 1);
    SetWindowTextA(edit, c.text);
    // It starts as TRUE so that the check below passes only if the control writes FALSE.
    BOOL error = TRUE;
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), c.pos) << c.text;
    EXPECT_FALSE(error);
    DestroyWindow(spin);
    DestroyWindow(edit);
  }
}

// The high word of UDM_GETPOS is the error flag, so MAKELONG(4, 1) is position 4 kept with an
// error. "99" is a proper number but lies outside 0..10, and "12x" fails for its trailing letter.
TEST_F(UpDownTest, TextThatIsNoNumberInRangeKeepsThePositionAndSaysSo) {
  HWND edit = Edit();
  HWND spin = Spin(UDS_SETBUDDYINT);
  SendMessageA(spin, UDM_SETBUDDY, static_cast<WPARAM>(edit), 0);
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELONG(10, 0));
  SendMessageA(spin, UDM_SETPOS, 0, 4);
  for (const char* bad : {"abc", "", "12x", "99"}) {
    SetWindowTextA(edit, bad);
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS, 0, 0), MAKELONG(4, 1)) << bad;
  }
}

TEST_F(UpDownTest, ArrowsAskTheParentAndReportTheNewPosition) {
  HWND edit = Edit();
  HWND spin = Make(UPDOWN_CLASSA, UDS_AUTOBUDDY | UDS_SETBUDDYINT, 120, 10, 16, 22, 6);
  EXPECT_EQ(static_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)), edit);
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELONG(10, 0));
  Click(spin, 8, 3);
  Click(spin, 8, 3);
  Click(spin, 8, 18);
  EXPECT_EQ(Pos(spin), 1);
  EXPECT_EQ(Text(edit), "1");
  // A click gives two scroll messages, the new position and then the end of scrolling. Two clicks
  // up and one down give positions 1, 2 and 1.
  EXPECT_EQ(Scrolls(WM_VSCROLL), (Pairs{{SB_THUMBPOSITION, 1}, {SB_ENDSCROLL, 0}, {SB_THUMBPOSITION, 2}, {SB_ENDSCROLL, 0},
                                        {SB_THUMBPOSITION, 1}, {SB_ENDSCROLL, 0}}));
  Clear();
  // A nonzero answer to UDN_DELTAPOS refuses the step. The position stays 1 and no
  // SB_THUMBPOSITION is sent, but letting go of the arrow still sends SB_ENDSCROLL.
  Answer(UDN_DELTAPOS, 1);
  Click(spin, 8, 3);
  EXPECT_EQ(Pos(spin), 1);
  EXPECT_EQ(Notes(), (std::vector<UINT>{UDN_DELTAPOS}));
  EXPECT_EQ(Scrolls(WM_VSCROLL), (Pairs{{SB_ENDSCROLL, 0}}));
}

// The up arrow moves towards the upper end even when that is the smaller number: in 10..0 it takes
// 5 to 4. With UDS_WRAP a step past one end lands on the other, so 0 in that range goes back to
// 10.
TEST_F(UpDownTest, StepsClampOrWrapAtTheEnds) {
  struct Case {
    DWORD style;
    int lower, upper, pos, direction, want;
  } cases[] = {{0, 0, 10, 10, 1, 10},        {UDS_WRAP, 0, 10, 10, 1, 0}, {UDS_WRAP, 0, 10, 0, -1, 10},
               {0, 10, 0, 5, 1, 4},          {UDS_WRAP, 10, 0, 0, 1, 10}, {0, -5, 5, -5, -1, -5}};
  for (const Case& c : cases) {
    HWND spin = Spin(c.style);
    SendMessageA(spin, UDM_SETRANGE32, c.lower, c.upper);
    SendMessageA(spin, UDM_SETPOS32, 0, c.pos);
    Click(spin, 8, c.direction > 0 ? 3 : 18);
    EXPECT_EQ(Pos(spin), c.want) << c.lower << ".." << c.upper << " from " << c.pos;
    DestroyWindow(spin);
  }
}

TEST_F(UpDownTest, HorizontalControlStepsRightwardAndSendsHScroll) {
  HWND spin = Make(UPDOWN_CLASSA, UDS_HORZ, 120, 10, 32, 16, 6);
  SendMessageA(spin, UDM_SETRANGE32, 0, 10);
  Click(spin, 24, 8);
  Click(spin, 24, 8);
  Click(spin, 6, 8);
  SetFocus(spin);
  Key(VK_RIGHT);
  EXPECT_EQ(Pos(spin), 2);
  EXPECT_EQ(Scrolls(WM_VSCROLL), Pairs{});
  // Three clicks and one key press make four steps, 0 to 1, 2, 1 and 2, with two messages for each
  // step.
  EXPECT_EQ(Scrolls(WM_HSCROLL).size(), 8u);
}

TEST_F(UpDownTest, HeldArrowRepeatsAndSpeedsUpOnTheClock) {
  HWND spin = Spin(0);
  SendMessageA(spin, UDM_SETRANGE32, 0, 1000);
  // Steps are 1 from the start of the hold and 10 once it has lasted one second.
  UDACCEL accel[] = {{0, 1}, {1, 10}};
  EXPECT_TRUE(SendMessageA(spin, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)));
  // The last argument leaves the button down, so the first step comes at once and the rest wait
  // for the clock.
  Click(spin, 8, 3, false);
  EXPECT_EQ(Pos(spin), 1);
  clock_->advance(400);
  Pump();
  EXPECT_EQ(Pos(spin), 2);
  for (int i = 0; i < 6; ++i) {
    clock_->advance(100);
    Pump();
  }
  EXPECT_EQ(Pos(spin), 2 + 5 + 10);  // steps at 500..900 ms, then 1000 ms
  // Letting go must stop the repeat: another second on the clock leaves the position at 17.
  Release(spin, 8, 3);
  clock_->advance(1000);
  Pump();
  EXPECT_EQ(Pos(spin), 17);
}

// The edit gives up the 16 pixels of the control, 100 - 16 = 84, and the control starts where the
// edit now ends. It takes the edit's height of 22 in place of the 10 it was made with.
TEST_F(UpDownTest, AlignedControlSitsInsideTheBuddysRightEdge) {
  HWND edit = Edit();
  HWND spin = Make(UPDOWN_CLASSA, UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 0, 0, 16, 10, 6);
  (void)spin;
  RECT e, s;
  GetWindowRect(edit, &e);
  GetWindowRect(spin, &s);
  EXPECT_EQ(e.right - e.left, 84);
  EXPECT_EQ(s.left, e.right);
  EXPECT_EQ(s.top, e.top);
  EXPECT_EQ(s.bottom - s.top, 22);
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStepTheControl) {
  HWND edit = Edit();
  HWND spin = Make(UPDOWN_CLASSA, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS, 120, 10, 16, 22, 6);
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELONG(10, 0));
  // The focus is on the edit, not on the control, so the keys reach the control by way of
  // UDS_ARROWKEYS.
  SetFocus(edit);
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_DOWN);
  EXPECT_EQ(Pos(spin), 1);
  EXPECT_EQ(Text(edit), "1");
}

}  // namespace
}  // namespace commontest
