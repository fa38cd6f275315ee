/*
 * Checks how the difference between two poses is turned back into a rotation about a line, with
 * moves for the translation that is left. The object tests pass start and end matrices to
 * AnimRekeyObjectRotation and read the resulting nodes through Effects, while the camera tests get
 * their answer in the arguments they pass in. Between them, the matrix analysis is tested on its
 * own: axis and angle, snapping, fixed points and the choice of direction. Expected lines share
 * one form, in which the second point lies one unit from the first in the positive direction of an
 * axis.
 */
#include "animation/rekeying.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation/node_store.h"
#include "animation_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"

namespace {

constexpr EaseRecord kEase{kEaseAccelerate, {10.0f, 10.0f, 0.0f}};

Matrix4 Identity() {
  Matrix4 m;
  m.SetIdentity();
  return m;
}

// A turn about the line through point parallel to the axis, applied to m.
Matrix4 TurnedAbout(Matrix4 m, char axis, double degrees, float px, float py, float pz) {
  // The shift to the origin has to come first and its opposite last. With the point at x = 1, that
  // point goes to 0, stays there during the turn and returns to 1, so the line itself does not
  // move.
  m.Translate(-px, -py, -pz);
  if (axis == 'x') m.RotateX(degrees);
  if (axis == 'y') m.RotateY(degrees);
  if (axis == 'z') m.RotateZ(degrees);
  m.Translate(px, py, pz);
  return m;
}

struct Effect {
  std::int32_t type;
  std::vector<float> values;
};

class RekeyingTest : public AnimationFixture {
 protected:
  // The effects after the object's single header.
  static std::vector<Effect> Effects(std::int16_t h) {
    std::vector<Effect> effects;
    // Starts behind the first header and stops at index 0, which ends the chain.
    for (std::int32_t i = AnimNodeAt(GetObjectRecord(h)->animFirst)->next; i != 0;) {
      const AnimNode* node = AnimNodeAt(i);
      float value[32] = {};
      EXPECT_EQ(AnimReadEffect(&i, value, nullptr, 0), 1);
      // The size is in bytes and the values are floats, so a rotation of 28 bytes gives 7 values.
      // The node pointer was taken before the read, so it still names the first node of the effect
      // even if the index has moved on.
      effects.push_back({node->type, std::vector<float>(value, value + (node->size / 4))});
      i = AnimNodeAt(i)->next;
    }
    return effects;
  }
  // With a single interval there is just one header, so what follows it in the chain can be read
  // as effects.
  std::int16_t Keyed() {
    const std::int16_t h = NewObject();
    header = AddIntervals(h, {100.0f})[0];
    return h;
  }
  std::int32_t header = 0;
};

// The seven values are the angle and then the two points of the line. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectRot(const Effect& e, float angle, std::vector<float> line) {
  ASSERT_EQ(e.type, 3);
  ASSERT_EQ(e.values.size(), 7u);
  EXPECT_NEAR(e.values[0], angle, 1e-3);
  for (int c = 0; c < 6; ++c) EXPECT_NEAR(e.values[1 + c], line[c], 1e-4) << c;
}

TEST_F(RekeyingTest, AQuarterTurnAboutAnOffsetLineBecomesOneCanonicalRot) {
  struct Case {
    const char* name;
    double given;
    float first[3];
    float second[3];
  };
  // An angle of 0 leaves the turn to be worked out from the matrices. The first case also passes a
  // line through the origin, yet the answer must lie at x = 1, where the end matrix has its pivot.
  // A turn of -90 about -z is the same as 90 about +z.
  const Case cases[] = {
      {"derived", 0.0, {0, 0, 0}, {0, 0, 1}},
      {"given about +z", 90.0, {1, 0, 0}, {1, 0, 1}},
      {"given as -90 about -z", -90.0, {1, 0, 0}, {1, 0, -1}},
  };
  const Matrix4 end = TurnedAbout(Identity(), 'z', 90.0, 1.0f, 0.0f, 0.0f);
  for (const Case& c : cases) {
    const std::int16_t h = Keyed();
    const Matrix4 start = Identity();
    // The position is passed by address, so each case starts from a fresh copy of the header
    // index.
    std::int32_t at = header;
    ASSERT_EQ(AnimRekeyObjectRotation(h, c.given, c.first, c.second, &at, &kEase, &start, &end), 1);
    const std::vector<Effect> effects = Effects(h);
    ASSERT_EQ(effects.size(), 1u) << c.name;
    ExpectRot(effects[0], 90.0f, {1, 0, 0, 1, 0, 1});
  }
}

