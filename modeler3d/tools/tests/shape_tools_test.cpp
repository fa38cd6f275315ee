// The shape tools on a model view over the recording services: the fields
// after scripted drags, the objects they build (kinds, counts, corner
// order), the click and Esc cases that build nothing, the bounds of the
// counts, and the XOR feedback that a second drawing takes off again.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/scene_services.h"
#include "scene/selection_filters.h"
#include "tool_fixture.h"
#include "tools/shape_tools.h"

namespace toolstest {
namespace {

class ShapeToolsTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    ShapeCounts = ShapeCountDefaults{};
  }

  // Press, one move, release; what the release answered.
  int Drag(DragTool& tool, CPoint from, CPoint to) {
    tool.Activate(view);
    tool.OnLButtonDown(&from);
    tool.OnMouseMove(&to);
    return tool.OnLButtonUp(&to);
  }
  // The star: the first drag, then the click that sets the inner corners.
  int DragStar(StarTool& tool, CPoint from, CPoint to, CPoint inner) {
    tool.Activate(view);
    tool.OnLButtonDown(&from);
    tool.OnMouseMove(&to);
    EXPECT_EQ(tool.OnLButtonUp(&to), 1);
    EXPECT_EQ(tool.dragState, 2);
    tool.OnMouseMove(&inner);
    tool.OnLButtonDown(&inner);
    return tool.OnLButtonUp(&inner);
  }

  // The new object's model vertices in the camera's view coordinates.
  static std::vector<Vector3> ViewVertices(std::int16_t handle) {
    const ObjectRecord* object = GetObjectRecord(handle);
    const ModelRecord* model = GetModelRecord(object->dataIndex);
    const Matrix4 camera = ActiveCameraView();
    std::vector<Vector3> out;
    for (int i = 0; i < model->vertexCount; ++i) {
      Vector3 p = *GetModelVertex(object->dataIndex, i);
      Mat4TransformPoint(camera.m, &p);
      out.push_back(p);
    }
    return out;
  }
  static const ModelRecord& ModelOf(std::int16_t handle) { return *GetModelRecord(GetObjectRecord(handle)->dataIndex); }
  static double SignedArea(const std::vector<Vector3>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Vector3& a = p[i];
      const Vector3& b = p[(i + 1) % p.size()];
      sum += double{a.x} * b.y - double{b.x} * a.y;
    }
    return sum / 2;
  }
  // The client point of a view point.
  CPoint Client(const Vector3& p) {
    std::int16_t sx = 0, sy = 0;
    ViewPointToScreen(p.x, p.y, p.z, &sx, &sy);
    return CPoint(sx, kHeight - 1 - sy);
  }
  std::vector<std::int16_t> Selected() {
    std::vector<std::int16_t> out;
    SelectionManager& manager = TheSelectionManager();
    for (int i = 0, n = manager.Count(IsObjectSelected); i < n; ++i) out.push_back(manager.At(i, IsObjectSelected));
    return out;
  }
  // The calls of one commit in the order the services heard them.
  std::vector<std::string> CommitCalls() const {
    std::vector<std::string> out;
    for (const RecordedCall& call : services.calls)
      if (call.name == "RecordUndo" || call.name == "SetLastCommandId" || call.name == "DrawObjectWithMatrix")
        out.push_back(call.name == "DrawObjectWithMatrix" ? call.name : call.name + " " + std::to_string(call.code));
    return out;
  }
};

TEST_F(ShapeToolsTest, ADraggedSphereIsASolidThatPassesThroughTheRelease) {
  SphereTool tool;
  const std::uint32_t before = ObjectTable.count;
  ASSERT_EQ(Drag(tool, CPoint(200, 150), CPoint(240, 150)), 0);
  ASSERT_EQ(ObjectTable.count, before + 1);
  const std::int16_t sphere = static_cast<std::int16_t>(before);
  EXPECT_EQ(ModelOf(sphere).byteValue, 8);
  EXPECT_EQ(GetObjectRecord(sphere)->flags & 0x180u, 0x80u);
  EXPECT_EQ(std::string(GetObjectRecord(sphere)->name).rfind("Sphere", 0), 0u) << GetObjectRecord(sphere)->name;
  // 30 divisions: 14 rings of 30 corners and the two poles.
  EXPECT_EQ(ModelOf(sphere).vertexCount, 14 * 30 + 2);
  EXPECT_EQ(tool.GetFieldInt(4), 30);
  // The centre under the press, the pole on the circle through the release.
  const Vector3 centre{static_cast<float>(tool.GetFieldFloat(0)), static_cast<float>(tool.GetFieldFloat(1)),
                       static_cast<float>(tool.GetFieldFloat(2))};
  EXPECT_EQ(P(Client(centre)), Pt(200, 150));
  const float radius = static_cast<float>(tool.GetFieldFloat(3));
  const CPoint pole = Client(Vector3{centre.x + radius, centre.y, centre.z});
  EXPECT_NEAR(std::hypot(pole.x - 200.0, pole.y - 150.0), 40.0, 1.0);
  double farthest = 0;
  for (const Vector3& v : ViewVertices(sphere))
    farthest = std::max(farthest, std::sqrt(double{v.x - centre.x} * (v.x - centre.x) +
                                            double{v.y - centre.y} * (v.y - centre.y) +
                                            double{v.z - centre.z} * (v.z - centre.z)));
  EXPECT_NEAR(farthest, radius, radius * 1e-3);
  EXPECT_EQ(Selected(), std::vector<std::int16_t>{sphere});
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1005}));
  EXPECT_EQ(CurrentObjectHandle, sphere);
}

