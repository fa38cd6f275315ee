/*
 * Checks the store that keeps copies of meshes and parts as records packed end to end in one
 * growing byte buffer. A record is known by its byte offset, and animation nodes keep such offsets
 * as floats in words 7 and 8. Removing a record closes the gap, so the offsets held by nodes have
 * to move with the data. The tests add records, edit or remove things, then check sizes, offsets
 * and restored shapes through the shared ShapeSnapshots state.
 */
#include "animation/shape_snapshots.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation/node_store.h"
#include "animation_fixture.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "model_builder.h"

namespace {

class ShapeSnapshotsTest : public AnimationFixture {
 protected:
  static BuiltModel Quad(float z, std::int32_t vectors = 0, std::int16_t links = 0) {
    return BuildModel({{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}}, {{0, 1, 2, 3}}, vectors, links);
  }
  static BuiltModel Cube() {
    return BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
                      {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}});
  }
  // An object whose first node keeps the two offsets.
  std::int16_t Holder(float start, float base) {
    const std::int16_t h = NewObject();
    const std::int32_t header = AddIntervals(h, {100.0f})[0];
    AnimNodeAt(header)->SetFloat(7, start);
    AnimNodeAt(header)->SetFloat(8, base);
    return h;
  }
  // Reads the object's first node, the same one Holder wrote to, so a change seen here was made by
  // the store.
  static float Offset(std::int16_t h, int word) { return AnimNodeAt(GetObjectRecord(h)->animFirst)->Float(word); }
};

TEST_F(ShapeSnapshotsTest, MeshRecordsHoldEveryElement) {
  struct Case {
    std::int32_t vectors;
    std::int16_t links;
  } cases[] = {{0, 0}, {4, 0}, {3, 5}};
  for (const Case& c : cases) {
    // Starts each case with an empty store, which is why the record is expected at offset 0 and
    // the used size equals one record.
    FreeSnapshotStore();
    const BuiltModel quad = Quad(0, c.vectors, c.links);
    ASSERT_GE(quad.model, 0);
    // Sets the flag beforehand so that the later check shows that adding a snapshot clears it.
    GetModelRecord(quad.model)->flags |= 0x4;
    std::int32_t offset = -5;
    ASSERT_EQ(AddShapeSnapshot(quad.model, &offset, kShapeMesh, "quad"), 1);
    EXPECT_EQ(offset, 0);
    // For 3 vectors and 5 links this gives 74 + 20 + 96 + 48 + 36 + 10 = 284 bytes; with neither
    // it gives 238.
    const std::int32_t expected = 74 + 20 * 1 + 24 * 4 + 12 * 4 + 12 * c.vectors + 2 * c.links;
    EXPECT_EQ(ShapeSnapshots.used, expected);
    EXPECT_EQ(ShapeSnapshotSize(0), expected);
    EXPECT_EQ(GetModelRecord(quad.model)->flags & 0x4, 0u);
    EXPECT_EQ(ShapeSnapshots.capacity, kShapeStoreStep);
    // Names are cut to eight characters, so nine bytes hold the longest one and its terminator.
    char name[9];
    ASSERT_EQ(GetSnapshotName(0, name), 1);
    EXPECT_STREQ(name, "quad");
  }
  std::int32_t offset = 7;
  // A negative model counts as nothing to store: the call succeeds and reports offset -1.
  EXPECT_EQ(AddShapeSnapshot(-1, &offset, kShapeMesh, ""), 1);
  EXPECT_EQ(offset, -1);
}

TEST_F(ShapeSnapshotsTest, PartRecordsHoldTheirEntries) {
  std::uint32_t capacity = 0;
  // The part is put together in the scratch slot first; CommitScratchPart then gives it a handle
  // of its own.
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  PartRecord record{};
  record.entryCount = 3;
  record.flags = kPartGenerated;
  ASSERT_EQ(SetPartRecord(kScratchPart, &record), 0);
  for (std::uint32_t i = 0; i < 3; ++i) {
    PartEntry entry{};
    // Entry i gets x = i, so entry 1 must read 1.0 again after the restore.
    entry.x = static_cast<float>(i);
    ASSERT_EQ(SetPartEntry(kScratchPart, i, &entry), 0);
  }
  std::int16_t part = -1;
  ASSERT_EQ(CommitScratchPart(&part), 0);
  std::int32_t offset = -1;
  ASSERT_EQ(AddShapeSnapshot(part, &offset, kShapePart, "a-very-long-name"), 1);
  EXPECT_EQ(ShapeSnapshots.used, 94 + 32 * 3);
  char name[9];
  GetSnapshotName(offset, name);
  EXPECT_STREQ(name, "a-very-l");

  PartEntry changed{};
  changed.x = 99.0f;
  SetPartEntry(part, 1, &changed);
  // Asking for the wrong kind must fail before anything is written, so the entry keeps its 99.
  EXPECT_EQ(RestoreShapeSnapshot(part, offset, kShapeMesh), 0);  // stored kind differs
  EXPECT_EQ(GetPartEntry(part, 1)->x, 99.0f);
  ASSERT_EQ(RestoreShapeSnapshot(part, offset, kShapePart), 1);
  EXPECT_EQ(GetPartEntry(part, 1)->x, 1.0f);
}

