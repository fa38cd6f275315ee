/*
 * Builds small polygon models, cuts them with another polygon along the line of sight, and checks
 * what is left by face count, flags and net area, or by a byte snapshot where nothing may change.
 * A test builds a target and a cutter, passes their object indexes to Cut, then reads the result
 * back from the model store. Cut designates the cutter first and only then selects the targets,
 * because both steps work from the shared selection. The fixture starts a test without
 * perspective, so shapes drawn in x and y at different depths line up directly, and the
 * parameterised test at the end switches perspective itself. Hole polygons are told from outlines
 * by flag 0x2 throughout.
 */
#include "MODEL/POLYEDIT/cut_polygon.h"

#include <gtest/gtest.h>
#include <platform/user.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "MODEL/POLYEDIT/ring_clipper.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/camera_records.h"
#include "scene/screen_rects.h"
#include "scene/undo_scene.h"
#include "scene_fixture.h"

namespace {

// A polygon copied out of the model store, so it stays valid when the model is changed later. Bit
// 0x2 of the flags marks a hole, which NetArea subtracts.
struct Face {
  std::vector<Vector3> points;
  std::uint32_t flags;
};

// Reads the polygons in store order, which the tests rely on: an outline is expected at index 0
// and its holes after it.
std::vector<Face> Faces(std::int16_t model) {
  std::vector<Face> out;
  const ModelRecord* record = GetModelRecord(model);
  for (std::int32_t p = 0; p < record->polygonCount; ++p) {
    std::int16_t first = 0;
    GetPolygonFirstEdge(model, p, &first);
    Face f{{}, GetModelPolygon(model, p)->flags};
    // A polygon's sides are consecutive edge records starting at its first edge, and each edge
    // names one corner. The cast reads the 16-bit index as unsigned, so an index above 32767 does
    // not turn negative.
    for (std::int32_t i = 0; i < GetModelPolygon(model, p)->sideCount; ++i)
      f.points.push_back(*GetModelVertex(model, GetModelEdge(model, std::uint16_t(first) + i)->vertex));
    out.push_back(f);
  }
  return out;
}

// The area of a face seen along z.
double AreaXY(const Face& f) {
  // Shoelace sum over the closed ring; the modulo joins the last point to the first. Taking the
  // absolute value drops the winding, so a hole stored in reverse order still gives a positive
  // area.
  double s = 0;
  for (std::size_t i = 0; i < f.points.size(); ++i) {
    const Vector3& p = f.points[i];
    const Vector3& q = f.points[(i + 1) % f.points.size()];
    s += double{p.x} * q.y - double{q.x} * p.y;
  }
  return std::fabs(s) / 2;
}

// Net area of a model's faces seen along the axis dropped: outlines less holes.
double NetArea(std::int16_t model, int dropAxis = 2) {
  // An outline of 1600 with a hole of 100 gives 1500. The sign comes from the hole flag and not
  // from the winding.
  double total = 0;
  // Taken by value because the points may be rewritten below: with axis 0 dropped, y and z move
  // into x and y so that AreaXY can measure a face standing on edge to the z axis.
  for (Face f : Faces(model)) {
    if (dropAxis == 0)
      for (Vector3& p : f.points) p = {p.y, p.z, 0};
    total += ((f.flags & 0x2) != 0 ? -1 : 1) * AreaXY(f);
  }
  return total;
}

// Snapshot of a model's polygon, edge and vertex records as raw bytes, for checking that a cut
// left it exactly as it was. Record indexes inside the data count too, so even a reordering of
// equal geometry shows as a difference.
std::vector<std::uint8_t> ModelBytes(std::int16_t model) {
  std::vector<std::uint8_t> out;
  auto add = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  const ModelRecord* record = GetModelRecord(model);
  add(&record->polygonCount, sizeof record->polygonCount);
  add(&record->vertexCount, sizeof record->vertexCount);
  for (std::int32_t i = 0; i < record->polygonCount; ++i) add(GetModelPolygon(model, i), sizeof(ModelPolygon));
  for (std::int32_t i = 0; i < record->edgeCount; ++i) add(GetModelEdge(model, i), sizeof(ModelEdge));
  for (std::int32_t i = 0; i < record->vertexCount; ++i) add(GetModelVertex(model, i), sizeof(ModelVertex));
  return out;
}

// Corners run counter-clockwise in x and y when x0 < x1 and y0 < y1. Tests append a square through
// rbegin and rend to give a hole the opposite winding; its vertex indexes then follow on from 4, 8
// and so on.
std::vector<ModelVertex> Square(float x0, float y0, float x1, float y1, float z) {
  return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

// Shared by plain and parameterised tests. GetParam is only valid in the TEST_P case; the TEST_F
// cases run once, with the view chosen in SetUp.
class CutPolygonTest : public SceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    PerspectiveOn = 0;
    UpdateViewMatrix();
  }
  void TearDown() override {
    // The cut's work arrays are released while the scene still exists, before the base fixture
    // tears it down.
    FreeBooleanWorkArrays();
    SceneFixture::TearDown();
  }
  // Designates the cutter, then selects the targets for the cut.
  static void Cut(std::int16_t cutter, std::initializer_list<std::int16_t> targets) {
    SelectionManager& selection = TheSelectionManager();
    // The cutter must be the sole selection when it is designated. Selecting the first target with
    // SelectOnly below then drops it again, so it is cut only if a test lists it as a target.
    selection.SelectOnly(cutter, 1);
    ASSERT_EQ(DesignateCuttingPolygons(), 1);
    bool first = true;
    for (const std::int16_t t : targets) {
      if (first) {
        selection.SelectOnly(t, 1);
      } else {
        selection.Select(t, 1);
      }
      first = false;
    }
    // A failed ASSERT leaves only this helper, not the calling test, though the test is still
    // marked as failed.
    ASSERT_EQ(CutWithCuttingPolygons(), 1);
  }
  static BuiltModel Target(std::vector<ModelVertex> vertices, std::vector<std::vector<std::uint16_t>> polygons,
                           std::vector<int> holes = {}) {
    const BuiltModel m = BuildModel(vertices, polygons);
    // The numbers in holes are polygon indexes, not vertex indexes; the flag is set after the
    // build, directly on the stored polygon.
    for (const int h : holes) GetModelPolygon(m.model, h)->flags |= 0x2;
    return m;
  }
};

