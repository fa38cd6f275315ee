// Arrows, checker brushes, edges, XOR lines and outlines, pixel by pixel;
// bitmap resources copied into global blocks.
#include "canvas.h"
#include "data/uidraw_test_ids.h"

#include <qndul50/dib.h>
#include <qndul50/drawutils.h>

#include <platform/user/metrics.h>

#include <cstring>

namespace {

using uidrawtest::Canvas;
using Rows = std::vector<std::string>;

struct ArrowCase {
  const char* name;
  RECT rect;
  int direction;
  Rows expected;
};

class Arrow : public testing::TestWithParam<ArrowCase> {};

TEST_P(Arrow, FillsTheTriangleExactly) {
  const ArrowCase& c = GetParam();
  Canvas canvas(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
  ASSERT_TRUE(bxDrawArrow(canvas.hdc(), &c.rect, c.direction, RGB(0, 0, 0)));
  EXPECT_EQ(canvas.rows(RGB(0, 0, 0)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Arrow,
    testing::Values(
        // 9 by 3: the base from left + 1 shrinks until three rows fit.
        ArrowCase{"DownShortened", {0, 0, 9, 3}, BXARROW_DOWN, {"..#####..", "...###...", "....#...."}},
        ArrowCase{"UpShortened", {0, 0, 9, 3}, BXARROW_UP, {"....#....", "...###...", "..#####.."}},
        // An odd span from left + 1 ends two pixels before the right edge.
        ArrowCase{"DownRoomy",
                  {0, 0, 8, 5},
                  BXARROW_DOWN,
                  {".#####..", "..###...", "...#....", "........", "........"}},
        ArrowCase{"DownOffset", {2, 1, 11, 4}, BXARROW_DOWN,
                  {"...........", "....#####..", ".....###...", "......#....", "..........."}},
        ArrowCase{"Right",
                  {0, 0, 3, 9},
                  BXARROW_RIGHT,
                  {"...", "...", "#..", "##.", "###", "##.", "#..", "...", "..."}},
        ArrowCase{"Left",
                  {0, 0, 3, 9},
                  BXARROW_LEFT,
                  {"...", "...", "..#", ".##", "###", ".##", "..#", "...", "..."}}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST(ArrowColour, DefaultIsTheButtonTextColourAndBadCallsFail) {
  Canvas canvas(9, 3, RGB(0, 128, 0));
  const RECT rect{0, 0, 9, 3};
  ASSERT_TRUE(bxDrawArrow(canvas.hdc(), &rect, BXARROW_DOWN, 0xFFFFFFFFu));
  EXPECT_EQ(canvas.at(4, 2), GetSysColor(COLOR_BTNTEXT));
  EXPECT_FALSE(bxDrawArrow(0, &rect, BXARROW_DOWN, 0));
  EXPECT_FALSE(bxDrawArrow(canvas.hdc(), &rect, 5, 0));
}

TEST(CheckerBrush, AlternatesPixelsStartingWithTheBackground) {
  CBrush brush;
  ASSERT_TRUE(bxCreateCheckerBrush(&brush));
  Canvas canvas(16, 16);
  canvas.dc()->SetTextColor(RGB(0, 0, 0));
  canvas.dc()->SetBkColor(RGB(255, 255, 255));
  const RECT all{0, 0, 16, 16};
  canvas.dc()->FillRect(&all, &brush);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(canvas.at(x, y), (x + y) % 2 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
  // A brush that already has a handle is left alone.
  EXPECT_FALSE(bxCreateCheckerBrush(&brush));
}

struct EdgeCase {
  const char* name;
  void (*draw)(bxCRect&, CDC*, BOOL adjust);
  int inset;
  int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;  // colour indexes, -1: untouched
};

class Edge : public testing::TestWithParam<EdgeCase> {};

TEST_P(Edge, DrawsItsLinesAndAdjusts) {
  const EdgeCase& c = GetParam();
  const COLORREF paper = RGB(1, 2, 3);
  Canvas canvas(12, 12, paper);
  bxCRect rect(0, 0, 12, 12);
  c.draw(rect, canvas.dc(), TRUE);
  EXPECT_EQ(rect, CRect(c.inset, c.inset, 12 - c.inset, 12 - c.inset));
  auto colour = [&](int index) { return index < 0 ? paper : GetSysColor(index); };
  EXPECT_EQ(canvas.at(6, 0), colour(c.outerTopLeft));
  EXPECT_EQ(canvas.at(0, 6), colour(c.outerTopLeft));
  EXPECT_EQ(canvas.at(6, 11), colour(c.outerBottomRight));
  EXPECT_EQ(canvas.at(11, 6), colour(c.outerBottomRight));
  EXPECT_EQ(canvas.at(6, 1), colour(c.innerTopLeft));
  EXPECT_EQ(canvas.at(6, 10), colour(c.innerBottomRight));
  EXPECT_EQ(canvas.at(6, 6), paper);

  bxCRect kept(0, 0, 12, 12);
  c.draw(kept, canvas.dc(), FALSE);
  EXPECT_EQ(kept, CRect(0, 0, 12, 12));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Edge,
    testing::Values(
        EdgeCase{"Sunken", [](bxCRect& r, CDC* dc, BOOL a) { r.DrawSunkenEdge(dc, a, FALSE); }, 2, COLOR_BTNSHADOW,
                 COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        EdgeCase{"SunkenThin", [](bxCRect& r, CDC* dc, BOOL a) { r.DrawSunkenEdge(dc, a, TRUE); }, 1,
                 COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, -1, -1},
        EdgeCase{"Raised", [](bxCRect& r, CDC* dc, BOOL a) { r.DrawRaisedEdge(dc, a, FALSE); }, 2, COLOR_3DLIGHT,
                 COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        EdgeCase{"RaisedThin", [](bxCRect& r, CDC* dc, BOOL a) { r.DrawRaisedEdge(dc, a, TRUE); }, 1, COLOR_3DLIGHT,
                 COLOR_3DDKSHADOW, -1, -1},
        EdgeCase{"Etched", [](bxCRect& r, CDC* dc, BOOL a) { r.DrawEtchedEdge(dc, a); }, 2, COLOR_BTNSHADOW,
                 COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(XorLine, ShowsADottedDiagonalAndTakesItAwayAgain) {
  Canvas canvas(10, 10);
  const HGDIOBJ pen = GetCurrentObject(canvas.hdc(), OBJ_PEN);
  const bxCRect line(0, 0, 9, 9);
  line.DrawXorLine(canvas.dc());
  EXPECT_EQ(GetROP2(canvas.hdc()), R2_COPYPEN);
  EXPECT_EQ(GetCurrentObject(canvas.hdc(), OBJ_PEN), pen);
  int changed = 0;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      if (canvas.at(i, j) == RGB(255, 255, 255)) continue;
      EXPECT_EQ(i, j) << "off the diagonal";
      ++changed;
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 9) << "the line is dotted";
  line.DrawXorLine(canvas.dc());
  EXPECT_EQ(canvas.rows(RGB(255, 255, 255)), Rows(10, std::string(10, '#')));
}

TEST(XorRect, OutlinesTheClosedRectangleOnce) {
  Canvas canvas(8, 6, RGB(0, 0, 0));
  bxDrawXorRect(canvas.hdc(), 1, 1, 6, 4);
  EXPECT_EQ(canvas.rows(RGB(255, 255, 255)),
            (Rows{"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}));
  EXPECT_EQ(GetROP2(canvas.hdc()), R2_COPYPEN);
  bxDrawXorRect(canvas.hdc(), 1, 1, 6, 4);
  EXPECT_EQ(canvas.rows(RGB(0, 0, 0)), Rows(6, std::string(8, '#')));
}

TEST(BitmapRect, CopiesItsPartOfTheBitmap) {
  CBitmap bitmap;
  {
    Canvas paint(6, 6, RGB(0, 0, 255));
    paint.dc()->FillSolidRect(2, 2, 2, 1, RGB(255, 0, 0));
    const HDC screen = GetDC(0);
    ASSERT_TRUE(bitmap.Attach(CreateCompatibleBitmap(screen, 6, 6)));
    ReleaseDC(0, screen);
    CDC copy;
    copy.CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(copy.m_hDC, bitmap.m_hObject);
    copy.BitBlt(0, 0, 6, 6, paint.dc(), 0, 0, SRCCOPY);
    ::SelectObject(copy.m_hDC, old);
  }
  Canvas target(5, 4);
  bxCBitmapRect part(&bitmap, RECT{1, 2, 4, 4});
  ASSERT_TRUE(part.Blt(target.dc(), 1, 1, SRCCOPY));
  EXPECT_EQ(target.rows(RGB(255, 0, 0)), (Rows{".....", "..##.", ".....", "....."}));
  EXPECT_EQ(target.rows(RGB(0, 0, 255)), (Rows{".....", ".#...", ".###.", "....."}));
  bxCBitmapRect none;
  EXPECT_FALSE(none.Blt(target.dc(), 0, 0, SRCCOPY));
}

TEST(DibResource, IsCopiedIntoAMovableBlock) {
  const HRSRC resource = FindResourceA(0, MAKEINTRESOURCEA(IDB_GREYS), RT_BITMAP);
  ASSERT_NE(resource, HRSRC{0});
  const DWORD size = SizeofResource(0, resource);
  const void* original = LockResource(LoadResource(0, resource));
  for (LPCSTR name : {static_cast<LPCSTR>(MAKEINTRESOURCEA(IDB_GREYS)), static_cast<LPCSTR>("NamedGreys")}) {
    const HGLOBAL block = bxLoadDibResource(name);
    ASSERT_NE(block, HGLOBAL{0});
    ASSERT_EQ(GlobalSize(block), size);
    void* copy = GlobalLock(block);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 1u) << "only movable blocks count their locks";
    EXPECT_EQ(std::memcmp(copy, original, size), 0);
    BITMAPINFOHEADER info{};
    ASSERT_TRUE(bxDibInfo(copy, &info));
    EXPECT_EQ(info.biWidth, 4);
    EXPECT_EQ(info.biHeight, 2);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  EXPECT_EQ(bxLoadDibResource("NoSuchBitmap"), HGLOBAL{0});
  EXPECT_EQ(bxLoadDibResource(nullptr), HGLOBAL{0});
}

}  // namespace
