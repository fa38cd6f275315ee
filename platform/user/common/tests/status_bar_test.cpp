// The status bar: parts and their texts with drawing types, simple mode,
// part rectangles, the strip keeping its place as the parent is resized,
// and the size grip.
#include "common_fixture.h"

namespace commontest {
namespace {

// Each test makes its own bar in the fixture's parent and reads texts back through PartText, which
// can also hand out the raw answer with the length and drawing type.
class StatusBarTest : public CommonTest {
 protected:
  // The bar always starts with "Ready" in part 0 and control id 11. Pumping and then clearing the
  // log drops the messages of creation, so a test sees only what it causes itself.
  HWND Bar(DWORD style = 0) {
    HWND bar = CreateStatusWindowA(static_cast<LONG>(WS_CHILD | WS_VISIBLE | style), "Ready", parent_, 11);
    Pump();
    Clear();
    return bar;
  }
  // The text is cut at the first NUL of a 128 byte buffer, so test texts have to stay shorter. It
  // does not suit an owner-drawn part, whose answer is the owner's value and not a length.
  static std::string PartText(HWND bar, int part, LRESULT* answer = nullptr) {
    char text[128] = {};
    const LRESULT got = SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
    if (answer) *answer = got;
    return text;
  }
};

TEST_F(StatusBarTest, SitsAlongTheParentsBottomAndFollowsItsSize) {
  HWND bar = Bar();
  EXPECT_EQ(GetDlgCtrlID(bar), 11);
  RECT parent, r;
  GetClientRect(parent_, &parent);
  GetWindowRect(bar, &r);
  MapWindowPoints(0, parent_, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, parent.right);
  EXPECT_EQ(r.bottom, parent.bottom);
  const int height = r.bottom - r.top;
  EXPECT_GT(height, 12);
  // SWP_NOMOVE makes the zero position count for nothing; only the size changes. The bar should
  // follow the new width and bottom but keep its own height.
  SetWindowPos(parent_, 0, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  SendMessageA(bar, WM_SIZE, 0, 0);  // as a frame passes its own size on
  GetClientRect(parent_, &parent);
  GetWindowRect(bar, &r);
  MapWindowPoints(0, parent_, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.right, parent.right);
  EXPECT_EQ(r.bottom, parent.bottom);
  EXPECT_EQ(r.bottom - r.top, height);
  SendMessageA(bar, SB_SETMINHEIGHT, 40, 0);
  // The new minimum is checked after another WM_SIZE, which makes the bar lay itself out again.
  SendMessageA(bar, WM_SIZE, 0, 0);
  GetWindowRect(bar, &r);
  EXPECT_GE(r.bottom - r.top, 40);
}

TEST_F(StatusBarTest, PartsHoldTextsWithTheirDrawingTypes) {
  HWND bar = Bar();
  EXPECT_EQ(PartText(bar, 0), "Ready");
  // These are right edges, not widths; -1 runs the last part to the end of the bar.
  const int rights[] = {100, 200, -1};
  EXPECT_TRUE(SendMessageA(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
  // There is room for four edges but the answer is the number of parts, 3.
  int got[4] = {};
  EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(got)), 3);
  EXPECT_EQ(got[1], 200);
  EXPECT_EQ(got[2], -1);
  struct Case {
    int part;
    UINT type;
    const char* text;
  } cases[] = {{0, 0, "Line 1"}, {1, SBT_NOBORDERS, "NUM"}, {2, SBT_POPOUT, "left\tmiddle\tright"}};
  for (const Case& c : cases) {
    // The part number and the drawing type share wParam, the type in the bits above the low byte.
    EXPECT_TRUE(SendMessageA(bar, SB_SETTEXTA, c.part | c.type, reinterpret_cast<LPARAM>(c.text)));
    LRESULT answer = 0;
    // Tabs only steer the alignment when drawing, so the third text comes back whole, with its 17
    // characters.
    EXPECT_EQ(PartText(bar, c.part, &answer), c.text);
    EXPECT_EQ(answer, MAKELONG(std::string(c.text).size(), c.type));
    EXPECT_EQ(SendMessageA(bar, SB_GETTEXTLENGTHA, c.part, 0), answer);
  }
  EXPECT_FALSE(SendMessageA(bar, SB_SETTEXTA, 7, reinterpret_cast<LPARAM>("x")));
  // For an owner-drawn part lParam is a value to keep, not a string, and SB_GETTEXTA answers that
  // value.
  EXPECT_TRUE(SendMessageA(bar, SB_SETTEXTA, 1 | SBT_OWNERDRAW, 0x1234));
  EXPECT_EQ(SendMessageA(bar, SB_GETTEXTA, 1, 0), 0x1234);
  // The paint must happen now, as it is what sends WM_DRAWITEM to the parent, and the log is
  // searched right after.
  UpdateWindow(bar);
  bool drawn = false;
  for (const Entry& e : Log()) drawn |= e.hwnd == parent_ && e.message == WM_DRAWITEM;
  EXPECT_TRUE(drawn);
  // A part number has only one byte in SB_SETTEXTA, so 300 parts could not all be addressed.
  const int too_many[300] = {};
  EXPECT_FALSE(SendMessageA(bar, SB_SETPARTS, 300, reinterpret_cast<LPARAM>(too_many)));
}

TEST_F(StatusBarTest, PartRectanglesEndAtTheGripAndSimpleModeSpansAll) {
  HWND bar = Bar(SBARS_SIZEGRIP);
  const int rights[] = {100, -1};
  SendMessageA(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
  RECT client, first, last;
  GetClientRect(bar, &client);
  EXPECT_TRUE(SendMessageA(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&first)));
  EXPECT_TRUE(SendMessageA(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&last)));
  EXPECT_EQ(first.right, 100);
  EXPECT_GT(last.left, 100);
  // The grip takes a square as wide as the bar is high: a bar of 400 by 20 would end its last part
  // at 380.
  EXPECT_EQ(last.right, client.right - client.bottom);
  EXPECT_FALSE(SendMessageA(bar, SB_GETRECT, 5, reinterpret_cast<LPARAM>(&last)));
  SendMessageA(bar, SB_SIMPLE, TRUE, 0);
  EXPECT_TRUE(SendMessageA(bar, SB_ISSIMPLE, 0, 0));
  // The simple text is kept apart from the parts, so part 0 still reads "Ready" afterwards.
  SendMessageA(bar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>("Menu help"));
  EXPECT_EQ(PartText(bar, SB_SIMPLEID), "Menu help");
  EXPECT_EQ(PartText(bar, 0), "Ready");
  // In simple mode the rectangle of part 0 covers the whole width, the grip's square included.
  SendMessageA(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(first.right, client.right);
}

TEST_F(StatusBarTest, GripSizesTheParentFromItsCorner) {
  HWND bar = Bar(SBARS_SIZEGRIP);
  RECT r;
  GetWindowRect(bar, &r);
  EXPECT_EQ(SendMessageA(bar, WM_NCHITTEST, 0, MAKELONG(r.right - 3, r.bottom - 3)), HTCLIENT);  // a popup parent has no sizing frame
  // Nothing is sent to the bar in between, so the next hit test shows that it looks at the
  // parent's current style each time.
  SetWindowLongA(parent_, GWL_STYLE, GetWindowLongA(parent_, GWL_STYLE) | WS_THICKFRAME);
  EXPECT_EQ(SendMessageA(bar, WM_NCHITTEST, 0, MAKELONG(r.right - 3, r.bottom - 3)), HTBOTTOMRIGHT);
  // The same height but at the left end: the grip answers only for its own corner.
  EXPECT_EQ(SendMessageA(bar, WM_NCHITTEST, 0, MAKELONG(r.left + 10, r.bottom - 3)), HTCLIENT);
}

}  // namespace
}  // namespace commontest
