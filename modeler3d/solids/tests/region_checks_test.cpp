#include <gtest/gtest.h>

#include "outline_fixtures.h"
#include "solids/region_checks.h"

namespace {

class RegionChecksTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeSolidPools(); }
};

TEST_F(RegionChecksTest, CrossingEdgesAreFoundAndSharedCornersAreNot) {
  const struct {
    const char* name;
    std::vector<LoopRing> rings;
    int crosses;
  } cases[] = {
      {"square", {SquareLoop(0, 0, 1)}, 0},
      {"bow tie", {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}}, 1},
      {"hole inside", {SquareLoop(0, 0, 4), Reversed(SquareLoop(1, 1, 2))}, 0},
      {"hole across the outline", {SquareLoop(0, 0, 4), Reversed(SquareLoop(3, 1, 2))}, 1},
      {"spike back along an edge", {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, 1},
      {"L shape", {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}}, 0},
  };
  for (const auto& c : cases) {
    SolidFace* region = RegionOf(c.rings);
    EXPECT_EQ(RegionSelfIntersects(region) != 0, c.crosses != 0) << c.name;
  }
}

TEST_F(RegionChecksTest, FacesThatCutThroughEachOtherCross) {
  SolidFace* floor = RegionOf({SquareLoop(0, 0, 2)});
  // A wall standing across the floor's middle, one beside it, one on its edge.
  SolidFace* through = RegionOf({{{1, -1, -1}, {1, 3, -1}, {1, 3, 1}, {1, -1, 1}}});
  SolidFace* beside = RegionOf({{{3, -1, -1}, {3, 3, -1}, {3, 3, 1}, {3, -1, 1}}});
  SolidFace* onEdge = RegionOf({{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}});
  EXPECT_EQ(CheckFaceCrossing(through, floor), -5);
  EXPECT_EQ(CheckFaceCrossing(beside, floor), 0);
  EXPECT_EQ(CheckFaceCrossing(onEdge, floor), 0);
}

}  // namespace
