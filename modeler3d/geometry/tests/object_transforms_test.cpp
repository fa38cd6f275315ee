#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "recording_services.h"
#include "same_floats.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"

namespace {

const std::vector<ModelVertex> kTransformTriangle = {{0, 0, 0}, {2, 0, 0}, {0, 4, -1}};

class ObjectTransformsTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    TheSelectionManager().Reset();
  }
  static std::int16_t Mesh() {
    const BuiltModel built = BuildModel(kTransformTriangle, {{0, 1, 2}});
    ComputeModelBoundingBox(built.model);
    return built.object;
  }
  static void Select(std::int16_t h) { TheSelectionManager().Select(h, 1); }
  static Vector3 WorldOf(std::int16_t h, Vector3 p) {
    Matrix4 w;
    ComputeObjectWorldMatrix(h, 1, &w);
    w.TransformPoint(p, p);
    return p;
  }
  static float ColumnLength(const Matrix4& m, int c) {
    return std::sqrt(m.m[c] * m.m[c] + m.m[4 + c] * m.m[4 + c] + m.m[8 + c] * m.m[8 + c]);
  }
  std::vector<int> Codes(const char* name) const {
    std::vector<int> codes;
    for (const RecordedCall& call : services.calls) {
      if (call.name == name || (std::string(name) == "Undo" && (call.name == "RecordUndo" || call.name == "SetLastCommandId")))
        codes.push_back(call.code);
    }
    return codes;
  }
};

TEST_F(ObjectTransformsTest, StretchAlongYOfTheIdentityIsDiagonal) {
  Matrix4 m;
  m.SetIdentity();
  const float a[3] = {0, 0, 0}, b[3] = {0, 1, 0};
  StretchMatrixAlongLine(2.0, a, b, &m);
  const float expected[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], expected[i], 1e-5) << i;
}

// The stretch as it turns any line: heading and tilt from atan2 and asin.
void StretchThroughAngles(double factor, const float a[3], const float b[3], Matrix4* m) {
  constexpr double kDegrees = 57.295779513082302;
  double dx = double{b[0]} - a[0], dy = double{b[1]} - a[1];
  const double dz = double{b[2]} - a[2];
  if (std::fabs(dy) < 1e-9) dy = 1e-9;
  double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (std::fabs(length) < 1e-9) length = 1e-9;
  const double az = std::atan2(dx, dy) * kDegrees;
  const double ax = std::asin(std::clamp(-dz / length, -1.0, 1.0)) * kDegrees;
  Matrix4 s;
  s.SetIdentity();
  s.Translate(-a[0], -a[1], -a[2]);
  s.RotateZ(az);
  s.RotateX(ax);
  s.Scale(1.0, factor, 1.0);
  s.RotateX(-ax);
  s.RotateZ(-az);
  s.Translate(a[0], a[1], a[2]);
  s.MultiplyInto(*m, *m);
}