TEST_F(ShapeToolsTest, ASphereAndAStarTakeTheScenesDefaultColour) {
  const std::uint32_t kept = SceneColorValue;
  IntHolder current(0);
  g_intHolder = &current;
  struct Case {
    std::uint32_t sceneColour;
    std::uint8_t bytes[3];
  } cases[] = {{kBuiltInSceneColor, {191, 191, 191}}, {0x01285AE6, {230, 90, 40}}};
  for (const Case& c : cases) {
    SetSceneDefaultColor(c.sceneColour);
    SphereTool sphere;
    ASSERT_EQ(Drag(sphere, CPoint(200, 150), CPoint(240, 150)), 0);
    const std::int16_t ball = CurrentObjectHandle;
    StarTool star;
    ASSERT_EQ(DragStar(star, CPoint(100, 100), CPoint(140, 100), CPoint(120, 100)), 0);
    ASSERT_NE(CurrentObjectHandle, ball);
    for (const std::int16_t made : {ball, CurrentObjectHandle}) {
      const std::uint8_t* colour = GetObjectRecord(made)->color;
      EXPECT_EQ(std::vector<std::uint8_t>(colour, colour + 3), std::vector<std::uint8_t>(c.bytes, c.bytes + 3))
          << GetObjectRecord(made)->name;
    }
  }
  g_intHolder = nullptr;
  SceneColorValue = kept;
}

TEST_F(ShapeToolsTest, RectanglesDraggedEveryWayTurnTheSameWay) {
  const struct {
    int dx, dy;
  } drags[] = {{60, 40}, {-60, -40}, {60, -40}, {-60, 40}};
  double firstSign = 0;
  for (const auto& d : drags) {
    RectangleTool tool;
    const std::uint32_t before = ObjectTable.count;
    ASSERT_EQ(Drag(tool, CPoint(200, 150), CPoint(200 + d.dx, 150 + d.dy)), 0) << d.dx << "," << d.dy;
    ASSERT_EQ(ObjectTable.count, before + 1);
    const std::int16_t rectangle = static_cast<std::int16_t>(before);
    EXPECT_EQ(ModelOf(rectangle).byteValue, 15);
    const std::vector<Vector3> corners = ViewVertices(rectangle);
    ASSERT_EQ(corners.size(), 4u);
    // The signed extents of the fields span the outline.
    const double area = SignedArea(corners);
    EXPECT_NEAR(std::fabs(area), std::fabs(tool.GetFieldFloat(3) * tool.GetFieldFloat(4)), 1e-3 * std::fabs(area));
    EXPECT_EQ(tool.GetFieldFloat(4) > 0, d.dx > 0);
    const double sign = area > 0 ? 1 : -1;
    if (firstSign == 0) firstSign = sign;
    EXPECT_EQ(sign, firstSign) << d.dx << "," << d.dy;
    // The status text shows the sizes without their signs.
    tool.dragState = 1;
    CString status;
    tool.GetStatusText(status);
    CString expected;
    expected.Format("Width: %5.2lf    Height: %5.2lf", std::fabs(tool.GetFieldFloat(4)), std::fabs(tool.GetFieldFloat(3)));
    EXPECT_STREQ(status, expected);
  }
}

