// DrawFrameControl: the marks drawn in text colours, as masks of pixels.
#include "draw_utils_canvas.h"

#include <gtest/gtest.h>

namespace {

using draw_test::Canvas;

// '#' where the pixel is black (text colour or a mask's ink), '-' elsewhere.
char Ink(COLORREF c) { return c == RGB(0, 0, 0) ? '#' : '-'; }

// Checks the marks DrawFrameControl draws by reducing pixels to black or not black. Each table
// case draws a control into a 16 by 16 canvas and compares only the `probe` part, because the
// frame around a mark may hold black pixels as well. Separate tests cover what this reduction
// loses: the colours of a push button and of an inactive arrow, and the refused calls.
struct MarkCase {
  const char* name;
  RECT rect;
  UINT type;
  UINT state;
  RECT probe;  // the part compared
  std::vector<std::string> rows;
};

class FrameMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(FrameMarks, DrawsTheMark) {
  const MarkCase& c = GetParam();
  Canvas canvas(16, 16);
  // A copy, because DrawFrameControl takes a pointer to a rectangle it may change, while the test
  // parameter is const.
  RECT r = c.rect;
  ASSERT_TRUE(DrawFrameControl(canvas.dc(), &r, c.type, c.state));
  // The probe's size must match the rows, since Rows() returns one string per line of the probe.
  EXPECT_EQ(canvas.Rows(c.probe, Ink), c.rows);
}

// UncheckedBox probes the same place as CheckedBox and expects no ink, which ties the mark to
// DFCS_CHECKED. The pushed arrow is looked for one pixel further right and down than the
// ScrollDown one, at (5, 7) instead of (4, 6). ScrollRight swaps the two sizes: 4 columns by 7
// rows.
INSTANTIATE_TEST_SUITE_P(
    Marks, FrameMarks,
    ::testing::Values(
        // A 13-pixel check box: the 7 by 7 mark in the 9 by 9 field.
        MarkCase{"CheckedBox", {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, {3, 3, 10, 10},
                 {"------#", "-----##", "#---###", "##-###-", "#####--", "-###---", "--#----"}},
        MarkCase{"UncheckedBox", {0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK, {3, 3, 10, 10},
                 {"-------", "-------", "-------", "-------", "-------", "-------", "-------"}},
        MarkCase{"MenuCheck", {0, 0, 9, 9}, DFC_MENU, DFCS_MENUCHECK, {0, 0, 9, 9},
                 {"---------", "-------#-", "------##-", "-#---###-", "-##-###--", "-#####---", "--###----",
                  "---#-----", "---------"}},
        MarkCase{"MenuArrow", {0, 0, 10, 10}, DFC_MENU, DFCS_MENUARROW, {0, 0, 10, 10},
                 {"----------", "----------", "----------", "----#-----", "----##----", "----#-----", "----------",
                  "----------", "----------", "----------"}},
        MarkCase{"RadioMask", {0, 0, 8, 8}, DFC_BUTTON, DFCS_BUTTONRADIOMASK, {0, 0, 8, 8},
                 {"--####--", "-######-", "########", "########", "########", "########", "-######-", "--####--"}},
        // Scroll arrows: 16 pixels give a 7-pixel base, 4 rows deep.
        MarkCase{"ScrollDown", {0, 0, 16, 16}, DFC_SCROLL, DFCS_SCROLLDOWN, {4, 6, 11, 10},
                 {"#######", "-#####-", "--###--", "---#---"}},
        MarkCase{"ScrollUpPushed", {0, 0, 16, 16}, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED, {5, 7, 12, 11},
                 {"---#---", "--###--", "-#####-", "#######"}},
        MarkCase{"ScrollRight", {0, 0, 16, 16}, DFC_SCROLL, DFCS_SCROLLRIGHT, {6, 4, 10, 11},
                 {"#---", "##--", "###-", "####", "###-", "##--", "#---"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawFrameControl, PushButtonIsARaisedFace) {
  Canvas canvas(6, 5);
  RECT r{0, 0, 6, 5};
  ASSERT_TRUE(DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
  // The same picture as a soft raised edge with a filled middle.
  EXPECT_EQ(canvas.All(), (std::vector<std::string>{"HHHHHD", "HLLLSD", "HLFFSD", "HSSSSD", "DDDDDD"}));
  // DFCS_ADJUSTRECT takes the two edge lines off each side, so (0, 0, 6, 5) ends with left 2 and
  // bottom 5 - 2 = 3.
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 3);
}

TEST(DrawFrameControl, InactiveArrowIsEmbossed) {
  Canvas canvas(16, 16);
  RECT r{0, 0, 16, 16};
  ASSERT_TRUE(DrawFrameControl(canvas.dc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE));
  // The left end of the arrow's base, the same spot where the ScrollDown case begins.
  EXPECT_EQ(canvas.At(4, 6), GetSysColor(COLOR_3DSHADOW));
  // The arrow's tip is at (7, 9). One pixel right and down of it only the highlight copy is
  // visible, as the shadow one does not reach there.
  EXPECT_EQ(canvas.At(8, 10), GetSysColor(COLOR_3DHILIGHT));
}

TEST(DrawFrameControl, RefusesUnknownKinds) {
  Canvas canvas(4, 4);
  RECT r{0, 0, 4, 4};
  // Any number that is not a known control type would do here.
  EXPECT_FALSE(DrawFrameControl(canvas.dc(), &r, 99, 0));
  EXPECT_FALSE(DrawFrameControl(canvas.dc(), nullptr, DFC_BUTTON, 0));
}

}  // namespace
