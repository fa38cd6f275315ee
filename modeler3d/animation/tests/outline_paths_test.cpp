/*
 * Tests that painted paths read from an operand stack are stored, merged along shared edges and
 * built into polygon objects. A test fills the fake's stack, calls ReadPaintedPath to add a path
 * to OutlineStore, then JoinStorePaths and BuildStoreObjects in that order, and checks the store,
 * the pushed handles and the models behind them. OutlineStore is global, so the fixture empties it
 * before and after a test. When joining meets an open path it sets directMode, and from then on a
 * read builds its object at once instead of storing the path.
 */
#include "animation/outline_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "animation/outline_join.h"
#include "animation/outline_services.h"
#include "animation_fixture.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"

namespace {

// An operand stack built in code: operators followed by their numbers.
class FakeImport : public OutlineImportServices {
 public:
  // Both kinds share the float: an operator is stored as its character code, which a float holds
  // exactly, so the cast back in ReadPathOperator gives the same character.
  struct Entry {
    int kind;  // 1 operator, 2 number
    float value;
  };
  // Returns 0 and leaves the outputs alone at the end of the stack or on a number. The reader can
  // therefore try for an operator anywhere without losing its place.
  int ReadPathOperator(std::int32_t index, int* op, std::int32_t* next) override {
    if (index < 0 || index >= static_cast<std::int32_t>(stack.size()) || stack[index].kind != 1) return 0;
    *op = static_cast<int>(stack[index].value);
    *next = index + 1;
    return 1;
  }
  // A point takes two numbers in a row and moves the index by two. Testing index + 1 against the
  // size refuses a single number left at the end.
  int ReadPathPoint(std::int32_t index, float* x, float* y, std::int32_t* next) override {
    if (index < 0 || index + 1 >= static_cast<std::int32_t>(stack.size()) || stack[index].kind != 2 ||
        stack[index + 1].kind != 2) {
      return 0;
    }
    *x = stack[index].value;
    *y = stack[index + 1].value;
    *next = index + 2;
    return 1;
  }
  // With listFull set, the handle is not recorded and the nonzero code goes back to the builder,
  // which has to stop on it.
  int PushImportedObject(std::int16_t handle) override {
    if (listFull) return 1280;
    pushed.push_back(handle);
    return 0;
  }
  // Passes the coordinates on unscaled, so a test can expect the path's own numbers in the
  // vertices, with the depth as z.
  void ScreenToWorld(double x, double y, double depth, Vector3* out) override {
    *out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(depth)};
  }
  void ApplyInverseCameraRotation(Vector3*) override {}
  // Adds 1 to z so that the call leaves a trace: the outline depth of -5 shows up as -4 in the
  // built vertices.
  void ApplyInverseCameraTransform(Vector3* point) override { point->z += 1.0f; }
  double OutlineDepth() override { return -5.0; }
  // Grey 200 counts as the default colour here. A path painted in exactly this colour gets
  // NewObjectColor instead.
  void DefaultObjectColor(std::uint8_t rgb[3]) override { rgb[0] = rgb[1] = rgb[2] = 200; }
  // The channels have 16 bits and the object keeps the high byte, so 0x1100 becomes 0x11. The
  // counter lets a test see how often the colour is fetched.
  void NewObjectColor(std::uint16_t rgb[3]) override {
    ++colorReads;
    rgb[0] = 0x1100;
    rgb[1] = 0x2200;
    rgb[2] = 0x3300;
  }
  void ReselectCurrentObject(std::int16_t handle) override { selected.push_back(handle); }

  FakeImport& Op(char op) {
    stack.push_back({1, static_cast<float>(op)});
    return *this;
  }
  FakeImport& Pt(float x, float y) {
    stack.push_back({2, x});
    stack.push_back({2, y});
    return *this;
  }

  std::vector<Entry> stack;
  std::vector<std::int16_t> pushed;
  std::vector<std::int16_t> selected;
  bool listFull = false;
  int colorReads = 0;
};

