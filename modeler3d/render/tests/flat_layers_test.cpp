// The flat pass's surface layers: which of a polygon's layers apply, their
// order in the polygon's list, and the map coordinates each corner carries
// into the edges.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/vector_records.h"
#include "model_builder.h"
#include "raster/material_record.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "recording_services.h"
#include "render/flat_pass.h"
#include "render/object_pass.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "scene_picture.h"

namespace {

class FlatLayersTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
    keptPerspective_ = PerspectiveOn;
    keptCamera_ = RenderCameraMatrix;
    MaterialTable.assign(3, MaterialRecord{});
  }
  void TearDown() override {
    ResetFrameTables();
    MaterialTable.clear();
    PerspectiveOn = keptPerspective_;
    RenderCameraMatrix = keptCamera_;
    CameraMatrix.SetIdentity();
    ResetRendererGlobals();
    ResetObjectRenderState();
    GeometryFixture::TearDown();
  }
  // A triangle whose polygon lists map entries 0, 1 and 2 as its layers;
  // corner k of layer n has the map words (k + 1) x 0x10000 + n and
  // 0x100 x (k + 1) (u, v).
  std::int16_t LayeredTriangle(float nearDepth = 5) {
    const BuiltModel built =
        BuildModel({{-0.5f, -0.5f, -nearDepth}, {0.5f, -0.5f, -nearDepth}, {0, 0.5f, -5}}, {{0, 1, 2}}, 9, 3);
    model_ = built.model;
    GetModelPolygon(model_, 0)->linkSlot = 0;
    GetModelPolygon(model_, 0)->vectorsPerSide = 3;
    for (int k = 0; k < 3; ++k) {
      GetModelEdge(model_, k)->vectorIndex = 3 * k;
      for (int n = 0; n < 3; ++n) Words(k, n, static_cast<std::uint32_t>((k + 1) * 0x10000 + n), 0x100u * (k + 1));
    }
    ObjectRecord* object = GetObjectRecord(built.object);
    object->transform.SetIdentity();
    object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn;
    object->color[0] = object->color[1] = object->color[2] = 200;
    return built.object;
  }
  void Words(int corner, int layer, std::uint32_t u, std::uint32_t v) {
    const ModelNormal words{std::bit_cast<float>(u), std::bit_cast<float>(v), 0};
    SetModelNormal(model_, 3 * corner + layer, &words);
  }
  // The pending edges the object left in the row buckets.
  static std::vector<PendingEdge*> Edges() {
    std::vector<PendingEdge*> edges;
    for (BucketEntry* bucket : PolygonBuckets)
      for (BucketEntry* entry = bucket; entry; entry = entry->next) edges.push_back(reinterpret_cast<PendingEdge*>(entry->value));
    return edges;
  }
  static std::vector<const LayerRecord*> List(const RasterPolygon& polygon) {
    std::vector<const LayerRecord*> layers;
    for (const LayerRecord* layer = polygon.layerList; layer;) {
      layers.push_back(layer);
      const RecordLink* next = layer->owner->next;
      layer = next ? static_cast<const LayerRecord*>(next->record) : nullptr;
    }
    return layers;
  }

  std::int16_t model_ = -1;
  int keptPerspective_ = 0;
  Matrix4 keptCamera_{};
};

TEST_F(FlatLayersTest, ColourLayersApplyInOrderAndCarryTheirCornersCoordinates) {
  const std::int16_t triangle = LayeredTriangle();
  MaterialTable[0].flags = 0x1;
  MaterialTable[0].order = 5;
  MaterialTable[1].flags = 0x2;
  MaterialTable[1].order = 9;
  MaterialTable[2].flags = 0x20;  // nothing the pass applies
  PrepareSceneFrame({32, 32, 1, 1, 4, 6});
  RenderSceneObject(triangle);
  const std::vector<PendingEdge*> edges = Edges();
  ASSERT_EQ(edges.size(), 2u) << "the lower edge lies along one row";
  const RasterPolygon& polygon = *edges[0]->polygon;
  EXPECT_EQ(polygon.appliedLayerCount, 2);
  EXPECT_EQ(polygon.shadingWord, 0x3u) << "the OR of the colour classes";
  const std::vector<const LayerRecord*> layers = List(polygon);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->mapEntry, 1) << "the greater order key first";
  EXPECT_EQ(layers[1]->mapEntry, 0);
  EXPECT_EQ(layers[0]->flags, 0x8u);
  EXPECT_EQ(layers[1]->layerNumber, 0);
  EXPECT_EQ(layers[0]->layerNumber, 1);
  // High quality: the bounds of layer 0 run over its corners' u and v, and
  // the shifts of their extents replace max u's first two bytes.
  EXPECT_EQ(layers[1]->minU, 0x10000);
  EXPECT_EQ(layers[1]->minV, 0x100);
  EXPECT_EQ(layers[1]->maxV, 0x300);
  std::uint8_t shifts[2];
  std::memcpy(shifts, &layers[1]->maxU, sizeof shifts);
  EXPECT_EQ(shifts[0], MapLinkShift(0x20000));
  EXPECT_EQ(shifts[1], MapLinkShift(0x200));
  // Each edge carries one work record per applied layer, in list order.
  for (const PendingEdge* edge : edges) {
    int n = 0;
    for (const RecordLink* link = edge->layers; link; link = link->next, ++n) {
      const auto& work = *static_cast<const RasterWorkRecord*>(link->record);
      ASSERT_LT(n, 2);
      EXPECT_EQ(work.layer, layers[static_cast<std::size_t>(n)]);
      EXPECT_EQ(work.coordinate[0][0] & 0xFFFF, layers[static_cast<std::size_t>(n)]->layerNumber) << "start u";
    }
    EXPECT_EQ(n, 2);
  }
}