TEST_F(CutPolygonTest, ACutterInsideTheTargetBecomesItsHole) {
  const BuiltModel target = Target(Square(0, 0, 40, 40, 0), {{0, 1, 2, 3}});
  // Extra flag bits on the target, so that the new hole can be checked for having inherited them.
  GetModelPolygon(target.model, 0)->flags |= 0x0c;
  const BuiltModel cutter = BuildModel(Square(10, 10, 20, 20, 0), {{0, 1, 2, 3}});
  Cut(cutter.object, {target.object});
  const std::vector<Face> faces = Faces(target.model);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].flags & 0x2, 0u);
  EXPECT_NEAR(AreaXY(faces[0]), 1600, 1e-2);
  EXPECT_EQ(faces[1].flags & 0x7f, 0x2u | 0x0c);
  EXPECT_NEAR(AreaXY(faces[1]), 100, 1e-2);
  // Four outline corners are kept and four are added for the hole; no duplicates are left behind.
  EXPECT_EQ(GetModelRecord(target.model)->vertexCount, 8);
}

TEST_F(CutPolygonTest, ATargetInsideTheCutterIsRemoved) {
  const BuiltModel target = Target(Square(10, 10, 20, 20, 0), {{0, 1, 2, 3}});
  const BuiltModel keep = Target(Square(50, 0, 60, 10, 0), {{0, 1, 2, 3}});
  const BuiltModel cutter = BuildModel(Square(0, 0, 40, 40, 0), {{0, 1, 2, 3}});
  const std::vector<std::uint8_t> before = ModelBytes(keep.model);
  Cut(cutter.object, {target.object, keep.object});
  // Removal is accepted in any of three forms: the object is no longer in use, its model has no
  // polygons, or the object now refers to another model.
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(target.object)) && GetModelRecord(target.model)->polygonCount > 0 &&
               GetObjectRecord(target.object)->dataIndex == target.model);
  // The model index is read again through the object, so the check holds even if the cut gave the
  // object a different one.
  const std::int16_t keptModel = GetObjectRecord(keep.object)->dataIndex;
  EXPECT_EQ(ModelBytes(keptModel), before);
}