class OutlinePathsTest : public AnimationFixture {
 protected:
  // The store is reset before it is overwritten, because the assignment would wipe the fields that
  // ResetPathStore works from. The installed pointer refers to a member of the fixture, so it has
  // to be taken out again in TearDown.
  void SetUp() override {
    AnimationFixture::SetUp();
    ResetPathStore();
    OutlineStore = PathStore{};
    OutlineStore.takeColor = true;
    InstallOutlineImportServices(&import);
  }
  void TearDown() override {
    ResetPathStore();
    OutlineStore = PathStore{};
    InstallOutlineImportServices(nullptr);
    EndScratchModel();
    AnimationFixture::TearDown();
  }
  // Paints a square with its lower left corner at (x, y).
  std::uint16_t Square(float x, float y, std::uint8_t red) {
    import.stack.clear();
    import.Op('m').Pt(x, y).Op('L').Pt(x + 1, y).Op('L').Pt(x + 1, y + 1).Op('L').Pt(x, y + 1).Op('@');
    // Only red varies between squares, so two of them have the same colour exactly when their red
    // values match. That decides whether they may merge.
    std::uint8_t color[4] = {red, 10, 10, 0};
    std::int16_t handle = -1;
    return ReadPaintedPath(&handle, color);
  }
  // An object's dataIndex is the number of its model; the polygon and vertex lookups need that
  // number, not the object handle.
  static const ModelRecord& ModelOf(std::int16_t object) { return *GetModelRecord(GetObjectRecord(object)->dataIndex); }
  // Corner counts of the object's polygons.
  static std::vector<int> Corners(std::int16_t object) {
    std::vector<int> corners;
    const std::int16_t model = GetObjectRecord(object)->dataIndex;
    for (std::int32_t i = 0; i < GetModelRecord(model)->polygonCount; ++i) corners.push_back(GetModelPolygon(model, i)->sideCount);
    return corners;
  }
  FakeImport import;
};

TEST_F(OutlinePathsTest, ClosingOntoTheStartLinksTheLoop) {
  import.Op('m').Pt(0, 0).Op('l').Pt(4, 0).Op('l').Pt(4, 3).Op('@');
  std::uint8_t color[4] = {1, 2, 3, 4};
  std::int16_t handle = -1;
  ASSERT_EQ(ReadPaintedPath(&handle, color), 1);
  ASSERT_EQ(OutlineStore.pathCount, 1);
  const OutlinePath& path = *PathAt(0);
  EXPECT_EQ(path.pointCount, 3);
  EXPECT_EQ(OutlineStore.pointCount, 3);
  // The points form a ring linked by store index in both directions, so closing has to set the
  // first point's previous and the last point's next. Joining later walks and relinks these.
  EXPECT_EQ(PathPointAt(path.points[0])->previous, path.points[2]);
  EXPECT_EQ(PathPointAt(path.points[2])->next, path.points[0]);
  // The start point counts as a corner, while a point reached by a lower case l does not.
  EXPECT_EQ(path.corner[0], 1);
  EXPECT_EQ(path.corner[1], 0);
  EXPECT_EQ(std::memcmp(PathColorAt(0), color, 4), 0);
}

// Each curve operator adds twelve points to the start point, which makes 13. The lower case
// operators leave the end point smooth and the upper case ones mark it as a corner.
TEST_F(OutlinePathsTest, CurvesBecomeTwelvePieces) {
  struct Case {
    char op;
    int operands;
    std::uint8_t lastCorner;
  } cases[] = {{'y', 2, 0}, {'Y', 2, 1}, {'c', 3, 0}, {'V', 2, 1}};
  for (const Case& c : cases) {
    ResetPathStore();
    import.stack.clear();
    import.Op('m').Pt(0, 0).Op(c.op);
    // The c operator takes one control point more than the other three.
    if (c.operands == 3) import.Pt(0, 3);
    import.Pt(1.7f, 2.9f).Pt(3.3f, 0.1f);
    std::uint8_t color[4] = {};
    std::int16_t handle;
    ASSERT_EQ(ReadPaintedPath(&handle, color), 1);
    const OutlinePath& path = *PathAt(OutlineStore.current);
    ASSERT_EQ(path.pointCount, 13) << c.op;
    const OutlinePoint& last = *PathPointAt(path.points[12]);
    // Compared exactly, not nearly: the end must be the operand itself, so that a following
    // segment or a closing test meets the same coordinates.
    EXPECT_EQ(last.x, 3.3f);
    EXPECT_EQ(last.y, 0.1f);
    EXPECT_EQ(path.corner[12], c.lastCorner) << c.op;
    EXPECT_EQ(path.corner[5], 0);
  }
  // The y curve half way: P0 = (0, 0), P1 = (1.7, 2.9), P2 = P3 = (3.3, 0.1).
  ResetPathStore();
  import.stack.clear();
  import.Op('m').Pt(0, 0).Op('y').Pt(1.7f, 2.9f).Pt(3.3f, 0.1f);
  std::uint8_t color[4] = {};
  std::int16_t handle;
  ReadPaintedPath(&handle, color);
  // Point 6 of 0 to 12 is t = 0.5, where the cubic weights are 1/8, 3/8, 3/8 and 1/8. P0 is the
  // origin and P2 equals P3, so their weights add up to 1/2: x = 0.6375 + 1.65 = 2.2875.
  const OutlinePoint& half = *PathPointAt(PathAt(OutlineStore.current)->points[6]);
  EXPECT_NEAR(half.x, 0.375f * 1.7f + 0.5f * 3.3f, 1e-5);
  EXPECT_NEAR(half.y, 0.375f * 2.9f + 0.5f * 0.1f, 1e-5);
}

