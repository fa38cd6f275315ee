/*
 * Checks the camera code against a freshly set up scene: attribute access, point transforms,
 * projection, lens and dolly, turns, and views through a light. The tests work on global camera
 * state, so each relies on the fixture for its starting point. Expected numbers come from small
 * geometric cases, and random cases use fixed seeds so that a failure repeats. Several tests
 * compare whole records byte by byte to show that a refused call changed nothing. The beam tests
 * extend the setup with a spot light and a consumer that records drawing steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"
#include "model_builder.h"
#include "scene_fixture.h"

namespace {

class CameraTest : public SceneFixture {
 protected:
  // Looked up through the active handle on each call, so the helpers follow a switch to another
  // camera within a test.
  static std::uint16_t ActiveSlot() { return static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex); }
  static CameraRecord& Active() { return CameraRecords[ActiveSlot()]; }
};

// Combines only turns and a move, without scaling, so the result always has an inverse for the
// round-trip checks.
Matrix4 RandomRigid(std::mt19937& random) {
  std::uniform_real_distribution<double> angle(-180.0, 180.0), offset(-50.0, 50.0);
  Matrix4 m;
  m.SetIdentity();
  m.RotateX(angle(random));
  m.RotateY(angle(random));
  m.RotateZ(angle(random));
  m.Translate(offset(random), offset(random), offset(random));
  return m;
}

// The handle table, the object and the camera record must refer to each other: slot 0 names the
// object, the object's dataIndex names slot 0 and the record's owner names the object.
TEST_F(CameraTest, SceneCameraSitsInSlotZero) {
  EXPECT_EQ(CameraSlotTable[0], ActiveCameraHandle);
  EXPECT_EQ(SceneCameraHandle, ActiveCameraHandle);
  const ObjectRecord* camera = GetObjectRecord(ActiveCameraHandle);
  EXPECT_EQ(ObjectKind(*camera), kKindCamera);
  EXPECT_EQ(camera->dataIndex, 0);
  EXPECT_EQ(camera->color[0], 175);
  EXPECT_EQ(Active().owner, static_cast<std::uint16_t>(ActiveCameraHandle));
  EXPECT_EQ(Active().kind, 2);
  EXPECT_FLOAT_EQ(Active().symbolScale, 1.0f);
  EXPECT_FLOAT_EQ(Active().lens, DefaultLensFactor);
  EXPECT_NEAR(CameraDistance, DefaultCameraDistance, 1e-3);
}

TEST_F(CameraTest, AttributeCodesWidenAndNarrow) {
  // The value is wider than 16 bits on purpose: 0x12345 comes back from attribute 701 as 0x2345,
  // while -1 through attribute 708 must keep its sign.
  const std::int32_t big = 0x12345, minusOne = -1;
  ASSERT_EQ(SetCameraAttr(0, 701, &big), 0);
  std::int32_t read = 0;
  ASSERT_EQ(GetCameraAttr(0, 701, &read), 0);
  EXPECT_EQ(read, 0x2345);
  ASSERT_EQ(SetCameraAttr(0, 708, &minusOne), 0);
  ASSERT_EQ(GetCameraAttr(0, 708, &read), 0);
  EXPECT_EQ(read, -1);

  float vector[17];
  // Fills the buffer with a byte pattern to catch writes past the end. Attribute 704 must leave
  // the fourth float alone and attribute 702 the seventeenth.
  std::memset(vector, 0x5A, sizeof vector);
  ASSERT_EQ(GetCameraAttr(0, 704, vector), 0);
  float sentinel;
  std::memset(&sentinel, 0x5A, sizeof sentinel);
  EXPECT_EQ(std::memcmp(&vector[3], &sentinel, sizeof sentinel), 0);
  ASSERT_EQ(GetCameraAttr(0, 702, vector), 0);
  EXPECT_EQ(std::memcmp(&vector[16], &sentinel, sizeof sentinel), 0);

  const CameraRecord before = CameraRecords[0];
  const std::uint16_t badSlots[] = {8, 3};
  for (std::uint16_t slot : badSlots) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(SetCameraAttr(slot, 705, &big), -1);
    EXPECT_EQ(GetCameraAttr(slot, 705, &read), -1);
    CameraRecord record{};
    EXPECT_EQ(GetCameraRecordCopy(slot, &record), -1);
    EXPECT_EQ(SetCameraRecord(slot, &record), -1);
    // A refused slot still yields a readable record, with zero distance and owner, instead of a
    // null pointer.
    const CameraRecord* dummy = GetCameraRecord(slot);
    EXPECT_FLOAT_EQ(dummy->distance, 0.0f);
    EXPECT_EQ(dummy->owner, 0);
  }
  read = 77;
  // Codes 700 and 709 must be refused in both directions. The 77 put in beforehand shows that a
  // failed read leaves the output alone, and the final comparison that slot 0 was not written.
  for (int code : {700, 709}) {
    EXPECT_EQ(GetCameraAttr(0, code, &read), -1);
    EXPECT_EQ(SetCameraAttr(0, code, &big), -1);
  }
  EXPECT_EQ(read, 77);
  EXPECT_EQ(std::memcmp(&before, &CameraRecords[0], sizeof before), 0);
}

TEST_F(CameraTest, PointTransformsFollowTheCameraChain) {
  // With the camera at z = 10, depth is measured from the camera: z = 3 becomes 10 - 3 = 7, while
  // x and y stay. The next point passes through the scene's initial transform unchanged.
  Active().position = {0, 0, 10};
  Vector3 p{1, 2, 3};
  TransformToActiveCamera(&p);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 7.0f);
  Vector3 q{4, -5, 6};
  ApplyCameraTransform(&q);
  EXPECT_FLOAT_EQ(q.x, 4.0f);
  EXPECT_FLOAT_EQ(q.y, -5.0f);
  EXPECT_FLOAT_EQ(q.z, 6.0f);

  std::mt19937 random(41);
  std::uniform_real_distribution<float> coordinate(-20.0f, 20.0f);
  for (int i = 0; i < 50; ++i) {
    Active().rotation = RandomRigid(random);
    // The rotation is kept free of translation while the transform keeps its own. Each forward
    // call is then paired with its inverse, and both pairs must return the starting point.
    Active().rotation.ClearTranslation();
    Active().transform = RandomRigid(random);
    Active().position = {coordinate(random), coordinate(random), coordinate(random)};
    const Vector3 start{coordinate(random), coordinate(random), coordinate(random)};
    Vector3 a = start, b = start;
    TransformToActiveCamera(&a);
    ApplyInverseCameraRotation(&a);
    ApplyCameraTransform(&b);
    ApplyInverseCameraTransform(&b);
    for (const Vector3& back : {a, b}) {
      EXPECT_NEAR(back.x, start.x, 1e-4);
      EXPECT_NEAR(back.y, start.y, 1e-4);
      EXPECT_NEAR(back.z, start.z, 1e-4);
    }
  }
}

TEST_F(CameraTest, NewSceneViewPutsTheOriginInTheMiddle) {
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(t, 0);
  // The viewport's edges are inclusive, so 0 to 639 and 0 to 479 describe 640 by 480 pixels, with
  // the world origin at (320, 240).
  EXPECT_EQ(r, 639);
  EXPECT_EQ(b, 479);
  std::int16_t sx, sy;
  WorldToScreen(0, 0, 0, &sx, &sy);
  EXPECT_EQ(sx, 320);
  EXPECT_EQ(sy, 240);

  double xmin, xmax, ymin, ymax;
  GetProjectionFactors(&xmin, &xmax, &ymin, &ymax);
  // A viewport with equal left and right edges and a negative zoom are both ignored, leaving the
  // factors as they were. A zoom of zero is accepted.
  SetViewport(10, 10, 10, 20);
  SetViewZoom(-1.0);
  double after[4];
  GetProjectionFactors(&after[0], &after[1], &after[2], &after[3]);
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(r, 639);
  EXPECT_EQ(after[1], xmax);
  EXPECT_EQ(after[3], ymax);
  EXPECT_EQ(GetViewZoom(), 1.0);
  SetViewZoom(0.0);
  EXPECT_EQ(GetViewZoom(), 0.0);

  // A viewport wider than the working area keeps the visible height at h × 3 / 4.
  SetViewport(0, 0, 799, 479);
  // At a distance of 60 and a default lens factor of 1, h would be 60 / 6 = 10 and the expected
  // ymax 7.5.
  const double h = CameraDistance / (3.0 * DefaultLensFactor * 2.0);
  GetProjectionFactors(&xmin, &xmax, &ymin, &ymax);
  EXPECT_NEAR(ymax, h * 3 / 4, 1e-9);
}

TEST_F(CameraTest, ProjectionEdges) {
  // Zero depth is replaced by a tiny divisor instead of dividing by zero: 2 becomes 2000000.
  // Negative zero must give the same positive result.
  for (float z : {0.0f, -0.0f}) {
    Vector3 p{2, 3, z};
    ProjectPerspective(&p);
    EXPECT_FLOAT_EQ(p.x, 2000000.0f);
    EXPECT_FLOAT_EQ(p.y, 3000000.0f);
  }
  std::int16_t sx, sy;
  // Chosen to land 40000 pixels out, beyond the 16-bit range. An overflow in y marks both
  // coordinates with 0x8000, whereas the overflow in x further down marks x alone.
  const double farY = 40000.0 / ScaleY + ViewYMin;
  ViewToScreen(0.0, farY, &sx, &sy);
  EXPECT_EQ(static_cast<std::uint16_t>(sx), 0x8000);
  EXPECT_EQ(static_cast<std::uint16_t>(sy), 0x8000);
  ViewToScreen(40000.0 / ScaleX + ViewXMin, 0.0, &sx, &sy);
  EXPECT_EQ(static_cast<std::uint16_t>(sx), 0x8000);
  EXPECT_NE(static_cast<std::uint16_t>(sy), 0x8000);

  // Screen to view and back must agree in front of, at and behind the zero depth.
  for (const double depth : {-50.0, 0.0, 120.0}) {
    double x, y, z;
    ScreenToView(123.0, 77.0, depth, &x, &y, &z);
    float fx, fy;
    ViewPointToScreenF(x, y, z, &fx, &fy);
    EXPECT_NEAR(fx, 123.0, 1e-3) << depth;
    EXPECT_NEAR(fy, 77.0, 1e-3) << depth;
  }
}

TEST_F(CameraTest, ArraysProjectAsSinglePoints) {
  // An oblique turn and an offset viewport keep the view from being a trivial case, where a
  // mistake in the array path could go unseen.
  RotateCameraAboutTargetLine(25.0, 0, 0, 0, 1, 1, 0);
  SetViewport(7, 3, 646, 482);
  UpdateViewMatrix();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-400.0f, 400.0f);
  std::vector<Vector3> points(2000);
  for (Vector3& p : points) p = {coordinate(random), coordinate(random), coordinate(random)};
  // Two edge inputs among the random points: one at z equal to the camera distance and one far off
  // to the side.
  points[0] = {0, 0, static_cast<float>(CameraDistance)};
  points[1] = {1e7f, 0, 0};
  std::vector<std::int16_t> xs(points.size()), ys(points.size());
  for (int perspective : {1, 0}) {
    PerspectiveOn = perspective;
    WorldPointsToScreen(points, xs.data(), ys.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
      std::int16_t sx, sy;
      WorldToScreen(points[i].x, points[i].y, points[i].z, &sx, &sy);
      // Exact equality is required, since the array call must round and mark overflow just as the
      // single-point call does.
      ASSERT_EQ(xs[i], sx) << i;
      ASSERT_EQ(ys[i], sy) << i;
    }
  }
  // The flag is global, so it is put back for whatever runs next.
  PerspectiveOn = 1;
}

TEST_F(CameraTest, LensZoomIsClampedAndDollyStopsAtOne) {
  SetCameraLens(1.0);
  // The factor divides the lens: 1 / 0.0001 = 10000 is cut to 1000, and 1 / 10000 = 0.0001 is
  // raised to 0.001 below.
  EXPECT_EQ(ZoomCameraLens(0.0001), 1);
  double lens;
  GetCameraLens(&lens);
  EXPECT_FLOAT_EQ(static_cast<float>(lens), 1000.0f);
  SetCameraLens(1.0);
  ZoomCameraLens(10000.0);
  GetCameraLens(&lens);
  EXPECT_FLOAT_EQ(static_cast<float>(lens), 0.001f);

  SetCameraLens(1.0);
  const double old = CameraDistance;
  // Asks to move 50 units past the target. The distance stops at 1 and the lens shrinks in
  // proportion, so from 100 it would become 0.01. The target stays put and only the position
  // moves.
  DollyCamera(old + 50.0);
  EXPECT_NEAR(CameraDistance, 1.0, 1e-4);
  GetCameraLens(&lens);
  EXPECT_NEAR(lens, 1.0 / old, 1e-6);
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  EXPECT_NEAR(target.z, 0.0, 1e-3);
  EXPECT_NEAR(position.z, 1.0, 1e-3);
}

TEST_F(CameraTest, RecordedDollyHoldsTheViewsAndReportsTheFocalLength) {
  SetCameraLens(1.0);
  const double old = CameraDistance;
  // The returned focal length is 66.1416 times the new lens, which is 1 / old after the stop at
  // distance 1.
  EXPECT_NEAR(DollyCameraRecorded(old + 50.0), 66.1416 / old, 1e-4);
  EXPECT_NEAR(CameraDistance, 1.0, 1e-4);
  // Order matters here: view updates are held, the undo step is recorded, and updates are released
  // last.
  ASSERT_EQ(services.calls.size(), 3u);
  EXPECT_EQ(services.calls[0].name, "SetViewUpdates");
  EXPECT_EQ(services.calls[0].code, 0);
  EXPECT_EQ(services.calls[1].name, "RecordUndo");
  EXPECT_EQ(services.calls[1].code, 8);
  EXPECT_EQ(services.calls[1].handle, ActiveCameraHandle);
  EXPECT_EQ(services.calls[2].name, "SetViewUpdates");
  EXPECT_EQ(services.calls[2].code, 1);

  // Backing away may not push the lens past 1000: the move is cut short.
  SetCameraLens(900.0);
  // Moving from 10 to 15 would need a lens of 900 × 1.5 = 1350. The limit of 1000 allows only 10 ×
  // 1000 / 900, about 11.11.
  CameraDistance = 10.0;
  EXPECT_NEAR(DollyCameraRecorded(-5.0), 1000.0 * 66.1416, 1e-2);
  EXPECT_NEAR(CameraDistance, 10.0 * 1000.0 / 900.0, 1e-3);

  // Another camera's dolly is also an animation change.
  const std::int16_t other = services.CreateCameraObject(2);
  ASSERT_GE(other, 0);
  InitCameraObject(other);
  SetActiveCamera(other);
  // Drops the calls made while setting up the second camera, so the indices below count from the
  // dolly alone.
  services.Clear();
  DollyCameraRecorded(2.0);
  ASSERT_EQ(services.Count("AnimRecordChange"), 1);
  EXPECT_EQ(services.calls[1].code, 41);
  EXPECT_EQ(services.calls[1].handle, other);
}

// A square in the plane x + z = 0, centred on the origin, seen from the default camera.
using FacePolygonTest = CameraTest;

TEST_F(FacePolygonTest, CameraTargetsThePolygonsCentreFromItsDistance) {
  SetCurrentObject(BuildModel({{-5, -5, 5}, {5, -5, -5}, {5, 5, -5}, {-5, 5, 5}}, {{0, 1, 2, 3}}).object);
  GetObjectRecord(CurrentObjectHandle)->transform.Translate(1.0, 2.0, -3.0);
  // Made current again after its transform has changed, before the camera is asked to face it.
  SetCurrentObject(CurrentObjectHandle);
  const double distance = CameraDistance;
  ASSERT_EQ(FaceCameraToCurrentPolygon(), 1);
  EXPECT_NEAR(CameraDistance, distance, 1e-3);
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  // The square is centred on its own origin, so after the translation its centre, and with it the
  // camera's target, is (1, 2, -3).
  EXPECT_NEAR(target.x, 1.0, 1e-3);
  EXPECT_NEAR(target.y, 2.0, 1e-3);
  EXPECT_NEAR(target.z, -3.0, 1e-3);
  // The two edges it faced: b - a and b - c of the first good triple, in view space.
  for (const Vector3& edge : FacedPolygonEdges) {
    float length = 0.0f;
    Vector3Length(&length, &edge);
    EXPECT_NEAR(length, 1.0f, 1e-5);
  }
  // The polygon is a square, so the edges meet at a right angle. Starting dot at 1 makes the check
  // fail if the call writes nothing.
  float dot = 1.0f;
  Vector3DotF(&dot, &FacedPolygonEdges[0], &FacedPolygonEdges[1]);
  EXPECT_NEAR(dot, 0.0f, 1e-5);
}

TEST_F(FacePolygonTest, DegeneratePolygonLeavesTheCamera) {
  // The four points lie on one line, so no three of them define a plane; the call must answer 0
  // and leave the record byte for byte as it was.
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {{0, 1, 2, 3}});
  SetCurrentObject(built.object);
  const CameraRecord before = Active();
  EXPECT_EQ(FaceCameraToCurrentPolygon(), 0);
  EXPECT_EQ(std::memcmp(&before, &Active(), sizeof before), 0);
}

TEST_F(CameraTest, TranslationKeepsDistanceAndDirection) {
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  const double distance = CameraDistance;
  // Position and target must move by the same offset, which is what keeps distance and direction
  // unchanged.
  TranslateCamera(5, -3, 2);
  Vector3 t2, p2;
  GetCameraTarget(&t2, &p2);
  EXPECT_NEAR(CameraDistance, distance, 1e-3);
  EXPECT_NEAR(p2.x - position.x, 5, 1e-4);
  EXPECT_NEAR(t2.y - target.y, -3, 1e-4);
  EXPECT_NEAR(t2.z - target.z, 2, 1e-3);
}

TEST_F(CameraTest, TurningAboutALineKeepsItsPointsInPlace) {
  // The three axes through the origin, then an oblique line that misses it, which also exercises
  // the shift to and from the line.
  const struct {
    Vector3 p1, p2;
  } lines[] = {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 1}}, {{5, -3, 2}, {6, 1, 4}}};
  const auto view = [](Vector3 p) {
    Mat4TransformPoint(ViewMatrix.m, &p);
    return p;
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line.p2.x + 10 * line.p2.y);
    Active().transform.SetIdentity();
    // This is p1 + 2 (p2 - p1), a second point on the line beyond p2: (7, 5, 6) for the last case.
    // The point off lies beside the line and must move.
    const Vector3 along{2 * line.p2.x - line.p1.x, 2 * line.p2.y - line.p1.y, 2 * line.p2.z - line.p1.z};
    const Vector3 off{line.p1.x + 7, line.p1.y - 4, line.p1.z + 3};
    UpdateViewMatrix();
    const Vector3 before[3] = {view(line.p1), view(along), view(off)};
    // The view matrix is rebuilt after the turn, because the lambda reads ViewMatrix and would
    // otherwise still see the old view.
    RotateCameraAboutLine(30.0, line.p1.x, line.p1.y, line.p1.z, line.p2.x, line.p2.y, line.p2.z);
    UpdateViewMatrix();
    const Vector3 after[3] = {view(line.p1), view(along), view(off)};
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << i;
      EXPECT_NEAR(after[i].z, before[i].z, 1e-3) << i;
    }
    const double moved = std::fabs(after[2].x - before[2].x) + std::fabs(after[2].y - before[2].y) +
                         std::fabs(after[2].z - before[2].z);
    // Without this check a rotation that did nothing would pass, since points on the line stay put
    // either way.
    EXPECT_GT(moved, 0.5);

    // The float variant takes its line in the transform's own (z-negated) space.
    Active().transform.SetIdentity();
    const auto flip = [](Vector3 p) { return Vector3{p.x, p.y, -p.z}; };
    UpdateViewMatrix();
    // The same world points are mirrored in z before viewing, while the line handed to the call
    // below is not.
    const Vector3 fixedBefore[2] = {view(flip(line.p1)), view(flip(along))};
    RotateCameraAboutLineDirect(30.0, line.p1.x, line.p1.y, line.p1.z, line.p2.x, line.p2.y, line.p2.z);
    UpdateViewMatrix();
    const Vector3 fixedAfter[2] = {view(flip(line.p1)), view(flip(along))};
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(fixedAfter[i].x, fixedBefore[i].x, 1e-3) << i;
      EXPECT_NEAR(fixedAfter[i].y, fixedBefore[i].y, 1e-3) << i;
      EXPECT_NEAR(fixedAfter[i].z, fixedBefore[i].z, 1e-3) << i;
    }
  }
}

TEST_F(CameraTest, ViewKindsTurnAndTurnBack) {
  const CameraRecord start = Active();
  // Turning to the same kind succeeds without touching the record; kind 4 is refused and must
  // leave it alone too.
  EXPECT_EQ(TurnCameraToViewKind(2, 2), 0);
  EXPECT_EQ(std::memcmp(&start, &Active(), sizeof start), 0);
  EXPECT_EQ(TurnCameraToViewKind(1, 4), -1);
  EXPECT_EQ(std::memcmp(&start, &Active(), sizeof start), 0);

  ASSERT_EQ(TurnCameraToViewKind(1, 2), 0);
  UpdateViewMatrix();
  // Turned by -90 degrees about the horizontal line through the target: the
  // camera now looks along the world y axis and the target stays in the middle.
  std::int16_t sx, sy;
  WorldToScreen(0, 0, 0, &sx, &sy);
  EXPECT_NEAR(sx, 320, 1);
  EXPECT_NEAR(sy, 240, 1);
  Vector3 axis{0, 0, 0};
  Mat4TransformPoint(ViewMatrix.m, &axis);
  Vector3 up{0, 10, 0};
  Mat4TransformPoint(ViewMatrix.m, &up);
  // A step of 10 along world y now shows up entirely as depth in view space, in either direction.
  EXPECT_NEAR(std::fabs(up.z - axis.z), 10.0, 1e-3);

  // Kinds 1 to 2, 2 to 3 and 3 to 1 form a closed loop, so the transform must return to its start
  // within rounding.
  ASSERT_EQ(TurnCameraToViewKind(2, 3), 0);
  ASSERT_EQ(TurnCameraToViewKind(3, 1), 0);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(Active().transform.m[i], start.transform.m[i], 1e-4) << i;

  const CameraRecord active = Active();
  CameraRecord converted = start;
  // The conversion is asked for on a separate record; the active camera must be the same
  // afterwards and only the copy may show the turn.
  ASSERT_EQ(ConvertCameraKind(&converted, 1, 3), 0);
  // The active record comes back.
  EXPECT_EQ(std::memcmp(&active.transform, &Active().transform, sizeof active.transform), 0);
  EXPECT_EQ(std::memcmp(&active.rotation, &Active().rotation, sizeof active.rotation), 0);
  EXPECT_NEAR(Active().distance, active.distance, 1e-3);
  EXPECT_GT(std::fabs(converted.transform.m[0] - start.transform.m[0]), 0.5f);
  EXPECT_EQ(ConvertCameraKind(&converted, 0, 2), -1);
}

TEST_F(CameraTest, QuarterTurnsSetTheTurnedFlagAndRedraw) {
  // Direction 4 is refused with 0. Direction 0 turns the view and raises the flag, and direction 1
  // turns it back, which the identity check at the end confirms.
  EXPECT_EQ(TurnViewQuarter(4, 1), 0);
  EXPECT_EQ(TurnViewQuarter(0, 1), 1);
  EXPECT_EQ(ViewTurnedFlag, 1);
  EXPECT_EQ(services.Count("RedrawScene"), 1);
  // Cleared so that the 1 read below can only come from the second turn, which defers its redraw
  // where the first redrew at once.
  DeferredRedrawFlag = 0;
  EXPECT_EQ(TurnViewQuarter(1, 0), 1);
  EXPECT_EQ(ViewTurnedFlag, 0);
  EXPECT_EQ(DeferredRedrawFlag, 1);
  EXPECT_EQ(services.Count("SetRenderFlagsMode"), 2);
  Matrix4 identity;
  identity.SetIdentity();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(Active().transform.m[i], identity.m[i], 1e-4) << i;
}

TEST_F(CameraTest, LightViewAnglesLookDownTheLight) {
  double yaw = 0.0, pitch = 0.0;
  // Straight along z the direction has no sideways part. Pitch is 90 both ways and yaw alone tells
  // them apart: 0 towards -z, 180 towards +z.
  LightViewAngles({0, 0, -1}, &yaw, &pitch);
  EXPECT_NEAR(yaw, 0.0, 1e-9);
  EXPECT_NEAR(pitch, 90.0, 1e-9);
  LightViewAngles({0, 0, 1}, &yaw, &pitch);
  EXPECT_NEAR(yaw, 180.0, 1e-9);
  EXPECT_NEAR(pitch, 90.0, 1e-9);
}

class BeamTest : public CameraTest {
 protected:
  void SetUp() override {
    // The base setup comes first, because the light created below needs the scene's stores.
    CameraTest::SetUp();
    TheDisplayProducer().AddConsumer(&consumer, FlagWord(0));
    DisplayHeight = 480;
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.kind = kLightSpot;
    record.position = {0, 0, 50};
    record.target = {0, 0, 0};
    record.coneAngle = 0.3f;
    light = CreateLight(&record);
    ASSERT_GE(light, 0);
  }
  // Changes the light's cone, empties the recorder and draws once, so the returned steps belong to
  // that one drawing.
  std::vector<DrawnStep> Outline(float cone) {
    GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex))->coneAngle = cone;
    consumer.steps.clear();
    DrawLightBeamCircle();
    return consumer.steps;
  }
  RecordingConsumer consumer;
  std::int16_t light = -1;
};

TEST_F(BeamTest, BeamIsOutlinedOnlyThroughASpotLight) {
  // Nothing is drawn until the view source and the light handle say that the view goes through
  // this light.
  EXPECT_TRUE(Outline(0.3f).empty());
  ViewSource = 2;
  ViewLightHandle = light;
  const std::vector<DrawnStep> steps = Outline(0.3f);
  // One colour, one move and 20 further steps; the last line ends on the point the move started
  // from, which closes the outline.
  ASSERT_EQ(steps.size(), 22u);
  EXPECT_EQ(steps[0].what, "SetColor");
  EXPECT_EQ(steps[1].what, "MoveTo");
  EXPECT_EQ(steps[21].what, "LineTo");
  EXPECT_EQ(steps[21].x, steps[1].x);
  EXPECT_EQ(steps[21].y, steps[1].y);

  // A cone of π/2 has no finite tangent to draw with. It must give the same outline as 1.553343
  // radians, about 89 degrees.
  const auto wide = Outline(static_cast<float>(M_PI / 2));
  const auto capped = Outline(1.553343f);
  ASSERT_EQ(wide.size(), capped.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    EXPECT_EQ(wide[i].x, capped[i].x) << i;
    EXPECT_EQ(wide[i].y, capped[i].y) << i;
  }

  GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex))->kind = kLightBulb;
  EXPECT_TRUE(Outline(0.3f).empty());
}

TEST_F(BeamTest, ViewThroughALightPutsTheLightCameraAtTheLight) {
  const std::int16_t sceneCamera = ActiveCameraHandle;
  TheSelectionManager().Reset();
  // Selects the scene camera beforehand, so the checks below can show that the switch to the light
  // camera keeps the selection.
  TheSelectionManager().Select(sceneCamera, 1);
  ASSERT_EQ(ViewThroughLight(0, light), 1);
  EXPECT_EQ(services.Count("CreateCameraObject"), 1);
  EXPECT_EQ(ActiveCameraHandle, LightCameraHandle);
  EXPECT_NE(ActiveCameraHandle, sceneCamera);
  EXPECT_EQ(ObjectKind(*GetObjectRecord(LightCameraHandle)), kKindSystemCamera);
  EXPECT_EQ(ViewSource, 2);
  EXPECT_EQ(ViewLightHandle, light);
  // The selection and the current object are as they were.
  EXPECT_NE(GetObjectRecord(sceneCamera)->flags & kObjectSelected, 0u);
  EXPECT_EQ(GetObjectRecord(light)->flags & kObjectSelected, 0u);
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  EXPECT_NEAR(position.x, 0.0, 1e-3);
  EXPECT_NEAR(position.y, 0.0, 1e-3);
  // The light camera must stand at the light's own position, z = 50.
  EXPECT_NEAR(position.z, 50.0, 1e-3);
  double lens = 0.0;
  GetCameraLens(&lens);
  const double cone = 2 * 0.3f;
  // The full cone is 0.6, which gives a half angle of about 0.393 after the correction and a lens
  // near 0.402.
  EXPECT_NEAR(lens, 0.5 / (3.0 * std::tan(0.5 * cone * (1.3831579 - 0.12062269371 * cone))), 1e-5);

  EXPECT_EQ(AddToLightConeAngle(light, 0.1), 0);
  EXPECT_FLOAT_EQ(GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex))->coneAngle, 0.4f);
  EXPECT_EQ(ViewThroughLight(0, CreateObjectRecord(0, 40)), 0);
  // The call on the newly made record answers 0, and the view must stay with the light camera.
  EXPECT_EQ(ActiveCameraHandle, LightCameraHandle);
}

}  // namespace
