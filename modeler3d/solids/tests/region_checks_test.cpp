#include <gtest/gtest.h>

#include <platform/user.h>

#include "outline_fixtures.h"
#include "solids/region_checks.h"
#include "solids/work_monitor.h"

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

class CancelPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CancelFlag = 0;
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE) != 0) {
    }
  }
  void TearDown() override {
    CancelFlag = 0;
    InstallCancelPollHook({});
  }
};

TEST_F(CancelPollTest, EscapeInTheQueueCancelsAndOtherMessagesDoNot) {
  EXPECT_EQ(PollCancel(0), 0);
  PostMessageA(0, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(PollCancel(0), 0);
  PostMessageA(0, WM_KEYDOWN, 'A', 0);
  PostMessageA(0, WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_EQ(PollCancel(0), 1);
  EXPECT_EQ(CancelFlag, 1);
  // The pending key messages went with it.
  MSG msg{};
  EXPECT_EQ(PeekMessageA(&msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE), 0);
  EXPECT_EQ(PollCancel(0), 1);
}

TEST_F(CancelPollTest, TheHookCancelsAtItsPoll) {
  int polls = 0;
  InstallCancelPollHook([&polls] { return ++polls == 2 ? 1 : 0; });
  EXPECT_EQ(PollCancel(0), 0);
  EXPECT_EQ(PollCancel(0), 1);
  EXPECT_EQ(PollCancel(0), 1);
  EXPECT_EQ(polls, 2);
}

}  // namespace
