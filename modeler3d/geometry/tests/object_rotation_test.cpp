/*
 * Turns, straightens, offsets and redraws small meshes and checks the stored results. The rotation
 * tests compare the object's transform with an independent reference: Eigen's angle-axis turn
 * within a tolerance, or a heading and tilt worked out locally, bit for bit. Side effects are read
 * from the call list in services, which is cleared after the setup and before the watched call.
 * The code under test works on shared globals such as the current object, the selection and the
 * view kind, so these are set before a call.
 */
#include <gtest/gtest.h>

#include <Eigen/Geometry>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"
#include "same_floats.h"
#include "images/image_base.h"
#include "scene/current_object.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/display_producer.h"
#include "scene/selection_filters.h"

namespace {

const std::vector<ModelVertex> kRotationTriangle = {{0, 0, 0}, {2, 0, 0}, {0, 4, -1}};

class ObjectRotationTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    TheSelectionManager().Reset();
  }
  static std::int16_t Mesh() { return BuildModel(kRotationTriangle, {{0, 1, 2}}).object; }
  static Vector3 Column(const Matrix4& m, int c) { return {m.m[c], m.m[4 + c], m.m[8 + c]}; }
  static float Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
  std::vector<int> UndoSteps() const {
    std::vector<int> steps;
    for (const RecordedCall& call : services.calls) {
      if (call.name == "RecordUndo" || call.name == "SetLastCommandId") steps.push_back(call.code);
    }
    return steps;
  }
};

// The sense of a positive turn is that of Matrix4::RotateY about the y axis.
double PositiveSense() {
  Matrix4 m;
  m.SetIdentity();
  m.RotateY(90.0);
  Vector3 x{1, 0, 0};
  m.TransformPoint(x, x);
  const Eigen::Vector3d expected = Eigen::AngleAxisd(M_PI / 2, Eigen::Vector3d::UnitY()) * Eigen::Vector3d::UnitX();
  // A right-handed quarter turn about y takes (1, 0, 0) to (0, 0, -1). If the matrix gives z = -1
  // the result is 1.0; if it gives z = +1 the result is -1.0 and the reference angle is negated.
  return std::fabs(x.z - expected.z()) < 1e-5 ? 1.0 : -1.0;
}

TEST_F(ObjectRotationTest, TurnAboutAnyLineMatchesAnAngleAxisRotation) {
  const double sense = PositiveSense();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-10.0, 10.0), degrees(-180.0, 180.0);
  const std::int16_t h = Mesh();
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    Eigen::Vector3d p1(coordinate(random), coordinate(random), coordinate(random));
    Eigen::Vector3d p2(coordinate(random), coordinate(random), coordinate(random));
    if (trial == 0) p1 = {0, 0, 0}, p2 = {0, 1, 0};
    if (trial == 1) p1 = {0, 0, 0}, p2 = {1, 0, 0};
    // Float points, as the rotation uses them.
    p1 = p1.cast<float>().cast<double>();
    p2 = p2.cast<float>().cast<double>();
    const double angle = degrees(random);
    SetCurrentObject(h);
    GetObjectRecord(h)->transform.SetIdentity();
    RotateCurrentObjectAboutAxis(angle, p1.x(), p1.y(), p1.z(), p2.x(), p2.y(), p2.z());
    const Eigen::AngleAxisd turn(sense * angle * M_PI / 180.0, (p2 - p1).normalized());
    for (const Eigen::Vector3d& q : {Eigen::Vector3d(1, 2, 3), Eigen::Vector3d(-4, 0.5, 2), p1, p2}) {
      const Eigen::Vector3d expected = p1 + turn * (q - p1);
      Vector3 actual{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z())};
      GetObjectRecord(h)->transform.TransformPoint(actual, actual);
      // Relative to the size of the coordinates, as floats hold them.
      const double scale = std::max(1.0, expected.norm());
      EXPECT_NEAR(actual.x, expected.x(), 1e-5 * scale);
      EXPECT_NEAR(actual.y, expected.y(), 1e-5 * scale);
      EXPECT_NEAR(actual.z, expected.z(), 1e-5 * scale);
    }
  }
  EXPECT_EQ(SceneChangedFlag, 1);
}

