/*
 * Checks the classification of corners between two edges, the stepping of coordinate cursors and
 * the bounding box of a part. The corner functions take three points as separate x, y and z
 * arrays. The box test goes through the scratch part: buffers are sized first, then the record
 * sets the entry count, then the entries are stored and the bounds computed.
 */
#include "animation/edge_turns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animation/shape_snapshots.h"
#include "geometry/part_records.h"
#include "model_builder.h"

namespace {

TEST(EdgeTurnsTest, CornersTurnByTheSineOfTheirAngle) {
  const float c10 = std::cos(10.0f * 3.14159265f / 180.0f), s10 = std::sin(10.0f * 3.14159265f / 180.0f);
  struct Case {
    const char* name;
    float x[3], y[3], z[3];
    int sharp, notCollinear;
  };
  // At 10 degrees the sine is about 0.17: enough to rule out a straight line, too little for a
  // sharp turn. Coincident points give an edge of no length, which counts as neither.
  const Case cases[] = {
      {"collinear", {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, 0, 0},
      {"right angle", {0, 1, 1}, {0, 0, 1}, {0, 0, 0}, 1, 1},
      {"10 degrees", {0, 1, 1 + c10}, {0, 0, s10}, {0, 0, 0}, 0, 1},
      {"coincident", {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EdgesTurnSharply(c.x, c.y, c.z), c.sharp) << c.name;
    EXPECT_EQ(EdgesNotCollinear(c.x, c.y, c.z), c.notCollinear) << c.name;
  }
  float v[3];
  ASSERT_EQ(UnitEdgeCross(cases[1].x, cases[1].y, cases[1].z, v), 1);
  // Edges (1, 0, 0) and (0, 1, 0) cross to (0, 0, 1).
  EXPECT_FLOAT_EQ(v[2], 1.0f);
  EXPECT_EQ(UnitEdgeCross(cases[3].x, cases[3].y, cases[3].z, v), 0);
  EXPECT_EQ(v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f, true);
}

TEST(EdgeTurnsTest, CursorsStepByThree) {
  std::int32_t p = 1, q = 10;
  StepCoordinateCursors(nullptr, 1, 0, &p, &q);
  EXPECT_EQ(p, 4);
  EXPECT_EQ(q, 10);
  // With 1 instead of 0 as the third argument the second cursor moves as well.
  StepCoordinateCursors(nullptr, 1, 1, &p, &q);
  EXPECT_EQ(p, 7);
  EXPECT_EQ(q, 13);
}

class PartBoundsTest : public GeometryFixture {};

TEST_F(PartBoundsTest, TheBoxHoldsEveryEntry) {
  std::uint32_t capacity = 0;
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  PartRecord record{};
  record.entryCount = 3;
  ASSERT_EQ(SetPartRecord(kScratchPart, &record), 0);
  const float points[3][3] = {{1, 5, -2}, {-3, 2, 0}, {4, -1, 7}};
  for (std::uint32_t i = 0; i < 3; ++i) {
    PartEntry entry{};
    entry.x = points[i][0];
    entry.y = points[i][1];
    entry.z = points[i][2];
    ASSERT_EQ(SetPartEntry(kScratchPart, i, &entry), 0);
  }
  ASSERT_EQ(ComputePartBounds(kScratchPart), 1);
  const PartRecord* box = GetPartRecord(kScratchPart);
  EXPECT_EQ(box->boxMin.x, -3.0f);
  EXPECT_EQ(box->boxMin.y, -1.0f);
  EXPECT_EQ(box->boxMin.z, -2.0f);
  EXPECT_EQ(box->boxMax.x, 4.0f);
  EXPECT_EQ(box->boxMax.y, 5.0f);
  EXPECT_EQ(box->boxMax.z, 7.0f);
  // One entry: both corners are its position.
  record.entryCount = 1;
  // Entry 0 still holds (1, 5, -2), so lowering the count is enough to shrink the box to that
  // point.
  ASSERT_EQ(SetPartRecord(kScratchPart, &record), 0);
  ASSERT_EQ(ComputePartBounds(kScratchPart), 1);
  EXPECT_EQ(GetPartRecord(kScratchPart)->boxMax.x, 1.0f);
  EXPECT_EQ(GetPartRecord(kScratchPart)->boxMin.y, 5.0f);
  EXPECT_EQ(ComputePartBounds(4000), 0);
}

}  // namespace
