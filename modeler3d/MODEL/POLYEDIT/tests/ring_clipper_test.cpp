/*
 * Runs the ring clipper on pairs of rings and checks its loops against an independent result from
 * the Clipper library. RunPass resets the global RingClip, attaches a recording builder, calls
 * ClipRings and reduces the loops to a net area and a count; RunClipper produces the same two
 * numbers for comparison. The parameterised test does this for each ring pair, pass and winding.
 * The tests after it use fixed numbers for the crossing limit, containment, remembered holes and
 * the two geometric helpers. RingClip keeps its state between calls, so a test clears it before
 * setting the pass and builder.
 */
#include "MODEL/POLYEDIT/ring_clipper.h"

#include <clipper.hpp>
#include <gtest/gtest.h>
#include <platform/user.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Pt {
  double x;
  double y;
};
using Ring = std::vector<Pt>;

struct Polygon {
  Ring points;
  bool hole;
};

// Builds pieces as plain polygons; target vertices are looked up in the target ring.
class RecordingBuilder : public RingPieceBuilder {
 public:
  // The target must be the ring whose indexes were used as tags in ring A, because AddTargetVertex
  // turns a vertex number back into a point through it.
  explicit RecordingBuilder(Ring target) : target_(std::move(target)) {}
  bool AddTargetVertex(std::int32_t vertex) override {
    // A number outside the ring is refused rather than read, so a cutter tag mistaken for a target
    // index can surface as a failed pass.
    if (vertex < 0 || vertex >= static_cast<std::int32_t>(target_.size())) return false;
    open_.push_back(target_[vertex]);
    return true;
  }
  bool AddNewPoint(float x, float y) override {
    open_.push_back({x, y});
    return true;
  }
  bool ClosePolygon(bool hole) override {
    // The open loop is copied before it is cleared, so the next vertex starts a new loop.
    polygons.push_back({open_, hole});
    open_.clear();
    return true;
  }
  // A remembered hole arrives complete and goes straight to the list, leaving any loop under
  // construction in open_ untouched.
  bool AddHole(const RememberedHole& hole) override {
    Ring r;
    for (const RingPoint& p : hole.points) r.push_back({p.x, p.y});
    polygons.push_back({r, true});
    return true;
  }
  std::vector<Polygon> polygons;

 private:
  Ring target_;
  Ring open_;
};

// Shoelace sum: positive for a counterclockwise ring with y up, negative for a clockwise one. The
// modulo joins the last point to the first, and an empty ring gives 0 because the loop never runs.
double Area(const Ring& r) {
  double s = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const Pt& p = r[i];
    const Pt& q = r[(i + 1) % r.size()];
    s += p.x * q.y - q.x * p.y;
  }
  return s / 2;
}

// Target tags are the zero-based indexes that RecordingBuilder looks up; cutter tags start at 1.
// The fourth point is thus tagged 3 in the target and 4 in the cutter.
std::vector<RingPoint> ToRing(const Ring& r, bool tagsAreIndexes) {
  std::vector<RingPoint> out;
  for (std::size_t i = 0; i < r.size(); ++i)
    out.push_back({static_cast<float>(r[i].x), static_cast<float>(r[i].y),
                   static_cast<std::int32_t>(tagsAreIndexes ? i : i + 1)});
  return out;
}

// RunClipper leaves outcome and error at their defaults, so only ok, area and count can be
// compared between the two sides.
struct Result {
  bool ok = false;
  ClipOutcome outcome = ClipOutcome::Crossed;
  double area = 0;
  std::size_t count = 0;
  int error = 0;
};