TEST_F(ShapeSnapshotsTest, RemovingLowersOnlyOffsetsPastTheRecord) {
  const BuiltModel a = Quad(0), b = Cube(), c = Quad(5);
  std::int32_t offA, offB, offC;
  ASSERT_EQ(AddShapeSnapshot(a.model, &offA, kShapeMesh, ""), 1);
  ASSERT_EQ(AddShapeSnapshot(b.model, &offB, kShapeMesh, ""), 1);
  ASSERT_EQ(AddShapeSnapshot(c.model, &offC, kShapeMesh, ""), 1);
  const std::int32_t sizeB = ShapeSnapshotSize(offB);
  const std::int32_t used = ShapeSnapshots.used;
  // The holders cover the three places an offset can point to: before the removed record, inside
  // it, and at or past its end.
  const std::int16_t before = Holder(static_cast<float>(offA), -1.0f);
  const std::int16_t inside = Holder(static_cast<float>(offB + 1), static_cast<float>(offB));
  // Records are packed, so offC equals offB + sizeB. The first byte after the removed record
  // therefore counts as past it, and both words drop to offB.
  const std::int16_t after = Holder(static_cast<float>(offC), static_cast<float>(offB + sizeB));
  ASSERT_EQ(RemoveModelSnapshot(offB), 1);
  EXPECT_EQ(ShapeSnapshots.used, used - sizeB);
  EXPECT_EQ(Offset(before, 7), static_cast<float>(offA));
  EXPECT_EQ(Offset(before, 8), -1.0f);
  EXPECT_EQ(Offset(inside, 7), static_cast<float>(offB + 1));
  EXPECT_EQ(Offset(inside, 8), static_cast<float>(offB));
  EXPECT_EQ(Offset(after, 7), static_cast<float>(offC - sizeB));
  EXPECT_EQ(Offset(after, 8), static_cast<float>(offB));
  // The third record now starts where the second did, intact.
  EXPECT_EQ(ShapeSnapshotSize(offB), ShapeSnapshotSize(0));
  // Removing the last record only lowers the used size.
  ASSERT_EQ(RemoveModelSnapshot(offB), 1);
  EXPECT_EQ(ShapeSnapshots.used, offB);
  // This offset equals the used size now. It does not lie past the removed record's end, so it is
  // left alone.
  EXPECT_EQ(Offset(after, 7), static_cast<float>(offC - sizeB));
  EXPECT_EQ(RemoveModelSnapshot(offB), 0);  // nothing there any more
  // Offset -1 means no snapshot, and removing nothing counts as success, unlike an offset at the
  // end of the data.
  EXPECT_EQ(RemoveModelSnapshot(-1), 1);
}

TEST_F(ShapeSnapshotsTest, ReplaceMovesTheSnapshotToTheEnd) {
  const BuiltModel a = Quad(0), b = Quad(1);
  std::int32_t offA, offB;
  AddShapeSnapshot(a.model, &offA, kShapeMesh, "");
  AddShapeSnapshot(b.model, &offB, kShapeMesh, "");
  std::int32_t offset = offA;
  ASSERT_EQ(ReplaceShapeSnapshot(a.model, &offset, kShapeMesh, ""), 1);
  // Taking out the first record slides the second down to 0, and the new copy is appended behind
  // it. All quads here have one size, so it lands where the second record used to start.
  EXPECT_EQ(offset, offB);
  EXPECT_EQ(ShapeSnapshots.used, 2 * ShapeSnapshotSize(0));
  // Without an old snapshot nothing is added either: the call succeeds and the offset stays -1.
  offset = -1;
  EXPECT_EQ(ReplaceShapeSnapshot(a.model, &offset, kShapeMesh, ""), 1);
  EXPECT_EQ(offset, -1);
  offset = 3;  // not the start of a record
  EXPECT_EQ(ReplaceShapeSnapshot(a.model, &offset, kShapeMesh, ""), 0);
}

TEST_F(ShapeSnapshotsTest, RestorePutsTheMeshBack) {
  const BuiltModel cube = Cube();
  std::int32_t offset;
  ASSERT_EQ(AddShapeSnapshot(cube.model, &offset, kShapeMesh, ""), 1);
  std::vector<ModelVertex> original;
  for (int i = 0; i < 8; ++i) original.push_back(*GetModelVertex(cube.model, i));
  ModelVertex moved{9, 9, 9};
  // Displaces one corner after the snapshot was taken, so the comparison below fails unless the
  // restore really writes the vertices.
  SetModelVertex(cube.model, 6, &moved);
  ASSERT_EQ(RestoreShapeSnapshot(cube.model, offset, kShapeMesh), 1);
  for (int i = 0; i < 8; ++i) {
    const ModelVertex* v = GetModelVertex(cube.model, i);
    EXPECT_EQ(v->x, original[static_cast<std::size_t>(i)].x);
    EXPECT_EQ(v->z, original[static_cast<std::size_t>(i)].z);
  }
  EXPECT_EQ(GetModelRecord(cube.model)->polygonCount, 3);
  // The used size is the first offset without a record, so there is nothing to restore from.
  EXPECT_EQ(RestoreModelSnapshot(cube.model, ShapeSnapshots.used), 0);
}

TEST_F(ShapeSnapshotsTest, StoreGrowsInWholeSteps) {
  // A hundred bytes more than one step forces a second whole step.
  std::vector<std::uint8_t> bytes(kShapeStoreStep + 100, 1);
  ASSERT_EQ(AppendSnapshotBytes(bytes.data(), static_cast<std::int32_t>(bytes.size())), 1);
  EXPECT_EQ(ShapeSnapshots.capacity, 2 * kShapeStoreStep);
  // A negative byte count is refused.
  EXPECT_EQ(AppendSnapshotBytes(bytes.data(), -1), 0);
  ASSERT_EQ(FreeSnapshotStore(), 1);
  EXPECT_EQ(ShapeSnapshots.capacity, 0);
  EXPECT_EQ(ShapeSnapshots.used, 0);
}

}  // namespace