TEST_F(OutlinePathsTest, UnknownOperatorsAndShortSubpaths) {
  import.Op('m').Pt(0, 0).Op('q');
  PathPools pools;
  OutlineStore.directMode = true;
  // ReadSubpath is called directly here, so its own result is seen and not what ReadPaintedPath
  // makes of it.
  EXPECT_EQ(ReadSubpath(&pools), kPathUnknownOperator);
  import.stack.clear();
  import.Op('m').Pt(0, 0).Op('l').Pt(1, 0);
  PathPools more;
  EXPECT_EQ(ReadSubpath(&more), 1);
  // Running out of operands is no error: the result is 1, and the end flag tells the caller that
  // no further subpath follows.
  EXPECT_TRUE(more.end);
  // The pools belong to the caller of ReadSubpath, also after a failed read, so both pairs are
  // freed here.
  PoolFree(&pools.points);
  PoolFree(&pools.segments);
  PoolFree(&more.points);
  PoolFree(&more.segments);
}

TEST_F(OutlinePathsTest, APathBeyondAThousandPointsFailsCleanly) {
  import.Op('m').Pt(0, 0);
  // With the m this makes 1001 points. The i % 7 keeps them off one straight line.
  for (int i = 1; i <= 1000; ++i) import.Op('l').Pt(static_cast<float>(i), static_cast<float>(i % 7));
  std::uint8_t color[4] = {};
  std::int16_t handle;
  EXPECT_EQ(ReadPaintedPath(&handle, color), kPathPoolFailure);
  // The path that failed stays in the store as path 0 with the points that fitted, which is why
  // the next square becomes path 1.
  EXPECT_EQ(PathAt(0)->pointCount, kPathMaxPoints);
  EXPECT_EQ(OutlineStore.pointCount, kPathMaxPoints);
  // The store keeps working for the next path.
  EXPECT_EQ(Square(10, 10, 5), 1);
  EXPECT_EQ(PathAt(1)->pointCount, 4);
}

TEST_F(OutlinePathsTest, SameColouredNeighboursBecomeOneObject) {
  struct Case {
    std::uint8_t secondRed;
    // Two squares side by side share the edge from (1, 0) to (1, 1). Equal colours give one
    // outline of 4 + 4 - 2 = 6 corners, as points on a straight run are kept; unequal ones give
    // two outlines of 4.
    std::size_t objects;
    std::vector<int> corners;
  } cases[] = {{7, 1, {6}}, {8, 2, {4}}};
  for (const Case& c : cases) {
    ResetPathStore();
    // Both cases run in one test, so the store is emptied here in the same order as in SetUp.
    // Otherwise the second case would find the first one's squares.
    OutlineStore = PathStore{};
    OutlineStore.takeColor = true;
    import.pushed.clear();
    ASSERT_EQ(Square(0, 0, 7), 1);
    ASSERT_EQ(Square(1, 0, c.secondRed), 1);
    JoinStorePaths();
    ASSERT_FALSE(OutlineStore.directMode);
    // A path absorbed by its neighbour is marked done, which keeps BuildStoreObjects from building
    // it a second time.
    EXPECT_EQ(PathAt(1)->done, c.objects == 1 ? 1 : 0);
    ASSERT_EQ(BuildStoreObjects(), 0);
    // The builder pushes -1 ahead of the object handles, so the list is one longer than the number
    // of objects.
    ASSERT_EQ(import.pushed.size(), 1 + c.objects);
    EXPECT_EQ(import.pushed[0], -1);
    const std::int16_t first = import.pushed[1];
    EXPECT_EQ(Corners(first), c.corners);
    EXPECT_EQ(GetObjectRecord(first)->color[0], 7);
    EXPECT_EQ(ModelOf(first).vertexCount, c.corners[0]);
    EXPECT_EQ(GetModelVertex(GetObjectRecord(first)->dataIndex, 0)->z, -4.0f);
  }
}

TEST_F(OutlinePathsTest, DefaultColourIsReplacedOncePerPass) {
  // This square is (200, 10, 10): only its red equals the default, so it must keep its own colour.
  // All three channels have to match for a replacement.
  ASSERT_EQ(Square(0, 0, 200), 1);
  import.stack.clear();
  import.Op('m').Pt(5, 5).Op('L').Pt(6, 5).Op('L').Pt(6, 6).Op('@');
  std::uint8_t grey[4] = {200, 200, 200, 0};
  std::int16_t handle;
  ASSERT_EQ(ReadPaintedPath(&handle, grey), 1);
  JoinStorePaths();
  ASSERT_EQ(BuildStoreObjects(), 0);
  // The -1, the square and the grey triangle, so index 2 below is the triangle.
  ASSERT_EQ(import.pushed.size(), 3u);
  EXPECT_EQ(GetObjectRecord(import.pushed[2])->color[0], 0x11);
  EXPECT_EQ(GetObjectRecord(import.pushed[2])->color[2], 0x33);
  EXPECT_EQ(import.colorReads, 1);
}