TEST_F(ObjectRotationTest, DegenerateAxisTurnsAboutNegativeX) {
  const std::int16_t h = Mesh();
  SetCurrentObject(h);
  // Two equal points leave no direction. With dx = dy = 0 the heading falls to -90, which is -x
  // when heading is counted from +y towards +x, and the zero difference in z gives a tilt of 0.
  RotateCurrentObjectAboutAxis(90.0, 1, 1, 1, 1, 1, 1);
  // About -x by +90 is about +x by -90.
  Matrix4 aboutX;
  aboutX.SetIdentity();
  aboutX.Translate(-1, -1, -1);
  aboutX.RotateX(-90.0);
  aboutX.Translate(1, 1, 1);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(GetObjectRecord(h)->transform.m[i], aboutX.m[i], 1e-5) << i;
}

// The turn from its heading and tilt worked out afresh each time.
void TurnThroughFreshAngles(double angle, const float p1[3], const float p2[3], Matrix4* m) {
  constexpr double kDegrees = 57.2957795130823;
  const float dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
  // Heading counts from +y towards +x, so (1, 1, 0) gives 45. A y difference below 0.00001 is
  // treated as zero and the sign of dx decides: {1, 1e-6, 0} gives 90, while {0, 1e-6, 0} gives
  // -90 because dx is not above zero.
  const float heading = std::fabs(dy) >= 0.00001f ? static_cast<float>(std::atan2(dx, dy) * kDegrees)
                        : dx > 0.0f                ? 90.0f
                                                   : -90.0f;
  float length = std::sqrt(dz * dz + dy * dy + dx * dx);
  // Keeps the division below defined for equal points, and for differences such as 1e-40 whose
  // squares underflow to zero.
  if (std::fabs(length) < 0.00001f) length = 0.00001f;
  // The clamp holds a quotient that rounds just past 1 inside the range of asin, which would
  // return NaN beyond it. For {0, 0, 1} the quotient is 1 and the tilt is -90.
  const float tilt = static_cast<float>(std::asin(std::clamp(-(dz / length), -1.0f, 1.0f)) * kDegrees);
  const double point[3] = {p1[0], p1[1], p1[2]};
  m->RotateAboutLine(point, heading, tilt, angle);
}

// Axes met again, met in turn with others that share their slots, and told
// apart only by a signed zero or a NaN's payload turn as when first met.
TEST_F(ObjectRotationTest, TurnsAboutAxesMetAgainAreTheFreshTurnsBitForBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float otherNan = -std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::array<float, 3>> directions = {
      {0, 0, 1}, {0, 0, -1}, {0.0f, -0.0f, 1}, {-0.0f, 0, 1}, {0, 1, 0}, {0, 1e-6f, 0}, {1, 1e-6f, 0},
      {1, 2, 3}, {-1, 2, -3}, {1e-40f, 0, 0}, {0, 0, 0}, {nan, 1, 0}, {otherNan, 1, 0}, {3e38f, 3e38f, 0},
      {std::numeric_limits<float>::infinity(), 0, 1}, {0.5f, -0.25f, 2}};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, directions.size() - 1);
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  const std::int16_t h = Mesh();
  SetCurrentObject(h);
  for (int trial = 0; trial < 3000; ++trial) {
    // With 16 directions the first 200 trials go round the list in order, so trial 16 meets the
    // direction of trial 0 again; after that the picks are random and repeats come at uneven
    // distances.
    const std::array<float, 3>& d = directions[trial < 200 ? trial % directions.size() : pick(random)];
    const float p1[3] = {coordinate(random), coordinate(random), coordinate(random)};
    // Directions taken as differences of float points, so each is met exactly.
    const float p2[3] = {d[0], d[1], d[2]};
    const float origin[3] = {0, 0, 0};
    // From the origin the difference is the listed direction itself. From a random point the float
    // sum rounds, so a step of 1e-40, for instance, is absorbed and the axis has no length.
    const float* from = trial % 2 == 0 ? origin : p1;
    const float to[3] = {from[0] + p2[0], from[1] + p2[1], from[2] + p2[2]};
    const double angle = trial % 7 == 0 ? 90.0 : coordinate(random) * 18.0;
    Matrix4& transform = GetObjectRecord(h)->transform;
    for (float& e : transform.m) e = coordinate(random);
    // This copy must come before the turn, because transform refers to the live record. The random
    // contents make the comparison cover how a turn combines with an existing matrix, not just the
    // turn itself.
    Matrix4 expected = transform;
    TurnThroughFreshAngles(angle, from, to, &expected);
    RotateCurrentObjectAboutAxis(angle, from[0], from[1], from[2], to[0], to[1], to[2]);
    ASSERT_TRUE(SameFloats(GetObjectRecord(h)->transform.m, expected.m, 16)) << "trial " << trial;
  }
}

