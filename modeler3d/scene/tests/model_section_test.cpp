#include "scene/model_section.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "images/memory_stream.h"
#include "model_builder.h"
#include "scene_fixture.h"

namespace {

class ModelSectionTest : public SceneFixture {
 protected:
  static std::vector<std::uint8_t> Container(std::int16_t model) {
    MemoryStream out;
    GroupFileWriter writer(out);
    EXPECT_EQ(writer.Begin(), 0);
    EXPECT_EQ(writer.BeginSection(kSectionModels), 0);
    const std::int16_t models[1] = {model};
    EXPECT_EQ(WriteModelSection(out, models, [](std::uint16_t link) { return std::int32_t{link}; }), 0);
    EXPECT_EQ(writer.Finish(), 0);
    return {out.GetData(), out.GetData() + out.GetSize()};
  }
  static int Load(const std::vector<std::uint8_t>& bytes, std::int32_t* read) {
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    GroupFileHeader header;
    if (ReadGroupDirectory(in, &header) == 0) return -1;
    return ReadModelSection(in, header, header.Find(kSectionModels), 0, read);
  }
};

TEST_F(ModelSectionTest, AModelReadsBackAfterTheStoresModels) {
  const BuiltModel m = BuildModel({{0, 0, 0}, {4, 0, 1}, {4, 3, 2}, {0, 3, -1}, {2, 5, 0}}, {{0, 1, 2, 3}, {3, 2, 4}});
  GetModelPolygon(m.model, 1)->flags |= 0x42;
  const std::vector<std::uint8_t> bytes = Container(m.model);
  // Tag and length, then index, header and five runs of 2 polygons, 7 edges, 5 vertices.
  const std::size_t section = 1 + 4 + 2 + 66 + 5 + 2 * 16 + 5 + 7 * 8 + 5 + 5 * 12 + 5 + 5;
  EXPECT_EQ(bytes.size(), 136 + section);
  const std::uint32_t models = ModelTable.count;
  std::int32_t read = 0;
  ASSERT_EQ(Load(bytes, &read), 1);
  ASSERT_EQ(read, 1);
  const auto copy = static_cast<std::int16_t>(models);
  const ModelRecord* a = GetModelRecord(m.model);
  const ModelRecord* b = GetModelRecord(copy);
  EXPECT_EQ(b->polygonCount, 2);
  EXPECT_EQ(b->edgeCount, 7);
  EXPECT_EQ(b->vertexCount, 5);
  EXPECT_EQ(b->firstLinkEntry, -1);
  EXPECT_EQ(b->minCorner.z, -1.0f);
  EXPECT_EQ(b->maxCorner.y, 5.0f);
  for (std::int32_t i = 0; i < a->polygonCount; ++i) {
    EXPECT_EQ(GetModelPolygon(copy, i)->sideCount, GetModelPolygon(m.model, i)->sideCount);
    const std::uint32_t fa = GetModelPolygon(m.model, i)->flags, fb = GetModelPolygon(copy, i)->flags;
    EXPECT_EQ(fa & 0x7FF, fb);
  }
  for (std::int32_t i = 0; i < a->edgeCount; ++i)
    EXPECT_EQ(GetModelEdge(copy, i)->vertex, GetModelEdge(m.model, i)->vertex);
  for (std::int32_t i = 0; i < a->vertexCount; ++i)
    EXPECT_EQ(std::memcmp(GetModelVertex(copy, i), GetModelVertex(m.model, i), sizeof(ModelVertex)), 0);
}

TEST_F(ModelSectionTest, DamagedSectionsLeaveTheStoreAsItWas) {
  const BuiltModel m = BuildModel({{0, 0, 0}, {4, 0, 1}, {4, 3, 2}}, {{0, 1, 2}});
  const std::vector<std::uint8_t> good = Container(m.model);
  const std::uint32_t counts[4] = {ModelTable.count, PolygonTable.count, EdgeTable.count, VertexTable.count};
  auto unchanged = [&] {
    EXPECT_EQ(ModelTable.count, counts[0]);
    EXPECT_EQ(PolygonTable.count, counts[1]);
    EXPECT_EQ(EdgeTable.count, counts[2]);
    EXPECT_EQ(VertexTable.count, counts[3]);
  };
  std::int32_t read = 0;
  // A vertex count far beyond the section.
  std::vector<std::uint8_t> big = good;
  const std::size_t vertexCountAt = 136 + 1 + 4 + 2 + 46;
  big[vertexCountAt] = 0xFF, big[vertexCountAt + 1] = 0xFF;
  EXPECT_EQ(Load(big, &read), 0);
  unchanged();
  // A wrong run tag.
  std::vector<std::uint8_t> tag = good;
  tag[136 + 1 + 4 + 2 + 66] = 9;
  EXPECT_EQ(Load(tag, &read), 0);
  unchanged();
  // Every truncation of the section.
  for (std::size_t n = 137; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(Load(cut, &read), 1) << n;
    unchanged();
  }
}

// A model in the older record layout, as a file with object size 175 holds
// it: the 16-bit index, the 57-byte header (first polygon, edge, vertex: 4
// bytes each; polygon, edge, vertex counts and the byte value: 2 each;
// minimum and maximum: 12 each; 9 skipped; flags word with bit 1 = model
// flag 1; 2 skipped), then runs of 4-byte polygons (side count, word with the
// kind in bits 4-8) and 6-byte edges (16-bit vertex, 32-bit colour or texels,
// v in the high half) and the vertices. Polygons: a mapped triangle of kind 16
// with colour index 5, its continuation (kind 32) and an unmapped one (kind 64).
struct OldModel {
  std::uint16_t edgeCount = 9;
  std::int16_t lastVertex = 3;
};
std::vector<std::uint8_t> OldContainer(const OldModel& spec) {
  MemoryStream out;
  GroupFileWriter writer(out);
  EXPECT_EQ(writer.Begin(), 0);
  EXPECT_EQ(writer.BeginSection(kSectionModels), 0);
  out.WriteUChar(1), out.WriteLong(64);
  out.WriteShort(1);
  for (int i = 0; i < 3; ++i) out.WriteLong(0);
  out.WriteShort(3), out.WriteShort(spec.edgeCount), out.WriteShort(4), out.WriteShort(7);
  for (int i = 0; i < 6; ++i) out.WriteFloat(0.0f);
  for (int i = 0; i < 9; ++i) out.WriteUChar(0);
  out.WriteShort(0x2), out.WriteShort(0);
  out.WriteUChar(2), out.WriteLong(3 * 4);
  out.WriteShort(3), out.WriteShort(16 | 5);
  out.WriteShort(3), out.WriteShort(32);
  out.WriteShort(3), out.WriteShort(64);
  out.WriteUChar(3), out.WriteLong(9 * 6);
  const std::int16_t vertices[9] = {0, 1, 2, 1, 2, 3, 0, 2, spec.lastVertex};
  for (int i = 0; i < 9; ++i) {
    out.WriteShort(static_cast<std::uint16_t>(vertices[i]));
    out.WriteLong(i == 1 ? 32767u | (32767u << 16) : i == 2 ? 32767u : 0x00112233u);
  }
  out.WriteUChar(4), out.WriteLong(4 * 12);
  const float points[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2}};
  for (const auto& p : points)
    for (const float v : p) out.WriteFloat(v);
  EXPECT_EQ(writer.Finish(), 0);
  std::vector<std::uint8_t> bytes(out.GetData(), out.GetData() + out.GetSize());
  // Object record size 175 at offset 36 marks the older variant.
  bytes[36] = 175;
  return bytes;
}

