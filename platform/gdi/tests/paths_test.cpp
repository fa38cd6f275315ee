// Paths: figures recorded from lines, polygons and text, flattened, read
// back and filled.
#include "text_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const COLORREF kPathInk = RGB(0, 0, 0);

// Asks GetPath for the number of points first, then fetches them into arrays of that size. When
// there is no closed path the count is -1, which std::max turns into an empty result.
std::vector<BYTE> PathTypes(HDC dc) {
  const int n = GetPath(dc, nullptr, nullptr, 0);
  std::vector<POINT> points(static_cast<size_t>(std::max(n, 0)));
  std::vector<BYTE> types(points.size());
  if (n > 0) {
    EXPECT_EQ(GetPath(dc, points.data(), types.data(), n), n);
  }
  return types;
}

TEST(Paths, LinesAndPolygonsRecordFiguresAndFillThem) {
  TextCanvas canvas(60, 60);
  HDC dc = canvas.dc();
  EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1) << "no closed path yet";
  ASSERT_TRUE(BeginPath(dc));
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 30, 10);
  LineTo(dc, 30, 30);
  LineTo(dc, 10, 30);
  ASSERT_TRUE(CloseFigure(dc));
  const POINT triangle[3] = {{40, 40}, {50, 40}, {40, 50}};
  Polygon(dc, triangle, 3);
  ASSERT_TRUE(EndPath(dc));
  EXPECT_EQ(canvas.Inked({0, 0, 60, 60}), 0) << "recording draws nothing";
  // Four points for the square and three for the triangle. CloseFigure adds no point but flags the
  // last one, and Polygon closes its figure by itself.
  EXPECT_EQ(PathTypes(dc), (std::vector<BYTE>{PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO,
                                          PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}));
  POINT few[2];
  BYTE fewTypes[2];
  // Seven points do not fit in two, so the call fails instead of returning a part.
  EXPECT_EQ(GetPath(dc, few, fewTypes, 2), -1);

  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(FillPath(dc));
  // The fill leaves out the right and bottom edges: 20 by 20 pixels are 400. The triangle's area
  // is 50, and the bound of 30 leaves room for how its slanted edge is rasterised.
  EXPECT_EQ(canvas.Inked({10, 10, 30, 30}), 400);
  EXPECT_EQ(canvas.at(20, 20), kPathInk);
  EXPECT_GT(canvas.Inked({40, 40, 50, 50}), 30);
  EXPECT_EQ(canvas.Inked({0, 0, 9, 60}), 0);
  EXPECT_FALSE(FillPath(dc)) << "filling used the path up";
}

// Text adds its glyph outlines; filled, they cover what drawing the text
// inks, within the edge pixels that antialiasing shades.
TEST(Paths, TextOutlinesFillWhereTheTextDraws) {
  TextCanvas drawn(200, 80), filled(200, 80);
  for (TextCanvas* c : {&drawn, &filled}) {
    c->UseFont("Liberation Sans", -40);
    SetBkMode(c->dc(), TRANSPARENT);
  }
  TextOutA(drawn.dc(), 10, 10, "Og", 2);
  HDC dc = filled.dc();
  ASSERT_TRUE(BeginPath(dc));
  TextOutA(dc, 10, 10, "Og", 2);
  ASSERT_TRUE(EndPath(dc));
  const std::vector<BYTE> curved = PathTypes(dc);
  ASSERT_FALSE(curved.empty());
  EXPECT_EQ(curved.front(), PT_MOVETO);
  EXPECT_NE(std::count(curved.begin(), curved.end(), PT_BEZIERTO), 0);
  // Replaces the curves by line segments in the path itself, so the types have to be read before
  // and after.
  ASSERT_TRUE(FlattenPath(dc));
  const std::vector<BYTE> flat = PathTypes(dc);
  EXPECT_EQ(std::count(flat.begin(), flat.end(), PT_BEZIERTO), 0);
  // "O" has two contours and "g" at least two: four closed figures or more.
  EXPECT_GE(std::count_if(flat.begin(), flat.end(), [](BYTE t) { return (t & PT_CLOSEFIGURE) != 0; }), 4);

  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(FillPath(dc));
  const RECT a = drawn.InkBounds(), b = filled.InkBounds();
  EXPECT_NEAR(a.left, b.left, 1);
  EXPECT_NEAR(a.top, b.top, 1);
  EXPECT_NEAR(a.right, b.right, 1);
  EXPECT_NEAR(a.bottom, b.bottom, 1);
  // Compares whether each canvas has ink here, not the colours, because the drawn text may be an
  // antialiased grey where the filled path is plain black.
  EXPECT_EQ(filled.at(15, 30) == kPathInk, drawn.at(15, 30) != RGB(255, 255, 255)) << "the O's stroke";
  EXPECT_NE(filled.at(30, 30), kPathInk) << "the O's counter stays empty";
}

TEST(Paths, CallsOutOfOrderFail) {
  TextCanvas canvas(10, 10);
  HDC dc = canvas.dc();
  EXPECT_FALSE(EndPath(dc));
  EXPECT_FALSE(CloseFigure(dc));
  EXPECT_FALSE(FlattenPath(dc));
  ASSERT_TRUE(BeginPath(dc));
  EXPECT_FALSE(FillPath(dc)) << "the path is still open";
  // Dropping the open path leaves EndPath nothing to end.
  ASSERT_TRUE(AbortPath(dc));
  EXPECT_FALSE(EndPath(dc));
  EXPECT_FALSE(BeginPath(0));
}

}  // namespace
