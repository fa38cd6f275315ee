// The pictograph edit window's arithmetic: the strip and drawing areas, the
// levels a point gives, the handle under a point, and how drags move edges.
#include "charts/pictograph_edit_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// RECT has no comparison of its own, so the edges are joined into one text in the order left, top,
// right, bottom. A failed check then prints all four at once.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The margin is 4 on every side, the strip is 5 wide, and the drawing starts 1 past it: 4 + 5 + 1
// = 10. Turning the layout swaps the side the strip takes and leaves these measures alone.
TEST(PictographEditGeometry, TheStripTakesTheLeftOrTopEdgeAndTheDrawingWhatLiesPastIt) {
  const RECT client{0, 0, 200, 100};
  const bxPictographEditLayout upright = LayOutPictographEdit(client, true);
  EXPECT_EQ(Text(upright.strip), "4,4,9,96");
  EXPECT_EQ(Text(upright.area), "10,4,196,96");
  const bxPictographEditLayout lying = LayOutPictographEdit(client, false);
  EXPECT_EQ(Text(lying.strip), "4,4,196,9");
  EXPECT_EQ(Text(lying.area), "4,10,196,96");
}

TEST(PictographEditGeometry, LevelsRunFromTheBottomUpOrFromTheLeft) {
  // Levels run from 0 to 1024. Upright, y = 148 lies 128 above the bottom of 256, so it gives 512;
  // lying, x = 35 is 25 of 100 from the left and gives 256.
  const RECT inner{10, 20, 110, 276};  // 100 wide, 256 high
  const struct {
    POINT point;
    bool vertical;
    LONG level;
  } cases[] = {
      {{50, 276}, true, 0},      {{50, 20}, true, 1024},   {{50, 148}, true, 512},
      {{50, 400}, true, 0},      {{50, -40}, true, 1024},  // past the drawing: kept at its edge
      {{10, 99}, false, 0},      {{110, 99}, false, 1024}, {{35, 99}, false, 256},
      {{-5, 99}, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelAtPoint(c.point, inner, c.vertical), c.level) << c.point.x << "," << c.point.y;
    // Only points inside the drawing can be mapped back. One outside was moved to the edge, so its
    // level leads to the edge and not to the point.
    if (c.point.y >= inner.top && c.point.y <= inner.bottom && c.point.x >= inner.left && c.point.x <= inner.right) {
      EXPECT_EQ(LevelLinePosition(c.level, inner, c.vertical), c.vertical ? c.point.y : c.point.x);
    }
  }
}

TEST(PictographEditGeometry, PageAndWindowCoordinatesMapBothWays) {
  const RECT frame{100, 200, 300, 600};
  const RECT inner{10, 10, 110, 210};  // half the page's size
  EXPECT_EQ(PageToWindow({100, 200}, frame, inner).x, 10);
  EXPECT_EQ(PageToWindow({300, 600}, frame, inner).y, 210);
  // Going in, 180 becomes 10 + 80 / 2 = 50 and 440 becomes 10 + 240 / 2 = 130. Both halve evenly,
  // so the way back loses nothing to rounding.
  const POINT back = WindowToPage(PageToWindow({180, 440}, frame, inner), frame, inner);
  EXPECT_EQ(back.x, 180);
  EXPECT_EQ(back.y, 440);
  EXPECT_EQ(WindowDistanceToPage({1, -1}, frame, inner).x, 2);
  EXPECT_EQ(WindowDistanceToPage({1, -1}, frame, inner).y, -2);
  EXPECT_EQ(Text(WindowRectToPage(PageRectToWindow({120, 220, 160, 300}, frame, inner), frame, inner)),
            "120,220,160,300");
  // An empty drawing area leaves distances as they are rather than dividing by it.
  EXPECT_EQ(WindowToPage({40, 50}, frame, RECT{10, 10, 10, 10}).x, 130);
}