TEST_F(ModelSectionTest, OlderModelsAreConvertedAsTheyAreRead) {
  const std::uint32_t models = ModelTable.count;
  std::int32_t read = 0;
  ASSERT_EQ(Load(OldContainer({}), &read), 1);
  ASSERT_EQ(read, 1);
  const auto model = static_cast<std::int16_t>(models);
  const ModelRecord* m = GetModelRecord(model);
  EXPECT_EQ(m->polygonCount, 3);
  EXPECT_EQ(m->edgeCount, 9);
  EXPECT_EQ(m->vertexCount, 4);
  EXPECT_EQ(m->byteValue, 7);
  EXPECT_EQ(m->flags & 0x3u, 0x2u);
  EXPECT_EQ(m->firstLinkEntry, -1);
  EXPECT_EQ(m->maxCorner.z, 2.0f);
  const ModelPolygon* p0 = GetModelPolygon(model, 0);
  EXPECT_EQ(p0->linkSlot, -1);
  EXPECT_EQ(p0->flags, 0x4u);
  EXPECT_EQ(p0->spare1, 5);
  // The continuation takes the low flags before it and keeps its mark.
  EXPECT_EQ(GetModelPolygon(model, 1)->flags, 0x6u);
  EXPECT_EQ(GetModelPolygon(model, 2)->flags, 0x80u);
  EXPECT_EQ(GetModelEdge(model, 5)->vertex, 3);
  // Texels of the mapped triangle over the unscaled range.
  EXPECT_FLOAT_EQ(GetModelEdge(model, 1)->edgeVector.x, 1.0f);
  EXPECT_FLOAT_EQ(GetModelEdge(model, 1)->edgeVector.y, 1.0f);
  EXPECT_FLOAT_EQ(GetModelEdge(model, 2)->edgeVector.y, 0.0f);
  EXPECT_EQ(GetModelEdge(model, 6)->edgeVector.x, 0.0f);
}

TEST_F(ModelSectionTest, OlderModelsWithStraySidesAreRefused) {
  const std::uint32_t counts[3] = {ModelTable.count, PolygonTable.count, EdgeTable.count};
  std::int32_t read = 0;
  for (const OldModel& bad : {OldModel{8, 3}, OldModel{9, 4}, OldModel{9, -1}}) {
    EXPECT_EQ(Load(OldContainer(bad), &read), 0);
    EXPECT_EQ(ModelTable.count, counts[0]);
    EXPECT_EQ(PolygonTable.count, counts[1]);
    EXPECT_EQ(EdgeTable.count, counts[2]);
  }
  const std::vector<std::uint8_t> good = OldContainer({});
  // Cut short, the directory or the section is refused.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_NE(Load({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)}, &read), 1) << n;
  EXPECT_EQ(ModelTable.count, counts[0]);
}

}  // namespace