TEST_F(OutlinePathsTest, AnOpenPathSendsTheDrawingToDirectMode) {
  import.Op('m').Pt(0, 0).Op('l').Pt(2, 0).Op('l').Pt(2, 2);
  std::uint8_t color[4] = {9, 9, 9, 0};
  std::int16_t handle = -1;
  // Without @ the last point (2, 2) is not linked to the start. The read still stores the path and
  // returns 1; the open end only matters when joining starts.
  ASSERT_EQ(ReadPaintedPath(&handle, color), 1);
  JoinStorePaths();
  ASSERT_TRUE(OutlineStore.directMode);
  ResetPathStore();
  // Read again: the subpath is closed automatically and a second m starts
  // another polygon of the same object.
  import.Op('m').Pt(5, 5).Op('l').Pt(6, 5).Op('l').Pt(6, 6);
  // In direct mode 0 means that an object was built and its handle written, whereas 1 means that
  // nothing was built by this call.
  ASSERT_EQ(ReadPaintedPath(&handle, color), 0);
  ASSERT_GE(handle, 0);
  // The stack was not cleared, so the read meets the first triangle and then the second one: two
  // polygons of three corners in one object.
  EXPECT_EQ(Corners(handle), (std::vector<int>{3, 3}));
  EXPECT_EQ(GetObjectRecord(handle)->color[0], 9);
  EXPECT_EQ(import.selected.back(), handle);
  import.stack.clear();
  EXPECT_EQ(ReadPaintedPath(&handle, color), 1);  // nothing to build
}

TEST_F(OutlinePathsTest, ALonePointEndsSharedEdgeMerging) {
  import.Op('m').Pt(9, 9);
  std::uint8_t color[4] = {7, 10, 10, 0};
  std::int16_t handle;
  ASSERT_EQ(ReadPaintedPath(&handle, color), 1);
  ASSERT_EQ(Square(0, 0, 7), 1);
  ASSERT_EQ(Square(1, 0, 7), 1);
  JoinStorePaths();
  ASSERT_FALSE(OutlineStore.directMode);
  // A path of one point has no edge to build, so it is marked done. The joining pass ends there,
  // and the two squares after it stay apart although colour and edge match.
  EXPECT_EQ(PathAt(0)->done, 1);
  EXPECT_EQ(PathAt(2)->done, 0);
  ASSERT_EQ(BuildStoreObjects(), 0);
  // The -1 and two separate squares; merging would have given two entries.
  EXPECT_EQ(import.pushed.size(), 3u);
}

TEST_F(OutlinePathsTest, AFullImportListStopsBuilding) {
  ASSERT_EQ(Square(0, 0, 7), 1);
  JoinStorePaths();
  import.listFull = true;
  // The builder reports its own failure value 1, not the code the list returned.
  EXPECT_EQ(BuildStoreObjects(), 1);
}

TEST_F(OutlinePathsTest, SharedEdgeJoinRelinksOrRefuses) {
  ASSERT_EQ(Square(0, 0, 7), 1);
  ASSERT_EQ(Square(1, 0, 7), 1);
  const OutlinePath& a = *PathAt(0);
  const OutlinePath& b = *PathAt(1);
  // P = a's (1, 0), X its next (1, 1); Q = b's (1, 0), Y its previous (1, 1).
  const std::int16_t p = a.points[1], x = a.points[2], q = b.points[0], y = b.points[3];
  // b.points[2] is (2, 1), which is not linked to P, so the call is refused. The links are checked
  // before any is changed, hence P still leads to X.
  EXPECT_EQ(JoinAtSharedEdge(p, q, b.points[2], y), kJoinRefused);  // not a neighbour of P
  EXPECT_EQ(PathPointAt(p)->next, x);
  // Success returns the index of X. P then takes over Q's successor, (2, 0), and Q is marked
  // joined, since P now stands for the point (1, 0) in both squares.
  EXPECT_EQ(JoinAtSharedEdge(p, q, x, y), static_cast<std::uint16_t>(x));
  EXPECT_EQ(PathPointAt(p)->next, b.points[1]);
  EXPECT_EQ(PathPointAt(b.points[1])->previous, p);
  EXPECT_EQ(PathPointAt(q)->joined, 1);
}

}  // namespace