TEST(PictographEditGeometry, AHandleIsHitInsideItsFiveByFiveBox) {
  // The handles are numbered row by row from the top left, and the centre is skipped: 3 and 4 are
  // the left and right middles, and 5 to 7 are the bottom row.
  const POINT handles[8] = {{10, 10}, {50, 10}, {90, 10}, {10, 50}, {90, 50}, {10, 90}, {50, 90}, {90, 90}};
  // The box reaches 3 before the handle's point but only 1 past it. Around 10 that is 7 to 11, so
  // 7 and 11 hit while 6 and 12 miss.
  const struct {
    POINT point;
    int handle;
  } cases[] = {{{10, 10}, 0}, {{7, 7}, 0}, {{11, 11}, 0}, {{12, 12}, -1}, {{6, 10}, -1},
               {{90, 90}, 7}, {{51, 8}, 1}, {{50, 50}, -1}, {{88, 51}, 4}, {{88, 52}, -1}};
  for (const auto& c : cases) EXPECT_EQ(HandleAtPoint(c.point, handles), c.handle) << c.point.x << "," << c.point.y;
}

TEST(PictographEditGeometry, DraggedHandlesMoveTheirEdges) {
  const RECT start{20, 20, 60, 100};  // 40 by 80
  const RECT limits{10, 10, 70, 110};
  // When proportions are kept, the larger relative change leads: 20 on a width of 40 is half, 4 on
  // a height of 80 is a twentieth, so the height also grows by half, to 120, and the bottom lands
  // on 140. A limited drag stops one unit short of the opposite edge, which gives left 59 against
  // right 60 and bottom 21 against top 20.
  const struct {
    const char* name;
    int handle;
    POINT distance;
    bool keep;
    bool limited;
    const char* result;
  } cases[] = {
      {"top-left corner", 0, {5, -5}, false, false, "25,15,60,100"},
      {"top middle moves only the top", 1, {30, 7}, false, false, "20,27,60,100"},
      {"right middle moves only the right", 4, {-8, 30}, false, false, "20,20,52,100"},
      {"bottom right, proportions kept by the larger change", 7, {20, 4}, true, false, "20,20,80,140"},
      {"a middle handle keeps no proportions", 6, {20, 4}, true, false, "20,20,60,104"},
      {"a resize may pass the opposite edge (it mirrors)", 3, {60, 0}, false, false, "80,20,60,100"},
      {"a crop stops at the full extent", 0, {-30, -30}, false, true, "10,10,60,100"},
      {"a crop stops at the full extent below", 7, {40, 40}, false, true, "20,20,70,110"},
      {"a crop never passes the opposite edge", 5, {80, -200}, false, true, "59,20,60,21"},
  };
  for (const auto& c : cases) {
    // A null pointer means a resize, with no limits and free to pass the opposite edge. Passing
    // limits makes the drag a crop.
    const RECT r = DragHandleEdges(start, c.handle, c.distance, c.keep, c.limited ? &limits : nullptr);
    EXPECT_EQ(Text(r), c.result) << c.name;
  }
}

TEST(PictographEditGeometry, AMoveKeepsTheRectangleInsideAndWithShiftToOneAxis) {
  const RECT bounds{0, 0, 100, 100};
  const RECT rect{20, 20, 40, 40};
  const struct {
    POINT distance;
    bool oneAxis;
    POINT result;
  } cases[] = {{{10, 5}, false, {10, 5}},   {{10, 5}, true, {10, 0}},   {{-3, -9}, true, {0, -9}},
               {{90, 0}, false, {60, 0}},   {{-50, -50}, false, {-20, -20}}};
  for (const auto& c : cases) {
    const POINT d = LimitMove(rect, c.distance, c.oneAxis, bounds);
    EXPECT_TRUE(d.x == c.result.x && d.y == c.result.y) << c.distance.x << "," << c.distance.y << " gave " << d.x
                                                        << "," << d.y;
  }
}

}  // namespace
