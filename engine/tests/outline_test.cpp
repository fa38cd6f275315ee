/*
 * Checks how outlines are recorded, built for each shape kind, clipped, fitted, rotated and
 * mapped, mostly by comparing exact integer points. An outline is made empty or begun on a
 * recording stack, filled point by point, given its bounds, and then handed to the function under
 * test, which changes it in place or returns a new one. The test that receives an outline frees
 * it. The recording stack, the shape settings and the draw mode are shared by the whole engine, so
 * a test has to leave them as it found them.
 */
#include <gtest/gtest.h>

#include <platform/core.h>

#include <vector>

#include "render/draw_state.h"
#include "render/outline.h"
#include "render/shapes.h"
#include "tests/fakes.h"

// std::vector's comparison finds this operator only through the namespace of POINT, so it cannot
// move into the unnamed namespace below.
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
// GoogleTest looks this up by name to print a POINT, so a failure reads (5,7) instead of raw
// bytes.
void PrintTo(const POINT& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

namespace {

// Copies the points, so the result outlives the outline it came from.
std::vector<POINT> Points(const qxShapeOutline* o) { return {o->points, o->points + o->count}; }

// Records the points through the stack and owns the finished outline. It must not be copied, since
// both copies would free the same outline.
struct Recorded {
  qxShapeOutline* outline;
  explicit Recorded(std::initializer_list<POINT> points, LONG mode = kRecordMerge) : outline(gfxBeginOutline(1)) {
    // Set after the outline has been begun and before the first point, so the mode holds for every
    // point in the list.
    gfxSetRecordingMode(mode);
    // With nullptr the point goes to the outline on top of the recording stack.
    for (const POINT& p : points) gfxRecordPoint(p.x, p.y, nullptr);
    gfxEndOutline();
  }
  ~Recorded() { gfxFreeOutline(outline); }
};

}  // namespace

class OutlineTest : public EngineTest {
 protected:
  void TearDown() override {
    // Shape settings such as the star's number of points are global, so they are cleared before
    // the next test.
    gfxShapes() = {};
    EngineTest::TearDown();
  }
};

TEST_F(OutlineTest, RecorderMergesCollinearPointsAndSteps) {
  // The temporary Recorded lives until the end of the full expression, long enough for Points to
  // copy from it.
  EXPECT_EQ(Points(Recorded({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).outline), (std::vector<POINT>{{0, 0}, {3, 0}}));
  // One pixel down and one pixel right make a staircase step, which is merged into a single
  // diagonal.
  EXPECT_EQ(Points(Recorded({{0, 0}, {0, 1}, {1, 1}}).outline), (std::vector<POINT>{{0, 0}, {1, 1}}));
  // (1,1) lies on the way to (2,2) and is dropped; (2,2) stays because the direction changes
  // there.
  EXPECT_EQ(Points(Recorded({{0, 0}, {1, 1}, {2, 2}, {4, 1}}).outline), (std::vector<POINT>{{0, 0}, {2, 2}, {4, 1}}));
  EXPECT_EQ(Recorded({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kRecordEvery).outline->count, 4);
  Recorded r({{5, 7}, {5, 2}, {9, 2}});
  EXPECT_EQ(r.outline->bounds.left, 5);
  EXPECT_EQ(r.outline->bounds.right, 9);
  EXPECT_EQ(r.outline->bounds.top, 2);
}

TEST_F(OutlineTest, RecordingOffOrFullStackRefuses) {
  EXPECT_EQ(gfxRecordPoint(1, 1, nullptr), -1);
  std::vector<qxShapeOutline*> stack;
  for (int i = 0; i < kOutlineStackDepth; ++i) stack.push_back(gfxBeginOutline(1));
  EXPECT_NE(stack.back(), nullptr);
  qxShapeOutline* deepest = gfxCurrentOutline();
  // One level more than the stack holds is refused, and the current outline and the depth stay the
  // same. The loop below therefore ends exactly kOutlineStackDepth recordings; the refused one
  // needs no end.
  EXPECT_EQ(gfxBeginOutline(1), nullptr);
  EXPECT_EQ(gfxCurrentOutline(), deepest);
  for (int i = 0; i < kOutlineStackDepth; ++i) gfxEndOutline();
  // Ending a recording does not free its outline, so the pointers collected above are still the
  // test's to free.
  for (qxShapeOutline* o : stack) gfxFreeOutline(o);
  EXPECT_EQ(gfxCurrentOutline(), nullptr);
  EXPECT_EQ(gfxRecordingMode(), kRecordOff);
}

TEST_F(OutlineTest, GrowingDropsTheUnscaledArrays) {
  qxShapeOutline* o = gfxBeginOutline(1);
  gfxSetRecordingMode(kRecordEvery);
  for (LONG i = 0; i < 30; ++i) gfxRecordPoint(i, i * i, nullptr);
  EXPECT_EQ(gfxOutlineCapacity(o), 31);
  gfxEndOutline();
  qxShapeOutline* o3 = gfxNewOutline3(2);
  EXPECT_EQ(gfxRecordPoint(1, 2, o3), 1);
  EXPECT_EQ(o3->shadow[0].x, -32000);
  gfxRecordPoint(3, 5, o3);
  // The outline was made for two points, so the third makes it grow. Afterwards unscaled is null,
  // and code that records into such an outline has to check it before use.
  gfxRecordPoint(7, 4, o3);
  EXPECT_EQ(o3->count, 3);
  EXPECT_EQ(o3->unscaled, nullptr);
  gfxFreeOutline(o3);
  gfxFreeOutline(o);
}

TEST_F(OutlineTest, PolygonKindsInAFrame) {
  const RECT f{0, 0, 100, 60};
  const struct {
    LONG kind;
    // Each list is closed, with its last point equal to its first. Edges at 100 and 60 are part of
    // the shape, and fractions are rounded: two thirds of 100 is 67 in kinds 45 and 46.
    std::vector<POINT> points;
  } cases[] = {
      {1, {{0, 0}, {0, 60}, {100, 60}, {100, 0}, {0, 0}}},
      {21, {{0, 15}, {0, 45}, {50, 45}, {50, 60}, {100, 30}, {50, 0}, {50, 15}, {0, 15}}},
      {22, {{25, 0}, {75, 0}, {75, 30}, {100, 30}, {50, 60}, {0, 30}, {25, 30}, {25, 0}}},
      {23, {{0, 0}, {0, 48}, {60, 48}, {60, 60}, {100, 36}, {60, 12}, {60, 24}, {40, 24}, {40, 0}, {0, 0}}},
      {24, {{40, 0}, {0, 24}, {40, 48}, {20, 60}, {100, 60}, {100, 12}, {80, 24}, {40, 0}}},
      {25, {{0, 0}, {50, 30}, {0, 60}, {100, 30}, {0, 0}}},
      {26, {{0, 0}, {0, 60}, {100, 60}, {0, 0}}},
      {27, {{25, 0}, {0, 60}, {75, 60}, {100, 0}, {25, 0}}},
      {28, {{0, 0}, {27, 40}, {72, 46}, {72, 60}, {100, 40}, {72, 20}, {72, 33}, {45, 26}, {36, 0}, {0, 0}}},
      {29, {{0, 0}, {66, 16}, {77, 43}, {100, 43}, {66, 60}, {33, 43}, {55, 43}, {44, 27}, {0, 21}, {0, 0}}},
      {44, {{50, 0}, {100, 30}, {50, 60}, {0, 30}, {50, 0}}},
      {45, {{0, 60}, {0, 0}, {67, 0}, {100, 30}, {67, 60}, {0, 60}}},
      {46, {{0, 60}, {33, 0}, {67, 0}, {100, 60}, {0, 60}}},
      {47, {{0, 60}, {50, 0}, {100, 60}, {0, 60}}},
  };
  for (const auto& c : cases) {
    qxShapeOutline* o = gfxShapeOutline(f, c.kind, nullptr, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Points(o), c.points) << "kind " << c.kind;
    gfxFreeOutline(o);
  }
  // A frame of zero width gives an outline without points, not a null pointer, and it still has to
  // be freed.
  qxShapeOutline* none = gfxShapeOutline({5, 5, 5, 40}, 44, nullptr, 0);
  EXPECT_EQ(none->count, 0);
  gfxFreeOutline(none);
}

TEST_F(OutlineTest, StarAndArrowheadFollowTheFlips) {
  gfxShapes().starPoints = 5;
  qxShapeOutline* star = gfxShapeOutline({0, 0, 100, 100}, 13, nullptr, 0);
  // Five tips, five notches and the closing point make 11.
  ASSERT_EQ(star->count, 11);
  EXPECT_EQ(star->points[0].y, 0);
  EXPECT_EQ(star->points[10], star->points[0]);
  gfxFreeOutline(star);
  qxShapeOutline* down = gfxShapeOutline({0, 0, 100, 100}, 13, nullptr, 2);
  ASSERT_EQ(down->count, 11);
  // Flip 2 is vertical, so the first tip moves from the top edge to the bottom one.
  EXPECT_EQ(down->points[0].y, down->bounds.bottom);
  EXPECT_GT(down->points[0].y, down->points[1].y);
  gfxFreeOutline(down);

  // Flip 3 mirrors both ways: the tip at (100,30) in the polygon list lands on (0,30), and the
  // start (0,0) on (100,60).
  qxShapeOutline* head = gfxShapeOutline({0, 0, 100, 60}, 25, nullptr, 3);
  EXPECT_EQ(head->points[3], (POINT{0, 30}));  // the tip
  EXPECT_EQ(head->points[0], (POINT{100, 60}));
  gfxFreeOutline(head);
}

TEST_F(OutlineTest, RoundShapesAndThePie) {
  qxShapeOutline* ellipse = gfxShapeOutline({0, 0, 100, 50}, 2, nullptr, 0);
  EXPECT_EQ(ellipse->points[0], (POINT{50, 0}));
  EXPECT_GT(ellipse->count, 30);
  EXPECT_EQ(ellipse->bounds.left, 0);
  EXPECT_EQ(ellipse->bounds.right, 100);
  gfxFreeOutline(ellipse);

  // Corner 5 starts its arc at x = 2 and leaves the right edge at 39; corner 20 starts at 10 and
  // reaches the full 40.
  for (auto [kind, corner] : {std::pair<LONG, LONG>{4, 5}, std::pair<LONG, LONG>{31, 20}}) {
    qxShapeOutline* rounded = gfxShapeOutline({0, 0, 40, 20}, kind, nullptr, 0);
    // The top-left corner's arc starts at the top of its c x c square.
    EXPECT_EQ(rounded->points[0], (POINT{corner / 2, 0})) << kind;
    EXPECT_EQ(rounded->bounds.right, 40 - (corner & 1));  // half a corner truncates
    gfxFreeOutline(rounded);
  }

  // A vertically flipped arc covers 90..180 degrees: right, then the bottom, of an ellipse above the frame.
  qxShapeOutline* pie = gfxShapeOutline({0, 0, 40, 20}, 12, nullptr, 2);
  EXPECT_EQ(pie->points[0], (POINT{40, 0}));
  EXPECT_EQ(pie->bounds.bottom, 20);
  EXPECT_EQ(pie->bounds.left, 0);
  EXPECT_EQ(pie->points[pie->count - 2], (POINT{0, 0}));  // the ellipse's centre
  gfxFreeOutline(pie);
}

TEST_F(OutlineTest, ClippingKeepsEveryPointInside) {
  qxShapeOutline* triangle = gfxNewOutline(4);
  for (POINT p : {POINT{10, 10}, POINT{150, 50}, POINT{10, 90}}) gfxRecordPoint(p.x, p.y, triangle);
  // Points recorded straight into a given outline are followed by an explicit bounds pass, whereas
  // Recorded relies on gfxEndOutline for it.
  gfxShapeBounds(triangle, FALSE);
  const RECT clip{0, 0, 100, 100};
  gfxClipOutlineToRect(triangle, &clip);
  int onEdge = 0;
  for (const POINT& p : Points(triangle)) {
    EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100) << p.x << "," << p.y;
    onEdge += p.x == 100;
  }
  // The tip at x = 150 is cut off, leaving one new point on each of its two sides. Merely moving
  // the tip to the edge would give one.
  EXPECT_EQ(onEdge, 2);
  gfxFreeOutline(triangle);
}

TEST_F(OutlineTest, GivenOutlineIsFittedAndFlipped) {
  qxShapeOutline* given = gfxNewOutline(3);
  for (POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{0, 10}}) gfxRecordPoint(p.x, p.y, given);
  gfxShapeBounds(given, FALSE);
  qxShapeOutline* fitted = gfxShapeOutline({100, 100, 200, 300}, 5, given, 1);
  // The source bounds 0..10 stretch to 100..200 and 100..300, then x is mirrored: (10,0) goes to
  // (200,100) and from there to (100,100).
  EXPECT_EQ(Points(fitted), (std::vector<POINT>{{200, 100}, {100, 100}, {200, 300}}));
  gfxFreeOutline(fitted);
  gfxFreeOutline(given);
}

TEST_F(OutlineTest, DrawModeSetsTheBlockOperation) {
  // The call returns the mode that was in force before, so 13 is the starting mode and the 6 set
  // here comes back from the next call. Passing -1 asks without changing anything.
  EXPECT_EQ(gfxSetDrawMode(6), 13);
  EXPECT_EQ(gfxState().blockRop, 0x005A0049u);
  EXPECT_EQ(gfxSetDrawMode(-1), 6);
  EXPECT_EQ(gfxState().blockRop, 0x005A0049u);
  gfxResetDrawMode();
  EXPECT_EQ(gfxState().blockRop, 0x00F00021u);
}

TEST_F(OutlineTest, BezierKindsRecordTheirFlattenedCurve) {
  // The chain is a start point plus three points for each cubic piece: 1 + 3 x 11 = 34.
  EXPECT_EQ(gfxBalloonChain({0, 0, 120, 60}).size(), 34u);
  qxShapeOutline* balloon = gfxShapeOutline({0, 0, 120, 60}, 30, nullptr, 0);
  ASSERT_NE(balloon, nullptr);
  EXPECT_GT(balloon->count, 10);
  EXPECT_EQ(balloon->bounds.left, 0);
  EXPECT_EQ(balloon->bounds.bottom, 60);  // the tail reaches the bottom
  gfxFreeOutline(balloon);

  qxShapeOutline* curve = gfxNewOutline(4);
  for (POINT p : {POINT{0, 0}, POINT{0, 10}, POINT{10, 10}, POINT{10, 0}}) gfxRecordPoint(p.x, p.y, curve);
  // The count and the second point are written by hand, so the curve has its four control points
  // whatever the recorder merged.
  curve->count = 4;
  curve->points[1] = {0, 10};
  gfxShapeBounds(curve, FALSE);
  qxShapeOutline* fitted = gfxShapeOutline({0, 0, 100, 100}, 60, curve, 0);
  ASSERT_NE(fitted, nullptr);
  EXPECT_GT(fitted->count, 4);
  EXPECT_EQ(fitted->points[0], (POINT{0, 0}));
  EXPECT_EQ(fitted->points[fitted->count - 1].y, 0);
  gfxFreeOutline(fitted);
  gfxFreeOutline(curve);
}

TEST_F(OutlineTest, SpecialShapeTemplatesFitTheirFrame) {
  const struct {
    LONG kind;
    // Each count is one more than a multiple of three, as a chain of joined cubic pieces needs: 13
    // is 1 + 3 x 4.
    size_t points;
  } templates[] = {{35, 85}, {36, 106}, {37, 67}, {38, 40}, {39, 22}, {40, 37}, {41, 22}, {42, 13}, {43, 73}};
  const RECT frame{10, 20, 110, 80};
  for (const auto& t : templates) {
    SCOPED_TRACE(t.kind);
    const std::vector<POINT> chain = gfxSpecialShapeChain(t.kind, frame, 0);
    EXPECT_EQ(chain.size(), t.points);
    for (const POINT& p : chain) {
      EXPECT_TRUE(p.x >= frame.left && p.x <= frame.right && p.y >= frame.top && p.y <= frame.bottom);
    }
    qxShapeOutline* outline = gfxShapeOutline(frame, t.kind, nullptr, 0);
    ASSERT_NE(outline, nullptr);
    EXPECT_GT(outline->count, 3);
    EXPECT_GE(outline->bounds.left, frame.left);
    // The chain itself stays within the frame, but its flattened outline may reach one pixel past
    // the right edge.
    EXPECT_LE(outline->bounds.right, frame.right + 1);
    gfxFreeOutline(outline);
  }
  // The heart in its own reference box, then fitted and mirrored.
  const std::vector<POINT> heart = gfxSpecialShapeChain(39, {0, 0, 943, 898}, 0);
  ASSERT_GE(heart.size(), 3u);
  EXPECT_EQ(heart[0], (POINT{473, 898}));
  EXPECT_EQ(heart[1], (POINT{473, 898}));
  EXPECT_EQ(heart[2], (POINT{942, 579}));
  const std::vector<POINT> mirrored = gfxSpecialShapeChain(39, {0, 0, 100, 60}, 3);
  ASSERT_FALSE(mirrored.empty());
  // MulDiv rounds 473 x 100 / 943 to 50, so x is 50. The point sat at the bottom of the box, and
  // the vertical flip brings it to y = 0.
  EXPECT_EQ(mirrored[0], (POINT{100 - MulDiv(473, 100, 943), 0}));
  // Kind 44 is built as a polygon and has no template, which shows as an empty chain.
  EXPECT_TRUE(gfxSpecialShapeChain(44, frame, 0).empty());
}

TEST_F(OutlineTest, RotationIn3DTurnsAboutTheCentre) {
  qxShapeOutline* o = gfxNewOutline(2);
  o->count = 2;
  o->points[0] = {110, 100};
  o->points[1] = {100, 100};
  const POINT centre{100, 100};
  // The first triple holds the angles and the second says which of them apply. The offset (10,0)
  // turns by 90 degrees into (0,10), giving (100,110).
  gfxRotateOutline3D(o, {{0, 0, 90}, {FALSE, FALSE, TRUE}}, &centre);
  EXPECT_EQ(o->points[0], (POINT{100, 110}));
  EXPECT_EQ(o->points[1], (POINT{100, 100}));
  // Turned about y by 180 degrees, x mirrors; z stays 0 so there is no perspective.
  gfxRotateOutline3D(o, {{0, 180, 0}, {FALSE, FALSE, FALSE}}, &centre);
  // The 180 degrees were given but switched off for that axis, so nothing moved.
  EXPECT_EQ(o->points[0], (POINT{100, 110}));
  // The point was straight below the centre, where mirroring x would not show, so it is moved 20
  // to the right first.
  o->points[0] = {120, 100};
  gfxRotateOutline3D(o, {{0, 180, 0}, {FALSE, TRUE, FALSE}}, &centre);
  EXPECT_EQ(o->points[0], (POINT{80, 100}));
  gfxFreeOutline(o);
}

TEST_F(OutlineTest, LineOutlineCarriesItsArrowheads) {
  qxShapeOutline* both = gfxLineOutline({0, 0, 101, 1}, 0, 3, 20, 10, 5, 4);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->count, 11);
  EXPECT_EQ(both->points[2], (POINT{0, 0}));    // the start tip
  EXPECT_EQ(both->points[7], (POINT{100, 0}));  // the end tip
  EXPECT_EQ(both->points[10], both->points[0]);
  // The heads are wider than the line, so the bounds extend beyond the rectangle passed in.
  EXPECT_EQ(both->bounds.top, -5);
  EXPECT_EQ(both->bounds.bottom, 5);
  gfxFreeOutline(both);

  qxShapeOutline* start = gfxLineOutline({0, 0, 101, 1}, 0, 2, 20, 10, 5, 0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->count, 8);
  EXPECT_EQ(start->points[4], (POINT{0, 0}));  // type 2 puts the head at the start
  gfxFreeOutline(start);
  // An empty rectangle gives a null pointer here, unlike gfxShapeOutline, which gives an outline
  // without points.
  EXPECT_EQ(gfxLineOutline({5, 5, 5, 5}, 0, 1, 20, 10, 5, 0), nullptr);
}

