// The Selection tool with the model view's handles, grid and working-area
// markers: scaling from a handle, snapped moves, resizing the working area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "geometry/selection_manager.h"
#include "render/offscreen_buffer.h"
#include "selection_scene.h"

namespace selectiontest {
namespace {

TEST_F(SelectionToolScene, AScaleKeepsItsFixedPointWhereItWas) {
  const std::vector<Matrix4> matrices = Matrices();
  for (const int code : {kCentreTopLeft, kCentreTopRight, kCentreBottomLeft, kCentreBottomRight, kCentreMiddle,
                         kCentreLeftEdge, kCentreRightEdge, kCentreTopEdge, kCentreBottomEdge}) {
    const WindowRect b = Bounds();
    tool.pressRect = RECT{b.left, b.top, b.right, b.bottom};
    const POINT fixed = ScaleCentrePoint(tool.pressRect, code);
    tool.SetFieldInt(kFieldScaleCentre, code);
    tool.SetFieldFloat(kFieldScale, 0.5f);
    tool.ApplyFields();
    EXPECT_EQ(Journal().GetLastCommandId(), 1045);
    const WindowRect a = Bounds();
    const POINT after = ScaleCentrePoint(RECT{a.left, a.top, a.right, a.bottom}, code);
    EXPECT_NEAR(after.x, fixed.x, 2) << code;
    EXPECT_NEAR(after.y, fixed.y, 2) << code;
    EXPECT_NEAR(a.right - a.left, (b.right - b.left) / 2.0, 2) << code;
    // Back to the size it had, for the next code.
    Journal().PerformUndo();
  }
  EXPECT_TRUE(SameMatrices(Matrices(), matrices));
}

TEST_F(SelectionToolScene, AHandleNearTheTopLeftScalesAboutTheBottomRight) {
  const WindowRect before = Bounds();
  const std::vector<Matrix4> matrices = Matrices();
  const CPoint handle(before.left, before.top);
  const CPoint fixed(before.right, before.bottom);
  ASSERT_NE(view->HitTestHandle(POINT{handle.x, handle.y}), 0);
  CPoint press = handle;
  tool.OnLButtonDown(&press);
  ASSERT_EQ(tool.scaling, 1);
  EXPECT_EQ(tool.GetFieldInt(kFieldScaleCentre), kCentreBottomRight);
  // Half way toward the fixed corner: half the size.
  CPoint half((handle.x + fixed.x) / 2, (handle.y + fixed.y) / 2);
  tool.OnMouseMove(&half);
  const double width = before.right - before.left;
  EXPECT_NEAR(tool.GetFieldFloat(kFieldScale), std::abs(fixed.x - half.x) / width, 1e-4);
  tool.OnLButtonUp(&half);

  EXPECT_EQ(Journal().GetLastCommandId(), 1045);
  const WindowRect after = Bounds();
  EXPECT_NEAR(after.right - after.left, width / 2, 3);
  EXPECT_NEAR(after.right, before.right, 3);
  EXPECT_NEAR(after.bottom, before.bottom, 3);
  Journal().PerformUndo();
  EXPECT_TRUE(SameMatrices(Matrices(), matrices));
}

TEST_F(SelectionToolScene, ASnappedMovePutsTheCornerNeedingLeastOnTheGridTiesToTheEarlier) {
  view->SetSnapToGrid(1);
  // Two grid points; every corner of the rectangle they span lies on the grid.
  POINT a{0, 0}, b{0, 0};
  const POINT nearA{200, 150}, nearB{300, 260};
  view->SnapPoint(&a, &nearA, 1);
  view->SnapPoint(&b, &nearB, 1);
  ASSERT_LT(a.x, b.x);
  ASSERT_LT(a.y, b.y);
  tool.pressRect = RECT{a.x, a.y + 1, b.x, b.y + 1};
  POINT from{}, to{};
  // A move by grid steps: every corner lands on a grid point, the first wins.
  tool.SnapSelectionMove(POINT{10, 10}, POINT{10 + (b.x - a.x), 10 + (b.y - a.y)}, &from, &to);
  EXPECT_EQ(from.x, a.x);
  EXPECT_EQ(from.y, a.y);
  EXPECT_EQ(to.x, b.x);
  EXPECT_EQ(to.y, b.y);
  // Only the bottom-right corner is on the grid: it is the one put there.
  tool.pressRect = RECT{a.x + 1, a.y + 1 + 1, b.x, b.y + 1};
  tool.SnapSelectionMove(POINT{0, 0}, POINT{0, 0}, &from, &to);
  EXPECT_EQ(from.x, b.x);
  EXPECT_EQ(from.y, b.y);
  EXPECT_EQ(to.x, b.x);
  EXPECT_EQ(to.y, b.y);
}

TEST_F(SelectionToolScene, DraggingAMarkerWithNothingSelectedResizesTheWorkingArea) {
  TheSelectionManager().Reset();
  view->RedrawHandles();
  const CRect marker = view->GetMarkerRect(kHandleRightMiddle);
  ASSERT_FALSE(marker.IsRectEmpty());
  Rect output;
  ComputeOutputRect(&output);
  const double zoom = view->GetZoom();
  const CPoint press = marker.CenterPoint();
  Drag(press, press + CPoint(-20, 7));
  EXPECT_EQ(tool.resizingArea, 0);
  // Both sides came in by 20 pixels; a side marker leaves the height.
  EXPECT_EQ(OutputWidth, RoundToInt((output.right - output.left - 40) / zoom));
  EXPECT_EQ(OutputHeight, RoundToInt((output.bottom - output.top) / zoom));
}

}  // namespace
}  // namespace selectiontest
