/*
 * Tests turning a flat page model around a roll, from progress 0 (flat) to 1 (turned over), and
 * the handler that tries a failed turn again with fewer steps. The turn changes the model in
 * place, so the tests judge it by its total area, which bending must not change, and by how far
 * the vertices leave the page plane. The turn may use the camera but has to give it back, which is
 * why the fixture sets up a real view and camera first.
 */
#include "animation/page_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/page_effect.h"
#include "animation/scratch_edit.h"
#include "animation_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "recording_scene.h"
#include "scene/camera_objects.h"
#include "scene/current_object.h"

namespace {

constexpr double kPi = 3.14159265358979;

class PageTurnTest : public AnimationFixture {
 protected:
  // The view and camera are initialised before their matrices are computed from them. A failed
  // assertion in SetUp keeps the test body from running.
  void SetUp() override {
    AnimationFixture::SetUp();
    InstallAnimScene(&scene);
    CurrentEditCursor = EditCursor{};
    ASSERT_EQ(InitViewAndCamera(), 0);
    UpdateViewMatrix();
    UpdateCameraMatrix();
  }
  void TearDown() override {
    InstallAnimScene(nullptr);
    AnimationFixture::TearDown();
  }

  // Returns copies, so vertices taken before a turn can still be compared after the model has
  // changed.
  static std::vector<ModelVertex> Vertices(std::int16_t model) {
    std::vector<ModelVertex> out(GetModelRecord(model)->vertexCount);
    for (std::size_t i = 0; i < out.size(); ++i) GetModelVertexCopy(model, static_cast<std::int32_t>(i), &out[i]);
    return out;
  }
  // The 3D area of every polygon of the model, holes counted negative.
  static double Area(std::int16_t model) {
    double total = 0.0;
    // The edges of all polygons lie one after the other in the model, so this index of the
    // polygon's first edge moves on by its side count.
    std::int32_t corner = 0;
    for (std::int32_t q = 0; q < GetModelRecord(model)->polygonCount; ++q) {
      ModelPolygon p;
      GetModelPolygonCopy(model, q, &p);
      // The sums over the edges give a normal vector twice as long as the area, whichever way the
      // polygon lies in space. For the 4 by 2 page only the edge from (4, 2) to (0, 2) adds to
      // n[2]: 4 * 4 = 16, so the area is 8.
      double n[3] = {0, 0, 0};
      for (std::int32_t i = 0; i < p.sideCount; ++i) {
        ModelEdge a, b;
        GetModelEdgeCopy(model, corner + i, &a);
        GetModelEdgeCopy(model, corner + (i + 1) % p.sideCount, &b);
        ModelVertex u, v;
        GetModelVertexCopy(model, a.vertex, &u);
        GetModelVertexCopy(model, b.vertex, &v);
        n[0] += (static_cast<double>(u.y) - v.y) * (static_cast<double>(u.z) + v.z);
        n[1] += (static_cast<double>(u.z) - v.z) * (static_cast<double>(u.x) + v.x);
        n[2] += (static_cast<double>(u.x) - v.x) * (static_cast<double>(u.y) + v.y);
      }
      const double area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2.0;
      // A hole is cut out of the outer polygon, so its area is taken off the total.
      total += (p.flags & kPolygonHole) != 0 ? -area : area;
      corner += p.sideCount;
    }
    return total;
  }
  // A tolerance of 1e-5 for each element lets a camera that was moved and put back pass in spite
  // of rounding.
  static bool SameCamera(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; ++i)
      if (std::fabs(a.m[i] - b.m[i]) > 1e-5f) return false;
    return true;
  }