TEST_F(RekeyingTest, APureTranslationBecomesMovesBesideTheGivenRotation) {
  const std::int16_t h = Keyed();
  const Matrix4 start = Identity();
  Matrix4 end = Identity();
  end.Translate(2.0, -3.0, 0.5);
  const float first[3] = {0, 0, 0}, second[3] = {0, 2, 0};
  std::int32_t at = header;
  ASSERT_EQ(AnimRekeyObjectRotation(h, 0.0, first, second, &at, &kEase, &start, &end), 1);
  const std::vector<Effect> effects = Effects(h);
  ASSERT_EQ(effects.size(), 4u);
  // The angle is 0, but the given line is kept and shortened from a length of 2 to 1.
  ExpectRot(effects[0], 0.0f, {0, 0, 0, 0, 1, 0});
  std::vector<float> moves(3, 0.0f);
  for (std::size_t k = 1; k < effects.size(); ++k) {
    ASSERT_GE(effects[k].type, 35);
    ASSERT_LE(effects[k].type, 37);
    // Types 35, 36 and 37 go to x, y and z, so the effects may come in any order. If one type came
    // twice, another entry would stay 0 and fail below.
    moves[effects[k].type - 35] = effects[k].values[0];
  }
  EXPECT_NEAR(moves[0], 2.0f, 1e-5);
  EXPECT_NEAR(moves[1], -3.0f, 1e-5);
  EXPECT_NEAR(moves[2], 0.5f, 1e-5);
}

// At 180 degrees the sine is 0, so the difference of mirrored matrix entries no longer shows the
// axis. The diagonal still holds 2a² - 1 for each axis component a, and the signs come from the
// other entries: for (r, r, 0) the xy entry is 1, for (r, -r, 0) it is -1.
TEST(RotationAnalysis, HalfTurnsTakeTheirAxisFromTheDiagonal) {
  struct Case {
    char axis;
    double degrees;
    float first;  // a second axis turned first to make a diagonal axis
    std::vector<float> expected;
  };
  const float r = 0.70710678f;
  const Case cases[] = {
      {'z', 180.0, 0.0f, {0, 0, 1}},
      {'x', 180.0, 0.0f, {1, 0, 0}},
      {'z', 180.0, 45.0f, {r, r, 0}},
      {'z', 180.0, -45.0f, {r, -r, 0}},
  };
  for (const Case& c : cases) {
    // A half turn about the axis turned by c.first about z: R(first) H R(-first).
    Matrix4 m = Identity();
    m.RotateZ(-c.first);
    // When first is set, the half turn is made about x whatever the letter says, and the outer
    // turns swing that axis: 45 degrees brings x to (r, r, 0).
    if (c.axis == 'x' || c.first != 0.0f) m.RotateX(c.degrees);
    if (c.axis == 'z' && c.first == 0.0f) m.RotateZ(c.degrees);
    m.RotateZ(c.first);
    double angle = 0;
    float x, y, z;
    ASSERT_EQ(MatrixToAxisAngle(&m, &angle, &x, &y, &z), 1);
    EXPECT_NEAR(angle, 180.0, 1e-9);
    EXPECT_NEAR(x, c.expected[0], 1e-4);
    EXPECT_NEAR(y, c.expected[1], 1e-4);
    EXPECT_NEAR(z, c.expected[2], 1e-4);
  }
}

TEST(RotationAnalysis, SnappingSettlesEntriesNearZeroAndOne) {
  struct Case {
    float in, out;
  };
  // The pairs bracket the limits: 0.004 becomes 0 but 0.006 stays, and 0.9951 becomes 1 but 0.994
  // stays. Values beyond 1 in size are cut back to 1 or -1.
  const Case cases[] = {{0.9951f, 1.0f}, {0.004f, 0.0f},  {-0.004f, 0.0f}, {-0.9951f, -1.0f}, {1.2f, 1.0f},
                        {-1.5f, -1.0f},  {0.994f, 0.994f}, {0.006f, 0.006f}, {0.5f, 0.5f}};
  for (const Case& c : cases) {
    Matrix4 m = Identity();
    m.m[1] = c.in;
    m.m[3] = 0.004f;  // the translation is not a rotation entry
    SnapRotationEntries(&m);
    EXPECT_EQ(m.m[1], c.out) << c.in;
    EXPECT_EQ(m.m[3], 0.004f);
  }
}