TEST_F(ShapeToolsTest, TheStarsInnerCornersStartOnTheEdgesAndFollowTheSecondPhase) {
  StarTool tool;
  tool.Activate(view);
  CPoint from(200, 150), to(250, 150);
  tool.OnLButtonDown(&from);
  tool.OnMouseMove(&to);
  const double outer = tool.GetFieldFloat(4);
  ASSERT_GT(outer, 0);
  EXPECT_NEAR(tool.GetFieldFloat(5), std::cos(M_PI / 5) * outer, 1e-4 * outer);
  EXPECT_EQ(tool.GetPromptId(), 61226u);
  tool.OnLButtonUp(&to);
  EXPECT_EQ(tool.GetPromptId(), 61227u);
  CPoint inner(220, 150);
  tool.OnMouseMove(&inner);
  const double second = tool.GetFieldFloat(5);
  EXPECT_NEAR(second, outer * 20 / 50, outer * 0.05);
  CString status;
  tool.GetStatusText(status);
  CString expected;
  expected.Format("Secondary Radius: %5.2lf", second);
  EXPECT_STREQ(status, expected);

  const std::uint32_t before = ObjectTable.count;
  tool.OnLButtonDown(&inner);
  ASSERT_EQ(tool.OnLButtonUp(&inner), 0);
  ASSERT_EQ(ObjectTable.count, before + 1);
  const std::int16_t star = static_cast<std::int16_t>(before);
  EXPECT_EQ(ModelOf(star).byteValue, 16);
  const std::vector<Vector3> corners = ViewVertices(star);
  ASSERT_EQ(corners.size(), 10u);
  // Outer and inner corners by turns, about the centre moved by half a unit.
  const double cx = tool.GetFieldFloat(0) + 0.5, cy = tool.GetFieldFloat(1) + 0.5;
  for (std::size_t k = 0; k < corners.size(); ++k)
    EXPECT_NEAR(std::hypot(corners[k].x - cx, corners[k].y - cy), k % 2 == 0 ? outer : second, 1e-3 * outer) << k;
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1008}));
}

