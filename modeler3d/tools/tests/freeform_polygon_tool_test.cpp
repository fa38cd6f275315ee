// The Freeform Polygon tool on a model view over the recording services:
// outlines that close into polygons and those that do not, one orientation
// for every stored outline, the Shift snap, arcs and splines through the
// tool, Backspace, a change of kind, leaving the tool, and the outline's
// capacity.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "tool_fixture.h"
#include "tools/freeform_polygon_tool.h"

namespace toolstest {
namespace {

class FreeformToolTest : public ToolFixture {
 protected:
  void SetUp() override {
    // The fixture goes first because the tool is activated on the view it provides.
    ToolFixture::SetUp();
    tool = std::make_unique<FreeformPolygonTool>();
    tool->Activate(view);
  }
  void TearDown() override {
    // The tool is destroyed while the view it was activated on still exists, so this comes before
    // the fixture's own teardown.
    tool.reset();
    ToolFixture::TearDown();
  }
  // One segment: press at the last end, move, release at `to`.
  int Segment(CPoint from, CPoint to) {
    tool->OnLButtonDown(&from);
    // The tool gets a move halfway before the one to the end, so it has to update a segment
    // already being dragged and not just draw one once.
    const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    CPoint half = middle;
    tool->OnMouseMove(&half);
    tool->OnMouseMove(&to);
    return tool->OnLButtonUp(&to);
  }
  // The outline through the client points, closed on the first.
  void Outline(const std::vector<CPoint>& corners) {
    // The modulo leads the last corner back to the first: three corners give the segments 0 to 1,
    // 1 to 2 and 2 to 0.
    for (std::size_t i = 0; i < corners.size(); ++i) Segment(corners[i], corners[(i + 1) % corners.size()]);
  }
  // The drawing-frame point under a client point.
  Vector3 Scene(CPoint p) {
    // The depth is that of the scene origin as projected on the screen. Client rows count down
    // from the top while the conversion counts them up from the bottom, hence `kHeight - 1 - p.y`:
    // client row 0 becomes row kHeight - 1.
    double x = 0, y = 0, z = 0;
    float sx = 0, sy = 0, depth = 0;
    WorldToScreenDepth(0, 0, 0, &sx, &sy, &depth);
    ScreenToEditSpace(p.x, kHeight - 1 - p.y, depth, &x, &y, &z);
    return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  static std::vector<Vector3> Vertices(std::int16_t handle) {
    const ObjectRecord* object = GetObjectRecord(handle);
    const ModelRecord* model = GetModelRecord(object->dataIndex);
    std::vector<Vector3> out;
    for (int i = 0; i < model->vertexCount; ++i) out.push_back(*GetModelVertex(object->dataIndex, i));
    return out;
  }
  // The shoelace sum over x and y; z plays no part. The sign gives the direction of travel: (0,0),
  // (2,0), (0,2) yields +2, and the same corners in reverse yield -2.
  static double SignedArea(const std::vector<Vector3>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Vector3& a = p[i];
      const Vector3& b = p[(i + 1) % p.size()];
      // The products are formed in double, so that subtracting two nearly equal ones does not lose
      // the precision a float would.
      sum += double{a.x} * b.y - double{b.x} * a.y;
    }
    return sum / 2;
  }

  std::unique_ptr<FreeformPolygonTool> tool;
};

TEST_F(FreeformToolTest, ThreeLinesEndingNearTheStartCloseIntoATriangle) {
  // New objects are appended to the table, so the count taken here is also the handle of the next
  // object created.
  const std::uint32_t before = ObjectTable.count;
  EXPECT_EQ(tool->GetPromptId(), 61245u);
  Segment(CPoint(100, 200), CPoint(200, 200));
  EXPECT_EQ(tool->GetPromptId(), 61213u);
  Segment(CPoint(200, 200), CPoint(150, 100));
  ASSERT_EQ(tool->SegmentCount(), 2);
  ASSERT_EQ(ObjectTable.count, before);
  // The release is 3 pixels from the first press on each axis, which is near enough to count as a
  // return to the start.
  Segment(CPoint(150, 100), CPoint(103, 197));
  ASSERT_EQ(ObjectTable.count, before + 1);
  const std::int16_t triangle = static_cast<std::int16_t>(before);
  EXPECT_EQ(GetModelRecord(GetObjectRecord(triangle)->dataIndex)->byteValue, 13);
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1003}));
  EXPECT_EQ(tool->SegmentCount(), 0);
  // The first point once, exactly where the press put it.
  const std::vector<Vector3> corners = Vertices(triangle);
  ASSERT_EQ(corners.size(), 3u);
  int matched = 0;
  for (CPoint p : {CPoint(100, 200), CPoint(200, 200), CPoint(150, 100)}) {
    const Vector3 s = Scene(p);
    // Each pair of a drawn point and a stored corner that agrees in x and y adds one. The drawn
    // points lie far apart, so a total of three means that each has its own corner. Had the last
    // release at (103,197) been stored as a corner, one match would be missing.
    for (const Vector3& c : corners) matched += std::fabs(c.x - s.x) < 1e-3 && std::fabs(c.y - s.y) < 1e-3;
  }
  EXPECT_EQ(matched, 3);
}