TEST(ProportionalMapping, Spans) {
  struct Case {
    LONG a0, a1, b0, b1, p, q, p1, q1;
  };
  const Case cases[] = {
      {0, 10, 5, 15, 2, 4, 7, 9},         // equal lengths shift
      {3, 3, 10, 20, 3, 3, 10, 20},       // empty source gives the whole target
      {0, 10, 7, 7, 2, 4, 7, 7},          // empty target
      {0, 3, 0, 10, 1, 3, 3, 10},         // a span ending at a1 ends at b1
      {0, 3, 0, 10, 2, 2, 7, 7},          // an empty span stays empty
      {0, 7, 0, 10, 0, 6, 0, 9},          // far end rounded from the end
  };
  for (const Case& c : cases) {
    LONG p = c.p;
    LONG q = c.q;
    // Both ends are changed in place, so copies are passed and the table stays constant.
    gfxMapSpan(c.a0, c.a1, c.b0, c.b1, &p, &q);
    EXPECT_EQ(p, c.p1);
    EXPECT_EQ(q, c.q1);
  }
}

TEST(ProportionalMapping, RectanglesWithFlips) {
  const RECT from{0, 0, 100, 100};
  const RECT to{0, 0, 200, 100};
  RECT r{10, 20, 30, 40};
  EXPECT_EQ(gfxMapRectFlip(&r, &from, &to, 0, 1), 1);
  // Doubled, 10..30 becomes 20..60; mirrored within 0..200 that is 140..180.
  EXPECT_EQ(r.left, 140);
  EXPECT_EQ(r.right, 180);
  EXPECT_EQ(r.top, 20);
  // A target given with swapped edges is flipped too: both flips cancel.
  const RECT swapped{200, 0, 0, 100};
  r = {10, 20, 30, 40};
  // The result is the combined flip: the swapped target and the requested flip 1 give 0.
  EXPECT_EQ(gfxMapRectFlip(&r, &from, &swapped, 0, 1), 0);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right, 60);
  for (LONG bad : {4L, 0x80L, -1L}) {
    r = {10, 20, 30, 40};
    // An invalid flip is reported as 0xFF and leaves the rectangle as it was.
    EXPECT_EQ(gfxMapRectFlip(&r, &from, &to, bad, 1), 0xFF);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.bottom, 40);
  }
  r = from;
  const RECT mapped = gfxMapRectBetween(r, from, to);
  EXPECT_EQ(mapped.right, 200);
}

TEST_F(OutlineTest, MappedOutlineGetsNewBounds) {
  qxShapeOutline* outline = gfxNewOutline(2);
  ASSERT_NE(outline, nullptr);
  outline->points[0] = {0, 0};
  outline->points[1] = {50, 100};
  outline->count = 2;
  gfxMapOutlineBetween(outline, {0, 0, 100, 100}, {10, 10, 210, 60});
  // x is 10 + 50 x 200 / 100 = 110 and y is 10 + 100 x 50 / 100 = 60. The bounds follow without a
  // separate call.
  EXPECT_EQ(outline->points[1].x, 110);
  EXPECT_EQ(outline->points[1].y, 60);
  EXPECT_EQ(outline->bounds.left, 10);
  EXPECT_EQ(outline->bounds.bottom, 60);
  gfxFreeOutline(outline);
}
