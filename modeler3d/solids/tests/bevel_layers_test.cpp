/*
 * Checks the stage that turns one outline group into layers of solid faces, before they are
 * written back into a model. A test makes a group current with MakeGroup, fills the global working
 * profile and calls BevelOutlineGroup, which puts the walls and the cap into a result table and
 * advances an element counter. Caps are compared with closed formulas or with Clipper's polygon
 * offsets, and refusals and cancels by their return codes. The faces live in shared pools, which
 * have to be freed after use.
 */
#include <gtest/gtest.h>

#include <clipper.hpp>

#include <cmath>
#include <numbers>

#include "geometry/model_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "outline_fixtures.h"
#include "recording_services.h"
#include "scene/current_object.h"
#include "solids/bevel_layers.h"

namespace {

// Clipper works on integers, so coordinates are scaled up first: 1.5 becomes 1500000. Areas have
// to be divided by the square of this factor.
constexpr double kClipperScale = 1e6;

using Outline = std::vector<std::vector<std::array<float, 2>>>;

// Holds one table and one counter for a test. Bevel does not reset the counter, so repeated calls
// add up and a test can preset it.
class BevelLayersTest : public GeometryFixture {
 protected:
  void TearDown() override {
    FreeSolidPools();
    AbortState = 0;
    GeometryFixture::TearDown();
  }
  // Rings in the x-y plane (outer counter-clockwise, holes clockwise) as
  // one group of a new object, current under an identity view.
  void MakeGroup(const Outline& rings) {
    std::vector<ModelVertex> vertices;
    std::vector<std::vector<std::uint16_t>> polygons;
    for (const auto& ring : rings) {
      polygons.emplace_back();
      for (const auto& p : ring) {
        polygons.back().push_back(static_cast<std::uint16_t>(vertices.size()));
        vertices.push_back({p[0], p[1], 0});
      }
    }
    const BuiltModel built = BuildModel(vertices, polygons);
    // Holes here wind against their outline and carry 0x40 as well as the hole bit 0x2.
    for (std::size_t h = 1; h < rings.size(); ++h) GetModelPolygon(built.model, static_cast<std::int32_t>(h))->flags |= 0x42;
    SetCurrentObject(built.object);
    ViewMatrix.SetIdentity();
    CurrentEditCursor.polygonFirst = 0;
    // The range is inclusive, so at least one ring is needed: with none, the last index would wrap
    // to 65535.
    CurrentEditCursor.polygonLast = static_cast<std::uint16_t>(rings.size() - 1);
  }
  int Bevel(std::vector<BevelProfileEntry> profile) {
    // The layers go through the global profile; BevelOutlineGroup is given their count but not the
    // layers themselves.
    for (std::size_t i = 0; i < profile.size(); ++i) WorkingProfile[i] = profile[i];
    WorkingLayerCount = static_cast<std::int16_t>(profile.size());
    return BevelOutlineGroup(WorkingLayerCount, 0, &table, &counter, 0, nullptr);
  }
  BevelResultTable table;
  std::uint32_t counter = 0;
};

// The area is signed, so a hole wound against its outline subtracts itself. A null cap gives 0.
double CapArea(const SolidFace* cap) {
  double area = 0;
  for (; cap != nullptr; cap = cap->next) {
    for (const SolidLoop* l = cap->firstLoop; l != nullptr; l = l->next) area += AreaXY(l);
  }
  return area;
}

const Outline kSquare = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
const Outline kLShape = {{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}};
const Outline kHoled = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}};
const Outline kTriangle = {{{0, 0}, {20, 0}, {5, 15}}};