// Net area and number of boundary loops of one pass, read the way the polygon cut reads it.
Result RunPass(ClipPass pass, const Ring& a, const Ring& b) {
  RecordingBuilder builder(a);
  // Clears outcome, holes and collected points left by an earlier pass; the pass, collect flag and
  // builder must be set after this.
  RingClip = {};
  RingClip.pass = pass;
  RingClip.collect = pass == ClipPass::Union;
  RingClip.builder = &builder;
  std::vector<RingPoint> ringA = ToRing(a, true), ringB = ToRing(b, false);
  Result r;
  r.ok = ClipRings(ringA, ringB);
  r.outcome = RingClip.outcome;
  r.error = RingClip.error;
  // Taking the absolute area and the sign from the hole flag makes the sum independent of the
  // direction in which a loop was walked.
  for (const Polygon& p : builder.polygons) r.area += (p.hole ? -1 : 1) * std::fabs(Area(p.points));
  r.count = builder.polygons.size();
  // A disjoint cutter leaves the target as it was, so the expected single piece is taken from ring
  // A itself.
  if (pass == ClipPass::Difference && r.outcome == ClipOutcome::Disjoint) r.area = std::fabs(Area(a)), r.count = 1;
  // The union's outline is read from RingClip.ringC and the builder's loops are subtracted from
  // it. For the bridged C shape the outline covers 116 and the enclosed pocket 5 by 4, which
  // leaves 96 in two loops.
  if (pass == ClipPass::Union) {
    // The first loop is the outline; later loops are enclosed pieces.
    r.area = -r.area;
    switch (r.outcome) {
      case ClipOutcome::Crossed: {
        Ring c;
        for (const RingPoint& p : RingClip.ringC) c.push_back({p.x, p.y});
        r.area += std::fabs(Area(c)), r.count += 1;
        break;
      }
      // When one ring holds the other, the union is the outer ring alone, so the area comes from
      // the input and not from recorded loops.
      case ClipOutcome::CutterInsideRingA: r.area = std::fabs(Area(a)), r.count = 1; break;
      case ClipOutcome::RingAInsideCutter: r.area = std::fabs(Area(b)), r.count = 1; break;
      case ClipOutcome::Disjoint: r.area = std::fabs(Area(a)) + std::fabs(Area(b)), r.count = 2; break;
    }
  }
  // The builder is a local object, so the global pointer to it must not outlive this call.
  RingClip.builder = nullptr;
  return r;
}

// Clipper works on integer coordinates, so points are rounded to a grid of 0.00001; 0.19 becomes
// 19000.
constexpr double kScale = 1e5;

ClipperLib::Path ToPath(const Ring& r) {
  ClipperLib::Path p;
  for (const Pt& q : r) p.emplace_back(std::llround(q.x * kScale), std::llround(q.y * kScale));
  return p;
}

// The non-zero fill rule fills a simple ring whichever way it winds, so callers need not orient
// the input.
Result RunClipper(ClipPass pass, const Ring& a, const Ring& b) {
  ClipperLib::Clipper c;
  c.AddPath(ToPath(a), ClipperLib::ptSubject, true);
  c.AddPath(ToPath(b), ClipperLib::ptClip, true);
  const ClipperLib::ClipType type = pass == ClipPass::Difference     ? ClipperLib::ctDifference
                                    : pass == ClipPass::Intersection ? ClipperLib::ctIntersection
                                                                     : ClipperLib::ctUnion;
  ClipperLib::Paths out;
  c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  Result r;
  r.ok = true;
  // Clipper gives holes the opposite orientation to outlines, so the signed areas add up to the
  // net area. The scale is divided out twice: a 10 by 10 box measures 1e12 grid units, and 1e12 /
  // 1e10 is 100.
  for (const ClipperLib::Path& p : out) r.area += ClipperLib::Area(p) / (kScale * kScale);
  r.count = out.size();
  return r;
}

// Keeps the first vertex in place and reverses the rest, so 0 1 2 3 becomes 0 3 2 1. The ring must
// not be empty, since the range starts one past its beginning.
Ring Reversed(Ring r) {
  std::reverse(r.begin() + 1, r.end());
  return r;
}

Ring Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct RingCase {
  std::string name;
  Ring a;
  Ring b;
};

