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
  for (std::int32_t i = 0; i < a->edgeCount; ++i) EXPECT_EQ(GetModelEdge(copy, i)->vertex, GetModelEdge(m.model, i)->vertex);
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

}  // namespace