TEST_F(ObjectRotationTest, ViewAxisRotationIsOneUndoGroup) {
  const std::int16_t a = Mesh(), b = Mesh();
  TheSelectionManager().Select(a, 1);
  TheSelectionManager().Select(b, 1);
  services.Clear();
  RotateSelectionAboutViewAxis({30.0, {0, 0, 0}, {0, 1, 0}, 0, 0, 1, 1});
  // 46 and 47 enclose one step 5 per selected object, so two objects share one group; 1041 comes
  // last, after the group is closed.
  EXPECT_EQ(UndoSteps(), (std::vector<int>{46, 5, 5, 47, 1041}));
  EXPECT_EQ(services.Count("AnimRecordChange"), 2);
  EXPECT_EQ(services.Count("AnimUpdateObjectTree"), 2);
  EXPECT_EQ(CurrentObjectHandle, b);

  // The scene-axis form always groups, never names a command.
  services.Clear();
  const float p1[3] = {0, 0, 0}, p2[3] = {0, 0, 1};
  RotateSelectionAboutAxis(10.0, p1, p2, 0, 0);
  EXPECT_EQ(UndoSteps(), (std::vector<int>{46, 5, 5, 47}));

  // Without undo recording only the animation hears of it.
  services.Clear();
  RotateSelectionAboutViewAxis({30.0, {0, 0, 0}, {0, 1, 0}, 0, 0, 0, 1});
  EXPECT_TRUE(UndoSteps().empty());
  EXPECT_EQ(services.Count("AnimRecordChange"), 2);

  TheSelectionManager().Reset();
  services.Clear();
  RotateSelectionAboutViewAxis({30.0, {0, 0, 0}, {0, 1, 0}, 0, 0, 1, 1});
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(ObjectRotationTest, RemoveRotationKeepsScaleAndRestoresTheSelection) {
  const std::int16_t turned = Mesh(), other = Mesh();
  Matrix4& m = GetObjectRecord(turned)->transform;
  m.Scale(2, 3, 4);
  m.RotateX(180.0);
  m.Translate(5, 6, 7);
  SetCurrentObject(turned);
  double angle = 0.0;
  float axis[3];
  ComputeZAxisCorrection(&angle, axis);
  // Local z now points along -z. Between opposite directions the cross product is zero and gives
  // no axis, so the y axis is expected with a half turn. That turn alone would leave -2, -3, 4 on
  // the diagonal, with x and y still reversed.
  EXPECT_NEAR(angle, -180.0, 1e-3);
  EXPECT_EQ(axis[0], 0.0f);
  EXPECT_EQ(axis[1], 1.0f);
  EXPECT_EQ(axis[2], 0.0f);

  TheSelectionManager().Select(turned, 1);
  TheSelectionManager().Select(other, 1);
  EXPECT_EQ(SelectionHasRotation(), 1);
  services.Clear();
  RemoveSelectionRotation(0, 1);
  const Matrix4& after = GetObjectRecord(turned)->transform;
  const float lengths[3] = {2, 3, 4};
  for (int c = 0; c < 3; ++c) {
    const Vector3 column = Column(after, c);
    EXPECT_NEAR(Length(column), lengths[c], 1e-4) << c;
    const float along[3] = {column.x, column.y, column.z};
    // Length alone would also pass for an object that is still turned. Requiring column c to have
    // its whole length, with a plus sign, in component c shows that it lies on its own axis.
    EXPECT_NEAR(along[c], lengths[c], 1e-3) << c;
  }
  EXPECT_EQ(SelectionHasRotation(), 0);
  const std::vector<int> steps = UndoSteps();
  // Guards the indexing below: with fewer than two steps, size() - 2 would wrap to a huge unsigned
  // index.
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps.front(), 46);
  EXPECT_EQ(steps[steps.size() - 2], 47);
  EXPECT_EQ(steps.back(), 1050);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 2);
  EXPECT_EQ(TheSelectionManager().StateDepth(), 0);
}