TEST_F(CutPolygonTest, ACrossingCutterLeavesTheRestInPieces) {
  const BuiltModel target = Target(Square(0, 0, 40, 40, 0), {{0, 1, 2, 3}});
  GetModelPolygon(target.model, 0)->flags |= 0x41;
  GetModelPolygon(target.model, 0)->value = 0x11223344;
  // Read back after the bits are set, so it also holds whatever flags the builder gave the
  // polygon.
  const std::uint32_t replaced = GetModelPolygon(target.model, 0)->flags;
  const BuiltModel cutter = BuildModel(Square(10, -10, 20, 50, 0), {{0, 1, 2, 3}});
  Cut(cutter.object, {target.object});
  const std::vector<Face> faces = Faces(target.model);
  ASSERT_EQ(faces.size(), 2u);
  // The cutter covers x 10 to 20 over the full height of 40 and removes 400 of 1600, leaving
  // strips of 400 and 800.
  EXPECT_NEAR(NetArea(target.model), 1200, 1e-2);
  // Both pieces face like the polygon they replace and carry its colour.
  for (std::int32_t p = 0; p < 2; ++p) {
    ModelPolygon piece;
    GetModelPolygonCopy(target.model, p, &piece);
    const std::uint32_t flags = piece.flags;
    EXPECT_EQ(flags & 0x61, replaced & 0x61);
    const std::int32_t colour = piece.value;
    EXPECT_EQ(colour, 0x11223344);
  }
}

TEST_F(CutPolygonTest, TargetHolesInsideOutsideAndCrossed) {
  // Outline 0..40 with holes: one inside the cutter, one apart, one crossed by it.
  std::vector<ModelVertex> v = Square(0, 0, 40, 40, 0);
  for (const auto& h : {Square(12, 12, 14, 14, 0), Square(30, 30, 34, 34, 0), Square(18, 2, 24, 6, 0)})
    v.insert(v.end(), h.rbegin(), h.rend());
  const BuiltModel target =
      Target(v, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}}, {1, 2, 3});
  const BuiltModel cutter = BuildModel(Square(10, 4, 20, 20, 0), {{0, 1, 2, 3}});
  Cut(cutter.object, {target.object});
  // The crossed hole merged into the cut; the inside one went with it; the apart one stays.
  const double expected = 1600 - 16 - (10 * 16 + 4 * 4 + 2 * 2);
  // The cutter is 10 by 16, or 160. The crossed hole adds only its parts outside the cutter: 4 by
  // 4 to the right and 2 by 2 below, so the merged opening is 180. With the separate hole of 16,
  // 1404 remains.
  EXPECT_NEAR(NetArea(target.model), expected, 1e-2);
  const std::vector<Face> faces = Faces(target.model);
  // One outline, the merged opening and the separate hole.
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0].flags & 0x2, 0u);
  EXPECT_EQ(faces[1].flags & 0x2, 0x2u);
  EXPECT_EQ(faces[2].flags & 0x2, 0x2u);
}

TEST_F(CutPolygonTest, ADisjointCutterChangesNothingAndTheCameraStays) {
  const BuiltModel target = Target(Square(0, 0, 40, 40, 0), {{0, 1, 2, 3}});
  const BuiltModel cutter = BuildModel(Square(50, 50, 60, 60, 0), {{0, 1, 2, 3}});
  const std::vector<std::uint8_t> before = ModelBytes(target.model);
  CameraRecord cameras[8] = {};
  for (std::uint16_t s = 0; s < 8; ++s) GetCameraRecordCopy(s, &cameras[s]);
  Cut(cutter.object, {target.object});
  EXPECT_EQ(ModelBytes(target.model), before);
  for (std::uint16_t s = 0; s < 8; ++s) {
    // Zeroed like the first set of copies, so bytes the call might leave unwritten compare equal.
    CameraRecord after{};
    GetCameraRecordCopy(s, &after);
    EXPECT_EQ(std::memcmp(&after, &cameras[s], sizeof after), 0) << s;
  }
}