TEST_F(ObjectTransformsTest, StretchesAlongYAreThoseThroughTheAnglesBitForBit) {
  std::mt19937 random(21);
  const float specials[] = {0.0f, -0.0f, 1e-40f, -3e38f, 3e38f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
  std::uniform_int_distribution<int> pick(0, 13);
  std::uniform_real_distribution<float> value(-50.0f, 50.0f);
  auto element = [&] {
    const int p = pick(random);
    return p < 7 ? specials[p] : value(random);
  };
  const double factors[] = {2.0, -1.5, 0.0, -0.0, 1e300, 1.01};
  const float lengths[] = {1.0f, 1e-12f, 0.0f, -1.0f, 1e-3f};
  for (int trial = 0; trial < 600; ++trial) {
    Matrix4 m;
    for (float& e : m.m) e = trial % 3 == 0 ? value(random) : element();
    float a[3] = {element(), element(), element()};
    if (trial % 2 == 0) a[trial % 3] = value(random);
    // Lines along y and some just off it, with signed zeros in dx and dz.
    float b[3] = {a[0], a[1] + lengths[trial % 5], a[2]};
    if (trial % 4 == 1) b[0] = a[0] == 0.0f ? -a[0] : std::nextafter(a[0], 1e9f);
    if (trial % 6 == 5) b[2] = -a[2];
    const double factor = factors[trial % 6];
    Matrix4 expected = m, actual = m;
    StretchThroughAngles(factor, a, b, &expected);
    StretchMatrixAlongLine(factor, a, b, &actual);
    ASSERT_TRUE(SameFloats(actual.m, expected.m, 16)) << "trial " << trial;
  }
}

// The view chain kept from the last call is the one made afresh from the
// active camera's rotation and position and the given transform, whichever
// of them changed, and not made again for the camera's other fields.
TEST_F(ObjectTransformsTest, TheKeptViewChainIsTheChainOfItsInputs) {
  const auto slot = static_cast<std::uint16_t>(GetObjectRecord(ActiveCameraHandle)->dataIndex);
  Matrix4 transform;
  transform.SetIdentity();
  const auto expectChain = [&](const char* after) {
    CameraRecord record = *GetCameraRecord(slot);
    record.transform = transform;
    Matrix4 expected, view;
    ComputeCameraMatrix(&record, &expected);
    ComputeViewMatrix(&transform, &view);
    EXPECT_EQ(std::memcmp(view.m, expected.m, sizeof view.m), 0) << after;
  };
  expectChain("first");
  expectChain("again");
  Matrix4 rotation = GetCameraRecord(slot)->rotation;
  rotation.RotateY(20.0);
  ASSERT_EQ(SetCameraAttr(slot, 703, rotation.m), 0);
  expectChain("rotation changed");
  const Vector3 position{1.5f, -2.0f, 30.0f};
  ASSERT_EQ(SetCameraAttr(slot, 704, &position), 0);
  expectChain("position changed");
  transform.Translate(0.0, 4.0, 0.0);
  expectChain("transform changed");
  const float lens = 0.75f;
  ASSERT_EQ(SetCameraAttr(slot, 706, &lens), 0);
  expectChain("lens changed");
  // A signed zero in place of a zero is another input.
  transform.m[1] = -0.0f;
  expectChain("signed zero");
  // A free slot reads as zeros, with or without an active camera object.
  const std::int16_t owner = CameraSlotTable[slot], active = ActiveCameraHandle;
  CameraSlotTable[slot] = -1;
  for (const std::int16_t handle : {active, std::int16_t{-1}}) {
    ActiveCameraHandle = handle;
    CameraRecord zeros;
    std::memset(static_cast<void*>(&zeros), 0, sizeof zeros);
    zeros.transform = transform;
    Matrix4 expected, view;
    ComputeCameraMatrix(&zeros, &expected);
    ComputeViewMatrix(&transform, &view);
    EXPECT_EQ(std::memcmp(view.m, expected.m, sizeof view.m), 0) << "free slot, active " << handle;
    // Without a current object the view is the chain of the zero camera, transform included.
    SetCurrentObject(-1);
    zeros.transform = Matrix4{};
    ComputeCameraMatrix(&zeros, &expected);
    ASSERT_EQ(UpdateCurrentObjectViewMatrix(), 0);
    EXPECT_EQ(std::memcmp(ViewMatrix.m, expected.m, sizeof expected.m), 0) << "free slot, active " << handle;
  }
  CameraSlotTable[slot] = owner;
  ActiveCameraHandle = active;
  expectChain("slot in use again");
}

TEST_F(ObjectTransformsTest, ScalingAboutAnUnsetPivotKeepsItInPlace) {
  const std::int16_t h = Mesh();
  GetObjectRecord(h)->transform.Translate(5, 0, 0);
  SetCurrentObject(h);
  ScaleObjectAboutPivot(2, 2, 2);
  const Vector3 pivot = GetObjectRecord(h)->pivot;
  EXPECT_FLOAT_EQ(pivot.x, 1.0f);
  EXPECT_FLOAT_EQ(pivot.y, 2.0f);
  EXPECT_FLOAT_EQ(pivot.z, -0.5f);
  const Vector3 world = WorldOf(h, pivot);
  EXPECT_NEAR(world.x, 6.0f, 1e-5);
  EXPECT_NEAR(world.y, 2.0f, 1e-5);
  EXPECT_NEAR(world.z, -0.5f, 1e-5);
  EXPECT_NEAR(ColumnLength(GetObjectRecord(h)->transform, 0), 2.0f, 1e-5);

  // Unequal factors stretch along the object's own axes through the pivot.
  ScaleObjectAboutPivot(1, 3, 1);
  const Matrix4& m = GetObjectRecord(h)->transform;
  EXPECT_NEAR(ColumnLength(m, 0), 2.0f, 1e-4);
  EXPECT_NEAR(ColumnLength(m, 1), 6.0f, 1e-4);
  EXPECT_NEAR(ColumnLength(m, 2), 2.0f, 1e-4);
  const Vector3 still = WorldOf(h, pivot);
  EXPECT_NEAR(still.y, 2.0f, 1e-4);
}

TEST_F(ObjectTransformsTest, MoveIsOneUndoGroupAndMovesChildrenInTheWorld) {
  const std::int16_t group = CreateObjectRecord(0, -1);
  GetObjectRecord(group)->transform.Scale(2, 2, 2);
  GetObjectRecord(group)->transform.RotateZ(90);
  const std::int16_t child = Mesh(), loose = Mesh();
  Adopt(group, child);
  Select(child);
  Select(loose);
  const Vector3 before = WorldOf(child, {0, 0, 0});
  services.Clear();
  MoveSelectionBy({1, 2, 3}, 1, 0, 0, 1);
  EXPECT_EQ(Codes("Undo"), (std::vector<int>{46, 1, 1, 47, 1044}));
  EXPECT_EQ(Codes("AnimRecordChange"), (std::vector<int>{35, 36, 37, 35, 36, 37}));
  const Vector3 after = WorldOf(child, {0, 0, 0});
  EXPECT_NEAR(after.x - before.x, 1.0f, 1e-4);
  EXPECT_NEAR(after.y - before.y, 2.0f, 1e-4);
  EXPECT_NEAR(after.z - before.z, 3.0f, 1e-4);
  EXPECT_EQ(services.Count("UpdateLightTransforms"), 0);

  TheSelectionManager().Reset();
  services.Clear();
  MoveSelectionBy({1, 2, 3}, 1, 0, 0, 1);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(ObjectTransformsTest, StretchAlongXRecordsOnlyItsAxis) {
  Select(Mesh());
  services.Clear();
  StretchSelection({0, 0, 0}, {1, 0, 0}, 1.5, 0, 0, 1, 1);
  EXPECT_EQ(Codes("AnimRecordChange"), (std::vector<int>{38}));
  EXPECT_EQ(Codes("Undo"), (std::vector<int>{46, 3, 47, 1040}));
}

TEST_F(ObjectTransformsTest, ScaleRecordsScaleThenMove) {
  const std::int16_t h = Mesh();
  Select(h);
  services.Clear();
  ScaleSelection(320, 240, 2.0, 0, 0, 1, 1);
  EXPECT_EQ(Codes("Undo"), (std::vector<int>{46, 2, 1, 47, 1045}));
  EXPECT_EQ(Codes("AnimRecordChange"), (std::vector<int>{4, 35, 36, 37}));
  EXPECT_NEAR(ColumnLength(GetObjectRecord(h)->transform, 2), 2.0f, 1e-4);
}

TEST_F(ObjectTransformsTest, ExtremeAlongANonUnitDirection) {
  const std::int16_t h = Mesh();
  GetObjectRecord(h)->transform.Translate(7, 8, 9);
  Select(h);
  Vector3 out;
  const float a[3] = {0, 0, 0}, b[3] = {0, 0, 2};
  FindSelectionExtremeAlong(&out, a, b);
  EXPECT_NEAR(out.x, 0.0f, 1e-5);
  EXPECT_NEAR(out.y, 0.0f, 1e-5);
  EXPECT_NEAR(out.z, 8.0f, 1e-5);

  TheSelectionManager().Reset();
  FindSelectionExtremeAlong(&out, a, b);
  EXPECT_EQ(out.z, 0.0f);
}

TEST_F(ObjectTransformsTest, CentreMovesToThePointOverTheCountedObjects) {
  const std::int16_t group = CreateObjectRecord(0, -1);
  const std::int16_t inner = Mesh(), outer = Mesh();
  Adopt(group, inner);
  GetObjectRecord(outer)->transform.Translate(10, 0, 0);
  Select(group);
  Select(outer);
  Vector3 offset;
  MoveSelectionCenterTo(&offset, 0, 0, 0, 0);
  // The box of both meshes: x 0..12, y 0..4, z -1..0.
  EXPECT_NEAR(offset.x, -6.0f, 1e-5);
  EXPECT_NEAR(offset.y, -2.0f, 1e-5);
  EXPECT_NEAR(offset.z, 0.5f, 1e-5);
  EXPECT_NEAR(WorldOf(outer, {0, 0, 0}).x, 4.0f, 1e-4);
  EXPECT_NEAR(WorldOf(inner, {0, 0, 0}).x, -6.0f, 1e-4);
}

// The inverse kept beside the working copy is of the matrix as a scale or
// stretch began and as a move ended.
TEST_F(ObjectTransformsTest, TheKeptInverseIsOfTheMatrixBeforeAScaleAndAfterAMove) {
  const std::int16_t h = Mesh();
  SetCurrentObject(h);
  GetObjectRecord(h)->pivot = {1.0f, 1.0f, 0.0f};
  Matrix4& t = GetObjectRecord(h)->transform;
  t.RotateZ(30.0);
  t.Translate(1.0, -2.0, 0.5);
  const auto expectInverseOf = [](const Matrix4& m) {
    Matrix4 expected;
    m.GetInverse(expected);
    const Matrix4 kept = CurrentObjectMatrixInverse();
    EXPECT_EQ(std::memcmp(kept.m, expected.m, sizeof kept.m), 0);
  };
  Matrix4 before = t;
  ScaleObjectAboutPivot(2.0, 3.0, 1.0);
  expectInverseOf(before);
  before = t;
  const float a[3] = {0, 0, 0}, b[3] = {0, 1, 1};
  StretchCurrentObject(a, b, 1.5);
  expectInverseOf(before);
  TranslateCurrentObject(4.0, 0.0, -1.0);
  expectInverseOf(t);
}

}  // namespace
