// DrawEdge pixel tables: each kind of edge on each set of sides, drawn at
// (1, 1) of a canvas whose one-pixel border must stay untouched.
#include "draw_utils_canvas.h"

#include <gtest/gtest.h>

namespace {

using draw_test::Canvas;

// Checks DrawEdge against tables of letters, then its rectangle adjustment, its use of the system
// colours and its refusals. In a table case the rows serve both as the expected picture and as the
// size of the rectangle to draw, so no size is stored beside them. The parameterized test draws
// into a canvas one pixel larger on each side and compares the whole canvas.
struct EdgeCase {
  const char* name;
  UINT edge;
  UINT flags;
  std::vector<std::string> rows;
};

class EdgeTable : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTable, DrawsTheClassicPixels) {
  const EdgeCase& c = GetParam();
  // The first row sets the width, so the rows of a case must be equally long. Raised has 5 rows of
  // 6 letters, which gives an 8 by 7 canvas and the rectangle (1, 1) to (7, 6).
  const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
  Canvas canvas(w + 2, h + 2);
  RECT r{1, 1, 1 + w, 1 + h};
  ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, c.flags));
  // Frames the expected rows with paper, so a pixel drawn outside the rectangle fails the
  // comparison too.
  std::vector<std::string> expected{std::string(static_cast<size_t>(w) + 2, '.')};
  for (const std::string& row : c.rows) expected.push_back("." + row + ".");
  expected.push_back(std::string(static_cast<size_t>(w) + 2, '.'));
  EXPECT_EQ(canvas.All(), expected);
}

// A '.' inside a table means DrawEdge must leave the middle alone, which holds for the cases
// without BF_MIDDLE. Letter() returns the first system colour that matches, so a letter stands for
// a colour value, not for the index DrawEdge used. The case names become test names and must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EdgeTable,
    ::testing::Values(
        EdgeCase{"Raised", EDGE_RAISED, BF_RECT, {"LLLLLD", "LHHHSD", "LH..SD", "LSSSSD", "DDDDDD"}},
        EdgeCase{"Sunken", EDGE_SUNKEN, BF_RECT, {"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"}},
        EdgeCase{"Etched", EDGE_ETCHED, BF_RECT, {"SSSSSH", "SHHHSH", "SH..SH", "SSSSSH", "HHHHHH"}},
        EdgeCase{"Bump", EDGE_BUMP, BF_RECT, {"LLLLD", "LDDLD", "LLLLD", "DDDDD"}},
        EdgeCase{"ThinTopLeft", BDR_SUNKENOUTER, BF_TOPLEFT, {"SSSS", "S...", "S..."}},
        EdgeCase{"ThinBottomRight", BDR_RAISEDOUTER, BF_BOTTOMRIGHT, {"...D", "...D", "DDDD"}},
        EdgeCase{"InnerOnly", BDR_RAISEDINNER, BF_RECT, {"HHHS", "H..S", "SSSS"}},
        EdgeCase{"SoftMiddle", EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE,
                 {"HHHHHD", "HLLLSD", "HLFFSD", "HSSSSD", "DDDDDD"}},
        EdgeCase{"Flat", EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE, {"SSSSS", "SFFFS", "SFFFS", "SSSSS"}},
        EdgeCase{"Mono", EDGE_RAISED, BF_RECT | BF_MONO, {"DDDD", "DHHD", "DHHD", "DDDD"}},
        EdgeCase{"DiagonalRising", EDGE_RAISED, BF_DIAGONAL_ENDTOPRIGHT, {"...L", "..LH", ".LH.", "LH.."}},
        EdgeCase{"DiagonalFalling", EDGE_RAISED, BF_DIAGONAL_ENDTOPLEFT, {"D...", "SD..", ".SD.", "..SD"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdjustCase {
  UINT edge;
  UINT flags;
  RECT after;
};

// Each case starts from (2, 2, 10, 10). A raised edge is two lines thick and takes 2 pixels from
// each side it is drawn on, a single inner edge takes 1, and without BF_ADJUST the rectangle must
// come back unchanged.
TEST(DrawEdge, AdjustLeavesTheInside) {
  const AdjustCase cases[] = {
      {EDGE_RAISED, BF_RECT | BF_ADJUST, {4, 4, 8, 8}},
      {EDGE_RAISED, BF_TOPLEFT | BF_ADJUST, {4, 4, 10, 10}},
      {BDR_RAISEDINNER, BF_RECT | BF_ADJUST, {3, 3, 9, 9}},
      {EDGE_SUNKEN, BF_RECT, {2, 2, 10, 10}},
  };
  Canvas canvas(12, 12);
  for (const AdjustCase& c : cases) {
    RECT r{2, 2, 10, 10};
    ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, c.flags));
    EXPECT_EQ(r.left, c.after.left);
    EXPECT_EQ(r.top, c.after.top);
    EXPECT_EQ(r.right, c.after.right);
    EXPECT_EQ(r.bottom, c.after.bottom);
  }
}

TEST(DrawEdge, FollowsTheSystemColours) {
  const INT index = COLOR_3DDKSHADOW;
  // The colour is shared by the whole system, so it is saved here and put back at the end.
  const COLORREF saved = GetSysColor(index);
  const COLORREF red = RGB(200, 0, 0);
  SetSysColors(1, &index, &red);
  Canvas canvas(4, 4);
  RECT r{0, 0, 4, 4};
  DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_RECT);
  // The bottom right corner and the top right one both belong to the dark outer line. EXPECT
  // rather than ASSERT lets the test run on to the line that restores the colour.
  EXPECT_EQ(canvas.At(3, 3), red);
  EXPECT_EQ(canvas.At(3, 0), red);
  SetSysColors(1, &index, &saved);
}

TEST(DrawEdge, RefusesBadArguments) {
  Canvas canvas(4, 4);
  EXPECT_FALSE(DrawEdge(canvas.dc(), nullptr, EDGE_RAISED, BF_RECT));
  RECT r{0, 0, 4, 4};
  EXPECT_FALSE(DrawEdge(0x1234, &r, EDGE_RAISED, BF_RECT));
}

}  // namespace