TEST_F(CutPolygonTest, AnEdgeOnSideFaceLosesFullHeightBands) {
  // A face in the plane x = 5, seen edge-on along the view axis.
  const BuiltModel target = Target({{5, 0, -20}, {5, 40, -20}, {5, 40, 20}, {5, 0, 20}}, {{0, 1, 2, 3}});
  // Confirms the precondition of the test: two corners that differ only in z must fall on the same
  // view position, otherwise the face would not be edge-on.
  Matrix4 m;
  ComputeObjectViewMatrix(&m, GetObjectRecord(target.object));
  Vector3 a, b;
  m.TransformPoint(a, {5, 0, -20});
  m.TransformPoint(b, {5, 0, 20});
  ASSERT_NEAR(a.x, b.x, 1e-3);
  ASSERT_NEAR(a.y, b.y, 1e-3);
  const BuiltModel cutter = BuildModel(Square(0, 10, 10, 20, 0), {{0, 1, 2, 3}});
  Cut(cutter.object, {target.object});
  EXPECT_EQ(Faces(target.model).size(), 2u);
  // Measured in y and z, since the face has no area along z. The band y 10 to 20 is lost over the
  // full depth of 40, which is 400, and leaves one piece on either side.
  EXPECT_NEAR(NetArea(target.model, 0), 1600 - 400, 1e-2);
}

TEST_F(CutPolygonTest, ACombOfMoreThanANinetyNineCrossingsLeavesTheTarget) {
  const BuiltModel target = Target(Square(0, 0, 10, 10, 0), {{0, 1, 2, 3}});
  std::vector<ModelVertex> comb{{-1, 12, 0}, {-1, 5, 0}};
  // Each tooth reaches below y = 0 and crosses the target's bottom edge twice. The last one ends
  // at about x = 9.62, still inside the width of 10, so 60 teeth give 120 crossings; the bar at y
  // = 5 adds one on each side. That exceeds kMaxRingCrossings, which is 100.
  for (int k = 0; k < 60; ++k) {
    const float x = 0.1f + k * 0.16f;
    comb.insert(comb.end(), {{x, 5, 0}, {x, -2, 0}, {x + 0.08f, -2, 0}, {x + 0.08f, 5, 0}});
  }
  comb.insert(comb.end(), {{11, 5, 0}, {11, 12, 0}});
  std::vector<std::uint16_t> ring;
  for (std::uint16_t i = 0; i < comb.size(); ++i) ring.push_back(i);
  const BuiltModel cutter = BuildModel(comb, {ring});
  const std::vector<std::uint8_t> before = ModelBytes(target.model);
  platform::user::ClearMessageBoxRecord();
  Cut(cutter.object, {target.object});
  EXPECT_EQ(ModelBytes(target.model), before);
  // Cut has already required a return value of 1, so the refusal shows only in the beep and the
  // unchanged model.
  EXPECT_FALSE(platform::user::RecordedBeeps().empty());
}

TEST_F(CutPolygonTest, OneUndoBringsTheTargetBack) {
  SceneUndo undo;
  const BuiltModel target = Target(Square(0, 0, 40, 40, 0), {{0, 1, 2, 3}});
  const BuiltModel cutter = BuildModel(Square(10, -10, 20, 50, 0), {{0, 1, 2, 3}});
  const std::vector<std::uint8_t> before = ModelBytes(target.model);
  // Both undo records are made before the cut, while the target is still whole; a single
  // PerformUndo must then restore it.
  Services().RecordUndo(46, -1, {});
  const double withHierarchy[1] = {0};
  Services().RecordUndo(24, target.object, withHierarchy);
  Cut(cutter.object, {target.object});
  // Without this check the test would also pass if the cut had done nothing.
  ASSERT_NE(ModelBytes(target.model), before);
  undo.Journal().PerformUndo();
  EXPECT_EQ(ModelBytes(GetObjectRecord(target.object)->dataIndex), before);
}

TEST_F(CutPolygonTest, ACutterInsideATargetHoleChangesNothing) {
  std::vector<ModelVertex> v = Square(0, 0, 40, 40, 0);
  const std::vector<ModelVertex> hole = Square(5, 5, 35, 35, 0);
  v.insert(v.end(), hole.rbegin(), hole.rend());
  const BuiltModel target = Target(v, {{0, 1, 2, 3}, {4, 5, 6, 7}}, {1});
  const BuiltModel cutter = BuildModel(Square(10, 10, 20, 20, 0), {{0, 1, 2, 3}});
  const std::vector<std::uint8_t> before = ModelBytes(target.model);
  Cut(cutter.object, {target.object});
  // The cutter, 10 to 20, lies wholly in the opening from 5 to 35, so there is no surface to cut
  // and not even a vertex may be added.
  EXPECT_EQ(ModelBytes(target.model), before);
}

