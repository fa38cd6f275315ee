// The grid's snapping and drawing, the selection handles and the
// working-area markers of the model view.
#include "views/tests/model_view_fixture.h"

namespace viewstest {
namespace {

TEST(ViewGrid, PointsSnapToTheLineNearestWithHalfWayTowardsTheCentre) {
  // Spacing 12.0 at 1.0 pixel per unit in a window 101 pixels wide: centre 50.
  const int h = GridPixelSpacing(12.0f, 1.0);
  ASSERT_EQ(h, 12);
  struct Case {
    int x, snapped;
  };
  const Case cases[] = {{57, 62}, {56, 50}, {44, 50}, {43, 38}, {50, 50}, {-13, -10}, {200, 194}, {201, 206}};
  for (const Case& c : cases) EXPECT_EQ(SnapToGridLine(c.x, 101 / 2, h), c.snapped) << c.x;
}

TEST(ViewGrid, AZeroPixelSpacingActsAsOne) {
  EXPECT_EQ(GridPixelSpacing(0.5f, 1.0), 1);
  EXPECT_EQ(GridPixelSpacing(12.0f, 0.01), 1);
  EXPECT_EQ(GridPixelSpacing(12.0f, 2.5), 30);
  EXPECT_EQ(SnapToGridLine(37, 50, GridPixelSpacing(0.1f, 1.0)), 37);
}

TEST_F(ModelViewTest, SnappingFollowsTheSwitchUnlessForced) {
  requests.noOpenGL = true;
  Open(101, 80);
  const SIZE h = view->GridPixels();
  ASSERT_GE(h.cx, 1);
  const POINT in{50 + h.cx / 2 + 1, 40};
  POINT out{};
  view->SnapPoint(&out, &in, 0);
  EXPECT_EQ(out.x, in.x);
  view->SnapPoint(&out, &in, 1);
  EXPECT_EQ(out.x, SnapToGridLine(in.x, 50, h.cx));
  view->SetSnapToGrid(5);
  EXPECT_EQ(view->SnapsToGrid(), 1);
  POINT same = in;
  view->SnapPoint(&same, &same, 0);
  EXPECT_EQ(same.x, out.x);
}

TEST_F(ModelViewTest, HandlesDrawnTwiceLeaveTheWindowAsItWas) {
  requests.noOpenGL = true;
  Open(200, 150);
  view->UpdateWindow();
  const std::vector<COLORREF> before = WindowPixels();
  CClientDC dc(view);
  // A selection one pixel high: the corner squares overlap in pairs.
  for (const CRect& r : {CRect(40, 30, 120, 90), CRect(40, 60, 120, 61)}) {
    view->DrawHandlesAt(&dc, r);
    EXPECT_NE(WindowPixels(), before);
    // Two rows above the corner only its own square covers the pixel.
    EXPECT_EQ(WindowPixel(40, r.top - 2), RGB(255, 255, 255) ^ before[(r.top - 2) * 200 + 40]);
    view->DrawHandlesAt(&dc, r);
    EXPECT_EQ(WindowPixels(), before);
  }
  view->ShowHandlesAt(CRect(10, 10, 50, 50));
  view->HideHandles();
  EXPECT_TRUE(view->HandlesRect().IsRectEmpty());
  EXPECT_EQ(WindowPixels(), before);
}

TEST_F(ModelViewTest, WithNothingSelectedEightMarkersLieOnePixelInsideTheWorkingArea) {
  requests.noOpenGL = true;
  Open(500, 300);
  view->UpdateWindow();
  const std::vector<COLORREF> before = WindowPixels();
  CClientDC dc(view);
  view->DrawHandlesAt(&dc, CRect(0, 0, 0, 0));
  Rect o;
  ComputeOutputRect(&o);
  const CRect inner(o.left + 1, o.top + 1, o.right - 1, o.bottom - 1);
  EXPECT_EQ(view->MarkerRect(), inner);
  const int bits[] = {0x10, 0x20, 0x40, 0x80, 0x02, 0x01, 0x08, 0x04};
  for (int bit : bits) {
    const CRect square = view->GetMarkerRect(bit);
    const POINT c = HandleCentre(inner, bit);
    EXPECT_EQ(square, CRect(c.x - 2, c.y - 2, c.x + 2, c.y + 2)) << bit;
    // The squares on the top and bottom edges reach a pixel past the window.
    CRect shown;
    shown.IntersectRect(&square, CRect(0, 0, 500, 300));
    for (int y = shown.top; y < shown.bottom; ++y)
      for (int x = shown.left; x < shown.right; ++x) ASSERT_EQ(WindowPixel(x, y), RGB(0, 0, 128)) << bit;
    EXPECT_EQ(view->HitTestWorkingAreaMarker(c), bit);
  }
  EXPECT_TRUE(view->GetMarkerRect(0x100).IsRectEmpty());
  EXPECT_EQ(view->HitTestWorkingAreaMarker(POINT{(o.left + o.right) / 2, (o.top + o.bottom) / 2}), 0);
  // Handles of a selection erase the markers: the picture under them comes back.
  view->DrawHandlesAt(&dc, CRect(100, 100, 200, 180));
  EXPECT_TRUE(view->MarkerRect().IsRectEmpty());
  view->DrawHandlesAt(&dc, CRect(100, 100, 200, 180));
  EXPECT_EQ(WindowPixels(), before);
  EXPECT_EQ(view->HitTestWorkingAreaMarker(HandleCentre(inner, 0x10)), 0);
}

TEST_F(ModelViewTest, TheGridDotsChangeOnlyTheirPixelsAndShowAgainAfterAPartialRedraw) {
  requests.noOpenGL = true;
  Open(120, 96);
  view->UpdateWindow();
  const std::vector<COLORREF> before = WindowPixels();
  view->SetGridVisible(1);
  CClientDC dc(view);
  view->DrawGrid(&dc);
  const std::vector<COLORREF> dotted = WindowPixels();
  const SIZE h = view->GridPixels();
  int changed = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 120; ++x) {
      const bool onDot = SnapToGridLine(x, 60, h.cx) == x && SnapToGridLine(y, 48, h.cy) == y;
      if (dotted[y * 120 + x] != before[y * 120 + x]) {
        ++changed;
        EXPECT_TRUE(onDot) << x << "," << y;
      }
    }
  EXPECT_GT(changed, 0);
  view->Invalidate(FALSE);
  view->UpdateWindow();
  EXPECT_EQ(WindowPixels(), dotted);
}

}  // namespace
}  // namespace viewstest