  // A 4 by 2 page in the x-y plane.
  static BuiltModel Page() { return BuildModel({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, {{0, 1, 2, 3}}); }

  RecordingScene scene;
};

TEST_F(PageTurnTest, AtTheStartNoVertexTurns) {
  const BuiltModel page = Page();
  // The last member is the effect number, and 0 selects the curl.
  PageEffectParameters p{0.5f, 0.5f, 0.0f, 0.0f, 1, 0};
  ASSERT_EQ(ApplyPageTurn(page.object, &p, 0.0, 18), 1);
  for (const ModelVertex& v : Vertices(page.model)) EXPECT_NEAR(v.z, 0.0f, 1e-3f);
  EXPECT_NEAR(Area(page.model), 8.0, 1e-3);
}

TEST_F(PageTurnTest, AtTheEndTheWholePageIsTurnedOverWithItsEdgesKept) {
  const BuiltModel page = Page();
  Matrix4 camera;
  GetCameraTransform(&camera);
  PageEffectParameters p{0.5f, 0.5f, 0.0f, 0.0f, 1, 0};
  ASSERT_EQ(ApplyPageTurn(page.object, &p, 1.0, 18), 1);
  // Turned strips keep their size: the area is the page's.
  EXPECT_NEAR(Area(page.model), 8.0, 1e-2);
  // The largest distance is taken without its sign, so the check holds on whichever side of the
  // page the paper ends up. With both radii 0.5 the turned sheet lies near 2 * 0.5 = 1.
  float depth = 0.0f;
  for (const ModelVertex& v : Vertices(page.model)) depth = std::fmax(depth, std::fabs(v.z));
  EXPECT_NEAR(depth, 1.0f, 0.05f);  // about twice the radius off the page
  Matrix4 after;
  GetCameraTransform(&after);
  EXPECT_TRUE(SameCamera(camera, after));
}

TEST_F(PageTurnTest, UnknownEffectNumbersCurl) {
  const BuiltModel page = Page();
  PageEffectParameters p{0.5f, 0.5f, 0.0f, 0.0f, 1, 5};
  ASSERT_EQ(ApplyPageTurn(page.object, &p, 0.5, 18), 1);
  // The number 5 is replaced by 0 in the caller's own struct, so the caller sees which effect was
  // used.
  EXPECT_EQ(p.effectNumber, 0);
  PageEffectParameters roll{0.2f, 0.6f, 0.0f, 0.0f, 1, 1};
  // Effect 1 gets a fresh page, because the first page has been bent by the turn above.
  const BuiltModel other = Page();
  ASSERT_EQ(ApplyPageTurn(other.object, &roll, 0.5, 18), 1);
  EXPECT_NEAR(Area(other.model), 8.0, 1e-2);
}

TEST_F(PageTurnTest, ASecondOuterPolygonFailsWithTheModelAndCameraKept) {
  const BuiltModel page =
      BuildModel({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {5, 0, 0}, {6, 0, 0}, {6, 1, 0}}, {{0, 1, 2, 3}, {4, 5, 6}});
  // The page has a second polygon that is not marked as a hole, which the turn refuses. The
  // vertices are copied first to show that the refusal leaves the model as it was.
  const std::vector<ModelVertex> before = Vertices(page.model);
  Matrix4 camera;
  GetCameraTransform(&camera);
  PageEffectParameters p{0.5f, 0.5f, 0.0f, 0.0f, 1, 0};
  EXPECT_EQ(ApplyPageTurn(page.object, &p, 0.5, 18), 0);
  const std::vector<ModelVertex> after = Vertices(page.model);
  ASSERT_EQ(after.size(), before.size());
  // Compared exactly: the model must not have been altered and moved back, which would leave
  // rounding behind.
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].x, before[i].x);
  Matrix4 back;
  GetCameraTransform(&back);
  EXPECT_TRUE(SameCamera(camera, back));
}

TEST_F(PageTurnTest, ManyVerticesTurn) {
  // An outer ring and eleven holes of 250 corners each: 3000 vertices.
  std::vector<ModelVertex> vertices;
  std::vector<std::vector<std::uint16_t>> polygons;
  // Adds a circle of 250 corners as one polygon. The outer ring runs clockwise and the holes run
  // the other way round.
  auto ring = [&](float cx, float cy, float r, bool clockwise) {
    std::vector<std::uint16_t> corners;
    for (int i = 0; i < 250; ++i) {
      const double a = (clockwise ? -1.0 : 1.0) * 2.0 * kPi * i / 250.0;
      corners.push_back(static_cast<std::uint16_t>(vertices.size()));
      vertices.push_back({static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)), 0.0f});
    }
    polygons.push_back(corners);
  };
  ring(0, 0, 20, true);
  // The centres go from -15 to 15 in steps of 3 with radius 1, so the holes lie one unit apart and
  // well inside the outer radius of 20.
  for (int h = 0; h < 11; ++h) ring(-15.0f + 3.0f * h, 0, 1, false);
  const BuiltModel page = BuildModel(vertices, polygons);
  ASSERT_GE(page.model, 0);
  // Polygon 0 is the outer ring. Polygons 1 to 11 have to be flagged as holes, or the turn would
  // meet a second outer polygon and fail.
  for (std::int32_t q = 1; q < 12; ++q) {
    ModelPolygon p;
    GetModelPolygonCopy(page.model, q, &p);
    p.flags |= kPolygonHole;
    SetModelPolygon(page.model, q, &p);
  }
  PageEffectParameters p{2.0f, 2.0f, 0.0f, 0.0f, 1, 0};
  ASSERT_EQ(ApplyPageTurn(page.object, &p, 1.0, 18), 1);
  // Bending cuts the page into strips, which may add vertices but must not lose any of the 3000.
  EXPECT_GE(GetModelRecord(page.model)->vertexCount, 3000);
}

TEST_F(PageTurnTest, FailedTurnsAreTriedWithFewerSteps) {
  // Static, so that the lambdas can reach it without a capture. It outlives the test body and is
  // therefore cleared before use.
  static std::vector<int> tried;
  tried.clear();
  PageEffectHandler handler;
  handler.turn = [](std::int16_t, PageEffectParameters*, double, std::int32_t steps) {
    tried.push_back(steps);
    // Succeeds with 9 steps only, so the handler has to go through 18 and 13 first and must stop
    // at 9.
    return steps == 9 ? 1 : 0;
  };
  PageEffectParameters parameters{};
  PageEffectBuildArgs args{0, &parameters, 0.5};
  EffectCommandRecord record{kEffectBuildPage, 0, &args};
  EXPECT_EQ(handler.Dispatch(&record), 1);
  EXPECT_EQ(tried, (std::vector<int>{18, 13, 9}));
  tried.clear();
  handler.turn = [](std::int16_t, PageEffectParameters*, double, std::int32_t steps) {
    tried.push_back(steps);
    return 0;
  };
  EXPECT_EQ(handler.Dispatch(&record), 0);
  // The tries go down to 2 steps; when that fails too, the handler gives up and returns 0.
  EXPECT_EQ(tried, (std::vector<int>{18, 13, 9, 6, 4, 3, 2}));
  EffectCommandRecord other{5, 0, nullptr};
  // The installed turn still returns 0, so the 1 shows that a different command is answered
  // without calling it. That also means the null arguments are not read.
  EXPECT_EQ(handler.Dispatch(&other), 1);
}

}  // namespace
