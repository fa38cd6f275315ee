/*
 * Exercises SelectionManager on a small fixed hierarchy: clicks, rubber bands, bounds, filter
 * queries, stacked states, cached rectangles and depth-ordered hits. What is selected is stored as
 * a flag in the global object records, so tests read it back from there through SelectedSet. Most
 * tests use the fixture's own manager, while those for deletion and for committing to the render
 * device use the shared one from TheSelectionManager. Window y runs downward and the fixture's
 * rectangles use upward y, so each test converts with kHeight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_commit.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "scene_fixture.h"

namespace {

constexpr int kHeight = 480;

// G{A{A1}, B} and C overlapping A, with screen rectangles in upward y:
// A (100,100)-(200,200), A1 (120,120)-(140,140), B (300,100)-(400,200),
// C (180,150)-(260,250); G covers its children. Each is a triangle spanning
// its rectangle, seen through a plain view mapping (screen = view x, y) and
// placed by the inverse of the camera's view matrix.
class SelectionTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    PerspectiveOn = 0;
    ViewXMin = ViewYMin = 0;
    ScaleX = ScaleY = 1;
    Viewport = {0, 0, 640, kHeight};
    // Creation order matters: the handle-order test expects a, a1, b and then g, while c comes
    // last.
    a = Spanning(100, 100, 200, 200);
    a1 = Spanning(120, 120, 140, 140);
    b = Spanning(300, 100, 400, 200);
    g = Group();
    c = Spanning(180, 150, 260, 250);
    Link(g, a);
    Link(g, b);
    Link(a, a1);
    // The inverse view matrix goes on the two top-level objects alone. A, A1 and B receive it
    // through G, and setting it on them too would apply it twice.
    GetObjectRecord(g)->transform = Unview();
    GetObjectRecord(c)->transform = Unview();
    manager.SetViewSize(640, kHeight);
  }
  // The triangle fills half of its rectangle, so a point can be inside the rectangle and outside
  // the triangle. The tests rely on this to show that hits are decided by rectangles: (190, 160)
  // misses A's triangle but counts as a hit on A.
  static std::int16_t Spanning(float left, float top, float right, float bottom) {
    return BuildModel({{left, top, 0}, {right, top, 0}, {left, bottom, 0}}, {{0, 1, 2}}).object;
  }
  // World placement followed by the camera's view then cancels to the identity, so vertex
  // coordinates come out directly as screen coordinates.
  static Matrix4 Unview() {
    Matrix4 transform, view, inverse;
    GetCameraTransform(&transform);
    ComputeViewMatrix(&transform, &view);
    view.GetInverse(inverse);
    return inverse;
  }
  bool Selected(std::int16_t h) const { return (GetObjectRecord(h)->flags & kObjectSelected) != 0; }
  std::vector<std::int16_t> SelectedSet() const {
    std::vector<std::int16_t> set;
    for (std::int16_t h : {g, a, a1, b, c})
      if (Selected(h)) set.push_back(h);
    return set;
  }
  // Takes y measured upward and hands the manager window y, so upward 110 becomes 370.
  void Click(int x, int upY, int flags) { manager.SelectAtPointFlags(x, kHeight - upY, flags); }

  SelectionManager manager;
  std::int16_t g = -1, a = -1, a1 = -1, b = -1, c = -1;
};

TEST_F(SelectionTest, AClickSelectsTheTopLevelAncestorOrExactlyTheObject) {
  Click(110, 110, 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{g}));
  // A1 is marked by hand to show that the next click clears earlier marks and that exact selection
  // of A does not take its child along.
  GetObjectRecord(a1)->flags |= kObjectSelected;
  Click(110, 110, 4);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a}));
  Click(500, 400, 0);
  EXPECT_TRUE(SelectedSet().empty());
}

TEST_F(SelectionTest, RepeatedExactClicksClimbTheHierarchy) {
  std::vector<std::vector<std::int16_t>> seen;
  for (int i = 0; i < 5; ++i) {
    Click(110, 110, 4);
    seen.push_back(SelectedSet());
  }
  // The second click stays on A, the third climbs to its group, and from then on the clicks
  // alternate between the two.
  const std::vector<std::vector<std::int16_t>> expected = {{a}, {a}, {g}, {a}, {g}};
  EXPECT_EQ(seen, expected);
}

TEST_F(SelectionTest, OverlappingClicksCycleInIndexOrder) {
  std::vector<std::vector<std::int16_t>> seen;
  for (int i = 0; i < 4; ++i) {
    // The point lies in both A and C. Without flag 4 A stands for its group, so the clicks
    // alternate between G and C.
    Click(190, 160, 0);
    seen.push_back(SelectedSet());
  }
  const std::vector<std::vector<std::int16_t>> expected = {{g}, {c}, {g}, {c}};
  EXPECT_EQ(seen, expected);

  manager.Reset();
  // With flag 1 the second click still moves on to C, and G does not remain selected beside it.
  Click(190, 160, 1);
  Click(190, 160, 1);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{c}));
}

TEST_F(SelectionTest, RubberBandTakesWhollyContainedRectangles) {
  // The band covers 90 to 210 in both directions, so A and A1 fit, while B, C and G stick out to
  // the right.
  manager.SelectInRectFlags({90, kHeight - 210, 210, kHeight - 90}, 4);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a, a1}));
  // The wider band holds all of G but ends at y 240, below C's upper edge at 250, so C is left
  // out.
  manager.SelectInRectFlags({90, kHeight - 240, 410, kHeight - 90}, 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{g}));

  manager.Reset();
  // A band without any size acts as a click at (110, 110) and selects the top-level group.
  manager.SelectInRectFlags({110, kHeight - 110, 110, kHeight - 110}, 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{g}));
}

TEST_F(SelectionTest, BoundsExcludeTheirRightAndUpperEdges) {
  // With nothing selected there are no bounds, so no point is inside.
  EXPECT_EQ(manager.HitTestBounds(150, kHeight - 150), 0);
  manager.Select(a, 1);
  const struct {
    // A covers 100 to 200 in both directions. Its lower limits belong to it and its upper limits
    // do not, so 199 is inside and 200 is outside.
    int x, upY, inside;
  } points[] = {{100, 100, 1}, {199, 199, 1}, {200, 150, 0}, {150, 200, 0}, {99, 150, 0}};
  for (const auto& p : points) EXPECT_EQ(manager.HitTestBounds(p.x, kHeight - p.upY), p.inside) << p.x << "," << p.upY;
  // The argument is a margin added on every side: x 100 to 200 becomes 98 to 202, and upward y
  // turns into window y 278 to 382.
  const WindowRect bounds = manager.GetBoundsRect(2);
  EXPECT_EQ(bounds.left, 98);
  EXPECT_EQ(bounds.top, kHeight - 202);
  EXPECT_EQ(bounds.right, 202);
  EXPECT_EQ(bounds.bottom, kHeight - 98);
  EXPECT_EQ(manager.ContainsRect({120, kHeight - 180, 180, kHeight - 120}), 1);
  EXPECT_EQ(manager.ContainsRect({120, kHeight - 180, 201, kHeight - 120}), 0);
}

TEST_F(SelectionTest, FilterQueriesListMatchesInHandleOrder) {
  // Selecting A without exactness selects G. The queries then run over G and its members, which is
  // why even AlwaysMatch finds four objects and not C.
  manager.Select(a, 0);
  EXPECT_EQ(manager.Count(IsObjectSelected), 1);
  EXPECT_EQ(manager.Count(AlwaysMatch), 4);
  EXPECT_EQ(manager.Count(IsMeshObject), 3);
  EXPECT_EQ(manager.At(0, AlwaysMatch), a);
  EXPECT_EQ(manager.At(3, AlwaysMatch), g);
  EXPECT_EQ(manager.At(4, AlwaysMatch), -1);
  EXPECT_EQ(manager.At(-1, AlwaysMatch), -1);
  EXPECT_EQ(manager.IndexOf(b, AlwaysMatch), 2);
  EXPECT_EQ(manager.IndexOf(c, AlwaysMatch), -1);
  EXPECT_EQ(manager.Contains(a1, IsNotGroupObject), 1);
  const auto list = manager.List(AlwaysMatch);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[1], a1);
  EXPECT_NE(GetObjectRecord(a1)->flags & kObjectMatched, 0u);
  EXPECT_EQ(GetObjectRecord(c)->flags & kObjectMatched, 0u);
  // Building a list marks the objects it matched and removes the marks of the list before, so A1
  // loses its mark here. Marks are therefore good until the next List call.
  EXPECT_EQ(manager.List(IsSelectedNonLightObject)[0], g);
  EXPECT_EQ(GetObjectRecord(a1)->flags & kObjectMatched, 0u);
  EXPECT_EQ(manager.HasSelection(), 1);
  manager.Reset();
  EXPECT_EQ(manager.IsAnythingSelected(), 0);
  // An empty result is a null pointer, so callers must test it before indexing.
  EXPECT_EQ(manager.List(AlwaysMatch), nullptr);
}

TEST_F(SelectionTest, ChildrenOfTheCurrentObjectAreMeshesAndGroupsOnly) {
  const std::int16_t light = CreateObjectRecord(0, 0);
  SetObjectKind(*GetObjectRecord(light), kKindLight);
  Link(g, light);
  SetCurrentObject(g);
  EXPECT_EQ(IsChildOfCurrentObject(GetObjectRecord(a)), 1);
  EXPECT_EQ(IsChildOfCurrentObject(GetObjectRecord(light)), 0);
  // A1 is a grandchild of the current group, and the filter accepts direct children alone.
  EXPECT_EQ(IsChildOfCurrentObject(GetObjectRecord(a1)), 0);
}

TEST_F(SelectionTest, PushedStatesRestoreExactlyAndRestrictSelection) {
  manager.Select(a, 1);
  // PushState returns how many states are now held. Under mode 3 selection is limited to what was
  // selected at the push, so C and even A's own child A1 are refused below.
  EXPECT_EQ(manager.PushState(3), 1);
  EXPECT_EQ(manager.StateMode(), 3);
  manager.Select(c, 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a}));
  manager.Select(a1, 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a}));
  manager.Reset();
  manager.Select(a, 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a})) << "a listed, its group not: exact is forced";

  manager.Select(b, 1);
  EXPECT_EQ(manager.PushState(5), 2);
  manager.Reset();
  // B, requested under mode 3, was refused as well, so the pop brings back A alone although the
  // selection had been reset meanwhile.
  EXPECT_EQ(manager.PopState(), 1);
  EXPECT_EQ(manager.StateMode(), 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a}));

  manager.Select(c, 0);
  EXPECT_EQ(manager.PushState(1), 2);
  // Two states are held and one is left after this call. Popping to 0 then restores the selection
  // of the first push, and each further pop or drop on the empty stack returns -1.
  EXPECT_EQ(manager.PopStatesTo(7), 1);
  EXPECT_EQ(manager.PopStatesTo(0), 0);
  EXPECT_EQ(SelectedSet(), (std::vector<std::int16_t>{a}));
  EXPECT_EQ(manager.PopState(), -1);
  EXPECT_EQ(manager.DropState(), -1);
  EXPECT_EQ(manager.PopStatesTo(0), -1);
}

TEST_F(SelectionTest, InvalidationClearsCachedRectanglesUpAndDown) {
  manager.Select(a, 1);
  manager.UpdateBounds(0);
  for (std::int16_t h : {a, a1, b}) manager.EnsureScreenRect(h);
  // Moving A changes its own rectangle and that of the group around it, so both lose their valid
  // bit, while its sibling B keeps a usable one.
  manager.InvalidateScreenRect(a);
  EXPECT_EQ(GetObjectRecord(a)->state & kStateScreenRectValid, 0u);
  EXPECT_EQ(GetObjectRecord(g)->state & kStateScreenRectValid, 0u);
  EXPECT_NE(GetObjectRecord(b)->state & kStateScreenRectValid, 0u);
  // A's left edge at 100 is scaled to 10 and shifted by 40, giving the 50 expected below; a stale
  // cached rectangle would still give 100.
  GetObjectRecord(a)->transform.Scale(0.1, 0.1, 1);
  GetObjectRecord(a)->transform.Translate(40, 40, 0);
  EXPECT_EQ(manager.GetBoundsRect(0).left, 50);
  // A new view size changes the mapping for the whole scene, so every rectangle must be computed
  // again, even though the size given here is the same as before.
  manager.SetViewSize(640, kHeight);
  for (std::int16_t h : {g, a, a1, b, c}) EXPECT_EQ(GetObjectRecord(h)->state & kStateScreenRectValid, 0u) << h;
}

TEST_F(SelectionTest, HitsUnderAPointComeNearestFirst) {
  // All the triangles lie at z 0, so the near corners are set by hand to give them an order: C at
  // -5 comes before A at 5.
  GetModelRecord(GetObjectRecord(a)->dataIndex)->minCorner.z = 5.0f;
  GetModelRecord(GetObjectRecord(c)->dataIndex)->minCorner.z = -5.0f;
  std::unique_ptr<std::int16_t[]> hits;
  ASSERT_EQ(manager.ListHitsByDepth(&hits, 190, kHeight - 160), 2);
  EXPECT_EQ(hits[0], c);
  EXPECT_EQ(hits[1], a);
  // The list ends with -1, so it can be walked without the count. G covers the point too but is
  // not listed, since the hits are meshes.
  EXPECT_EQ(hits[2], -1);
  EXPECT_EQ(manager.ListHitsByDepth(&hits, 600, 10), 0);
}

TEST_F(SelectionTest, GrowingBoundsCursorsAndDisplayStates) {
  manager.Select(b, 1);
  EXPECT_EQ(manager.GetBoundsRect(0).left, 300);
  // Unlike an exact Select, which leaves A1 alone, this also selects A's child. It keeps B
  // selected as well, so the bounds grow to span 100 to 400.
  manager.SelectAndGrowBounds(a, 1);
  EXPECT_TRUE(Selected(a1));
  const WindowRect grown = manager.GetBoundsRect(0);
  EXPECT_EQ(grown.left, 100);
  EXPECT_EQ(grown.right, 400);

  SelectionCursor cursor(manager);
  std::vector<std::int16_t> walked;
  // The cursor yields matches in handle order and ends with -1, which is why the loop tests for
  // that value.
  for (std::int16_t h = cursor.Next(IsObjectSelected); h != -1; h = cursor.Next(IsObjectSelected)) walked.push_back(h);
  EXPECT_EQ(walked, (std::vector<std::int16_t>{a, a1, b}));
  EXPECT_EQ(cursor.Count(IsMeshObject), 3);

  ObjectDisplayState display{};
  // No object and a group both give 0, so callers must check the result before using the state; a
  // mesh such as C gives 1 and fills it.
  EXPECT_EQ(CaptureDisplayState(manager, &display, -1), 0);
  EXPECT_EQ(CaptureDisplayState(manager, &display, g), 0);
  ASSERT_EQ(CaptureDisplayState(manager, &display, c), 1);
  EXPECT_EQ(display.screenRect[2], 260);
  EXPECT_EQ(display.vertexCount, 3);
  EXPECT_EQ(display.kind, 0);
  EXPECT_EQ(display.valid, 1);
}

TEST_F(SelectionTest, FlatMeshesHaveParallelPolygonsOnly) {
  // Corners of a unit cube.
  const std::vector<ModelVertex> cube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Front and back face opposite ways and still count as parallel. The tilted polygon leans by 45
  // degrees against the front, which shows that a partial angle is enough to make a mesh not flat.
  const std::vector<std::uint16_t> front = {0, 1, 2, 3}, back = {4, 7, 6, 5}, facingMinusX = {0, 3, 7, 4},
                                   facingPlusX = {1, 5, 6, 2}, tilted = {0, 1, 6, 7};
  const struct {
    std::vector<std::vector<std::uint16_t>> polygons;
    int flat;
  } meshes[] = {
      {{front}, 1},
      {{front, back}, 1},
      {{front, facingMinusX}, 0},
      {{front, facingPlusX}, 0},
      {{front, tilted}, 0},
      {{front, back, facingMinusX, facingPlusX, {0, 4, 5, 1}, {3, 2, 6, 7}}, 0},
  };
  for (const auto& mesh : meshes) {
    const BuiltModel built = BuildModel(cube, mesh.polygons);
    EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(built.object)), mesh.flat) << mesh.polygons.size();
  }
  // A hole is not compared, and anything but a mesh is not flat.
  const BuiltModel holed = BuildModel(cube, {front, facingMinusX});
  // The second polygon is perpendicular to the first and would make the mesh not flat; marked as a
  // hole it is skipped, and the front alone decides.
  GetModelPolygon(holed.model, 1)->flags |= 0x2;
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(holed.object)), 1);
  EXPECT_EQ(IsFlatMeshObject(GetObjectRecord(g)), 0);
}

TEST_F(SelectionTest, DeletionDeselectsThroughTheSceneManager) {
  // The shared manager is used because DeleteObjectRecord is not given one; the fixture's own
  // manager would not be reached by the deletion.
  TheSelectionManager().Select(c, 1);
  DeleteObjectRecord(0, c);
  EXPECT_FALSE(Selected(c));
}

}  // namespace

namespace {

// Reuses the hierarchy of SelectionTest but selects through the shared manager, since
// CommitSelection takes no manager as an argument.
class SelectionCommitTest : public SelectionTest {};

TEST_F(SelectionCommitTest, TheSelectionGoesToTheRenderDeviceOnlyWhenAsked) {
  TheSelectionManager().Reset();
  TheSelectionManager().Select(g, 0);
  services.Clear();
  CommitSelection(0, 0, 0);
  EXPECT_EQ(services.Count("RenderDeviceUpdateObject"), 0);
  // The second argument asks for the device update. Selecting G yields three calls, for A, A1 and
  // B, and the selection itself stays as it was.
  CommitSelection(0, 1, 0);
  // The group's members, not the group itself.
  EXPECT_EQ(services.Count("RenderDeviceUpdateObject"), 3);
  for (const RecordedCall& call : services.calls) {
    if (call.name == "RenderDeviceUpdateObject") {
      EXPECT_NE(call.handle, g);
    }
  }
  EXPECT_TRUE(Selected(g));
}

}  // namespace