// A C-shaped ring open to the right, and a bar that closes its mouth.
const Ring kCShape{{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 7}, {10, 7}, {10, 10}, {0, 10}};

// No expected values are stored here, since Clipper supplies them. Names become part of the test
// names, so they must be unique and use only letters, digits and underscores. kCShape has to be
// defined above this list because it is copied during initialisation.
const std::vector<RingCase> kCases{
    {"convex_overlap", Box(0, 0, 10, 10), Box(5, 5, 15, 15)},
    {"convex_diamond", Box(0, 0, 10, 10), {{5, -3}, {13, 5}, {5, 13}, {-3, 5}}},
    {"concave_target_two_pieces", {{0, 0}, {12, 0}, {12, 10}, {8, 10}, {8, 4}, {4, 4}, {4, 10}, {0, 10}},
     Box(-2, 6, 14, 8)},
    {"concave_cutter", Box(0, 0, 10, 10), {{-2, 2}, {12, 2}, {12, 8}, {6, 8}, {6, 4}, {4, 4}, {4, 8}, {-2, 8}}},
    {"touching_at_a_vertex", Box(0, 0, 10, 10), Box(10, 10, 20, 20)},
    {"sharing_an_edge", Box(0, 0, 10, 10), Box(10, 0, 20, 10)},
    {"sharing_part_of_an_edge", Box(0, 0, 10, 10), Box(10, 2, 20, 8)},
    {"cutter_along_an_edge_inside", Box(0, 0, 10, 10), Box(5, 0, 15, 4)},
    {"cutter_vertex_on_target_boundary", Box(0, 0, 10, 10), {{10, 5}, {13, 7}, {7, 7}}},
    {"crossing_at_a_target_vertex", {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}, Box(5, 5, 15, 15)},
    {"c_shaped_ring_bridged", kCShape, Box(8, 1, 12, 9)},
    {"cutter_inside", Box(0, 0, 10, 10), Box(3, 3, 6, 6)},
    {"target_inside", Box(3, 3, 6, 6), Box(0, 0, 10, 10)},
    {"disjoint", Box(0, 0, 10, 10), Box(12, 0, 20, 10)},
    {"cutter_through_both_sides", Box(0, 0, 10, 10), Box(-5, 4, 15, 6)},
    {"comb_cutter", Box(0, 0, 10, 10),
     {{-1, 12}, {-1, 5}, {2, 5}, {2, -2}, {3, -2}, {3, 5}, {5, 5}, {5, -2}, {6, -2}, {6, 5}, {8, 5}, {8, -2},
      {9, -2}, {9, 5}, {11, 5}, {11, 12}}},
};

class RingClipperOracle : public ::testing::TestWithParam<std::tuple<RingCase, ClipPass>> {};

TEST_P(RingClipperOracle, MatchesClipperInAreaAndPieces) {
  const auto& [c, pass] = GetParam();
  const Result expected = RunClipper(pass, c.a, c.b);
  // Bit 0 reverses the target and bit 1 the cutter, so 0 to 3 covers the four combinations. The
  // expected result is computed once because winding does not change it.
  for (int winding = 0; winding < 4; ++winding) {
    const Ring a = winding & 1 ? Reversed(c.a) : c.a;
    const Ring b = winding & 2 ? Reversed(c.b) : c.b;
    const Result got = RunPass(pass, a, b);
    SCOPED_TRACE("winding " + std::to_string(winding));
    ASSERT_TRUE(got.ok) << "error " << got.error;
    EXPECT_NEAR(got.area, expected.area, 1e-3);
    // The count catches loops wrongly joined or split even when the area agrees.
    EXPECT_EQ(got.count, expected.count);
  }
}

std::string PassName(ClipPass pass) {
  switch (pass) {
    case ClipPass::Union: return "union";
    case ClipPass::Difference: return "difference";
    case ClipPass::Intersection: return "intersection";
    default: return "other";
  }
}

