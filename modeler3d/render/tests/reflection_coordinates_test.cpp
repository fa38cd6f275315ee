// Spherical coordinates of automatic environment maps per polygon corner.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "model_builder.h"
#include "render/reflection_coordinates.h"
#include "render_fixture.h"

namespace {

class ReflectionCoordinatesTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    PerspectiveOn = 0;
  }
  // A square facing the camera, centred on its axis, with one coordinate
  // record a corner whose third word is a marker, and a kind-1 map over
  // the whole object.
  void FacingSquare() {
    built = BuildModel({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 1, 2, 3}}, 4, 0);
    for (int k = 0; k < 4; ++k) {
      GetModelEdge(built.model, k)->vectorIndex = k;
      GetModelNormal(built.model, k)->z = std::bit_cast<float>(0x5A5A0000u + k);
    }
    ComputeModelBoundingBox(built.model);
    link.flags = (1u << 8) | 0x40000;
    ASSERT_EQ(AddModelLink(built.model, &link, &number), 0);
    ModelPolygon* polygon = GetModelPolygon(built.model, 0);
    polygon->linkSlot = 0;
    polygon->vectorsPerSide = 1;
    CurrentObjectHandle = built.object;
  }
  std::uint32_t Word(int corner, int word) const {
    const ModelNormal* r = GetModelNormal(built.model, corner);
    const float w = word == 0 ? r->x : word == 1 ? r->y : r->z;
    return std::bit_cast<std::uint32_t>(w);
  }
  BuiltModel built;
  LinkRecord link{};
  std::int32_t number = -1;
};

TEST_F(ReflectionCoordinatesTest, CornersAcrossTheSeamContinuePastAFullTurn) {
  FacingSquare();
  // Looking at the square, its reflections spread round half a turn: the
  // left corners below it, the right ones above, mirror images.
  ASSERT_EQ(ComputeReflectionCoordinates(1, static_cast<std::int16_t>(number), link), 1);
  EXPECT_LT(Word(0, 0), 0x8000u);
  EXPECT_GT(Word(1, 0), 0x8000u);
  EXPECT_EQ(Word(0, 0) + Word(1, 0), 0x10000u - 1);
  EXPECT_LT(Word(0, 1), 0x8000u) << "the lower corners look down";
  EXPECT_GT(Word(3, 1), 0x8000u);
  // Turned round, the camera looks the other way: the reflections straddle
  // the seam, and the low side is carried past 65536 with bit 31 set.
  Matrix4 turn;
  turn.SetIdentity();
  turn.RotateY(180);
  SetCameraRotation(&turn);
  GetObjectRecordRaw(built.object)->transform.Translate(0, 0, 453.572358);
  ASSERT_EQ(ComputeReflectionCoordinates(1, static_cast<std::int16_t>(number), link), 1);
  for (const int k : {1, 2}) {
    EXPECT_GT(Word(k, 0), 0xF000u) << k;
    EXPECT_LT(Word(k, 0), 0x10000u) << k;
  }
  for (const int k : {0, 3}) {
    EXPECT_EQ(Word(k, 0) & 0x80000000u, 0x80000000u) << k;
    EXPECT_GT(Word(k, 0) & 0x7FFFFFFFu, 0x10000u) << k;
    EXPECT_LT(Word(k, 0) & 0x7FFFFFFFu, 0x18000u) << k;
  }
  // Each record keeps its own third word.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Word(k, 2), 0x5A5A0000u + k) << k;
}

TEST_F(ReflectionCoordinatesTest, NothingIsWrittenWhenOffOrForAnotherLink) {
  FacingSquare();
  LinkRecord other{};
  other.flags = 1u << 8;
  std::int32_t unused = -1;
  ASSERT_EQ(AllocLinkRecord(&other, &unused), 0);
  GetModelNormal(built.model, 0)->x = std::bit_cast<float>(0x1234u);
  EXPECT_EQ(ComputeReflectionCoordinates(0, static_cast<std::int16_t>(number), link), 1);
  EXPECT_EQ(ComputeReflectionCoordinates(1, static_cast<std::int16_t>(unused), other), 1);
  EXPECT_EQ(Word(0, 0), 0x1234u);
  LinkRecord plain = link;
  plain.flags &= ~(3u << 8);
  EXPECT_EQ(ComputeReflectionCoordinates(1, static_cast<std::int16_t>(number), plain), 1) << "a kind-0 map";
  EXPECT_EQ(Word(0, 0), 0x1234u);
}

TEST(ReflectCornerToSphereTest, StraightUpAndDown) {
  ReflectionState state{};
  state.cosA1 = state.cosA2 = state.cosA3 = 1;
  state.longitudeScale = 65536 / (2 * 3.14159265358979);
  state.latitudeScale = 65536 / 3.14159265358979;
  // A point straight below (above) the eye, its normal toward the eye,
  // reflects straight up (down).
  const struct {
    float y;
    std::int32_t v;
  } cases[] = {{-5, 65536}, {5, 0}};
  for (const auto& c : cases) {
    const Vector3 p{0, c.y, 0}, n{0, c.y < 0 ? 1.0f : -1.0f, 0};
    state.centre[1] = c.y;
    ReflectCornerToSphere(p, n, n, &state, 0);
    EXPECT_EQ(state.v, c.v) << c.y;
  }
  float a1 = 1, a2 = 1, a3 = 1;
  Matrix4 m;
  m.SetIdentity();
  ExtractCameraAngles(m, &a1, &a2, &a3);
  EXPECT_EQ(a1, 0);
  EXPECT_EQ(a2, 0);
  EXPECT_EQ(a3, 0);
}

}  // namespace