TEST_F(CutPolygonTest, ATargetInsideACutterHoleIsKept) {
  const BuiltModel target = Target(Square(10, 10, 20, 20, 0), {{0, 1, 2, 3}});
  std::vector<ModelVertex> v = Square(0, 0, 40, 40, 0);
  const std::vector<ModelVertex> hole = Square(5, 5, 35, 35, 0);
  v.insert(v.end(), hole.rbegin(), hole.rend());
  // Built with Target only to get a hole flag on its second polygon. The same target under a solid
  // square of this size is removed in an earlier test; here it sits in the opening and must
  // survive.
  const BuiltModel cutter = Target(v, {{0, 1, 2, 3}, {4, 5, 6, 7}}, {1});
  Cut(cutter.object, {target.object});
  ASSERT_TRUE(ObjectInUse(*GetObjectRecord(target.object)));
  const std::int16_t model = GetObjectRecord(target.object)->dataIndex;
  ASSERT_EQ(Faces(model).size(), 1u);
  EXPECT_NEAR(NetArea(model), 100, 1e-2);
}

TEST_F(CutPolygonTest, TheCutterSkipsOnlyItsOwnGroup) {
  // The cutter is selected before the target; it still cuts the target.
  const BuiltModel cutter = BuildModel(Square(10, -10, 20, 50, 0), {{0, 1, 2, 3}});
  const BuiltModel target = Target(Square(0, 0, 40, 40, 0), {{0, 1, 2, 3}});
  const std::vector<std::uint8_t> cutterBefore = ModelBytes(cutter.model);
  // Lists the cutter among its own targets, so it is selected again for the cut and has to come
  // out byte for byte unchanged.
  Cut(cutter.object, {cutter.object, target.object});
  EXPECT_EQ(ModelBytes(GetObjectRecord(cutter.object)->dataIndex), cutterBefore);
  const std::int16_t model = GetObjectRecord(target.object)->dataIndex;
  EXPECT_EQ(Faces(model).size(), 2u);
  EXPECT_NEAR(NetArea(model), 1200, 1e-2);
}

// The hole lies where the line of sight through the cutter meets the target:
// along the view axis without perspective, from the eye with it.
TEST_P(CutPolygonTest, TheCutterIsPushedAlongTheLineOfSight) {
  // Replaces the setting from SetUp, and the view matrix is refreshed before anything is cut or
  // measured.
  PerspectiveOn = GetParam();
  UpdateViewMatrix();
  const BuiltModel target = Target(Square(-40, -40, 40, 40, 0), {{0, 1, 2, 3}});
  // Placed 30 units off the target's plane, so with perspective the hole differs in size from the
  // cutter, and copying the cutter's x and y would not be enough.
  const BuiltModel cutter = BuildModel(Square(5, 5, 15, 15, 30), {{0, 1, 2, 3}});
  Cut(cutter.object, {target.object});
  const std::vector<Face> faces = Faces(target.model);
  ASSERT_EQ(faces.size(), 2u);
  Matrix4 toView;
  ComputeObjectViewMatrix(&toView, GetObjectRecord(target.object));
  const std::vector<ModelVertex> corners = Square(5, 5, 15, 15, 30);
  // Each hole corner is compared with all four cutter corners in view space and the nearest
  // counts, so the test does not depend on where the hole's ring starts or which way it runs.
  for (const Vector3& p : faces[1].points) {
    Vector3 hole;
    toView.TransformPoint(hole, p);
    double best = 1e9;
    for (const ModelVertex& c : corners) {
      Vector3 e;
      toView.TransformPoint(e, c);
      // Without perspective the two share x and y; with it they lie on one ray from the eye.
      const double miss = PerspectiveOn != 0
                              ? std::hypot(double{hole.x} * e.z - double{e.x} * hole.z, double{hole.y} * e.z - double{e.y} * hole.z) /
                                    std::fabs(e.z)
                              : std::hypot(double{hole.x} - e.x, double{hole.y} - e.y);
      // With perspective the miss is zero when both points have the same x/z and y/z. For example,
      // x = 1 at z = 2 and x = 2 at z = 4 give 1 * 4 - 2 * 2 = 0. Dividing by the cutter corner's
      // depth turns the product back into a distance at the hole's depth, so one tolerance serves
      // both views.
      best = std::min(best, miss);
    }
    EXPECT_LT(best, 1e-2);
  }
}

// Runs the line-of-sight test once without perspective and once with it.
INSTANTIATE_TEST_SUITE_P(Perspective, CutPolygonTest, ::testing::Values(0, 1));

}  // namespace
