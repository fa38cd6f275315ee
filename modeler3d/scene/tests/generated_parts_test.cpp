#include <gtest/gtest.h>

#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/services.h"
#include "model_builder.h"
#include "scene/generated_parts.h"
#include "scene/undo_scene.h"
#include "scene_fixture.h"

namespace {

constexpr float kUntouched = 999.0f;

class GeneratedPartsTest : public SceneFixture {
 protected:
  struct Built {
    std::int16_t object;
    std::int16_t model;
    std::int16_t part;
  };
  // A mesh of n sentinel vertices and the given polygons, with a part of the
  // control points (bias 1, tension 0) in rows of the given width.
  static Built Make(int vertices, const std::vector<std::vector<std::uint16_t>>& polygons,
                    const std::vector<Vector3>& points, int perRow, int subdivisions, std::uint32_t flags) {
    const BuiltModel m = BuildModel(std::vector<ModelVertex>(static_cast<std::size_t>(vertices),
                                                             ModelVertex{kUntouched, kUntouched, kUntouched}),
                                    polygons);
    std::uint32_t capacity = 0;
    EXPECT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
    PartRecord part{};
    part.entryCount = static_cast<std::uint32_t>(points.size());
    part.pointsPerRow = perRow;
    part.subdivisions = static_cast<std::uint8_t>(subdivisions);
    part.flags = flags;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
      PartEntry entry{};
      entry.x = points[i].x, entry.y = points[i].y, entry.z = points[i].z;
      entry.valueE = 1.0f;
      SetPartEntry(kScratchPart, i, &entry);
    }
    SetPartRecord(kScratchPart, &part);
    std::int16_t index = -1;
    EXPECT_EQ(CommitScratchPart(&index), 0);
    GetPartRecord(index)->owner = m.object;
    GetObjectRecord(m.object)->partIndex = index;
    return {m.object, m.model, index};
  }
  static int Touched(std::int16_t model) {
    ModelRecord record{};
    GetModelRecordCopy(model, &record);
    int n = 0;
    for (int i = 0; i < record.vertexCount; ++i) n += GetModelVertex(model, i)->x != kUntouched ? 1 : 0;
    return n;
  }
  static std::vector<std::vector<std::uint16_t>> Triangles(int count, int vertices) {
    std::vector<std::vector<std::uint16_t>> polygons;
    for (int i = 0; i < count; ++i)
      polygons.push_back({static_cast<std::uint16_t>(i % vertices), static_cast<std::uint16_t>((i + 1) % vertices),
                          static_cast<std::uint16_t>((i + 2) % vertices)});
    return polygons;
  }
};

TEST(BetaSpline, UniformShapeGivesTheCubicBSplineWeights) {
  double k[10], w[4];
  BetaSplineCoefficients(1.0, 0.0, k);
  BetaBasis(k, 0.0, w);
  EXPECT_NEAR(w[0], 1.0 / 6, 1e-12);
  EXPECT_NEAR(w[1], 4.0 / 6, 1e-12);
  EXPECT_NEAR(w[2], 1.0 / 6, 1e-12);
  EXPECT_NEAR(w[3], 0.0, 1e-12);
  BetaBasis(k, 0.5, w);
  EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0, 1e-12);
}

TEST_F(GeneratedPartsTest, ACellsFirstVertexWeightsTheSecondPointBySixteenThirtySixths) {
  std::vector<Vector3> points(16, Vector3{0, 0, 0});
  points[1 * 4 + 1] = {36, 0, 0};
  const Built b = Make(4, Triangles(2, 4), points, 4, 1, kPartGenerated);
  EXPECT_EQ(RegeneratePartMesh(b.part), 1);
  EXPECT_NEAR(GetModelVertex(b.model, 0)->x, 16.0f, 1e-4);
  EXPECT_EQ(Touched(b.model), 4);
}

TEST_F(GeneratedPartsTest, RingsWriteTheirSegments) {
  const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const Built closed = Make(12, Triangles(1, 12), square, 4, 2, kPartGenerated | kPartKindRing | kPartWrapColumns);
  EXPECT_EQ(RegeneratePartMesh(closed.part), 1);
  EXPECT_EQ(Touched(closed.model), 8);

  const Built open = Make(6, Triangles(1, 6), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, 2, kPartGenerated | kPartKindRing);
  EXPECT_EQ(RegeneratePartMesh(open.part), 1);
  EXPECT_EQ(Touched(open.model), 0);
}

TEST_F(GeneratedPartsTest, RingSegmentsFollowSubdivisionsAboveFourteen) {
  const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const Built ring = Make(4 * 20, Triangles(1, 80), square, 4, 20, kPartGenerated | kPartKindRing | kPartWrapColumns);
  EXPECT_EQ(RegeneratePartMesh(ring.part), 1);
  EXPECT_EQ(Touched(ring.model), 80);
}

TEST_F(GeneratedPartsTest, APartThatIsNotGeneratedIsLeftAlone) {
  const Built b = Make(4, Triangles(2, 4), std::vector<Vector3>(16, Vector3{1, 1, 1}), 4, 1, 0);
  EXPECT_EQ(RegeneratePartMesh(b.part), 0);
  EXPECT_EQ(Touched(b.model), 0);
}

// A tube: four points around, four rows up, closed around, both caps.
TEST_F(GeneratedPartsTest, ACapThatLeavesItsPlaneIsRemoved) {
  std::vector<Vector3> points;
  const Vector3 around[4] = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
  for (int row = 0; row < 4; ++row)
    for (const Vector3& p : around) points.push_back({p.x, p.y, static_cast<float>(row * 10)});
  points[0].z += 12;
  const Built b = Make(16, Triangles(10, 16), points, 4, 1,
                       kPartGenerated | kPartWrapColumns | kPartFirstCap | kPartLastCap);
  GetObjectRecord(b.object)->flags |= 0x80;
  EXPECT_EQ(RegeneratePartMesh(b.part), 1);
  EXPECT_EQ(GetPartRecord(b.part)->flags & (kPartFirstCap | kPartLastCap), kPartLastCap);
  EXPECT_EQ(GetObjectRecord(b.object)->flags & 0x80, 0u);
  EXPECT_EQ(GetModelRecord(b.model)->polygonCount, 9);
  // With the first cap gone, the last ring is copied right behind the grid.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(GetModelVertex(b.model, 8 + i)->z, GetModelVertex(b.model, 4 + i)->z);
  EXPECT_EQ(VertexRingIsPlanar(b.model, 4, 7), 1);
}

TEST_F(GeneratedPartsTest, UndoingAnAnimationStateRegeneratesThePart) {
  SceneUndo undo;
  const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const Built ring = Make(8, Triangles(1, 8), square, 4, 2, kPartGenerated | kPartKindRing | kPartWrapColumns);
  ASSERT_EQ(RegeneratePartMesh(ring.part), 1);
  const float before = GetModelVertex(ring.model, 0)->x;
  Services().RecordUndo(30, ring.object, {});
  GetPartEntry(ring.part, 2)->x = 100;
  undo.Journal().PerformUndo();
  EXPECT_GT(GetModelVertex(ring.model, 0)->x, before + 1);
}

TEST_F(GeneratedPartsTest, ACoincidentRingIsNotPlanar) {
  const BuiltModel m = BuildModel(std::vector<ModelVertex>(4, ModelVertex{3, 3, 3}), {{0, 1, 2}});
  EXPECT_EQ(VertexRingIsPlanar(m.model, 0, 3), 0);
}

}  // namespace