TEST_F(FlatLayersTest, LayersThatDoNotApplyGiveNoneAndAHighBitMarksTheLayer) {
  const std::int16_t triangle = LayeredTriangle();
  MaterialTable[0].flags = 0x1;
  MaterialTable[1].flags = 0x1 | (1u << 8);  // kind 1 on a polygon that refuses kind 1
  MaterialTable[2].flags = 0x20;
  GetModelPolygon(model_, 0)->flags |= 0x10;
  Words(2, 0, 0x80000000u | 0x30000, 0x300);
  PrepareSceneFrame({32, 32, 1, 1, 4, 6});
  RenderSceneObject(triangle);
  const std::vector<PendingEdge*> edges = Edges();
  ASSERT_FALSE(edges.empty());
  const std::vector<const LayerRecord*> layers = List(*edges[0]->polygon);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]->mapEntry, 0);
  EXPECT_EQ(layers[0]->flags & 0x1, 0x1u) << "u with bit 31 set";
  EXPECT_EQ(layers[0]->maxU & ~0xFFFF, 0x30000 & ~0xFFFF) << "the bit itself is not part of u";

  // Without surface layers in the render options nothing applies.
  ResetFrameTables();
  RenderOptions &= ~0x2u;
  PrepareSceneFrame({32, 32, 1, 1, 4, 6});
  RenderSceneObject(triangle);
  const std::vector<PendingEdge*> bare = Edges();
  ASSERT_FALSE(bare.empty());
  EXPECT_EQ(bare[0]->polygon->appliedLayerCount, 0);
  EXPECT_EQ(bare[0]->polygon->layerList, nullptr);
  EXPECT_EQ(bare[0]->layers, nullptr);
}

TEST_F(FlatLayersTest, CrossingPointsOfTheClipPipelineTakeInterpolatedCoordinates) {
  // The lower corners lie nearer than the near limit (depth 1.5): the near
  // plane cuts both upright edges.
  const std::int16_t triangle = LayeredTriangle(1);
  MaterialTable[0].flags = 0x1;
  MaterialTable[1].flags = 0x1;
  PrepareSceneFrame({32, 32, 1, 1, 0.5, 6});
  RenderSceneObject(triangle);
  EXPECT_EQ(NoClipping, 0);
  const std::vector<PendingEdge*> edges = Edges();
  ASSERT_EQ(edges.size(), 2u);
  for (const PendingEdge* edge : edges) {
    int n = 0;
    for (const RecordLink* link = edge->layers; link; link = link->next, ++n) {
      const auto& work = *static_cast<const RasterWorkRecord*>(link->record);
      ASSERT_NE(work.layer, nullptr);
      // The far corner has u 0x30000 + n, the near ones 0x10000 + n and
      // 0x20000 + n; the crossing lies between.
      for (int end = 0; end < 2; ++end) {
        EXPECT_GE(work.coordinate[0][end], 0x10000) << n;
        EXPECT_LE(work.coordinate[0][end], 0x30002) << n;
      }
      // Each upright edge starts (at its lower row) from a crossing: an
      // eighth of the way from its near corner to the far one.
      const std::int32_t lower = work.coordinate[0][0] - n;
      EXPECT_TRUE(lower == 0x14000 || lower == 0x22000) << std::hex << work.coordinate[0][0];
      EXPECT_EQ(work.coordinate[0][1], 0x30000 + n) << "the far corner";
    }
    EXPECT_EQ(n, 2);
  }
}

}  // namespace