TEST_F(FreeformToolTest, TwoSegmentsBackToTheStartStayOpen) {
  const std::uint32_t before = ObjectTable.count;
  Segment(CPoint(100, 200), CPoint(200, 200));
  // The end is one pixel from the start, but two straight segments enclose no area, so the outline
  // stays open and both segments are kept.
  Segment(CPoint(200, 200), CPoint(101, 201));
  EXPECT_EQ(ObjectTable.count, before);
  EXPECT_EQ(tool->SegmentCount(), 2);
  // The start point is not included in the count: one line gives 1 and two lines give 2, although
  // the outline then has three points.
  EXPECT_EQ(tool->PointCount(), 2);
}

TEST_F(FreeformToolTest, OutlinesDrawnEitherWayAreStoredAlike) {
  Outline({CPoint(100, 200), CPoint(200, 200), CPoint(150, 100)});
  const std::int16_t first = CurrentObjectHandle;
  // The same three corners in the opposite order. Without a common orientation the two signed
  // areas would have opposite signs.
  Outline({CPoint(100, 200), CPoint(150, 100), CPoint(200, 200)});
  const std::int16_t second = CurrentObjectHandle;
  ASSERT_NE(first, second);
  const double a = SignedArea(Vertices(first)), b = SignedArea(Vertices(second));
  EXPECT_NE(a, 0);
  EXPECT_EQ(a > 0, b > 0);
  // The tolerance is a fraction of the area itself, so it holds whatever scale the view gives the
  // drawing.
  EXPECT_NEAR(a, b, std::fabs(a) * 1e-4);
}

TEST_F(FreeformToolTest, ShiftSnapsToTheRowTheColumnOrTheDiagonal) {
  const struct {
    int dx, dy;
    // A small second offset is dropped: (100,30) snaps to the row. A larger one is stretched to
    // match the longer axis: (100,-60) becomes (100,-100). Each axis keeps its sign, as in
    // (-80,70) to (-80,80).
    int x, y;
  } cases[] = {
      {100, 30, 100, 0}, {30, 100, 0, 100}, {100, -60, 100, -100}, {-80, 70, -80, 80}, {-100, 0, -100, 0},
  };
  for (const auto& c : cases) {
    FreeformPolygonTool shifted;
    shifted.Activate(view);
    // As a 16-bit value this has only the high bit set, the bit GetKeyState sets while a key is
    // down.
    shifted.shiftState = -32768;
    CPoint from(200, 150), to(200 + c.dx, 150 + c.dy);
    shifted.OnLButtonDown(&from);
    shifted.OnMouseMove(&to);
    EXPECT_EQ(P(shifted.current), Pt(200 + c.x, 150 + c.y)) << c.dx << "," << c.dy;
    // Esc ends the drag before the tool goes out of scope at the end of this pass.
    shifted.OnKeyUp(VK_ESCAPE, 1, 0);
  }
}

