/*
 * Checks the decisions made before an object is drawn: whether it shows at all, how shiny it is,
 * where its bounding box lies against the view, and how its vertices reach the screen. The first
 * two are checked through arguments alone. The box and vertex functions read the global matrix,
 * near depth and projection values, which the fixture sets to round numbers, and ClassifyObjectBox
 * also leaves its finding in NoClipping.
 */
#include <gtest/gtest.h>

#include "geometry/camera_view.h"
#include "render/object_pass.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/render_state.h"

namespace {

// One row of the rule: below 254 an object is drawn. From 254 up it needs a refracting layer, or a
// highlight above a limit that lies between 0.0156 and 0.01568, and the highlight does not count
// when the object is unlit.
struct VisibilityCase {
  std::uint8_t transparency;
  double highlight;
  bool unlit;
  bool refracting;
  bool drawn;
};

TEST(ObjectPass, FullyTransparentObjectsNeedAHighlightOrARefractingLayer) {
  for (const VisibilityCase& c : {VisibilityCase{253, 0.0, false, false, true},
                                  VisibilityCase{254, 0.0156, false, false, false},
                                  VisibilityCase{255, 0.0156, false, false, false},
                                  VisibilityCase{254, 0.01568, false, false, true},
                                  VisibilityCase{254, 0.01568, true, false, false},
                                  VisibilityCase{255, 0.0, true, true, true}}) {
    EXPECT_EQ(ObjectIsDrawn(c.transparency, c.highlight, c.unlit, c.refracting), c.drawn)
        << int(c.transparency) << " " << c.highlight << " " << c.unlit << " " << c.refracting;
  }
}

TEST(ObjectPass, ShininessOfHighQualityFlatShading) {
  // The first flag lifts the value, 0 to 1 and 0.5 to 5; setting the second flag as well leaves it
  // as given.
  EXPECT_DOUBLE_EQ(ObjectShininess(0.0, true, false), 1.0);
  EXPECT_DOUBLE_EQ(ObjectShininess(0.5, true, false), 5.0);
  EXPECT_DOUBLE_EQ(ObjectShininess(0.5, true, true), 0.5);
  EXPECT_DOUBLE_EQ(ObjectShininess(0.0, false, false), 0.0);
  EXPECT_EQ(ObjectShininessInteger(0.27, 0), 1);
  EXPECT_EQ(ObjectShininessInteger(0.2, 0), 0);
  // The second argument decides the borderline case: 0.2 gives 0 without it and 1 with it.
  EXPECT_EQ(ObjectShininessInteger(0.2, 1), 1);
  EXPECT_EQ(ObjectShininessInteger(2.0, 0), 3);
}

// With an identity matrix, boxes and vertices are given directly in clip space. A point lands at
// 100 + 100 * x / depth, and the near plane is at 0.5.
class ObjectBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRendererGlobals();
    ResetObjectRenderState();
    // Kept so that TearDown can put the caller's perspective setting back.
    keptPerspective = PerspectiveOn;
    PerspectiveOn = 1;
    ModelToClip.SetIdentity();
    NearClipDepth = 0.5;
    ProjectionScale[0] = ProjectionScale[1] = 100;
    ProjectionCentre[0] = ProjectionCentre[1] = 100;
  }
  void TearDown() override {
    PerspectiveOn = keptPerspective;
    ResetRendererGlobals();
    ResetObjectRenderState();
    ProjectionScale[0] = ProjectionScale[1] = 0;
    ProjectionCentre[0] = ProjectionCentre[1] = 0;
  }
  int keptPerspective = 0;
};

TEST_F(ObjectBoxTest, BoxOutsideOnePlaneIsRejectedAndOneAcrossTheNearPlaneIsClipped) {
  // The x range -10 .. -8 is left of the view at depths 2 and 3, where the view reaches only -2
  // and -3.
  EXPECT_EQ(ClassifyObjectBox({-10, -1, 2}, {-8, 1, 3}), BoxVisibility::kOutside);
  // The depth runs from 0.2 to 3 across the near plane at 0.5, so part of the box remains and
  // needs clipping.
  EXPECT_EQ(ClassifyObjectBox({-0.1f, -0.1f, 0.2f}, {0.1f, 0.1f, 3}), BoxVisibility::kClipped);
  EXPECT_EQ(NoClipping, 0);
  EXPECT_EQ(ClassifyObjectBox({-0.5f, -0.5f, 2}, {0.5f, 0.5f, 3}), BoxVisibility::kInside);
  EXPECT_EQ(NoClipping, 1);
  // The box rejected above is now kept, and answered as clipped.
  MirrorFrameFlag = 1;
  EXPECT_EQ(ClassifyObjectBox({-10, -1, 2}, {-8, 1, 3}), BoxVisibility::kClipped) << "mirror pictures always clip";
  MirrorFrameFlag = 0;
}

TEST_F(ObjectBoxTest, VertexOnTheEyePlaneCarriesItsCodeInShortY) {
  // The depth stays 0, which puts the vertex on the eye plane as well as in front of the near
  // plane, so both codes are set.
  SceneVertex v{};
  v.screenX = 0.5f;
  const int code = ProjectSceneVertex(v, kProjectCodes | kProjectScreen);
  EXPECT_EQ(code & kClipBehindEye, kClipBehindEye);
  EXPECT_EQ(code & kClipNear, kClipNear);
  EXPECT_EQ(static_cast<std::uint16_t>(v.shortX), 0x8000);
  EXPECT_EQ(v.shortY, code);
}

TEST_F(ObjectBoxTest, InsideVertexProjectsToTheScreen) {
  SceneVertex v{};
  // These members hold clip coordinates on entry and screen coordinates afterwards: 100 + 100 * 1
  // / 4 = 125 and 100 - 25 = 75.
  v.screenX = 1;
  v.screenY = -1;
  v.clipDepth = 4;
  EXPECT_EQ(ProjectSceneVertex(v, kProjectCodes | kProjectScreen), 0);
  EXPECT_FLOAT_EQ(v.screenX, 125.0f);
  EXPECT_FLOAT_EQ(v.screenY, 75.0f);
  EXPECT_FLOAT_EQ(v.clipDepth, 4.0f);
  EXPECT_EQ(v.shortX, 125);
  RoundAtConversion = 1;
  // Refilled because the call before overwrote the coordinates. 1.8f is stored slightly below 1.8,
  // so the added half also keeps the result from truncating to 144.
  v = {};
  v.screenX = 1.8f;
  v.clipDepth = 4;
  ProjectSceneVertex(v, kProjectScreen);
  EXPECT_EQ(v.shortX, 145) << "145.0 + 0.5 truncates to 145";
}

}  // namespace