// Sixteen ring pairs times three passes give 48 tests, with names such as convex_overlap_union.
INSTANTIATE_TEST_SUITE_P(RingPairs, RingClipperOracle,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(ClipPass::Difference, ClipPass::Intersection,
                                                              ClipPass::Union)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" + PassName(std::get<1>(info.param));
                         });

// A comb across the target: two crossings a tooth and two where its back enters and leaves.
Ring Comb(int teeth) {
  Ring r{{-1, 12}, {-1, 5}};
  for (int k = 0; k < teeth; ++k) {
    // Teeth are 0.09 wide at a pitch of 0.19. The 49th starts at 9.22 and ends at 9.31, so it
    // still lies within the target's width of 10.
    const double x = 0.1 + k * 0.19;
    r.insert(r.end(), {{x, 5}, {x, -2}, {x + 0.09, -2}, {x + 0.09, 5}});
  }
  r.insert(r.end(), {{11, 5}, {11, 12}});
  return r;
}

// 49 teeth make 2 * 49 + 2 = 100 crossings, which is refused; 48 teeth make 98, which is accepted.
TEST(RingClipper, TheHundredthCrossingFailsWithABeep) {
  platform::user::ClearMessageBoxRecord();
  const Result r = RunPass(ClipPass::Difference, Box(0, 0, 10, 10), Comb(49));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, kClipLimitExceeded);
  EXPECT_EQ(platform::user::RecordedBeeps(), std::vector<UINT>{1});

  // The first run's beep must be cleared, or the check for silence below would see it.
  platform::user::ClearMessageBoxRecord();
  const Result fewer = RunPass(ClipPass::Difference, Box(0, 0, 10, 10), Comb(48));
  EXPECT_TRUE(fewer.ok);
  EXPECT_TRUE(platform::user::RecordedBeeps().empty());
  EXPECT_NEAR(fewer.area, RunClipper(ClipPass::Difference, Box(0, 0, 10, 10), Comb(48)).area, 1e-3);
}

TEST(RingClipper, ASingleTouchingCrossingIsClassifiedNotWalked) {
  // The cutter's corner dips onto the target's top edge.
  const Result r = RunPass(ClipPass::Difference, Box(0, 0, 10, 10), {{5, 10}, {8, 13}, {2, 13}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.outcome, ClipOutcome::Disjoint);
  // Here the same corner touches the edge from within, so one contact point must yield the
  // opposite classification. The two loops are the target's outline and the cutter as its hole.
  const Result inside = RunPass(ClipPass::Difference, Box(0, 0, 10, 10), {{5, 10}, {8, 7}, {2, 7}});
  ASSERT_TRUE(inside.ok);
  EXPECT_EQ(inside.outcome, ClipOutcome::CutterInsideRingA);
  EXPECT_EQ(inside.count, 2u);
}

TEST(RingClipper, ACutterInsideTheTargetBecomesAHoleOfTheRebuiltTarget) {
  RecordingBuilder builder(Box(0, 0, 10, 10));
  RingClip = {};
  RingClip.pass = ClipPass::Difference;
  RingClip.builder = &builder;
  // The remembered hole lies between 1 and 2, clear of the cutter at 4 to 6, so it must survive
  // unchanged.
  RingClip.holes.push_back({{7, 8, 9}, {{1, 1, 7}, {2, 1, 8}, {1, 2, 9}}});
  std::vector<RingPoint> a = ToRing(Box(0, 0, 10, 10), true), b = ToRing(Box(4, 4, 6, 6), false);
  ASSERT_TRUE(ClipRings(a, b));
  RingClip.builder = nullptr;
  EXPECT_EQ(RingClip.outcome, ClipOutcome::CutterInsideRingA);
  // The remembered hole is not counted as a piece, though it is the third polygon recorded.
  EXPECT_EQ(RingClip.pieces, 2);
  // The rebuilt target, its remembered hole, then the cutter as a hole.
  ASSERT_EQ(builder.polygons.size(), 3u);
  EXPECT_FALSE(builder.polygons[0].hole);
  EXPECT_EQ(builder.polygons[0].points.size(), 4u);
  EXPECT_TRUE(builder.polygons[1].hole);
  EXPECT_EQ(builder.polygons[1].points.size(), 3u);
  EXPECT_TRUE(builder.polygons[2].hole);
  EXPECT_NEAR(std::fabs(Area(builder.polygons[2].points)), 4.0, 1e-6);
}

TEST(RingClipper, HolesGoBackOnlyIntoThePieceThatHoldsThem) {
  RecordingBuilder builder(Box(0, 0, 10, 10));
  RingClip = {};
  RingClip.pass = ClipPass::Difference;
  RingClip.builder = &builder;
  RingClip.holes.push_back({{}, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}}});
  RingClip.holes.push_back({{}, {{8, 8, 0}, {9, 8, 0}, {9, 9, 0}}});
  // The bar runs past the target at top and bottom and splits it into x 0 to 4 and x 6 to 10, with
  // one remembered hole in each part.
  std::vector<RingPoint> a = ToRing(Box(0, 0, 10, 10), true), b = ToRing(Box(4, -5, 6, 15), false);
  ASSERT_TRUE(ClipRings(a, b));
  RingClip.builder = nullptr;
  EXPECT_EQ(RingClip.pieces, 2);
  // Two outlines with one hole each. Putting both holes into both pieces would give six polygons.
  ASSERT_EQ(builder.polygons.size(), 4u);
  EXPECT_FALSE(builder.polygons[0].hole);
  EXPECT_TRUE(builder.polygons[1].hole);
  EXPECT_FALSE(builder.polygons[2].hole);
  EXPECT_TRUE(builder.polygons[3].hole);
}