TEST(RotationAnalysis, FixedPointsAndTheScrewSolve) {
  const Matrix4 quarter = TurnedAbout(Identity(), 'z', 90.0, 1.0f, 2.0f, 0.0f);
  double x, y, z;
  ASSERT_EQ(FindRotationAxisPoint(&quarter, &x, &y, &z), 1);
  EXPECT_NEAR(x, 1.0, 1e-5);
  EXPECT_NEAR(y, 2.0, 1e-5);
  // Every point of the axis stays put, so the answer is not unique; the one returned here has z
  // exactly 0.
  EXPECT_EQ(z, 0.0);
  // A screw: the turn moves along its own axis too, so no point stays put.
  Matrix4 screw = quarter;
  screw.Translate(0.0, 0.0, 3.0);
  EXPECT_EQ(FindRotationAxisPoint(&screw, &x, &y, &z), 0);
  // The failed search must also clear x, which still held 1 from the call before.
  EXPECT_EQ(x, 0.0);
  float along[3];
  // This solver accepts the screw by splitting it: the centre (1, 2) belongs to the turn, and the
  // 3 units along z are returned separately.
  ASSERT_EQ(SolveRotationCenter(&screw, along, &x, &y, &z), 1);
  EXPECT_NEAR(x, 1.0, 1e-5);
  EXPECT_NEAR(y, 2.0, 1e-5);
  EXPECT_NEAR(along[2], 3.0f, 1e-5);
  // No rotation: nothing but the identity part, which has no pivot for the centre.
  Matrix4 moved = Identity();
  moved.Translate(1.0, 0.0, 0.0);
  EXPECT_EQ(SolveRotationCenter(&moved, along, &x, &y, &z), 1);
  EXPECT_NEAR(along[0], 1.0f, 1e-6);
}

TEST(RotationAnalysis, CanonicalDirectionsPointUpTheirFirstClearAxis) {
  struct Case {
    float second[3];
    int reversed;
  };
  // In the third case x is 0.001, too small to decide, so y = -1 does. In the first case x = -1
  // decides and the larger y and z are not considered.
  const Case cases[] = {{{-1, 5, 5}, 1}, {{1, -5, 5}, 0}, {{0.001f, -1, 0}, 1}, {{0, 0, -1}, 1}, {{0, 0, 1}, 0}};
  for (const Case& c : cases) {
    const float first[3] = {0, 0, 0};
    float second[3] = {c.second[0], c.second[1], c.second[2]};
    double angle = 30.0;
    EXPECT_EQ(CanonicalAxisDirection(&angle, first, second), c.reversed);
    // Reversing the line must change the sign of the angle as well, or the pair would describe the
    // opposite turn.
    EXPECT_EQ(angle, c.reversed != 0 ? -30.0 : 30.0);
  }
}

TEST(CameraPanRekeying, TheRotationChangeBecomesOneCanonicalPan) {
  struct Case {
    const char* name;
    double given;
    float first[3];
    float second[3];
    Matrix4 end;
    double angle;
    float line[6];
  };
  // A turn of 450 degrees ends in the same matrix as one of 90, so the full turn can only come
  // from the given angle. In the last case the matrices are equal and the given 0.5 is kept; its
  // line slides along z from 5 to 0 and shrinks from 4 units to 1.
  const Case cases[] = {
      {"derived", 0.0, {0, 0, 0}, {0, 0, 0}, TurnedAbout(Identity(), 'z', 90.0, 0, 0, 0), 90.0, {0, 0, 0, 0, 0, 1}},
      {"accumulated past a turn", 450.0, {0, 0, 0}, {0, 0, 1}, TurnedAbout(Identity(), 'z', 90.0, 0, 0, 0), 450.0,
       {0, 0, 0, 0, 0, 1}},
      {"given as -90 about -z", -90.0, {0, 0, 0}, {0, 0, -1}, TurnedAbout(Identity(), 'z', 90.0, 0, 0, 0), 90.0,
       {0, 0, 0, 0, 0, 1}},
      {"small: the given line, canonical", 0.5, {2, 0, 5}, {2, 0, 9}, Identity(), 0.5, {2, 0, 0, 2, 0, 1}},
  };
  for (const Case& c : cases) {
    double angle = c.given;
    float first[3] = {c.first[0], c.first[1], c.first[2]};
    float second[3] = {c.second[0], c.second[1], c.second[2]};
    Matrix4 start = Identity();
    ASSERT_EQ(AnimRekeyCameraPan(&angle, first, second, &start, &c.end), 1) << c.name;
    EXPECT_NEAR(angle, c.angle, 1e-3) << c.name;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(first[k], c.line[k], 1e-4) << c.name << k;
      EXPECT_NEAR(second[k], c.line[3 + k], 1e-4) << c.name << k;
    }
    // The start matrix is an in-out argument that must come back as an exact copy of the end,
    // hence a new one for each case.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(start.m[k], c.end.m[k]) << c.name;
  }
}

class CameraRevolveTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    camera = ActiveCameraHandle;
    SetCameraLookAt({0, 0, 0}, {0, 0, 300});
  }
  // The camera slots and handles are globals, so they are emptied before the base fixture goes,
  // and the next test starts without a camera.
  void TearDown() override {
    ResetCameraSlots();
    ActiveCameraHandle = -1;
    SceneCameraHandle = -1;
    AnimationFixture::TearDown();
  }
  static Matrix4 CameraTransform() {
    Matrix4 m;
    GetCameraTransform(&m);
    return m;
  }
  std::int16_t camera = -1;
};

TEST_F(CameraRevolveTest, ATurnOfTheCameraIsReadBackAsTheLineThatReproducesIt) {
  const Matrix4 start = CameraTransform();
  RotateCameraAboutLine(90.0, 1.0, 0.0, 0.0, 1.0, 0.0, 1.0);
  const Matrix4 end = CameraTransform();
  // The camera is put back before the call, so the turn can be learned only from the two matrices.
  SetCameraTransform(&start);
  Vector3 target{0, 0, 0}, position{0, 0, 300};
  double angle = 0.0;
  float first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
  Matrix4 turned = start;
  ASSERT_EQ(AnimRekeyCameraRevolve(camera, &angle, first, second, &turned, &end, &target, &position), 1);
  // The same turn may come back as 90 about one direction or -90 about the other, so only its size
  // is checked here. Repeating the turn below settles the sign.
  EXPECT_NEAR(std::fabs(angle), 90.0, 1e-3);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(turned.m[k], end.m[k], 1e-4) << k;
  // Turning the start by the answer reaches the end.
  SetCameraTransform(&start);
  RotateCameraAboutLine(angle, first[0], first[1], first[2], second[0], second[1], second[2]);
  const Matrix4 again = CameraTransform();
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(again.m[k], end.m[k], 1e-4) << k;
  EXPECT_NEAR(target.x, 0.0f, 1e-3);
  EXPECT_NEAR(position.z, 300.0f, 1e-3);
}

TEST_F(CameraRevolveTest, AMoveWithoutTurnShiftsTheReferenceLookAtAndLeavesTheCameraAsItWas) {
  const Matrix4 start = CameraTransform();
  Matrix4 end = start;
  end.m[3] = 10.0f;
  end.m[11] = 4.0f;
  Vector3 keptTarget, keptPosition;
  GetCameraTarget(&keptTarget, &keptPosition);
  Vector3 target{0, 0, 0}, position{0, 0, 300};
  double angle = 0.0;
  float first[3] = {0, 0, 0}, second[3] = {0, 1, 0};
  Matrix4 turned = start;
  ASSERT_EQ(AnimRekeyCameraRevolve(camera, &angle, first, second, &turned, &end, &target, &position), 1);
  EXPECT_NEAR(position.x - 0.0f, target.x - 0.0f, 1e-3);
  EXPECT_NEAR(position.z - 300.0f, target.z, 1e-3);
  // The end differs from the start by 10 and 4 in two translation entries. The sum of the absolute
  // shifts is 14 whatever their signs.
  EXPECT_NEAR(std::fabs(position.x) + std::fabs(position.y) + std::fabs(position.z - 300.0f), 14.0f, 1e-3);
  const Matrix4 now = CameraTransform();
  // Exact equality: the camera may be moved during the calculation, but it must be back at its old
  // transform afterwards.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(now.m[k], start.m[k]) << k;
  Vector3 nowTarget, nowPosition;
  GetCameraTarget(&nowTarget, &nowPosition);
  EXPECT_NEAR(nowPosition.z, keptPosition.z, 1e-3);
  EXPECT_EQ(ActiveCameraHandle, camera);
}

}  // namespace