TEST_F(ShapeToolsTest, ClicksEscapeAndAStarLeftHalfWayBuildNothing) {
  const std::vector<std::uint8_t> scene = SceneBytes();
  SphereTool sphere;
  EXPECT_EQ(Drag(sphere, CPoint(200, 150), CPoint(204, 146)), 1);
  EllipseTool ellipse;
  ellipse.Activate(view);
  CPoint from(100, 100), to(180, 160);
  ellipse.OnLButtonDown(&from);
  ellipse.OnMouseMove(&to);
  ellipse.OnKeyUp(VK_ESCAPE, 1, 0);
  EXPECT_EQ(ellipse.OnLButtonUp(&to), 1);
  StarTool star;
  star.Activate(view);
  CPoint at(200, 150);
  star.OnLButtonDown(&at);
  EXPECT_EQ(star.OnLButtonUp(&at), 1);
  EXPECT_EQ(star.dragState, 0);
  CPoint far(260, 150);
  star.OnLButtonDown(&at);
  star.OnMouseMove(&far);
  star.OnLButtonUp(&far);
  ASSERT_EQ(star.dragState, 2);
  star.Deactivate();
  EXPECT_EQ(star.dragState, 0);
  EXPECT_EQ(star.OnLButtonUp(&far), 1);
  EXPECT_EQ(SceneBytes(), scene);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(ShapeToolsTest, CountsAreHeldBetweenThreeAndWhatOnePolygonHolds) {
  const struct {
    double typed;
    int count;
  } cases[] = {{0, 3}, {1, 3}, {2, 3}, {-7, 3}, {7.9, 7}, {1e9, MaxShapeCount()}};
  for (const auto& c : cases) {
    EllipseTool tool;
    tool.SetFieldFloat(5, static_cast<float>(c.typed));
    const std::uint32_t before = ObjectTable.count;
    ASSERT_EQ(Drag(tool, CPoint(200, 150), CPoint(260, 190)), 0);
    ASSERT_EQ(ObjectTable.count, before + 1) << c.typed;
    EXPECT_EQ(ModelOf(static_cast<std::int16_t>(before)).vertexCount, c.count) << c.typed;
    EXPECT_EQ(tool.GetFieldInt(5), c.count);
    EXPECT_EQ(ShapeCounts.ellipseDivisions, c.count);
  }
  // The last count is the next tool's.
  EXPECT_EQ(EllipseTool().GetFieldInt(5), MaxShapeCount());

  StarTool star;
  star.SetFieldInt(6, 1);
  ASSERT_EQ(DragStar(star, CPoint(200, 150), CPoint(250, 150), CPoint(220, 150)), 0);
  EXPECT_EQ(ModelOf(CurrentObjectHandle).vertexCount, 6);
  RegularPolygonTool polygon;
  polygon.SetFieldInt(5, 2);
  ASSERT_EQ(Drag(polygon, CPoint(200, 150), CPoint(250, 150)), 0);
  EXPECT_EQ(ModelOf(CurrentObjectHandle).vertexCount, 3);
  // A sphere needs four divisions to close round its poles.
  SphereTool sphere;
  sphere.SetFieldInt(4, 0);
  ASSERT_EQ(Drag(sphere, CPoint(200, 150), CPoint(230, 150)), 0);
  EXPECT_EQ(sphere.GetFieldInt(4), 4);
  EXPECT_EQ(ModelOf(CurrentObjectHandle).byteValue, 8);
}

TEST_F(ShapeToolsTest, ACountChosenInThePaletteMakesTheNextStarAndStays) {
  StarTool star;
  PaletteTool& palette = star;
  // What the points palette writes when 7 is chosen.
  palette.SetFloat(6, 7);
  EXPECT_EQ(palette.GetFloat(6), 7.0);
  ASSERT_EQ(DragStar(star, CPoint(200, 150), CPoint(250, 150), CPoint(220, 150)), 0);
  EXPECT_EQ(ModelOf(CurrentObjectHandle).vertexCount, 14);
  EXPECT_EQ(ShapeCounts.starPoints, 7);
  EXPECT_EQ(StarTool().GetFieldInt(6), 7);
}

TEST_F(ShapeToolsTest, PolygonCornersCarryTheHalfUnitOffset) {
  RegularPolygonTool tool;
  const float fields[] = {10, 20, 3, 0, 5};
  for (int i = 0; i < 5; ++i) tool.SetFieldFloat(i, fields[i]);
  tool.SetFieldInt(5, 4);
  const std::vector<Vector3> corners = tool.Vertices();
  const float expected[4][2] = {{15.5f, 20.5f}, {10.5f, 25.5f}, {5.5f, 20.5f}, {10.5f, 15.5f}};
  ASSERT_EQ(corners.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(corners[k].x, expected[k][0], 1e-5) << k;
    EXPECT_NEAR(corners[k].y, expected[k][1], 1e-5) << k;
    EXPECT_EQ(corners[k].z, 3.0f);
  }
  EXPECT_EQ(ShapeCounts.polygonSides, 4);
}

TEST_F(ShapeToolsTest, CubeCornersComeFromTheBaseDiagonalWithTheTopAtTheSide) {
  const struct {
    Vector3 p0, p2;
    float corners[4][2];
    float side;
  } cases[] = {
      {{0, 0, 1}, {2, 2, 1}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2.0f},
      {{0, 0, 0}, {2, 0, 0}, {{0, 0}, {1, -1}, {2, 0}, {1, 1}}, std::sqrt(2.0f)},
  };
  for (const auto& c : cases) {
    const std::vector<Vector3> corners = CubeCorners(c.p0, c.p2);
    ASSERT_EQ(corners.size(), 8u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[i].x, c.corners[i][0], 1e-6);
      EXPECT_NEAR(corners[i].y, c.corners[i][1], 1e-6);
      EXPECT_EQ(corners[i].z, c.p0.z);
      EXPECT_EQ(corners[i + 4].x, corners[i].x);
      EXPECT_EQ(corners[i + 4].y, corners[i].y);
      EXPECT_NEAR(corners[i + 4].z, c.p0.z + c.side, 1e-6);
    }
  }

  CubeTool tool;
  const std::uint32_t before = ObjectTable.count;
  ASSERT_EQ(Drag(tool, CPoint(150, 150), CPoint(230, 150)), 0);
  ASSERT_EQ(ObjectTable.count, before + 1);
  const std::int16_t cube = static_cast<std::int16_t>(before);
  EXPECT_EQ(ModelOf(cube).byteValue, 7);
  EXPECT_EQ(ModelOf(cube).vertexCount, 8);
  EXPECT_EQ(ModelOf(cube).polygonCount, 6);
  EXPECT_EQ(GetObjectRecord(cube)->flags & 0x180u, 0x80u);
  EXPECT_NEAR(tool.GetFieldFloat(3), -45.0, 1e-3);
  EXPECT_EQ(UndoSteps(), (std::vector<int>{16, 1006}));
}