// The expected codes are 1 for inside, 0 for outside and 2 for on the boundary. The ring is
// notched down to (5, 5), so (5, 8) is outside although it is within the bounding box, and (11, 0)
// is on the bottom edge's line but past its end.
TEST(RingClipper, PointInRingTellsInsideOutsideAndBoundary) {
  const std::vector<RingPoint> ring = ToRing({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, true);
  struct Row {
    float x, y;
    int expected;
  };
  for (const Row& row : std::vector<Row>{{2, 2, 1}, {5, 8, 0}, {-1, 5, 0}, {10, 5, 2}, {5, 5, 2}, {0, 0, 2},
                                         {7.5f, 7.5f, 2}, {5, 0, 2}, {11, 0, 0}})
    EXPECT_EQ(PointInRing(ring, row.x, row.y), row.expected) << row.x << "," << row.y;
}

TEST(RingClipper, LineCrossingsCountAVertexOnceAndOnlyWhereTheRingCrosses) {
  const std::vector<RingPoint> diamond = ToRing({{0, -5}, {5, 0}, {0, 5}, {-5, 0}}, true);
  std::vector<LineCrossing> out;
  // The line starts at x = -10 and meets the diamond at its vertices x = -5 and x = 5, hence t of
  // 5 and 15. Two edges meet at each vertex, so counting per edge would report four crossings.
  LineCrossings(diamond, -10, 0, 1, 0, false, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[0].t, 5);
  EXPECT_FLOAT_EQ(out[1].t, 15);
  // Touching the top vertex only.
  LineCrossings(diamond, -10, 5, 1, 0, false, out);
  EXPECT_TRUE(out.empty());
  // A run along the line counts at its start with runs, at its end without.
  const std::vector<RingPoint> step = ToRing({{0, -2}, {2, -2}, {2, 0}, {4, 0}, {4, 2}, {0, 2}}, true);
  // The ring runs along the line from x = 2 to x = 4, and its left side crosses at x = 0. The flag
  // selects which end of the run is reported: 2 when true, 4 when false.
  LineCrossings(step, 0, 0, 1, 0, true, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[0].t, 0);
  EXPECT_FLOAT_EQ(out[1].t, 2);
  LineCrossings(step, 0, 0, 1, 0, false, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[1].t, 4);
}

}  // namespace