TEST_F(BevelLayersTest, AStraightExtrusionMovesTheCapAlongTheNormal) {
  MakeGroup({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ASSERT_EQ(Bevel({{-1.5708f, 6.0f}}), 0);
  BevelResultEntry* entry = table.FindBevelResultEntry(0);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(RegionCount(entry->slots[1]), 1);
  const SolidFace* cap = entry->slots[1];
  // The outline is read facing its own normal: -z in the outline frame.
  EXPECT_DOUBLE_EQ(cap->nz, -1);
  for (const Pt3& p : PointsOf(cap->firstLoop)) EXPECT_NEAR(p[2], -6, 1e-4);
  // -1.5708 lies a little past a quarter turn: the walls lean out by 6 cos(1.5708).
  const double lean = 6 * std::cos(static_cast<double>(-1.5708f));
  // The lean is about -2.2e-5, which makes the cap's side 1.000044 and its area about 1.000088.
  // With a tolerance of 1e-9, a plain 1 would fail.
  EXPECT_NEAR(std::fabs(CapArea(cap)), (1 - 2 * lean) * (1 - 2 * lean), 1e-9);
  ASSERT_EQ(RegionCount(entry->slots[0]), 4);
  for (const SolidFace* f = entry->slots[0]; f != nullptr; f = f->next) EXPECT_EQ(LoopNodeCount(f->firstLoop), 4);
  // Each wall and the cap count as one element.
  EXPECT_EQ(counter, 4u + 1u);
}

// Lateral steps: the cap equals Clipper's mitred inward offset.
TEST_F(BevelLayersTest, LateralStepsGiveMitredInwardOffsets) {
  const struct {
    const char* name;
    Outline rings;
    float step;
  } cases[] = {{"convex", kSquare, 1.5f}, {"triangle", kTriangle, 1.0f}, {"L shape", kLShape, 2.0f}, {"holed", kHoled, 2.0f}};
  for (const auto& c : cases) {
    MakeGroup(c.rings);
    // A table for each case, so that FirstEntry is this case's own result.
    BevelResultTable fresh;
    counter = 0;
    WorkingProfile[0] = {0.0f, c.step};
    ASSERT_EQ(BevelOutlineGroup(1, 0, &fresh, &counter, 0, nullptr), 0) << c.name;
    const SolidFace* cap = fresh.FirstEntry()->slots[1];
    ASSERT_NE(cap, nullptr) << c.name;

    ClipperLib::ClipperOffset offset;
    for (std::size_t r = 0; r < c.rings.size(); ++r) {
      ClipperLib::Path path;
      for (const auto& p : c.rings[r]) {
        path.push_back({static_cast<ClipperLib::cInt>(std::llround(p[0] * kClipperScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p[1] * kClipperScale))});
      }
      // The corners that get mitred here, the notch of the L and those of the hole, are right
      // angles with a ratio of 1.41, under Clipper's default limit of 2. Clipper would square off
      // one sharper than 60 degrees, and the comparison would fail.
      offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    }
    ClipperLib::Paths expected;
    offset.Execute(expected, -c.step * kClipperScale);
    double expectedArea = 0;
    for (const auto& path : expected) expectedArea += ClipperLib::Area(path) / (kClipperScale * kClipperScale);
    // The outline frame mirrors nothing in x and y; the cap runs clockwise about +z.
    EXPECT_NEAR(-CapArea(cap), expectedArea, 1e-4 * expectedArea) << c.name;
    // Equal areas alone could hide a shifted cap, so each expected corner must also have a cap
    // vertex close by.
    for (const auto& path : expected) {
      for (const auto& q : path) {
        double nearest = 1e9;
        for (const SolidFace* r = cap; r != nullptr; r = r->next) {
          for (const SolidLoop* l = r->firstLoop; l != nullptr; l = l->next) {
            for (const Pt3& p : PointsOf(l)) {
              nearest = std::min(nearest, std::hypot(p[0] - q.X / kClipperScale, p[1] - q.Y / kClipperScale));
            }
          }
        }
        EXPECT_LT(nearest, 1e-4) << c.name;
      }
    }
    FreeSolidPools();
  }
}

TEST_F(BevelLayersTest, ABevelledSquareKeepsItsHoleThroughTwoLayers) {
  MakeGroup(kHoled);
  ASSERT_EQ(Bevel({{-1.5708f, 4.0f}, {-0.785398f, 2.0f}}), 0);
  const SolidFace* cap = table.FirstEntry()->slots[1];
  ASSERT_EQ(RegionCount(cap), 1);
  ASSERT_EQ(LoopCount(cap), 2);
  // The straight layer adds almost nothing and the slope adds 1.414, so the outer side shrinks to
  // about 27.17, the hole grows to about 12.83, and the area is near 573.7.
  const double inset = 4.0 * std::cos(static_cast<double>(-1.5708f)) + 2.0 * std::cos(static_cast<double>(-0.785398f));
  const double outer = (30 - 2 * inset) * (30 - 2 * inset), hole = (10 + 2 * inset) * (10 + 2 * inset);
  EXPECT_NEAR(-CapArea(cap), outer - hole, 1e-6);
  for (const Pt3& p : PointsOf(cap->firstLoop)) EXPECT_NEAR(p[2], -(4 + 2 * std::sin(0.785398)), 1e-4);
  // 4 + 4 walls a layer.
  EXPECT_EQ(RegionCount(table.FirstEntry()->slots[0]), 16);
}

TEST_F(BevelLayersTest, ASelfIntersectingOutlineIsRefusedBeforeAnyFace) {
  MakeGroup({{{0, 0}, {10, 0}, {10, 10}, {5, -3}, {0, 10}}});
  EXPECT_EQ(Bevel({{-1.5708f, 6.0f}}), -8);
  EXPECT_EQ(counter, 0u);
  EXPECT_EQ(table.FirstEntry(), nullptr);
}

TEST_F(BevelLayersTest, TooManyElementsStopTheGroup) {
  MakeGroup(kSquare);
  // Room for two more elements, while a square needs four walls and a cap.
  counter = kBevelElementLimit - 2;
  EXPECT_EQ(Bevel({{-1.5708f, 6.0f}}), -5);
}

TEST_F(BevelLayersTest, AZeroDistanceBecomesATinyNegativeStep) {
  MakeGroup(kSquare);
  ASSERT_EQ(Bevel({{-1.5708f, 0.0f}}), 0);
  // The replacement is written into the global profile, so whoever reads it afterwards sees the
  // changed distance.
  EXPECT_EQ(WorkingProfile[0].distance, -1e-10f);
}

TEST_F(BevelLayersTest, ACancelStopsWithinSeventeenFaces) {
  // A 40-sided polygon: the poll after the 17th face cancels.
  Outline circle(1);
  for (int i = 0; i < 40; ++i) {
    const double t = 2 * std::numbers::pi * i / 40;
    circle[0].push_back({static_cast<float>(20 * std::cos(t)), static_cast<float>(20 * std::sin(t))});
  }
  MakeGroup(circle);
  int polls = 0;
  ScriptedAbortContext context([&polls] { return ++polls == 2 ? 1 : 0; });
  EXPECT_EQ(Bevel({{-1.5708f, 6.0f}}), -1);
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(counter, 17u);
}

TEST_F(BevelLayersTest, TheSecondPassFillsTheGivenEntry) {
  MakeGroup(kSquare);
  ASSERT_EQ(Bevel({{-1.5708f, 3.0f}}), 0);
  BevelResultEntry* entry = table.FirstEntry();
  // The opposite angle sends the second pass to the other side, so its cap lies at +3. Passing the
  // entry in makes the pass fill slots 2 and 3 there instead of appending a new entry.
  WorkingProfile[0].angle = 1.5708f;
  ASSERT_EQ(BevelOutlineGroup(1, 0, &table, &counter, 1, entry), 0);
  ASSERT_NE(entry->slots[3], nullptr);
  for (const Pt3& p : PointsOf(entry->slots[3]->firstLoop)) EXPECT_NEAR(p[2], 3, 1e-4);
  EXPECT_EQ(RegionCount(entry->slots[2]), 4);
  EXPECT_EQ(entry->next, nullptr);
}

}  // namespace
