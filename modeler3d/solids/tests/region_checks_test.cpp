#include <gtest/gtest.h>

#include <cmath>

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
    // The answer does not depend on where each loop starts.
    for (int turn = 1; turn < 4; ++turn) {
      for (SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) loop->first = loop->first->next;
      EXPECT_EQ(RegionSelfIntersects(region) != 0, c.crosses != 0) << c.name << " turned " << turn;
    }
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

// Filed in a grid over a given space, faces are judged as against the
// whole list: inside the space, beyond it, spanning it and not finite.
TEST_F(RegionChecksTest, TheCrossingGridJudgesAsTheWholeList) {
  std::vector<SolidFace*> walls;
  // Walls round a ring of squares, the outline a bevel layer would step from.
  for (int k = 0; k < 40; ++k) {
    const double x = (k % 10) * 3.0, y = (k / 10) * 3.0;
    walls.push_back(RegionOf({{{x, y, 0}, {x + 2, y, 0}, {x + 2, y, 1}, {x, y, 1}}}));
  }
  const double lo[3] = {0, 0, 0}, hi[3] = {30, 12, 1};
  const struct {
    const char* name;
    LoopRing ring;
  } probes[] = {
      {"through a wall", {{1, -1, -1}, {1, 1, -1}, {1, 1, 2}, {1, -1, 2}}},
      {"between walls", {{2.5, -1, -1}, {2.5, 1, -1}, {2.5, 1, 2}, {2.5, -1, 2}}},
      {"beyond the space", {{40, -1, -1}, {40, 1, -1}, {40, 1, 2}, {40, -1, 2}}},
      {"across the whole space", {{-5, 1, 0.5}, {40, 1, 0.5}, {40, 1.5, 0.5}, {-5, 1.5, 0.5}}},
      {"through the far corner's wall", {{28, 8.5, -1}, {28, 9.5, -1}, {28, 9.5, 2}, {28, 8.5, 2}}},
      {"not finite", {{1, -1, -1}, {1, NAN, -1}, {1, 1, 2}, {1, -1, 2}}},
  };
  FaceCrossingIndex grid(lo, hi, walls.size()), plain;
  for (SolidFace* wall : walls) {
    grid.Add(wall);
    plain.Add(wall);
  }
  const SolidFace* list = Chain(walls);
  for (const auto& p : probes) {
    SolidFace* probe = RegionOf({p.ring});
    EXPECT_EQ(grid.Check(probe), CheckFaceCrossing(probe, list)) << p.name;
    EXPECT_EQ(plain.Check(probe), CheckFaceCrossing(probe, list)) << p.name;
  }
  // The list's own answers: the probes that cut a wall and those that do not.
  const int expected[] = {-5, 0, 0, 0, -5};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(CheckFaceCrossing(RegionOf({probes[k].ring}), list), expected[k]) << probes[k].name;
}

}  // namespace