TEST_F(FreeformToolTest, AQuarterArcAfterALineAddsEightPoints) {
  Segment(CPoint(100, 150), CPoint(150, 150));
  ASSERT_EQ(tool->PointCount(), 1);
  tool->SetFieldInt(0, kSegmentArcs);
  EXPECT_EQ(tool->GetPromptId(), 61216u);
  // The line before ran level to the right, and the arc leaves its end in that direction. The end
  // point is 50 across and 50 up, which fits a circle of radius 50 around (150,100) and so a
  // quarter turn.
  CPoint from(150, 150), to(200, 100);
  tool->OnLButtonDown(&from);
  tool->OnMouseMove(&to);
  // The sign of the angle depends on which way the arc turns; only its size matters here.
  EXPECT_NEAR(std::fabs(tool->GetFieldFloat(4)), 90.0, 0.5);
  EXPECT_EQ(tool->OnLButtonUp(&to), 0);
  // The one point of the line plus eight from the arc.
  EXPECT_EQ(tool->PointCount(), 9);
  CString status;
  // The release has ended the drag, so the state is set by hand to get the text shown during one.
  // It is put back afterwards to leave the tool idle.
  tool->dragState = 1;
  tool->GetStatusText(status);
  CString expected;
  expected.Format("Angle: %4.0lf deg.  Length: %4.0lf", tool->GetFieldFloat(4), tool->GetFieldFloat(5));
  EXPECT_STREQ(status, expected);
  tool->dragState = 0;
}

TEST_F(FreeformToolTest, ASplineGainsAPointPerDragAndBackspaceTakesThemBack) {
  tool->SetFieldInt(0, kSegmentSplines);
  Segment(CPoint(100, 150), CPoint(150, 120));
  Segment(CPoint(150, 120), CPoint(200, 160));
  Segment(CPoint(200, 160), CPoint(250, 110));
  // Lines give one segment per drag; for splines each further drag extends the same segment.
  ASSERT_EQ(tool->SegmentCount(), 1);
  const int three = tool->PointCount();
  EXPECT_GT(three, 6);
  // The first Backspace shortens the curve but keeps the segment. The second removes the segment
  // altogether, so nothing is left to draw.
  tool->OnKeyDown(VK_BACK, 1, 0);
  EXPECT_EQ(tool->SegmentCount(), 1);
  EXPECT_LT(tool->PointCount(), three);
  tool->OnKeyDown(VK_BACK, 1, 0);
  EXPECT_EQ(tool->SegmentCount(), 0);
  EXPECT_TRUE(tool->DrawnOutline().empty());
}

TEST_F(FreeformToolTest, AChangeOfKindEndsTheSegment) {
  tool->SetFieldInt(0, kSegmentSplines);
  Segment(CPoint(100, 150), CPoint(150, 120));
  Segment(CPoint(150, 120), CPoint(200, 160));
  ASSERT_EQ(tool->SegmentCount(), 1);
  // Were the spline still open, the next drag would extend it and the count would stay at 1.
  tool->SetFieldInt(0, kSegmentLines);
  Segment(CPoint(200, 160), CPoint(250, 160));
  EXPECT_EQ(tool->SegmentCount(), 2);
}

TEST_F(FreeformToolTest, ClicksLeaveNoSegmentAndLeavingTheToolDiscardsTheOutline) {
  // Any pending paint must happen before the pixels are copied, or it would show up later as a
  // difference.
  view->UpdateWindow();
  const std::vector<std::uint32_t> pixels = WindowPixels();
  CPoint at(100, 100);
  tool->OnLButtonDown(&at);
  EXPECT_EQ(tool->OnLButtonUp(&at), 1);
  EXPECT_EQ(tool->SegmentCount(), 0);
  Segment(CPoint(100, 100), CPoint(200, 120));
  Segment(CPoint(200, 120), CPoint(180, 200));
  EXPECT_NE(WindowPixels(), pixels);
  // Leaving the tool must clear both the stored segments and their lines in the window, hence the
  // two checks.
  tool->Deactivate();
  EXPECT_EQ(tool->SegmentCount(), 0);
  EXPECT_EQ(WindowPixels(), pixels);
  // Esc during a drag discards too.
  tool->Activate(view);
  Segment(CPoint(100, 100), CPoint(200, 120));
  CPoint from(200, 120), to(220, 180);
  tool->OnLButtonDown(&from);
  tool->OnMouseMove(&to);
  // The first segment was already complete, yet Esc during the second discards it as well.
  tool->OnKeyUp(VK_ESCAPE, 1, 0);
  EXPECT_EQ(tool->SegmentCount(), 0);
  EXPECT_EQ(WindowPixels(), pixels);
}