TEST_F(ObjectRotationTest, CollapsedAxisNeedsNoCorrection) {
  const std::int16_t h = Mesh();
  GetObjectRecord(h)->transform.Scale(1, 1, 0);
  SetCurrentObject(h);
  // The angle starts at 1.0 so that the 0.0 below proves it was written. A z axis scaled to zero
  // length has no direction to correct.
  double angle = 1.0;
  float axis[3];
  ComputeZAxisCorrection(&angle, axis);
  EXPECT_EQ(angle, 0.0);
  ComputeXAxisCorrection(&angle, axis);
  EXPECT_EQ(angle, 0.0);
}

TEST_F(ObjectRotationTest, RedrawByMode) {
  const std::int16_t parent = Mesh(), child = Mesh();
  Adopt(parent, child);
  SetCurrentObject(parent);
  const int kind = CurrentViewKind;
  CurrentViewKind = 2;
  SetViewport(0, 0, 639, 479);
  struct Case {
    int mode;
    std::vector<std::string> drawn;
  };
  // Modes 3 and 7 draw nothing; 4 draws the object and then its tree, which the adopted child
  // makes more than one object; 19 draws the object alone.
  const Case cases[] = {{3, {}}, {7, {}}, {4, {"DrawObjectWithMatrix", "DrawObjectTree"}}, {19, {"DrawObjectWithMatrix"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    services.Clear();
    RedrawCurrentObject(c.mode);
    std::vector<std::string> drawn;
    for (const RecordedCall& call : services.calls) {
      if (call.name.rfind("Draw", 0) == 0) drawn.push_back(call.name);
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(CurrentViewKind, 2);
    int l, t, r, b;
    GetViewport(&l, &t, &r, &b);
    EXPECT_EQ(r, 639);
  }
  CurrentViewKind = kind;
}

TEST_F(ObjectRotationTest, CameraReloadPutsTheRecordBack) {
  const std::int16_t h = Mesh();
  SetCurrentObject(h);
  const int kind = CurrentViewKind;
  CurrentViewKind = 2;
  const auto slot = static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
  CameraRecord before;
  ASSERT_EQ(GetCameraRecordCopy(slot, &before), 0);
  services.Clear();
  ReloadActiveCamera();
  EXPECT_EQ(services.Count("DrawObjectWithMatrix"), 1);
  EXPECT_EQ(CameraReloadFlag, 0);
  CameraRecord after;
  GetCameraRecordCopy(slot, &after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(CurrentViewKind, 2);

  services.Clear();
  RecalcCameraView(1);
  EXPECT_EQ(services.Count("RenderDeviceUpdateObject"), 1);
  RecalcCameraView(0);
  // The list was not cleared after RecalcCameraView(1), so a count of 1 also shows that the first
  // call invalidated nothing.
  EXPECT_EQ(services.Count("InvalidateObjectInView"), 1);
  services.renderDeviceReady = 1;
  services.Clear();
  ReloadActiveCamera();
  EXPECT_EQ(services.Count("DrawObjectWithMatrix"), 0);
  CurrentViewKind = kind;
}

TEST_F(ObjectRotationTest, OffsetMovesEachVertexOnceHoweverMany) {
  std::vector<ModelVertex> ring;
  std::vector<std::uint16_t> outer, reversed;
  // Steps of 0.004 reach 5.996 radians, short of a full circle, so no two of the 1500 vertices
  // coincide. The second polygon runs through the same vertices backwards, which makes each vertex
  // shared by two polygons.
  for (int i = 0; i < 1500; ++i) {
    ring.push_back({static_cast<float>(std::cos(i * 0.004)), static_cast<float>(std::sin(i * 0.004)), 0});
    outer.push_back(static_cast<std::uint16_t>(i));
    reversed.insert(reversed.begin(), static_cast<std::uint16_t>(i));
  }
  const BuiltModel built = BuildModel(ring, {outer, reversed});
  SetCurrentObject(built.object);
  ASSERT_EQ(OffsetCurrentObjectVertices(1.0, 2.0, 3.0), 0);
  // The samples are the first and last vertices and the pair on either side of the step to index
  // 1024. A vertex moved once per polygon would end at z = 6 instead of 3.
  for (int i : {0, 1023, 1024, 1499}) {
    EXPECT_NEAR(GetModelVertex(built.model, i)->x, ring[static_cast<std::size_t>(i)].x + 1.0f, 1e-5) << i;
    EXPECT_NEAR(GetModelVertex(built.model, i)->z, 3.0f, 1e-5) << i;
  }
  EXPECT_NEAR(GetModelRecord(built.model)->maxCorner.z, 3.0f, 1e-5);
  CurrentModelIndex = -1;
  EXPECT_EQ(OffsetCurrentObjectVertices(1, 1, 1), -1);
}

TEST_F(ObjectRotationTest, MovedVertexSplitsOffWhenShared) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}});
  SetCurrentObject(built.object);
  double x, y, z;
  ScreenToEditSpace(100, 120, 0, &x, &y, &z);

  // Vertex 0 belongs to the first polygon alone, so it moves in place and the count stays at 4.
  CurrentEditCursor.vertexSlot = 0;
  EXPECT_EQ(MoveCurrentVertex(100, 120, 0), 1);
  EXPECT_NEAR(GetModelVertex(built.model, 0)->x, x, 1e-4);
  EXPECT_NEAR(GetModelVertex(built.model, 0)->y, y, 1e-4);
  EXPECT_EQ(GetModelRecord(built.model)->vertexCount, 4);

  // Vertex 1 is used by both polygons. The first polygon's edge 1 gets a new vertex 4, to which
  // the cursor follows, while edge 3, the start of the second polygon, keeps vertex 1 at its old
  // place.
  CurrentEditCursor.vertexSlot = 1;
  EXPECT_EQ(MoveCurrentVertex(100, 120, 0), 1);
  EXPECT_EQ(GetModelRecord(built.model)->vertexCount, 5);
  EXPECT_EQ(CurrentEditCursor.vertexSlot, 4);
  EXPECT_EQ(GetModelEdge(built.model, 1)->vertex, 4);
  EXPECT_EQ(GetModelEdge(built.model, 3)->vertex, 1);
  EXPECT_FLOAT_EQ(GetModelVertex(built.model, 1)->x, 1.0f);
}

// Remembers the display's pen moves and lines.
class PenRecorder : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void MoveTo(int, int) override { path += 'M'; }
  void LineTo(int, int) override { path += 'L'; }
  std::string path;
};

TEST_F(ObjectRotationTest, PolygonOutlineClosesUnlessOpen) {
  const BuiltModel built = BuildModel(kRotationTriangle, {{0, 1, 2}});
  SetCurrentObject(built.object);
  PenRecorder pen;
  TheDisplayProducer().AddConsumer(&pen, FlagWord(0));
  EXPECT_EQ(DrawCurrentPolygonOutline(), 0);
  // Three vertices give one move and three lines, the last one back to the start. With bit 0x100
  // set on the polygon that closing line is dropped.
  EXPECT_EQ(pen.path, "MLLL");
  GetModelPolygon(built.model, 0)->flags |= 0x100;
  pen.path.clear();
  DrawCurrentPolygonOutline();
  EXPECT_EQ(pen.path, "MLL");
  DisplayDrawingOff = 1;
  pen.path.clear();
  DrawCurrentPolygonOutline();
  DisplayDrawingOff = 0;
  EXPECT_EQ(pen.path, "");
  TheDisplayProducer().RemoveLastConsumer();
}

}  // namespace