TEST_F(ShapeToolsTest, EachToolStoresRecordsUndoNamesItsCommandAndSelectsTheNewObject) {
  SphereTool sphere;
  RectangleTool rectangle;
  EllipseTool ellipse;
  CubeTool cube;
  RegularPolygonTool polygon;
  StarTool star;
  const struct {
    DragTool* tool;
    const char* name;
    int command, kind, vertices;
    bool solid;
  } cases[] = {
      // Names with their number keep to eight characters ("Rectang1").
      {&sphere, "Sphere", 1005, 8, 14 * 30 + 2, true}, {&rectangle, "Rectang", 1002, 15, 4, false},
      {&ellipse, "Ellipse", 1001, 16, 50, false},      {&cube, "Cube", 1006, 7, 8, true},
      {&polygon, "Regular", 1004, 16, 5, false},       {&star, "Star", 1008, 16, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services.calls.clear();
    const std::uint32_t before = ObjectTable.count;
    if (c.tool == &star) ASSERT_EQ(DragStar(star, CPoint(200, 150), CPoint(250, 170), CPoint(220, 150)), 0);
    else ASSERT_EQ(Drag(*c.tool, CPoint(200, 150), CPoint(250, 170)), 0);
    ASSERT_EQ(ObjectTable.count, before + 1);
    const std::int16_t made = static_cast<std::int16_t>(before);
    // Drawn as it is stored, then recorded for undo and named.
    EXPECT_EQ(CommitCalls(), (std::vector<std::string>{"DrawObjectWithMatrix", "RecordUndo 16",
                                                       "SetLastCommandId " + std::to_string(c.command)}));
    EXPECT_EQ(services.calls[services.calls.size() - 2].handle, made);
    EXPECT_EQ(std::string(GetObjectRecord(made)->name).rfind(c.name, 0), 0u) << GetObjectRecord(made)->name;
    EXPECT_EQ(ModelOf(made).byteValue, c.kind);
    EXPECT_EQ(ModelOf(made).vertexCount, c.vertices);
    EXPECT_EQ((GetObjectRecord(made)->flags & 0x180u) == 0x80u, c.solid);
    EXPECT_EQ(Selected(), std::vector<std::int16_t>{made});
    EXPECT_EQ(CurrentObjectHandle, made);
  }
}

TEST_F(ShapeToolsTest, ShiftMakesSquaresCirclesAndAxisAlignedCubesUntilItIsReleased) {
  RectangleTool rectangle;
  EllipseTool ellipse;
  CubeTool cube;
  DragTool* tools[] = {&rectangle, &ellipse, &cube};
  for (DragTool* tool : tools) {
    tool->Activate(view);
    CPoint from(200, 150), to(260, 170);
    tool->OnLButtonDown(&from);
    tool->OnMouseMove(&to);
    tool->OnKeyDown(VK_SHIFT, 1, 0);
    if (tool == &cube) {
      // The diagonal at 45 degrees: the base's sides along the axes.
      const double angle = cube.GetFieldFloat(3);
      EXPECT_NEAR(std::remainder(angle, 90.0), 0.0, 1e-3) << angle;
    } else {
      EXPECT_NEAR(std::fabs(tool->GetFieldFloat(3)), std::fabs(tool->GetFieldFloat(4)), 1e-3);
    }
    tool->OnKeyUp(VK_SHIFT, 1, 0);
    if (tool == &cube)
      EXPECT_GT(std::fabs(std::remainder(cube.GetFieldFloat(3), 90.0)), 1.0);
    else
      EXPECT_GT(std::fabs(std::fabs(tool->GetFieldFloat(3)) - std::fabs(tool->GetFieldFloat(4))), 1.0);
    tool->OnKeyUp(VK_ESCAPE, 1, 0);
  }
}

TEST_F(ShapeToolsTest, FeedbackDrawnTwiceLeavesTheViewAsItWas) {
  view->UpdateWindow();
  SphereTool sphere;
  RectangleTool rectangle;
  EllipseTool ellipse;
  CubeTool cube;
  RegularPolygonTool polygon;
  StarTool star;
  DragTool* tools[] = {&sphere, &rectangle, &ellipse, &cube, &polygon, &star};
  for (DragTool* tool : tools) {
    tool->Activate(view);
    CPoint from(200, 150), to(250, 190);
    tool->OnLButtonDown(&from);
    tool->OnMouseMove(&to);
    // The move drew the outline once.
    const std::vector<std::uint32_t> shown = WindowPixels();
    tool->DrawFeedbackInView();
    const std::vector<std::uint32_t> erased = WindowPixels();
    EXPECT_NE(shown, erased);
    tool->DrawFeedbackInView();
    EXPECT_EQ(WindowPixels(), shown);
    tool->OnKeyUp(VK_ESCAPE, 1, 0);
    EXPECT_EQ(WindowPixels(), erased);
  }
}

}  // namespace
}  // namespace toolstest