TEST_F(FreeformToolTest, TheRightButtonMovesTheWholeOutline) {
  Segment(CPoint(100, 100), CPoint(200, 100));
  // A copy, because the right-button drag changes the tool's own points. One finished line has two
  // of them, its start and its end.
  const std::vector<OutlinePoint> before(tool->Points().begin(), tool->Points().begin() + 2);
  CPoint from(200, 100), to(200, 160), pan(240, 130), panned(210, 110);
  tool->OnLButtonDown(&from);
  tool->OnMouseMove(&to);
  tool->OnRButtonDown(&pan);
  // The mouse goes 30 left and 20 up with the right button down. The finished part of the outline
  // must follow too, so both stored points have to move by the same amount.
  tool->OnMouseMove(&panned);
  const OutlinePoint start = tool->Points()[0];
  const float dx = start.x - before[0].x, dy = start.y - before[0].y;
  EXPECT_NE(dx, 0.0f);
  EXPECT_NE(dy, 0.0f);
  EXPECT_NEAR(tool->Points()[1].x - before[1].x, dx, 1e-3);
  EXPECT_NEAR(tool->Points()[1].y - before[1].y, dy, 1e-3);
  // The field showing the start point has to follow the move as well.
  EXPECT_FLOAT_EQ(static_cast<float>(tool->GetFieldFloat(1)), start.x);
  tool->OnRButtonUp(&panned);
  tool->OnLButtonUp(&panned);
  EXPECT_EQ(tool->SegmentCount(), 2);
}

TEST_F(FreeformToolTest, TheOutlineComesOffAroundAFreshDrawingOfTheView) {
  view->UpdateWindow();
  const std::vector<std::uint32_t> empty = WindowPixels();
  Segment(CPoint(100, 100), CPoint(200, 120));
  Segment(CPoint(200, 120), CPoint(180, 200));
  const std::vector<std::uint32_t> outline = WindowPixels();
  ASSERT_NE(outline, empty);
  // As the view's full redraw brackets its drawing.
  tool->Cancel();
  EXPECT_EQ(WindowPixels(), empty);
  tool->Restart();
  EXPECT_EQ(WindowPixels(), outline);
  // A segment added afterwards draws on the outline as it is.
  Segment(CPoint(180, 200), CPoint(120, 190));
  // Taking the new segment back must erase exactly what it drew. A line drawn once too often or
  // too seldom would leave the pixels different.
  tool->OnKeyDown(VK_BACK, 1, 0);
  EXPECT_EQ(WindowPixels(), outline);
}

TEST_F(FreeformToolTest, TheOutlineTakesNoMoreThanItsArraysHold) {
  // Arcs round a circle far from the start fill the outline; presses
  // beyond it start nothing.
  const auto around = [](int i) {
    // Steps of 2.3 radians put successive points well apart on a circle of radius 60 around
    // (250,150). Its leftmost column is 190, far from the start at (20,20), so no arc can close
    // the outline.
    return CPoint(250 + static_cast<int>(60 * std::cos(i * 2.3)), 150 + static_cast<int>(60 * std::sin(i * 2.3)));
  };
  Segment(CPoint(20, 20), around(0));
  tool->SetFieldInt(0, kSegmentArcs);
  // The limit of 600 ends the loop even if the arcs stop adding points before the outline is full.
  for (int i = 0; i < 600 && tool->PointCount() < kOutlineCapacity - 1; ++i) Segment(around(i), around(i + 1));
  // The start takes one place in the arrays without being counted, so a full outline reports one
  // less than the capacity.
  EXPECT_EQ(tool->PointCount(), kOutlineCapacity - 1);
  const int segments = tool->SegmentCount();
  // With the outline full the whole gesture is refused: neither the segments nor the points
  // change.
  Segment(around(1), around(2));
  EXPECT_EQ(tool->SegmentCount(), segments);
  EXPECT_EQ(tool->PointCount(), kOutlineCapacity - 1);
  tool->Deactivate();

  // A spline dragged 300 times keeps to its control points.
  tool->Activate(view);
  tool->SetFieldInt(0, kSegmentSplines);
  // Most presses are not where the last release was, but while the kind stays the same every drag
  // still goes to the one spline.
  for (int i = 0; i < 300; ++i) Segment(CPoint(100 + i % 50, 100), CPoint(100 + (i + 7) % 50, 120 + i % 30));
  EXPECT_LE(tool->PointCount(), kOutlineCapacity - 1);
  EXPECT_EQ(tool->SegmentCount(), 1);
}

}  // namespace
}  // namespace toolstest
