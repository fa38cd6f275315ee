/*
 * Checks both routes from a target quadrilateral to pixel moves by giving each a sink with a test
 * callback. One callback records the moves into a Collected reached through the context pointer,
 * the other refuses its first batch. The tests then compare the return value, the number of moves
 * and single source positions.
 */
#include "warp/rasterise.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using qnd::warp::CornersOf;
using qnd::warp::MoveSink;
using qnd::warp::Quad;

// Target pixel -> source pixel, with the number of times each target was hit.
struct Collected {
  std::map<std::pair<int, int>, std::pair<int, int>> from;
  int hits = 0;
  int batches = 0;
};

// The map keeps one entry per target while hits counts each move, so a pixel emitted twice shows
// as hits exceeding the map's size.
BOOL Collect(void* context, const bxPixelMove* moves, LONG count) {
  auto* c = static_cast<Collected*>(context);
  ++c->batches;
  for (LONG i = 0; i < count; ++i) {
    c->from[{moves[i].targetX, moves[i].targetY}] = {moves[i].sourceX, moves[i].sourceY};
    ++c->hits;
  }
  return TRUE;
}

TEST(Rasterise, EveryPixelOfARectangleOnceInFullBatches) {
  Collected c;
  MoveSink sink(&Collect, &c);
  ASSERT_TRUE(qnd::warp::RasteriseQuad(CornersOf(0, 0, 100, 100), CornersOf(0, 0, 100, 100), SIZE{100, 100},
                                       SIZE{100, 100}, sink));
  EXPECT_EQ(c.hits, 10000);
  EXPECT_EQ(c.from.size(), 10000u);
  // Three calls also show that the last, partly filled batch is delivered before the function
  // returns.
  EXPECT_EQ(c.batches, 3);
  for (const auto& [to, from] : c.from) ASSERT_EQ(to, from);
}

TEST(Rasterise, OrderingFailsForAQuadWhoseTopAndBottomAreNeighbours) {
  Collected c;
  MoveSink sink(&Collect, &c);
  // The top corner (0,0) and the bottom corner (10,10) are adjacent in the list.
  const Quad kite{POINT{0, 0}, POINT{10, 10}, POINT{9, 2}, POINT{5, 1}};
  EXPECT_FALSE(qnd::warp::RasteriseQuad(kite, CornersOf(0, 0, 4, 4), SIZE{11, 11}, SIZE{4, 4}, sink));
}

TEST(Rasterise, ARowOfOnePixelHeightIsDegenerate) {
  Collected c;
  MoveSink sink(&Collect, &c);
  EXPECT_FALSE(
      qnd::warp::RasteriseQuad(CornersOf(0, 0, 10, 1), CornersOf(0, 0, 10, 1), SIZE{10, 1}, SIZE{10, 1}, sink));
  EXPECT_EQ(c.hits, 0);
}

BOOL Refuse(void*, const bxPixelMove*, LONG) { return FALSE; }

TEST(Rasterise, ARefusedBatchStopsTheWalk) {
  int dummy = 0;
  MoveSink sink(&Refuse, &dummy);
  EXPECT_FALSE(
      qnd::warp::RasteriseQuad(CornersOf(0, 0, 8, 8), CornersOf(0, 0, 8, 8), SIZE{8, 8}, SIZE{8, 8}, sink));
}

TEST(Perspective, AParallelogramMapsAffinely) {
  Collected c;
  MoveSink sink(&Collect, &c);
  // A shear: each row moves one column right per two rows down.
  const Quad sheared{POINT{0, 0}, POINT{20, 0}, POINT{30, 20}, POINT{10, 20}};
  ASSERT_TRUE(qnd::warp::MapPerspective(sheared, SIZE{30, 20}, SIZE{20, 20}, sink));
  EXPECT_EQ(c.hits, 400);
  EXPECT_EQ((c.from[{0, 0}]), (std::pair<int, int>{0, 0}));
  // Row 10 is shifted five columns right, so target 15 comes from source 10, and column 0 lies
  // outside.
  EXPECT_EQ((c.from[{15, 10}]), (std::pair<int, int>{10, 10}));
  EXPECT_EQ(c.from.count({0, 10}), 0u);
}

}  // namespace
